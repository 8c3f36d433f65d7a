#pragma once
#include "core/models/AssigneeItem.h"
#include "core/models/ReportIssueRecipient.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Jobvane::Core {

// Turns times, dates and lists into the texts the screens show. Keeps no state.
class TextFormat {
public:
    TextFormat() = default;

    // How long before now the time lies: "3 days ago", "1 year ago" (a year is 365 days, a month
    // 30). A span under one second either way gives the just-now text; a time one second or more
    // in the future, or an invalid one, gives the empty text.
    static QString TimeAgo(const QDateTime& time, const QDateTime& now);
    static QString TimeAgo(const QDateTime& time); // now = the current time

    // Day of month, month name of the current locale, year: "5 March 2025".
    static QString FormatDateParts(const QDateTime& date);
    static QString FormatDate(const QDateTime& date);
    static QString FormatDateAlternate(const QDateTime& date);
    // The creation time of a work order as its detail header shows it.
    static QString FormatCreatedOn(const QDateTime& date);

    // The date moved into the user's zone: the zone text (the profile's offset, "UTC-05:00",
    // "UTC+05:30") loses its marker and is read as [+|-]hours:minutes. The result carries that
    // offset, so its date and time read as the user's wall clock while it still names the same
    // instant. An empty or unreadable zone leaves the date in UTC.
    static QDateTime ToUserTimeZone(const QDateTime& date, const QString& zone);

    // For each key in order, the first record whose user identifier (AssigneeItem) or e-mail
    // address (ReportIssueRecipient) equals it, named "First Last"; the names joined by the list
    // separator. Keys without a record are skipped; nothing selected gives the empty text.
    static QString JoinSelectedNames(const QList<AssigneeItem>& records, const QStringList& selectedKeys);
    static QString JoinSelectedNames(const QList<ReportIssueRecipient>& records, const QStringList& selectedKeys);

    // "3, 5, 8"; the empty text for an empty list.
    static QString JoinInts(const QList<int>& values);

    // Whole days by which the due date lies before now, followed by the overdue unit text; the
    // empty text when it is less than a full day late, in the future or invalid. Back-end dates
    // are universal, so now is the current universal time.
    static QString DelayText(const QDateTime& dueDate, const QDateTime& now);
    static QString DelayText(const QDateTime& dueDate);
};

} // namespace Jobvane::Core
