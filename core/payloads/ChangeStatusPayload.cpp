/*
 * Compares, hashes and prints a status change by its work order and its status.
 */
#include "core/payloads/ChangeStatusPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 ChangeStatusPayload::GetHashCode() const {
    // The start value differs from ChangePriorityPayload's, and Mix multiplies by an odd number,
    // so the same two numbers never give both payloads the same hash.
    qint32 hash = 0x71B4A90D;
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mJobvaneId));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mStatus));
    return hash;
}

bool ChangeStatusPayload::operator==(const ChangeStatusPayload& other) const {
    return PayloadValue::Same(mJobvaneId, other.mJobvaneId) && PayloadValue::Same(mStatus, other.mStatus);
}

QString ChangeStatusPayload::ToString() const {
    return QString::fromLatin1(Settings::ChangeStatusPayloadText)
        .arg(PayloadValue::Text(mJobvaneId), PayloadValue::Text(mStatus));
}

} // namespace Jobvane::Core
