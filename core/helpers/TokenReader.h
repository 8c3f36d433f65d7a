#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace Jobvane::Core {

// Reads the claims of the access token that the sign-in returns. The token is only decoded: its
// signature and expiry are checked by the back-end on every request, never by the app.
class TokenReader {
public:
    struct Claim {
        QString Type;
        QString Value;
        bool operator==(const Claim&) const = default;
    };

    TokenReader() = default;

    // The claims of the token's payload in the token's order, or nothing when the text is not a
    // readable token (empty, not three dot-separated parts, bad base64url, or parts that are not
    // JSON objects). A claim whose value is a list gives one claim per element; numbers and flags
    // give their JSON text, objects their compact JSON text and null the empty text.
    static std::optional<QList<Claim>> ReadClaims(const QString& token);

    // The value of the first claim of the given type (exact, case-sensitive), or nothing.
    static std::optional<QString> FindClaim(const QList<Claim>& claims, const QString& type);
};

} // namespace Jobvane::Core
