#include "core/models/UpdateJobvaneRequest.h"

namespace Jobvane::Core {

std::optional<RecurrenceSettings> UpdateJobvaneRequest::BuildRecurrence(bool isRecurring, const JobvaneDetail& loaded,
                                                                        const std::optional<RecurrenceChoice>& choice) {
    if (!isRecurring) return std::nullopt;
    // Without the pop-up the loaded recurrence goes back as it is; a work order that has none yet
    // starts from an empty one rather than sending nothing.
    RecurrenceSettings settings =
        choice ? RecurrenceSettings::FromChoice(*choice) : loaded.Recurrence.value_or(RecurrenceSettings{});
    if (loaded.IsRecurring && loaded.Recurrence) {
        settings.Id = loaded.Recurrence->Id;
        settings.SpareDate = loaded.Recurrence->SpareDate;
        settings.IsLocked = loaded.Recurrence->IsLocked;
        // An end date the pop-up left as it was goes back exactly as it came, fraction included.
        if (settings.TerminatedOn && loaded.Recurrence->TerminatedOn &&
            *settings.TerminatedOn == *loaded.Recurrence->TerminatedOn)
            settings.TerminatedOn = loaded.Recurrence->TerminatedOn;
    } else {
        // A recurrence that is new to the back-end has no date of its own yet: send none rather than
        // a made-up minimum date.
        settings.SpareDate.reset();
    }
    settings.JobvaneId = loaded.Id;
    return settings;
}

} // namespace Jobvane::Core
