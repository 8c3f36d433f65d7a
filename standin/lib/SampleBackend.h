#pragma once
// The sample organisation that jobvane-standin serves from memory: accounts (sign-in with a signed
// token, token refresh, profiles, forgotten, reset, first and changed passwords), work orders with
// their sub-tasks, notes, change logs and photos, the lookups of the forms and the list filter,
// notifications, the directory, the activity log and the e-mail form. Every route but sign-in, the
// two reset steps and the stored files (pictures are loaded without a token, as from a file host)
// checks the bearer token. Changes are kept in memory for the life of the object.
#include "standin/lib/StandinServer.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Jobvane::Standin {

namespace Sample {
struct SampleData;
}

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

    // Each e-mail the app sends goes to this sink as readable text; nothing is sent out.
    using MailSink = std::function<void(const std::string& text)>;

    explicit SampleBackend(LinkSink sink = {}, MailSink mailSink = {});
    ~SampleBackend();
    SampleBackend(const SampleBackend&) = delete;
    SampleBackend& operator=(const SampleBackend&) = delete;

    // Adds the sample routes to the server.
    void Install(StandinServer& server);

    // The sample accounts, as a person signing in would type them. The first two are the ones to
    // sign in with; the others are colleagues in the same organisation (same password).
    static std::vector<SampleUser> DefaultUsers();

    // Records worth knowing in tests and by hand (see the sample files for the rest).
    static constexpr const char* SignedInUserId = "u-1001"; // Alex Morgan, a manager
    static constexpr int FirstJobvaneId = 1001;             // the sample's work orders are 1001-1084
    static constexpr int JobvaneCount = 84;
    static constexpr int RichJobvaneId = 1001;       // every optional part: link, follow-up, recurrence, photos...
    static constexpr int PlainJobvaneId = 1002;      // no optional part at all (no unit, note, log, photos, watchers)
    static constexpr int ClosedJobvaneId = 1003;     // status 4 with a closed-on date
    static constexpr int MonthlyJobvaneId = 1004;    // monthly recurrence, placeholder unit
    static constexpr int LockedJobvaneId = 1005;     // set-up locked, kind-4 category, locked recurrence
    static constexpr int PersonEntryId = 501;        // a directory person with every detail and attachments
    static constexpr int VendorEntryId = 521;        // a vendor with policy, expiration and attachments
    static constexpr int BareEntryId = 534;          // a vendor without e-mail, phone, facilities or picture
    static constexpr int SampleFacilityId = 11;      // Harbor View Apartments
    static constexpr int UnitRequiredCategoryId = 2; // due days, default priority, unit required
    static constexpr int KindFourCategoryId = 9;

    // The next notification delete answers 500 and deletes nothing.
    void RefuseNextNotificationDelete();
    // The e-mails received so far, as their JSON bodies.
    std::vector<std::string> SentEmails() const;

    // A signed token for the user, as the sign-in answers; exposed for tests.
    std::string MintToken(const SampleUser& user) const;
    // The user a bearer token names, when its signature and expiry hold.
    const SampleUser* UserOfToken(const std::string& authorization) const;

private:
    using DataAction = std::function<Response(Sample::SampleData&, SampleUser&)>;
    // Runs the action under the lock with the user the bearer token names; 401 without one.
    Response Guarded(const RecordedRequest& request, const DataAction& action);
    void InstallAccount(StandinServer& server);
    void InstallJobvanes(StandinServer& server);
    void InstallJobvaneParts(StandinServer& server);
    void InstallLookups(StandinServer& server);
    void InstallPeople(StandinServer& server);
    void InstallDirectory(StandinServer& server);

    Response SignIn(const RecordedRequest& request);
    Response ForgotPassword(const RecordedRequest& request);
    Response ResetPassword(const RecordedRequest& request);
    SampleUser* FindByEmail(const std::string& email);

    mutable std::mutex Mutex_;
    std::unique_ptr<Sample::SampleData> Data_;
    std::string SigningKey_;
    // Reset values: the link's first value names the user, the second is a one-time secret.
    std::map<std::string, std::pair<std::string, std::string>> PendingResets_;
    LinkSink Sink_;
    MailSink MailSink_;
};

} // namespace Jobvane::Standin
