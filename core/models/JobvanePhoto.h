#pragma once
// One photo of a work order.
#include "core/models/Json.h"
#include "core/models/UploadResult.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct JobvanePhoto {
    qint32 Id = 0;
    QString Name;
    // A second address of the photo; the edit form sends it back as the photo entry's Address.
    QString Path;
    // The absolute address the image is loaded from.
    QString Address;

    // The photo the detail screen appends after an upload: the result's identifier, name and
    // address, and no Path.
    static JobvanePhoto FromUploadResult(const UploadResult& result);

    static auto JsonFields() {
        using R = JobvanePhoto;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name), Json::Field("Path", &R::Path),
                               Json::Field("Address", &R::Address));
    }

    bool operator==(const JobvanePhoto&) const = default;
};

} // namespace Jobvane::Core
