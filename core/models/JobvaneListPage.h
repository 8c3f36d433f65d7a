#pragma once
// One page of a work-order list answer and the number of work orders that match the query.
#include "core/models/JobvaneListItem.h"
#include "core/models/Json.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct JobvaneListPage {
    qint32 TotalCount = 0;
    QList<JobvaneListItem> Items;
    QString SpareText1;
    QString SpareText2;

    static auto JsonFields() {
        using R = JobvaneListPage;
        return std::make_tuple(Json::Field("TotalCount", &R::TotalCount), Json::Field("Items", &R::Items),
                               Json::Field("SpareText1", &R::SpareText1), Json::Field("SpareText2", &R::SpareText2));
    }

    bool operator==(const JobvaneListPage&) const = default;
};

} // namespace Jobvane::Core
