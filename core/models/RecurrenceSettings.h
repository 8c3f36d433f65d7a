#pragma once
// The recurrence of a stored work order and of the update request.
#include "core/models/EchoedDateTime.h"
#include "core/models/Json.h"
#include "core/models/RecurrenceChoice.h"

#include <QDateTime>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct RecurrenceSettings {
    // 0 for a recurrence that is new.
    qint32 Id = 0;
    qint32 JobvaneId = 0;
    // Weekday flags of a weekly recurrence, Sunday first.
    bool Sunday = false;
    bool Monday = false;
    bool Tuesday = false;
    bool Wednesday = false;
    bool Thursday = false;
    bool Friday = false;
    bool Saturday = false;
    std::optional<qint32> RepeatEveryWeeks;
    // Null for a weekly recurrence.
    std::optional<QList<qint32>> DaysOfMonth;
    std::optional<qint32> RepeatEveryMonths;
    // Dates of the back-end's recurrence that an update sends back unchanged, fraction included.
    std::optional<EchoedDateTime> SpareDate;
    std::optional<EchoedDateTime> TerminatedOn;
    // 2 weekly, 3 monthly.
    qint32 RecurrenceType = 0;
    bool IsLocked = false;

    // A new recurrence from the pop-up's values, as the edit form sends it: the weekday boxes as they
    // stand; the week count, no day list and no month count when weekly; no week count, the day
    // list and the month count when monthly.
    static RecurrenceSettings FromChoice(const RecurrenceChoice& choice);

    static auto JsonFields() {
        using R = RecurrenceSettings;
        return std::make_tuple(
            Json::Field("Id", &R::Id), Json::Field("JobvaneId", &R::JobvaneId), Json::Field("Sunday", &R::Sunday),
            Json::Field("Monday", &R::Monday), Json::Field("Tuesday", &R::Tuesday),
            Json::Field("Wednesday", &R::Wednesday), Json::Field("Thursday", &R::Thursday),
            Json::Field("Friday", &R::Friday), Json::Field("Saturday", &R::Saturday),
            Json::Field("RepeatEveryWeeks", &R::RepeatEveryWeeks), Json::Field("DaysOfMonth", &R::DaysOfMonth),
            Json::Field("RepeatEveryMonths", &R::RepeatEveryMonths), Json::Field("SpareDate", &R::SpareDate),
            Json::Field("TerminatedOn", &R::TerminatedOn), Json::Field("RecurrenceType", &R::RecurrenceType),
            Json::Field("IsLocked", &R::IsLocked));
    }

    bool operator==(const RecurrenceSettings&) const = default;
};

} // namespace Jobvane::Core
