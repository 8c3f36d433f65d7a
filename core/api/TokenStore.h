#pragma once
#include <QString>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

// The session token that every request carries while it is set.
class TokenStore {
public:
    TokenStore() = delete;

    static const QString& SessionToken();
    static void SetSessionToken(QString token);
    // False for null, empty or blank tokens (the client itself sends a blank token unchanged).
    static bool HasToken();
    // Whether the service's probe address answers within four seconds. Never blocks the caller.
    static QCoro::Task<bool> CheckConnectionAsync();
};

// Two paths of the account service, fixed once when first read.
class AccountEndpoints {
public:
    AccountEndpoints() = default;
    static const QString PasswordChangeRequiredPath;
    static const QString FirstPasswordPath;
};

} // namespace Jobvane::Core
