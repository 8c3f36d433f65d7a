#pragma once
// One sub-task of a work order.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct SubTask {
    qint32 Id = 0;
    // 1 open, 2 done.
    qint32 State = 0;
    qint32 SpareNumber1 = 0;
    QString Description;
    qint32 UnitId = 0;
    QString UnitName;
    qint32 SpareNumber2 = 0;
    // Device-side: true while the row shows the whole of a long description. Never read from an
    // answer (nor sent), so every loaded row starts cut.
    bool IsExpanded = false;

    static auto JsonFields() {
        using R = SubTask;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("State", &R::State),
                               Json::Field("SpareNumber1", &R::SpareNumber1),
                               Json::Field("Description", &R::Description), Json::Field("UnitId", &R::UnitId),
                               Json::Field("UnitName", &R::UnitName), Json::Field("SpareNumber2", &R::SpareNumber2));
    }

    bool operator==(const SubTask&) const = default;
};

} // namespace Jobvane::Core
