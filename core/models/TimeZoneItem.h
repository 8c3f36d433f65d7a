#pragma once
// One time zone the user can choose.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct TimeZoneItem {
    QString Id;
    // The zone marker followed by hours and minutes, with an optional leading minus sign.
    QString UtcOffset;
    QString SpareText;

    // The first display text, UtcOffset, the second display text and Id, joined; a null member adds
    // nothing.
    QString DisplayName() const;
    // The same joining, shared with UserProfile::TimeZoneDisplay.
    static QString ZoneText(const QString& offset, const QString& id);

    static auto JsonFields() {
        using R = TimeZoneItem;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("UtcOffset", &R::UtcOffset),
                               Json::Field("SpareText", &R::SpareText), Json::Computed("DisplayName", &R::DisplayName));
    }

    bool operator==(const TimeZoneItem&) const = default;
};

} // namespace Jobvane::Core
