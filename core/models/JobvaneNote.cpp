/*
 * Derives the last-change moment at each call, so nothing goes stale.
 */
#include "core/models/JobvaneNote.h"

namespace Jobvane::Core {

QDateTime JobvaneNote::LastUpdated() const { return ModifiedOn.value_or(CreatedOn); }

} // namespace Jobvane::Core
