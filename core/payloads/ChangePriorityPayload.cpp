/*
 * Compares, hashes and prints a priority change by its work order and its priority.
 */
#include "core/payloads/ChangePriorityPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 ChangePriorityPayload::GetHashCode() const {
    qint32 hash = 0x0C57E3A1;
    // Both members are numbers that hash to themselves; the multiplication in Mix keeps swapped
    // values, such as 1 and 2 against 2 and 1, apart.
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mJobvaneId));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mPriority));
    return hash;
}

bool ChangePriorityPayload::operator==(const ChangePriorityPayload& other) const {
    return PayloadValue::Same(mJobvaneId, other.mJobvaneId) && PayloadValue::Same(mPriority, other.mPriority);
}

QString ChangePriorityPayload::ToString() const {
    return QString::fromLatin1(Settings::ChangePriorityPayloadText)
        .arg(PayloadValue::Text(mJobvaneId), PayloadValue::Text(mPriority));
}

} // namespace Jobvane::Core
