#pragma once
// The pieces of the payloads' value semantics: hashing in wrapping 32-bit arithmetic and the
// text form of one property.
#include <QString>
#include <QtGlobal>

namespace Jobvane::Core::PayloadValue {

// A text hashes by its content (0 when null); a number hashes to itself.
qint32 Hash(const QString& value);
inline qint32 Hash(qint32 value) { return value; }

// running * -1521134295 + hash, wrapping.
inline qint32 Mix(qint32 running, qint32 hash) {
    const quint32 product = static_cast<quint32>(running) * static_cast<quint32>(-1521134295);
    return static_cast<qint32>(product + static_cast<quint32>(hash));
}

// Ordinal equality in which a null text equals only a null text.
inline bool Same(const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; }
inline bool Same(qint32 a, qint32 b) { return a == b; }

// A property's text form: a null text gives the empty text.
inline QString Text(const QString& value) { return value.isNull() ? QString(QLatin1String("")) : value; }
inline QString Text(qint32 value) { return QString::number(value); }

// A secret's text form: a fixed mask, whatever the value, so logs never carry it.
QString Hidden(const QString& value);

} // namespace Jobvane::Core::PayloadValue
