/*
 * Compares, hashes and prints a password reset by its two link values and the password given
 * twice. Equality and hash use the real values; the text form shows a mask for each.
 */
#include "core/payloads/ResetPasswordPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 ResetPasswordPayload::GetHashCode() const {
    qint32 hash = 0x2B6E4D19;
    // The link values are mixed one after the other, so exchanging two different ones normally
    // changes the hash, just as it makes the payloads unequal.
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mLinkValue1));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mLinkValue2));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mPassword));
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mConfirmPassword));
    return hash;
}

bool ResetPasswordPayload::operator==(const ResetPasswordPayload& other) const {
    return PayloadValue::Same(mLinkValue1, other.mLinkValue1) && PayloadValue::Same(mLinkValue2, other.mLinkValue2) &&
           PayloadValue::Same(mPassword, other.mPassword) &&
           PayloadValue::Same(mConfirmPassword, other.mConfirmPassword);
}

QString ResetPasswordPayload::ToString() const {
    // The link values are masked like the passwords, as they too are secrets of the reset.
    return QString::fromLatin1(Settings::ResetPasswordPayloadText)
        .arg(PayloadValue::Hidden(mLinkValue1), PayloadValue::Hidden(mLinkValue2), PayloadValue::Hidden(mPassword),
             PayloadValue::Hidden(mConfirmPassword));
}

} // namespace Jobvane::Core
