#include "core/models/RecurrenceSettings.h"

namespace Jobvane::Core {

RecurrenceSettings RecurrenceSettings::FromChoice(const RecurrenceChoice& choice) {
    RecurrenceSettings settings;
    settings.RecurrenceType = choice.IsWeekly ? 2 : 3;
    settings.Sunday = choice.Sunday;
    settings.Monday = choice.Monday;
    settings.Tuesday = choice.Tuesday;
    settings.Wednesday = choice.Wednesday;
    settings.Thursday = choice.Thursday;
    settings.Friday = choice.Friday;
    settings.Saturday = choice.Saturday;
    if (choice.IsWeekly) {
        settings.RepeatEveryWeeks = choice.RepeatEveryWeeks;
    } else {
        settings.DaysOfMonth = choice.DaysOfMonth;
        settings.RepeatEveryMonths = choice.RepeatEveryMonths;
    }
    settings.TerminatedOn = choice.TerminatedOn;
    return settings;
}

} // namespace Jobvane::Core
