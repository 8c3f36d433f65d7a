#pragma once
// The query of the directory list. The directory service sends some of its members as a
// text-to-text dictionary rather than this record as JSON.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct DirectoryListRequest {
    qint32 Skip = 0;
    qint32 Take = 0;
    qint32 OrganizationId = 0;
    QString SearchText;
    QString SpareText1;
    QString SpareText2;
    // 0 when no vendor type is applied.
    qint32 VendorTypeId = 0;

    static auto JsonFields() {
        using R = DirectoryListRequest;
        return std::make_tuple(Json::Field("Skip", &R::Skip), Json::Field("Take", &R::Take),
                               Json::Field("OrganizationId", &R::OrganizationId),
                               Json::Field("SearchText", &R::SearchText), Json::Field("SpareText1", &R::SpareText1),
                               Json::Field("SpareText2", &R::SpareText2),
                               Json::Field("VendorTypeId", &R::VendorTypeId));
    }

    bool operator==(const DirectoryListRequest&) const = default;
};

} // namespace Jobvane::Core
