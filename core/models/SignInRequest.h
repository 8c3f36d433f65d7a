/*
 * Carries the two sign-in texts to JSON, Email first.
 */
#pragma once
// The body of the sign-in request.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct SignInRequest {
    // A text never set goes out as null, an empty one as "".
    QString Email;
    QString Password;

    static auto JsonFields() {
        using R = SignInRequest;
        return std::make_tuple(Json::Field("Email", &R::Email), Json::Field("Password", &R::Password));
    }

    bool operator==(const SignInRequest&) const = default;
};

} // namespace Jobvane::Core
