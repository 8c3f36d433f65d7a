/*
 * Compares, hashes and prints a password change by its three texts. Equality and hash use the real
 * values, while the text form passes each one through PayloadValue::Hidden.
 */
#include "core/payloads/ChangePasswordPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 ChangePasswordPayload::GetHashCode() const {
    qint32 hash = 0x35C1A2E3;
    // The members must stay those that operator== compares, so that equal payloads hash alike.
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mCurrentPassword));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mNewPassword));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mConfirmPassword));
    return hash;
}

bool ChangePasswordPayload::operator==(const ChangePasswordPayload& other) const {
    return PayloadValue::Same(mCurrentPassword, other.mCurrentPassword) &&
           PayloadValue::Same(mNewPassword, other.mNewPassword) &&
           PayloadValue::Same(mConfirmPassword, other.mConfirmPassword);
}

QString ChangePasswordPayload::ToString() const {
    // The mask ignores its argument, so payloads with different passwords print the same text.
    return QString::fromLatin1(Settings::ChangePasswordPayloadText)
        .arg(PayloadValue::Hidden(mCurrentPassword), PayloadValue::Hidden(mNewPassword),
             PayloadValue::Hidden(mConfirmPassword));
}

} // namespace Jobvane::Core
