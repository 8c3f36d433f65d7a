#pragma once
// One note of a work order, as the note editing screen reads it.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct JobvaneNote {
    qint32 Id = 0;
    QString Text;
    QDateTime CreatedOn;
    std::optional<QDateTime> ModifiedOn;

    // When the note was last changed: ModifiedOn when it has a value, else CreatedOn.
    QDateTime LastUpdated() const;

    static auto JsonFields() {
        using R = JobvaneNote;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("Text", &R::Text),
                               Json::Field("CreatedOn", &R::CreatedOn), Json::Field("ModifiedOn", &R::ModifiedOn),
                               Json::Computed("LastUpdated", &R::LastUpdated));
    }

    bool operator==(const JobvaneNote&) const = default;
};

} // namespace Jobvane::Core
