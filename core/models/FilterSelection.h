#pragma once
// What the user ticked in the work-order list filter, one list per option group in the filter's
// order; the list screen copies these lists into every JobvaneListRequest it builds.
#include "core/models/Json.h"

#include <QList>
#include <QString>

#include <optional>

namespace Jobvane::Core {

struct FilterSelection {
    QList<qint32> Statuses;
    QList<qint32> Priorities;
    QList<std::optional<qint32>> CategoryIds;
    QList<std::optional<qint32>> FacilityIds;
    QList<std::optional<qint32>> UnitIds;
    QList<QString> UserIds;
    QList<QString> GroupUserIds;

    static auto JsonFields() {
        using R = FilterSelection;
        return std::make_tuple(Json::Field("Statuses", &R::Statuses), Json::Field("Priorities", &R::Priorities),
                               Json::Field("CategoryIds", &R::CategoryIds), Json::Field("FacilityIds", &R::FacilityIds),
                               Json::Field("UnitIds", &R::UnitIds), Json::Field("UserIds", &R::UserIds),
                               Json::Field("GroupUserIds", &R::GroupUserIds));
    }

    bool operator==(const FilterSelection&) const = default;
};

} // namespace Jobvane::Core
