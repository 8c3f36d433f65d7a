/*
 * Ties a file's identifier, name and address to their JSON names; DirectoryEntryDetail holds a
 * list of these.
 */
#pragma once
// One file of a directory entry.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct DirectoryAttachment {
    qint32 Id = 0;
    QString SpareText;
    QString FileName;
    QString FileUrl;

    static auto JsonFields() {
        using R = DirectoryAttachment;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("SpareText", &R::SpareText),
                               Json::Field("FileName", &R::FileName), Json::Field("FileUrl", &R::FileUrl));
    }

    // Compares every member, so two records with the same Id but different addresses are unequal.
    bool operator==(const DirectoryAttachment&) const = default;
};

} // namespace Jobvane::Core
