#include "core/models/UpdateJobvaneRequest.h"

namespace Jobvane::Core {

std::optional<RecurrenceSettings> UpdateJobvaneRequest::BuildRecurrence(bool isRecurring, const JobvaneDetail& loaded,
                                                                        const std::optional<RecurrenceChoice>& choice) {
    if (!isRecurring) return std::nullopt;
    // Without the pop-up the loaded recurrence goes back as it is. A recurring work order that came
    // without its recurrence has nothing to send: an empty one would be no recurrence of any kind.
    if (!choice && !loaded.Recurrence) return std::nullopt;
    RecurrenceSettings settings = choice ? RecurrenceSettings::FromChoice(*choice) : *loaded.Recurrence;
    if (loaded.IsRecurring && loaded.Recurrence) {
        settings.Id = loaded.Recurrence->Id;
        settings.SpareDate = loaded.Recurrence->SpareDate;
        settings.IsLocked = loaded.Recurrence->IsLocked;
        // An end date the pop-up left as it was goes back exactly as it came, fraction included.
        if (settings.TerminatedOn && loaded.Recurrence->TerminatedOn &&
            *settings.TerminatedOn == *loaded.Recurrence->TerminatedOn)
            settings.TerminatedOn = loaded.Recurrence->TerminatedOn;
    } else {
        // A recurrence that is new to the back-end has no date of its own yet: it gets the zero
        // date-time, as the back-end expects of a recurrence it has not stored yet.
        settings.SpareDate = EchoedDateTime(Json::MinDateTime());
    }
    settings.JobvaneId = loaded.Id;
    return settings;
}

} // namespace Jobvane::Core
