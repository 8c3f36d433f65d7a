/*
 * Compares, hashes and prints a sub-task edit by its unit and description, the two values the
 * payload holds.
 */
#include "core/payloads/EditSubTaskPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 EditSubTaskPayload::GetHashCode() const {
    qint32 hash = 0x6D2F1E8B;
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mUnitId));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mDescription));
    return hash;
}

bool EditSubTaskPayload::operator==(const EditSubTaskPayload& other) const {
    // A null description and an empty one make two edits unequal, although ToString prints both
    // alike.
    return PayloadValue::Same(mUnitId, other.mUnitId) && PayloadValue::Same(mDescription, other.mDescription);
}

QString EditSubTaskPayload::ToString() const {
    return QString::fromLatin1(Settings::EditSubTaskPayloadText)
        .arg(PayloadValue::Text(mUnitId), PayloadValue::Text(mDescription));
}

} // namespace Jobvane::Core
