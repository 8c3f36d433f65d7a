#pragma once
// The body of a password change: the current password, then the new one twice.
// Its text form never shows the secrets it carries.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <tuple>
#include <utility>

namespace Jobvane::Core {

class ChangePasswordPayload {
public:
    ChangePasswordPayload(QString currentPassword, QString newPassword, QString confirmPassword)
        : mCurrentPassword(std::move(currentPassword)), mNewPassword(std::move(newPassword)),
          mConfirmPassword(std::move(confirmPassword)) {}

    const QString& CurrentPassword() const { return mCurrentPassword; }
    const QString& NewPassword() const { return mNewPassword; }
    const QString& ConfirmPassword() const { return mConfirmPassword; }

    // Texts compare by content, and a null text equals only a null text.
    bool operator==(const ChangePasswordPayload& other) const;
    qint32 GetHashCode() const;
    QString ToString() const;

    static auto JsonFields() {
        using R = ChangePasswordPayload;
        return std::make_tuple(Json::Computed("CurrentPassword", &R::CurrentPassword),
                               Json::Computed("NewPassword", &R::NewPassword),
                               Json::Computed("ConfirmPassword", &R::ConfirmPassword));
    }

private:
    QString mCurrentPassword;
    QString mNewPassword;
    QString mConfirmPassword;
};

} // namespace Jobvane::Core
