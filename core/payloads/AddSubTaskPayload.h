#pragma once
// The body of a new sub-task of a work order.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class AddSubTaskPayload {
public:
    AddSubTaskPayload(qint32 jobvaneId, qint32 unitId, QString description)
        : mJobvaneId(jobvaneId), mUnitId(unitId), mDescription(std::move(description)) {}

    qint32 JobvaneId() const { return mJobvaneId; }
    qint32 UnitId() const { return mUnitId; }
    const QString& Description() const { return mDescription; }

    // Texts compare by content, and a null text equals only a null text.
    bool operator==(const AddSubTaskPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    static auto JsonFields() {
        using R = AddSubTaskPayload;
        return std::make_tuple(Json::Computed("JobvaneId", &R::JobvaneId), Json::Computed("UnitId", &R::UnitId),
                               Json::Computed("Description", &R::Description));
    }

private:
    qint32 mJobvaneId;
    qint32 mUnitId;
    QString mDescription;
};

} // namespace Jobvane::Core
