/*
 * Maps the account actions to back-end requests: each method picks a path, packs its arguments
 * into a body where one is needed, and hands both to ApiHelper. The methods are not coroutines
 * themselves; they return the task they are given, so a caller awaits that task directly. The
 * cancellation source travels along with each request. No method here keeps state or stores what
 * the back-end answers.
 */
#include "core/services/AccountService.h"

#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/api/TokenStore.h"
#include "core/models/SignInRequest.h"
#include "core/payloads/ChangePasswordPayload.h"
#include "core/payloads/ForgotPasswordPayload.h"
#include "core/payloads/ResetPasswordPayload.h"
#include "core/payloads/SetPasswordPayload.h"
#include "core/services/ServicePath.h"

namespace Jobvane::Core {

QCoro::Task<ApiResult<QString>> AccountService::SignInAsync(QString email, QString password,
                                                            CancellationSourcePtr source) const {
    // The arguments are moved into the request, which is moved on in turn, so the password is not
    // copied here.
    SignInRequest request;
    request.Email = std::move(email);
    request.Password = std::move(password);
    return ApiHelper::PostAsync<QString>(ServicePath::Fixed(Settings::SignInPath), std::move(request),
                                         std::move(source));
}

// The request takes no token argument, and the text it answers is only returned: storing it is up
// to the caller.
QCoro::Task<ApiResult<QString>> AccountService::RefreshTokenAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QString>(ServicePath::Fixed(Settings::RefreshTokenPath), std::nullopt,
                                        std::move(source));
}

QCoro::Task<ApiResult<QString>> AccountService::ForgotPasswordAsync(QString email, CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<QString>(ServicePath::Fixed(Settings::ForgotPasswordPath),
                                         ForgotPasswordPayload(std::move(email)), std::move(source));
}

QCoro::Task<ApiResult<QString>> AccountService::ResetPasswordAsync(QString linkValue1, QString linkValue2,
                                                                   QString password,
                                                                   CancellationSourcePtr source) const {
    // The one password fills both the password and its confirmation, so the two match in each
    // request. It is copied, not moved, because a move into one argument could leave the other
    // empty.
    return ApiHelper::PostAsync<QString>(
        ServicePath::Fixed(Settings::ResetPasswordPath),
        ResetPasswordPayload(std::move(linkValue1), std::move(linkValue2), password, password), std::move(source));
}

QCoro::Task<ApiResult<UserProfile>> AccountService::GetProfileAsync(QString userId,
                                                                    CancellationSourcePtr source) const {
    // The identifier becomes part of the path, so it is checked before the path is built. One that
    // is no valid segment gets the result of Refuse, and ApiHelper is not called.
    if (!ServicePath::IsSegment(userId)) return ServicePath::Refuse<UserProfile>();
    return ApiHelper::GetAsync<UserProfile>(ServicePath::Fixed(Settings::ProfilePath) + ServicePath::Segment(userId),
                                            std::nullopt, std::move(source));
}

// The profile is sent as given; UserProfile::ForUpdate builds one that holds just the members an
// edit sends.
QCoro::Task<ApiResult<UserProfile>> AccountService::UpdateProfileAsync(UserProfile profile,
                                                                       CancellationSourcePtr source) const {
    return ApiHelper::PutAsync<UserProfile>(ServicePath::Fixed(Settings::UpdateProfilePath), std::move(profile),
                                            std::move(source));
}

QCoro::Task<ApiResult<UserProfile>> AccountService::ChangePasswordAsync(QString currentPassword, QString newPassword,
                                                                        CancellationSourcePtr source) const {
    // The current password is used once and can be moved, while the new one is passed twice and
    // must be copied. Comparing it with what the user typed a second time has to happen before
    // this call.
    return ApiHelper::PutAsync<UserProfile>(ServicePath::Fixed(Settings::ChangePasswordPath),
                                            ChangePasswordPayload(std::move(currentPassword), newPassword, newPassword),
                                            std::move(source));
}

QCoro::Task<ApiResult<UserProfile>> AccountService::SetFirstPasswordAsync(QString newPassword,
                                                                          CancellationSourcePtr source) const {
    // Unlike ChangePasswordAsync, this body carries no current password. The path comes from
    // AccountEndpoints and is passed on without ServicePath::Fixed.
    return ApiHelper::PutAsync<UserProfile>(AccountEndpoints::FirstPasswordPath,
                                            SetPasswordPayload(newPassword, newPassword), std::move(source));
}

// The answer is a bool inside an ApiResult, so a failed request has to be told apart from an
// answer of false.
QCoro::Task<ApiResult<bool>> AccountService::IsPasswordChangeRequiredAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<bool>(AccountEndpoints::PasswordChangeRequiredPath, std::nullopt, std::move(source));
}

} // namespace Jobvane::Core
