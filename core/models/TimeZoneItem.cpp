/*
 * Joins a zone's offset and identifier into one display text, through a static helper that
 * UserProfile::TimeZoneDisplay calls too.
 */
#include "core/models/TimeZoneItem.h"

#include "core/CoreSettings.h"

namespace Jobvane::Core {

QString TimeZoneItem::ZoneText(const QString& offset, const QString& id) {
    return QLatin1String(Settings::ZoneDisplayLead) + offset + QLatin1String(Settings::ZoneDisplayMiddle) + id;
}

QString TimeZoneItem::DisplayName() const { return ZoneText(UtcOffset, Id); }

} // namespace Jobvane::Core
