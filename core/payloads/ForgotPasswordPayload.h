#pragma once
// The body of a forgotten-password request.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class ForgotPasswordPayload {
public:
    ForgotPasswordPayload(QString email) : mEmail(std::move(email)) {}

    const QString& Email() const { return mEmail; }

    // Texts compare by content, and a null text equals only a null text.
    bool operator==(const ForgotPasswordPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    static auto JsonFields() {
        using R = ForgotPasswordPayload;
        return std::make_tuple(Json::Computed("Email", &R::Email));
    }

private:
    QString mEmail;
};

} // namespace Jobvane::Core
