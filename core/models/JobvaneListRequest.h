#pragma once
// The query of both work-order list requests: one page of the list, its search text and the seven
// filter lists. A filter list that was never applied is null and travels as JSON null.
#include "core/models/Json.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct JobvaneListRequest {
    qint32 Skip = 0;
    qint32 Take = 0;
    qint32 OrganizationId = 0;
    QString SpareText1;
    QString SpareText2;
    QString SearchText;
    std::optional<QList<std::optional<qint32>>> FacilityIds;
    std::optional<QList<std::optional<qint32>>> UnitIds;
    std::optional<QList<QString>> UserIds;
    std::optional<QList<QString>> GroupUserIds;
    std::optional<QList<qint32>> Statuses;
    std::optional<QList<qint32>> Priorities;
    std::optional<QList<std::optional<qint32>>> CategoryIds;

    static auto JsonFields() {
        using R = JobvaneListRequest;
        return std::make_tuple(Json::Field("Skip", &R::Skip), Json::Field("Take", &R::Take),
                               Json::Field("OrganizationId", &R::OrganizationId),
                               Json::Field("SpareText1", &R::SpareText1), Json::Field("SpareText2", &R::SpareText2),
                               Json::Field("SearchText", &R::SearchText), Json::Field("FacilityIds", &R::FacilityIds),
                               Json::Field("UnitIds", &R::UnitIds), Json::Field("UserIds", &R::UserIds),
                               Json::Field("GroupUserIds", &R::GroupUserIds), Json::Field("Statuses", &R::Statuses),
                               Json::Field("Priorities", &R::Priorities), Json::Field("CategoryIds", &R::CategoryIds));
    }

    bool operator==(const JobvaneListRequest&) const = default;
};

} // namespace Jobvane::Core
