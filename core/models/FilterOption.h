#pragma once
// One row of the work-order list filter, built on the device.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct FilterOption {
    QString Id;
    QString Name;
    bool IsSelected = false;
    QString SpareText;
    bool ShowType = false;

    static auto JsonFields() {
        using R = FilterOption;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name),
                               Json::Field("IsSelected", &R::IsSelected), Json::Field("SpareText", &R::SpareText),
                               Json::Field("ShowType", &R::ShowType));
    }

    bool operator==(const FilterOption&) const = default;
};

} // namespace Jobvane::Core
