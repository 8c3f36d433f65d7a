/*
 * Holds one user as plain values and ties every member to a JSON key of the same name. It has no
 * logic of its own.
 */
#pragma once
// A user of the list filter's group-user option group.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct FilterGroupUser {
    qint32 SpareNumber = 0;
    QString SpareText;
    QString UserId;
    QString FirstName;
    QString LastName;

    // A member added above needs its own entry here; the defaulted comparison picks it up unaided,
    // this table does not.
    static auto JsonFields() {
        using R = FilterGroupUser;
        return std::make_tuple(Json::Field("SpareNumber", &R::SpareNumber), Json::Field("SpareText", &R::SpareText),
                               Json::Field("UserId", &R::UserId), Json::Field("FirstName", &R::FirstName),
                               Json::Field("LastName", &R::LastName));
    }

    bool operator==(const FilterGroupUser&) const = default;
};

} // namespace Jobvane::Core
