#include "core/models/CreateRecurrenceSettings.h"

namespace Jobvane::Core {

CreateRecurrenceSettings CreateRecurrenceSettings::FromChoice(const RecurrenceChoice& choice) {
    CreateRecurrenceSettings settings;
    settings.Sunday = choice.Sunday;
    settings.Monday = choice.Monday;
    settings.Tuesday = choice.Tuesday;
    settings.Wednesday = choice.Wednesday;
    settings.Thursday = choice.Thursday;
    settings.Friday = choice.Friday;
    settings.Saturday = choice.Saturday;
    if (choice.IsWeekly) settings.RepeatEveryWeeks = choice.RepeatEveryWeeks;
    settings.DaysOfMonth = choice.DaysOfMonth;
    if (!choice.IsWeekly && choice.RepeatEveryMonths)
        settings.RepeatEveryMonths = QString::number(*choice.RepeatEveryMonths);
    settings.TerminatedOn = choice.TerminatedOn;
    settings.RecurrenceType = choice.IsWeekly ? 2 : 3;
    settings.IsLocked = false;
    return settings;
}

} // namespace Jobvane::Core
