/*
 * Keeps the digits of a second's fraction as received, so that an unchanged time can be written
 * back with the same digits.
 */
#include "core/models/EchoedDateTime.h"

#include <QRegularExpression>

namespace Jobvane::Core {

QString EchoedDateTime::FractionToWrite() const {
    const int ms = time().msec();
    // "5" pads to 500 and "1234567" cuts to 123; the stored digits are reused only while the time
    // still has those milliseconds.
    if (!Fraction_.isEmpty() && Fraction_.left(3).leftJustified(3, QLatin1Char('0')).toInt() == ms) return Fraction_;
    if (ms == 0) return QString();
    // 45 ms become "045"; without the leading zero they would read as 450 ms.
    return QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
}

namespace Json {
QString EchoedFraction(const QString& text) {
    // The colon and two digits before the dot pin the match to the seconds: "10:20:30.1234567Z"
    // gives "1234567".
    static const QRegularExpression pattern(QStringLiteral(R"(:\d{2}\.(\d+))"));
    const auto m = pattern.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace Json

} // namespace Jobvane::Core
