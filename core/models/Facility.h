/*
 * Carries a facility's number and name as a plain value, with one table that ties both members to
 * their JSON keys.
 */
#pragma once
// One facility of the organization.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct Facility {
    qint32 Id = 0;
    QString Name;

    static auto JsonFields() {
        using R = Facility;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name));
    }

    bool operator==(const Facility&) const = default;
};

} // namespace Jobvane::Core
