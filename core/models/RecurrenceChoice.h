#pragma once
// What the custom-recurrence pop-up holds when a form is sent: the weekly switch, the weekday
// boxes, the repeat counts of both sections (each without value outside its own section), the
// ticked days of the month and the end date. Both recurrence records are built from it.
#include "core/models/Json.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace Jobvane::Core {

struct RecurrenceChoice {
    bool IsWeekly = false;
    bool Sunday = false;
    bool Monday = false;
    bool Tuesday = false;
    bool Wednesday = false;
    bool Thursday = false;
    bool Friday = false;
    bool Saturday = false;
    std::optional<qint32> RepeatEveryWeeks;
    QList<qint32> DaysOfMonth;
    std::optional<qint32> RepeatEveryMonths;
    std::optional<QDateTime> TerminatedOn;

    static auto JsonFields() {
        using R = RecurrenceChoice;
        return std::make_tuple(
            Json::Field("IsWeekly", &R::IsWeekly), Json::Field("Sunday", &R::Sunday), Json::Field("Monday", &R::Monday),
            Json::Field("Tuesday", &R::Tuesday), Json::Field("Wednesday", &R::Wednesday),
            Json::Field("Thursday", &R::Thursday), Json::Field("Friday", &R::Friday),
            Json::Field("Saturday", &R::Saturday), Json::Field("RepeatEveryWeeks", &R::RepeatEveryWeeks),
            Json::Field("DaysOfMonth", &R::DaysOfMonth), Json::Field("RepeatEveryMonths", &R::RepeatEveryMonths),
            Json::Field("TerminatedOn", &R::TerminatedOn));
    }

    // Both recurrence records carry the seven weekday flags under the same names.
    template <class Settings>
    void CopyWeekdaysTo(Settings& settings) const {
        settings.Sunday = Sunday;
        settings.Monday = Monday;
        settings.Tuesday = Tuesday;
        settings.Wednesday = Wednesday;
        settings.Thursday = Thursday;
        settings.Friday = Friday;
        settings.Saturday = Saturday;
    }

    bool operator==(const RecurrenceChoice&) const = default;
};

} // namespace Jobvane::Core
