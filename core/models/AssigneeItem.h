/*
 * Holds a user's identifier and name parts along with the JSON names they travel under.
 * TextFormat::JoinSelectedNames looks records up by UserId and builds the shown name from
 * FirstName and LastName.
 */
#pragma once
// A user of the assignment pickers, the watchers list and the list filter.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct AssigneeItem {
    // The key of a selection: where two records share it, the first in the list gives the name.
    QString UserId;
    Json::Value SpareValue;
    QString FirstName;
    QString LastName;
    QString SpareText1;
    QString SpareText2;
    QString SpareText3;
    QString SpareText4;
    bool SpareFlag = false;
    QString SpareText5;
    qint32 SpareNumber = 0;

    static auto JsonFields() {
        using R = AssigneeItem;
        // The quoted texts are the names used in the JSON, so renaming a member must leave its
        // text alone.
        return std::make_tuple(Json::Field("UserId", &R::UserId), Json::Field("SpareValue", &R::SpareValue),
                               Json::Field("FirstName", &R::FirstName), Json::Field("LastName", &R::LastName),
                               Json::Field("SpareText1", &R::SpareText1), Json::Field("SpareText2", &R::SpareText2),
                               Json::Field("SpareText3", &R::SpareText3), Json::Field("SpareText4", &R::SpareText4),
                               Json::Field("SpareFlag", &R::SpareFlag), Json::Field("SpareText5", &R::SpareText5),
                               Json::Field("SpareNumber", &R::SpareNumber));
    }

    bool operator==(const AssigneeItem&) const = default;
};

} // namespace Jobvane::Core
