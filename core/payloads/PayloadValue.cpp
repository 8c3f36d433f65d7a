/*
 * Holds the text hash and the secret mask that the payload classes build on.
 */
#include "core/payloads/PayloadValue.h"

#include "core/CoreSettings.h"

#include <QHash>

namespace Jobvane::Core::PayloadValue {

qint32 Hash(const QString& value) {
    if (value.isNull()) return 0;
    // The fixed seed 0 keeps Qt's per-process random seed out of the hash. Widening to 64 bits
    // first keeps the shift by 32 valid where qHash returns only 32 bits.
    const auto full = static_cast<quint64>(qHash(value, 0));
    return static_cast<qint32>(static_cast<quint32>(full ^ (full >> 32)));
}

QString Hidden(const QString&) { return QString::fromLatin1(Settings::HiddenValueText); }

} // namespace Jobvane::Core::PayloadValue
