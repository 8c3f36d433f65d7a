#pragma once
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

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

    // The back-end answered 401 to a request that carried `token`. While that is still the
    // session's token the session has ended: the token is cleared, the session's requests still on
    // their way are cancelled and the handler told, so a session ends once however many requests
    // it had in flight. A 401 to a request sent without a token (a wrong password at sign-in) or
    // with an older one changes nothing.
    static void ReportRejectedToken(const QString& token);
    // Runs, synchronously, when the back-end ends the session; the app shell returns to sign-in.
    static void SetSessionEndedHandler(std::function<void()> handler);
    // From the end of a session until the app shell has taken down what the session showed, every
    // request is refused before it goes out: the session's flows carry on until they find their
    // screens gone, and nothing they ask for on the way may leave (without the token, at that).
    // Setting a token, or clearing it, starts afresh as well.
    static bool IsSessionEnding();
    static void SessionEndDone();
};

// Two paths of the account service, fixed once when first read.
class AccountEndpoints {
public:
    AccountEndpoints() = default;
    static const QString PasswordChangeRequiredPath;
    static const QString FirstPasswordPath;
};

} // namespace Jobvane::Core
