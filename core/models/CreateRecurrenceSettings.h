#pragma once
// The recurrence of the create request.
#include "core/models/Json.h"
#include "core/models/RecurrenceChoice.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct CreateRecurrenceSettings {
    bool Sunday = false;
    bool Monday = false;
    bool Tuesday = false;
    bool Wednesday = false;
    bool Thursday = false;
    bool Friday = false;
    bool Saturday = false;
    std::optional<qint32> RepeatEveryWeeks;
    QList<qint32> DaysOfMonth;
    // The month count as decimal text; null for a weekly recurrence.
    QString RepeatEveryMonths;
    std::optional<QDateTime> TerminatedOn;
    // 2 weekly, 3 monthly.
    qint32 RecurrenceType = 0;
    bool IsLocked = false;

    // The recurrence the create form sends: unlike an update, the day list goes out whatever the
    // weekly switch says, and the month count travels as text.
    static CreateRecurrenceSettings FromChoice(const RecurrenceChoice& choice);

    static auto JsonFields() {
        using R = CreateRecurrenceSettings;
        return std::make_tuple(
            Json::Field("Sunday", &R::Sunday), Json::Field("Monday", &R::Monday), Json::Field("Tuesday", &R::Tuesday),
            Json::Field("Wednesday", &R::Wednesday), Json::Field("Thursday", &R::Thursday),
            Json::Field("Friday", &R::Friday), Json::Field("Saturday", &R::Saturday),
            Json::Field("RepeatEveryWeeks", &R::RepeatEveryWeeks), Json::Field("DaysOfMonth", &R::DaysOfMonth),
            Json::Field("RepeatEveryMonths", &R::RepeatEveryMonths), Json::Field("TerminatedOn", &R::TerminatedOn),
            Json::Field("RecurrenceType", &R::RecurrenceType), Json::Field("IsLocked", &R::IsLocked));
    }

    bool operator==(const CreateRecurrenceSettings&) const = default;
};

} // namespace Jobvane::Core
