/*
 * Dates a note by its modification, or by its creation when it has none.
 */
#include "core/models/DirectoryEntryNote.h"

namespace Jobvane::Core {

QDateTime DirectoryEntryNote::LastUpdated() const { return ModifiedOn.value_or(CreatedOn); }

} // namespace Jobvane::Core
