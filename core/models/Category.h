/*
 * Maps a category's JSON to typed members, with optionals where a missing number can be told from
 * 0.
 */
#pragma once
// One category of work orders.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct Category {
    // A category may have no identifier; the create request then carries an empty category text.
    std::optional<qint32> Id;
    QString Name;
    bool IsSelected = false;
    qint32 Kind = 0;
    // Empty and 0 are different values here: empty means that no number is set.
    std::optional<qint32> DueInDays;
    std::optional<qint32> DefaultPriority;
    bool HasType = false;

    static auto JsonFields() {
        using R = Category;
        return std::make_tuple(
            Json::Field("Id", &R::Id), Json::Field("Name", &R::Name), Json::Field("IsSelected", &R::IsSelected),
            Json::Field("Kind", &R::Kind), Json::Field("DueInDays", &R::DueInDays),
            Json::Field("DefaultPriority", &R::DefaultPriority), Json::Field("HasType", &R::HasType));
    }

    bool operator==(const Category&) const = default;
};

} // namespace Jobvane::Core
