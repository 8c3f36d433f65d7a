#include "core/models/Json.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace Jobvane::Core::Json {

void ThrowTypeError(const char* wanted, const Value& found) {
    throw ReadError(std::string("expected ") + wanted + ", found " + found.type_name());
}

QString WriteDateTime(const QDateTime& value) { return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

QDateTime ReadDateTime(const QString& text) {
    // Qt's ISO reader does not take every form the back-end may send (seven fraction digits,
    // year 1), so the parts are read here.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?(Z|[+-]\d{2}:?\d{2})?$)"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.capturedLength(7) > 0) ms = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid()) return {};
    QDateTime result(date, time, Qt::UTC);
    const QString zone = m.captured(8);
    if (!zone.isEmpty() && zone != QLatin1String("Z")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int seconds = (digits.left(2).toInt() * 60 + digits.mid(2, 2).toInt()) * 60;
        result = result.addSecs(zone.startsWith(QLatin1Char('-')) ? seconds : -seconds);
    }
    return result;
}

QDateTime MinDateTime() { return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC); }

void TextOrNumber::Read(const Value& j, QString& v) {
    if (j.is_null()) {
        v = QString();
    } else if (j.is_string()) {
        v = FromStd(j.get<std::string>());
    } else {
        v = FromStd(j.dump());
    }
}

Value Parse(const QByteArray& text) {
    try {
        return Value::parse(text.constData(), text.constData() + text.size());
    } catch (const nlohmann::json::exception& e) {
        throw ReadError(e.what());
    }
}

} // namespace Jobvane::Core::Json
