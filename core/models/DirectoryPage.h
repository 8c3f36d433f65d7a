#pragma once
// One page of the directory and the number of entries that match the query.
#include "core/models/DirectoryEntry.h"
#include "core/models/Json.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct DirectoryPage {
    QString SpareText1;
    qint32 SpareNumber = 0;
    qint32 TotalCount = 0;
    QList<DirectoryEntry> Items;
    QString SpareText2;

    static auto JsonFields() {
        using R = DirectoryPage;
        return std::make_tuple(Json::Field("SpareText1", &R::SpareText1), Json::Field("SpareNumber", &R::SpareNumber),
                               Json::Field("TotalCount", &R::TotalCount), Json::Field("Items", &R::Items),
                               Json::Field("SpareText2", &R::SpareText2));
    }

    bool operator==(const DirectoryPage&) const = default;
};

} // namespace Jobvane::Core
