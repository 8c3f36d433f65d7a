/*
 * Carries a work order's identifier and its new status, set by the constructor and read through
 * getters. Equality, hash and text form are built from these two numbers.
 */
#pragma once
// The body of a work order's status change (reopening sends status 1).
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class ChangeStatusPayload {
public:
    // The status is stored as given, with no range check here.
    ChangeStatusPayload(qint32 jobvaneId, qint32 status) : mJobvaneId(jobvaneId), mStatus(status) {}

    qint32 JobvaneId() const { return mJobvaneId; }
    qint32 Status() const { return mStatus; }

    bool operator==(const ChangeStatusPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    // The JSON entries read through the getters, as the members are private.
    static auto JsonFields() {
        using R = ChangeStatusPayload;
        return std::make_tuple(Json::Computed("JobvaneId", &R::JobvaneId), Json::Computed("Status", &R::Status));
    }

private:
    qint32 mJobvaneId;
    qint32 mStatus;
};

} // namespace Jobvane::Core
