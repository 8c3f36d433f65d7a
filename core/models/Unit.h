#pragma once
// One unit (a location inside a facility).
#include "core/models/Json.h"

#include <QString>

#include <optional>

namespace Jobvane::Core {

struct Unit {
    std::optional<qint32> Id;
    QString Name;

    static auto JsonFields() {
        using R = Unit;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name));
    }

    bool operator==(const Unit&) const = default;
};

} // namespace Jobvane::Core
