/*
 * Carries a vendor type's identifier and name together with its selection mark, as a plain value
 * with JSON fields.
 */
#pragma once
// One vendor type of the directory filter.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct VendorType {
    qint32 Id = 0;
    QString Name;
    bool IsSelected = false;

    static auto JsonFields() {
        using R = VendorType;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name),
                               Json::Field("IsSelected", &R::IsSelected));
    }

    // IsSelected counts too: the same Id and Name with a different mark compare unequal.
    bool operator==(const VendorType&) const = default;
};

} // namespace Jobvane::Core
