#pragma once
// What a photo upload answers: the stored photo.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct UploadResult {
    qint32 Id = 0;
    QString Name;
    QString Address;

    static auto JsonFields() {
        using R = UploadResult;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name),
                               Json::Field("Address", &R::Address));
    }

    bool operator==(const UploadResult&) const = default;
};

} // namespace Jobvane::Core
