#pragma once
// A date-time the app sends back to the back-end as it came. It reads and compares as the
// QDateTime it holds, and keeps the fraction digits it was read with (the back-end writes up to
// seven), so an unchanged value goes back with the same fraction, not cut to whole seconds.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>

namespace Jobvane::Core {

// Compares as a QDateTime: the fraction is only how the value was written.
class EchoedDateTime : public QDateTime {
public:
    EchoedDateTime() = default;
    // A value set by the app carries no fraction of its own but its milliseconds.
    EchoedDateTime(const QDateTime& value) : QDateTime(value) {} // NOLINT: reads as a QDateTime

    // The fraction digits as read ("1234567" of ...:05.1234567); empty when there were none.
    const QString& Fraction() const { return Fraction_; }
    void SetFraction(QString digits) { Fraction_ = std::move(digits); }

    // The fraction to send: the one read, while the value still has the milliseconds it begins
    // with; otherwise the value's own milliseconds (none when they are zero).
    QString FractionToWrite() const;

private:
    QString Fraction_;
};

namespace Json {

// The fraction digits of a date-time text as the back-end wrote it; empty when it has none.
QString EchoedFraction(const QString& text);

template <> struct Codec<EchoedDateTime> {
    static Value Write(const EchoedDateTime& v) {
        const QString fraction = v.FractionToWrite();
        if (!v.isValid() || fraction.isEmpty()) return Codec<QDateTime>::Write(v);
        return Codec<QString>::Write(WriteDateTime(v) + QLatin1Char('.') + fraction);
    }
    static void Read(const Value& j, EchoedDateTime& v) {
        QDateTime value;
        Codec<QDateTime>::Read(j, value);
        QString text;
        Codec<QString>::Read(j, text);
        v = EchoedDateTime(value);
        v.SetFraction(EchoedFraction(text));
    }
};

} // namespace Json
} // namespace Jobvane::Core
