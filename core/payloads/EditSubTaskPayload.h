#pragma once
// The body of a sub-task edit; the sub-task's identifier travels in the path.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class EditSubTaskPayload {
public:
    EditSubTaskPayload(qint32 unitId, QString description) : mUnitId(unitId), mDescription(std::move(description)) {}

    qint32 UnitId() const { return mUnitId; }
    const QString& Description() const { return mDescription; }

    // Texts compare by content, and a null text equals only a null text.
    bool operator==(const EditSubTaskPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    static auto JsonFields() {
        using R = EditSubTaskPayload;
        return std::make_tuple(Json::Computed("UnitId", &R::UnitId), Json::Computed("Description", &R::Description));
    }

private:
    qint32 mUnitId;
    QString mDescription;
};

} // namespace Jobvane::Core
