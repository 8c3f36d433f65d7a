#pragma once
// The sample organisation that jobvane-standin serves from memory, with the back-end's account
// operations: sign-in with a signed token, token refresh, profile, forgotten, reset, first and
// changed passwords. Every route but sign-in and the two reset steps checks the bearer token.
#include "standin/lib/StandinServer.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Jobvane::Standin {

struct SampleUser {
    std::string Id;
    std::string FirstName;
    std::string LastName;
    std::string Email;
    std::string Password;
    std::string ContactNumber;
    std::string Role;
    int OrganizationId = 1;
    std::string TimeZoneId;
    std::string TimeZoneOffset;
    bool InAppNotifications = true;
    bool EmailNotifications = true;
    bool PasswordChangeRequired = false;
};

class SampleBackend {
public:
    // The link a real back-end would have e-mailed goes to this sink (the console, in the program).
    using LinkSink = std::function<void(const std::string& email, const std::string& link)>;

    explicit SampleBackend(LinkSink sink = {});

    // Adds the sample routes to the server.
    void Install(StandinServer& server);

    // The sample accounts, as a person signing in would type them.
    static std::vector<SampleUser> DefaultUsers();

    // A signed token for the user, as the sign-in answers; exposed for tests.
    std::string MintToken(const SampleUser& user) const;
    // The user a bearer token names, when its signature and expiry hold.
    const SampleUser* UserOfToken(const std::string& authorization) const;

private:
    Response SignIn(const RecordedRequest& request);
    Response ForgotPassword(const RecordedRequest& request);
    Response ResetPassword(const RecordedRequest& request);
    Response Authorized(const RecordedRequest& request, const std::function<Response(SampleUser&)>& action);
    SampleUser* FindByEmail(const std::string& email);

    mutable std::mutex Mutex_;
    std::vector<SampleUser> Users_;
    std::string SigningKey_;
    // Reset values: the link's first value names the user, the second is a one-time secret.
    std::map<std::string, std::pair<std::string, std::string>> PendingResets_;
    LinkSink Sink_;
};

} // namespace Jobvane::Standin
