#pragma once
// The back-end operations of the user's own account. Stateless: every operation builds one request, sends it with the
// caller's cancellation source and hands back the client's result.
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/UserProfile.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

class AccountService {
public:
    AccountService() = default;

    // Data: the access token.
    QCoro::Task<ApiResult<QString>> SignInAsync(QString email, QString password, CancellationSourcePtr source) const;
    // Data: a fresh access token.
    QCoro::Task<ApiResult<QString>> RefreshTokenAsync(CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> ForgotPasswordAsync(QString email, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> ResetPasswordAsync(QString linkValue1, QString linkValue2, QString password,
                                                       CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<UserProfile>> GetProfileAsync(QString userId, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<UserProfile>> UpdateProfileAsync(UserProfile profile, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<UserProfile>> ChangePasswordAsync(QString currentPassword, QString newPassword,
                                                            CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<UserProfile>> SetFirstPasswordAsync(QString newPassword, CancellationSourcePtr source) const;
    // Data: true when the user must set a new password before entering the app (false on failure).
    QCoro::Task<ApiResult<bool>> IsPasswordChangeRequiredAsync(CancellationSourcePtr source) const;
};

} // namespace Jobvane::Core
