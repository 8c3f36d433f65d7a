/*
 * Converts a recurrence choice into the create request's form, filling only the repeat interval
 * that fits the chosen kind.
 */
#include "core/models/CreateRecurrenceSettings.h"

namespace Jobvane::Core {

CreateRecurrenceSettings CreateRecurrenceSettings::FromChoice(const RecurrenceChoice& choice) {
    CreateRecurrenceSettings settings;
    choice.CopyWeekdaysTo(settings);
    if (choice.IsWeekly) settings.RepeatEveryWeeks = choice.RepeatEveryWeeks;
    settings.DaysOfMonth = choice.DaysOfMonth;
    // A monthly choice of 3 gives the text "3"; without a count the text stays null.
    if (!choice.IsWeekly && choice.RepeatEveryMonths)
        settings.RepeatEveryMonths = QString::number(*choice.RepeatEveryMonths);
    settings.TerminatedOn = choice.TerminatedOn;
    settings.RecurrenceType = choice.IsWeekly ? 2 : 3;
    settings.IsLocked = false;
    return settings;
}

} // namespace Jobvane::Core
