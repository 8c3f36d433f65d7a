#pragma once
#include "core/models/CreateRecurrenceSettings.h"
#include "core/models/RecurrenceSettings.h"

#include <QString>

#include <optional>

namespace Jobvane::Core {

// The one-line description of a work order's recurrence, shown by the work-order preview (for the
// recurrence about to be created) and the detail header (for the stored one):
// "Every 2 weeks on Monday and Friday until 5 Mar 2025", "Every month on day 1, 15 and 30".
// Both records yield the same text for the same values. Never fails: a recurrence that is neither
// weekly nor monthly, a monthly one without a day list, and an absent recurrence give the empty text.
class RecurrenceTextBuilder {
public:
    RecurrenceTextBuilder() = default;

    static QString Build(const RecurrenceSettings& recurrence);
    static QString Build(const CreateRecurrenceSettings& recurrence);
    static QString Build(const std::optional<RecurrenceSettings>& recurrence);
    static QString Build(const std::optional<CreateRecurrenceSettings>& recurrence);
};

} // namespace Jobvane::Core
