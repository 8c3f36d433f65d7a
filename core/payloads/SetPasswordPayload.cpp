/*
 * Compares, hashes and prints a first password by its two entries, using the real texts for
 * equality and hash and a mask for printing.
 */
#include "core/payloads/SetPasswordPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 SetPasswordPayload::GetHashCode() const {
    qint32 hash = 0x4E08B7F1;
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mNewPassword));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mConfirmPassword));
    return hash;
}

bool SetPasswordPayload::operator==(const SetPasswordPayload& other) const {
    // Only the same entry of both payloads is compared; whether the new password matches its
    // confirmation is not checked here.
    return PayloadValue::Same(mNewPassword, other.mNewPassword) &&
           PayloadValue::Same(mConfirmPassword, other.mConfirmPassword);
}

QString SetPasswordPayload::ToString() const {
    return QString::fromLatin1(Settings::SetPasswordPayloadText)
        .arg(PayloadValue::Hidden(mNewPassword), PayloadValue::Hidden(mConfirmPassword));
}

} // namespace Jobvane::Core
