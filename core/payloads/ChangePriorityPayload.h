/*
 * Carries a work order's identifier and its new priority, set by the constructor and read through
 * getters. Equality, hash and text form are built from these two numbers.
 */
#pragma once
// The body of a work order's priority change.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class ChangePriorityPayload {
public:
    ChangePriorityPayload(qint32 jobvaneId, qint32 priority) : mJobvaneId(jobvaneId), mPriority(priority) {}

    qint32 JobvaneId() const { return mJobvaneId; }
    qint32 Priority() const { return mPriority; }

    bool operator==(const ChangePriorityPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    // The members are private, so the JSON entries name the getters, through Json::Computed
    // instead of Json::Field.
    static auto JsonFields() {
        using R = ChangePriorityPayload;
        return std::make_tuple(Json::Computed("JobvaneId", &R::JobvaneId), Json::Computed("Priority", &R::Priority));
    }

private:
    qint32 mJobvaneId;
    qint32 mPriority;
};

} // namespace Jobvane::Core
