#pragma once
// One photo entry of the create and update requests.
#include "core/models/JobvanePhoto.h"
#include "core/models/Json.h"
#include "core/models/UploadResult.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct PhotoReference {
    qint32 Id = 0;
    QString Name;
    QString Address;

    // The entry the create form adds after each upload.
    static PhotoReference FromUploadResult(const UploadResult& result);
    // The entry the edit form sends back for a photo of the loaded work order: its Path, not its
    // Address, travels as the entry's Address.
    static PhotoReference FromJobvanePhoto(const JobvanePhoto& photo);
    static QList<PhotoReference> FromJobvanePhotos(const QList<JobvanePhoto>& photos);

    static auto JsonFields() {
        using R = PhotoReference;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name),
                               Json::Field("Address", &R::Address));
    }

    bool operator==(const PhotoReference&) const = default;
};

} // namespace Jobvane::Core
