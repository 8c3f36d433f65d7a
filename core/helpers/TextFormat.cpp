/*
 * Turns dates, names and numbers into display text, with the units, separators and date patterns
 * taken from Settings. Invalid dates give an empty text, except in ToUserTimeZone, which returns a
 * date and hands the invalid one back. Elapsed time and delay are worked out from the milliseconds
 * between two instants; the overloads without a second time use the current UTC time. Joined lists
 * are built with a separator after each item, and one shared helper cuts the last.
 */
#include "core/helpers/TextFormat.h"

#include "core/CoreSettings.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Jobvane::Core {
namespace {

constexpr qint64 MsPerSecond = 1000;
constexpr qint64 MsPerMinute = 60 * MsPerSecond;
constexpr qint64 MsPerHour = 60 * MsPerMinute;
constexpr qint64 MsPerDay = 24 * MsPerHour;

// The number and its unit; the empty text for a negative number (a time in the future).
QString CountText(qint64 count, const char* singular, const char* plural) {
    if (count < 0) return QString("");
    return QString::number(count) + QString::fromUtf8(count == 1 ? singular : plural);
}

// Joined items end with the two-character list separator; the last one is cut off.
QString CutTrailingSeparator(QString text) {
    const QString separator = QString::fromUtf8(Settings::ListSeparator);
    // An empty list never received a separator and passes through unchanged.
    if (text.endsWith(separator)) text.chop(separator.size());
    return text;
}

// The result follows the order of the selected keys, not that of the records. A key without a
// record is skipped, a key given twice yields its name twice, and where records share a key the
// first one is used.
template <class R, class Key> QString JoinNames(const QList<R>& records, const QStringList& selectedKeys, Key key) {
    const QString nameSeparator = QString::fromUtf8(Settings::NameSeparator);
    const QString listSeparator = QString::fromUtf8(Settings::ListSeparator);
    QString result("");
    for (const QString& selected : selectedKeys) {
        const auto found =
            std::find_if(records.cbegin(), records.cend(), [&](const R& record) { return key(record) == selected; });
        if (found != records.cend()) result += found->FirstName + nameSeparator + found->LastName + listSeparator;
    }
    return CutTrailingSeparator(result);
}

} // namespace

QString TextFormat::TimeAgo(const QDateTime& time, const QDateTime& now) {
    if (!time.isValid() || !now.isValid()) return QString("");
    const qint64 spanMs = time.msecsTo(now);
    // Kept as a fraction so that years and months can be cut from the same value; a year counts as
    // 365 days and a month as 30, whatever the calendar says.
    const double totalDays = static_cast<double>(spanMs) / static_cast<double>(MsPerDay);

    // The largest unit with a non-zero count wins. 400 days is 1.09 years and gives 1 year; 364
    // days is 0.99 years, so it falls to months and gives 12. A time two days ahead stops at -2
    // days, which CountText turns into the empty text.
    if (const auto years = static_cast<qint64>(std::trunc(totalDays / 365.0)); years != 0)
        return CountText(years, Settings::YearSingularText, Settings::YearPluralText);
    if (const auto months = static_cast<qint64>(std::trunc(totalDays / 30.0)); months != 0)
        return CountText(months, Settings::MonthSingularText, Settings::MonthPluralText);
    if (const auto days = static_cast<qint64>(std::trunc(totalDays)); days != 0)
        return CountText(days, Settings::DaySingularText, Settings::DayPluralText);
    // Integer division cuts toward zero in both directions, as the larger units do.
    if (const qint64 hours = spanMs / MsPerHour; hours != 0)
        return CountText(hours, Settings::HourSingularText, Settings::HourPluralText);
    if (const qint64 minutes = spanMs / MsPerMinute; minutes != 0)
        return CountText(minutes, Settings::MinuteSingularText, Settings::MinutePluralText);
    if (const qint64 seconds = spanMs / MsPerSecond; seconds != 0)
        return CountText(seconds, Settings::SecondSingularText, Settings::SecondPluralText);
    // Reached when the two times are less than a second apart, in either direction.
    return QString::fromUtf8(Settings::JustNowText);
}

