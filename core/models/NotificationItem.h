/*
 * Holds one notification as plain values and lists them once for the record codec, which matches
 * members by name on reading and keeps the listed order on writing.
 */
#pragma once
// One in-app notification of the user.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>

namespace Jobvane::Core {

struct NotificationItem {
    QString Id;
    QString Type;
    QString TargetId;
    QDateTime CreatedOn;
    QString Description;
    QString SpareText;
    // A missing member leaves this false, but a JSON null raises ReadError, since the bool codec
    // accepts nothing but booleans.
    bool IsRead = false;

    static auto JsonFields() {
        using R = NotificationItem;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Type", &R::Type),
                               Json::Field("TargetId", &R::TargetId), Json::Field("CreatedOn", &R::CreatedOn),
                               Json::Field("Description", &R::Description), Json::Field("SpareText", &R::SpareText),
                               Json::Field("IsRead", &R::IsRead));
    }

    bool operator==(const NotificationItem&) const = default;
};

} // namespace Jobvane::Core
