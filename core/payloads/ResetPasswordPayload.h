#pragma once
// The body of a password reset: the two values of the reset link, then the new password twice.
// Its text form never shows the secrets it carries.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class ResetPasswordPayload {
public:
    ResetPasswordPayload(QString linkValue1, QString linkValue2, QString password, QString confirmPassword)
        : mLinkValue1(std::move(linkValue1)), mLinkValue2(std::move(linkValue2)), mPassword(std::move(password)),
          mConfirmPassword(std::move(confirmPassword)) {}

    const QString& LinkValue1() const { return mLinkValue1; }
    const QString& LinkValue2() const { return mLinkValue2; }
    const QString& Password() const { return mPassword; }
    const QString& ConfirmPassword() const { return mConfirmPassword; }

    // Texts compare by content, and a null text equals only a null text.
    bool operator==(const ResetPasswordPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    static auto JsonFields() {
        using R = ResetPasswordPayload;
        return std::make_tuple(Json::Computed("LinkValue1", &R::LinkValue1),
                               Json::Computed("LinkValue2", &R::LinkValue2), Json::Computed("Password", &R::Password),
                               Json::Computed("ConfirmPassword", &R::ConfirmPassword));
    }

private:
    QString mLinkValue1;
    QString mLinkValue2;
    QString mPassword;
    QString mConfirmPassword;
};

} // namespace Jobvane::Core