QString TextFormat::TimeAgo(const QDateTime& time) { return TimeAgo(time, QDateTime::currentDateTimeUtc()); }

QString TextFormat::FormatDateParts(const QDateTime& date) {
    if (!date.isValid()) return QString("");
    const QDate day = date.date();
    const QString separator = QString::fromUtf8(Settings::NameSeparator);
    // The month name comes from the default locale, while day and year are plain numbers without
    // leading zeros.
    return QString::number(day.day()) + separator + QLocale().monthName(day.month(), QLocale::LongFormat) + separator +
           QString::number(day.year());
}

QString TextFormat::FormatDate(const QDateTime& date) {
    if (!date.isValid()) return QString("");
    return QLocale().toString(date, QString::fromUtf8(Settings::DateFormat));
}

QString TextFormat::FormatDateAlternate(const QDateTime& date) {
    if (!date.isValid()) return QString("");
    return QLocale().toString(date, QString::fromUtf8(Settings::DateFormatAlternate));
}

QString TextFormat::FormatCreatedOn(const QDateTime& date) {
    if (!date.isValid()) return QString("");
    return QLocale().toString(date, QString::fromUtf8(Settings::CreatedOnFormat));
}

QDateTime TextFormat::ToUserTimeZone(const QDateTime& date, const QString& zone) {
    const QDateTime utc = date.toUTC();
    // An invalid date is returned before the zone is looked at.
    if (!utc.isValid()) return utc;

    QString offsetText = zone;
    offsetText.remove(QString::fromUtf8(Settings::ZoneMarker));
    offsetText = offsetText.trimmed();
    // The whole text must be an offset such as "+05:30" or "5:30"; the sign is optional and its
    // absence means plus.
    static const QRegularExpression offsetPattern(QStringLiteral(R"(^([+-]?)(\d{1,2}):(\d{2})$)"));
    const auto match = offsetPattern.match(offsetText);
    // A zone that cannot be read as an offset leaves the time in UTC.
    if (!match.hasMatch()) return utc;

    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    // The pattern admits any two digits, so the range is checked here. Hours and minutes are
    // tested together: at the maximum hour only zero minutes pass.
    if (minutes >= 60 || hours * 60 + minutes > Settings::MaxZoneOffsetHours * 60) return utc;
    const int sign = match.captured(1) == QLatin1String("-") ? -1 : 1;
    // The sign covers hours and minutes alike: "-03:30" gives -(10800 + 1800) = -12600 seconds.
    // The instant stays the same and only its local reading changes.
    return utc.toOffsetFromUtc(sign * (hours * 3600 + minutes * 60));
}

QString TextFormat::JoinSelectedNames(const QList<AssigneeItem>& records, const QStringList& selectedKeys) {
    // Assignees are matched by user id, while the recipients below are matched by e-mail address;
    // the explicit return type avoids copying the key on each comparison.
    return JoinNames(records, selectedKeys, [](const AssigneeItem& item) -> const QString& { return item.UserId; });
}

QString TextFormat::JoinSelectedNames(const QList<ReportIssueRecipient>& records, const QStringList& selectedKeys) {
    return JoinNames(records, selectedKeys,
                     [](const ReportIssueRecipient& recipient) -> const QString& { return recipient.Email; });
}

QString TextFormat::JoinInts(const QList<int>& values) {
    QString result("");
    const QString separator = QString::fromUtf8(Settings::ListSeparator);
    for (const int value : values)
        result += QString::number(value) + separator;
    return CutTrailingSeparator(result);
}

QString TextFormat::DelayText(const QDateTime& dueDate, const QDateTime& now) {
    if (!dueDate.isValid() || !now.isValid()) return QString("");
    // Only full days count: 36 hours past the due date gives 1, and 23 hours gives 0 and therefore
    // no text. A due date still ahead yields zero or less and also shows nothing.
    const qint64 days = dueDate.msecsTo(now) / MsPerDay;
    if (days <= 0) return QString("");
    return QString::number(days) + QString::fromUtf8(Settings::OverdueUnitText);
}

QString TextFormat::DelayText(const QDateTime& dueDate) { return DelayText(dueDate, QDateTime::currentDateTimeUtc()); }

} // namespace Jobvane::Core
