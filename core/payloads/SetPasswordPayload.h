#pragma once
// The body of a first password: the new password twice.
// Its text form never shows the secrets it carries.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class SetPasswordPayload {
public:
    SetPasswordPayload(QString newPassword, QString confirmPassword)
        : mNewPassword(std::move(newPassword)), mConfirmPassword(std::move(confirmPassword)) {}

    const QString& NewPassword() const { return mNewPassword; }
    const QString& ConfirmPassword() const { return mConfirmPassword; }

    // Texts compare by content, and a null text equals only a null text.
    bool operator==(const SetPasswordPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    static auto JsonFields() {
        using R = SetPasswordPayload;
        return std::make_tuple(Json::Computed("NewPassword", &R::NewPassword),
                               Json::Computed("ConfirmPassword", &R::ConfirmPassword));
    }

private:
    QString mNewPassword;
    QString mConfirmPassword;
};

} // namespace Jobvane::Core
