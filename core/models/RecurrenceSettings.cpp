/*
 * Turns the pop-up's choice into a recurrence record, filling just the section that its weekly
 * switch selects.
 */
#include "core/models/RecurrenceSettings.h"

namespace Jobvane::Core {

RecurrenceSettings RecurrenceSettings::FromChoice(const RecurrenceChoice& choice) {
    RecurrenceSettings settings;
    settings.RecurrenceType = choice.IsWeekly ? 2 : 3;
    choice.CopyWeekdaysTo(settings);
    if (choice.IsWeekly) {
        settings.RepeatEveryWeeks = choice.RepeatEveryWeeks;
    } else {
        // Even an empty list sets the optional, so no ticked days go out as [], not null.
        settings.DaysOfMonth = choice.DaysOfMonth;
        settings.RepeatEveryMonths = choice.RepeatEveryMonths;
    }
    settings.TerminatedOn = choice.TerminatedOn;
    return settings;
}

} // namespace Jobvane::Core
