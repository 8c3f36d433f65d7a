/*
 * Compares, hashes and prints a forgotten-password request by its single e-mail text.
 */
#include "core/payloads/ForgotPasswordPayload.h"

#include "core/CoreSettings.h"
#include "core/payloads/PayloadValue.h"

namespace Jobvane::Core {

qint32 ForgotPasswordPayload::GetHashCode() const {
    qint32 hash = 0x1F3A5C07;
    hash = PayloadValue::Mix(hash, PayloadValue::Hash(mEmail));
    return hash;
}

bool ForgotPasswordPayload::operator==(const ForgotPasswordPayload& other) const {
    return PayloadValue::Same(mEmail, other.mEmail);
}

QString ForgotPasswordPayload::ToString() const {
    // The address is printed as it is, not masked as the password payloads mask their values; a
    // null one prints as empty text.
    return QString::fromLatin1(Settings::ForgotPasswordPayloadText).arg(PayloadValue::Text(mEmail));
}

} // namespace Jobvane::Core
