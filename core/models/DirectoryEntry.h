/*
 * Holds the contact data of a row and the JSON names that belong to it; DirectoryPage collects
 * these rows.
 */
#pragma once
// One row of the directory list.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct DirectoryEntry {
    qint32 Id = 0;
    QString Name;
    QString Description;
    QString PhoneNumber;
    QString Email;
    QString SpareText;
    Json::Value SpareValue;

    static auto JsonFields() {
        using R = DirectoryEntry;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Name", &R::Name),
                               Json::Field("Description", &R::Description), Json::Field("PhoneNumber", &R::PhoneNumber),
                               Json::Field("Email", &R::Email), Json::Field("SpareText", &R::SpareText),
                               Json::Field("SpareValue", &R::SpareValue));
    }

    // Equality covers all members and not just Id, so a row whose phone number changed differs
    // from its earlier copy.
    bool operator==(const DirectoryEntry&) const = default;
};

} // namespace Jobvane::Core
