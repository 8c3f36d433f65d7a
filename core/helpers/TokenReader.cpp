/*
 * Turns the text of a token into a flat list of claims and looks up single claims in that list.
 * ReadClaims splits the text at its dots, passes the first two parts through DecodeObject and lets
 * ClaimText turn each payload value into text. The header is decoded only to prove that it is a
 * JSON object; its content goes unused. A failing step gives nothing rather than a partial list,
 * and no state is kept between calls.
 */
#include "core/helpers/TokenReader.h"

#include "core/CoreSettings.h"

#include <QByteArray>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace Jobvane::Core {
namespace {

using JsonValue = nlohmann::ordered_json;

// Empty text passes here, which ReadClaims relies on for an empty signature; padding with = does
// not pass.
bool IsBase64UrlText(const QString& part) {
    for (const QChar c : part) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!allowed) return false;
    }
    return true;
}

// A part of the token as a JSON object, or nothing.
std::optional<JsonValue> DecodeObject(const QString& part) {
    if (part.isEmpty() || !IsBase64UrlText(part)) return std::nullopt;
    // Without the abort flag Qt skips bad characters and decodes what is left, so a damaged part
    // could still give bytes.
    const auto decoded = QByteArray::fromBase64Encoding(part.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value that the
    // next line tests.
    JsonValue value = JsonValue::parse(decoded.decoded.constBegin(), decoded.decoded.constEnd(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

QString ClaimText(const JsonValue& value) {
    if (value.is_null()) return QString("");
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    // The replace handler keeps dump from throwing on invalid UTF-8.
    return QString::fromStdString(value.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

} // namespace

std::optional<QList<TokenReader::Claim>> TokenReader::ReadClaims(const QString& token) {
    if (token.isEmpty() || token.size() > Settings::MaxTokenLength) return std::nullopt;
    const QStringList parts = token.split(u'.');
    // Header, payload and signature; an unsigned token has an empty signature.
    if (parts.size() != 3 || !IsBase64UrlText(parts[2])) return std::nullopt;
    if (!DecodeObject(parts[0])) return std::nullopt;
    const auto payload = DecodeObject(parts[1]);
    if (!payload) return std::nullopt;

    QList<Claim> claims;
    for (const auto& [key, value] : payload->items()) {
        const QString type = QString::fromStdString(key);
        // A payload of {"role":["a","b"]} gives two role claims, a and b; an empty list gives
        // none.
        if (value.is_array()) {
            for (const auto& element : value)
                claims.push_back({type, ClaimText(element)});
        } else {
            claims.push_back({type, ClaimText(value)});
        }
    }
    return claims;
}

std::optional<QString> TokenReader::FindClaim(const QList<Claim>& claims, const QString& type) {
    for (const auto& claim : claims) {
        if (claim.Type == type) return claim.Value;
    }
    return std::nullopt;
}

} // namespace Jobvane::Core
