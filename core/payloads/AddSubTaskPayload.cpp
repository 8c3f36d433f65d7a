/*
 * Gives the sub-task payload its value semantics: hash, equality and text form all cover the same
 * three members through the PayloadValue helpers.
 */
#include "core/payloads/AddSubTaskPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 AddSubTaskPayload::GetHashCode() const {
    qint32 hash = 0x5A93C6D5;
    // Mix multiplies the running value before adding, so the order of these steps is part of the
    // result.
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mJobvaneId));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mUnitId));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mDescription));
    return hash;
}

bool AddSubTaskPayload::operator==(const AddSubTaskPayload& other) const {
    return PayloadValue::Same(mJobvaneId, other.mJobvaneId) && PayloadValue::Same(mUnitId, other.mUnitId) &&
           PayloadValue::Same(mDescription, other.mDescription);
}

QString AddSubTaskPayload::ToString() const {
    // One arg call fills the places in a single pass, so a "%1" typed in the description is not
    // replaced in turn.
    return QString::fromLatin1(Settings::AddSubTaskPayloadText)
        .arg(PayloadValue::Text(mJobvaneId), PayloadValue::Text(mUnitId), PayloadValue::Text(mDescription));
}

} // namespace Jobvane::Core
