#include "standin/lib/SampleBackend.h"

#include "core/CoreSettings.h"
#include "standin/lib/SampleData.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Jobvane::Standin {
namespace {

namespace S = Core::Settings;
using Sample::json;
using Sample::JsonText;
using Sample::ParseBody;
using Sample::Text;

// PasswordProblem spells both bounds out in its message, so the text has to change with these
// numbers.
constexpr int MinPasswordLength = 8;
constexpr int MaxPasswordLength = 20;
// This is 43200 seconds. A token minted at second 1000 carries exp 44200 and is still accepted
// during that second, because UserOfToken refuses only an exp below the current time.
constexpr qint64 TokenLifetimeSeconds = 12 * 60 * 60;

// The URL alphabet has no dot, which lets MintToken join its parts with dots and UserOfToken split
// them again. Without padding, 32 bytes give 43 characters.
std::string Base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

// Takes the low 8 bits of one draw from the system generator per byte. The argument counts bytes,
// not characters: 9 bytes become 12 characters and 24 become 32.
std::string RandomSecret(int bytes) {
    QByteArray data(bytes, Qt::Uninitialized);
    for (auto& b : data)
        b = static_cast<char>(QRandomGenerator::system()->generate() & 0xFF);
    return Base64Url(data);
}

// Computes HMAC-SHA256 in Base64 URL form. Qt takes the message first and the key second, the
// reverse of this function's own order.
std::string Sign(const std::string& key, const std::string& text) {
    return Base64Url(QMessageAuthenticationCode::hash(QByteArray::fromStdString(text), QByteArray::fromStdString(key),
                                                      QCryptographicHash::Sha256));
}

// The profile as the back-end answers it; the picture's address is reached through the request's host.
Response ProfileOf(const Sample::SampleData& data, const SampleUser& user, const RecordedRequest& request) {
    // Pictures are looked up by user id. A user without an entry gets a null ImageUrl, so the key
    // is present in either case.
    const auto image = data.ProfileImages.find(user.Id);
    json profile = {{"Id", user.Id},
                    {"FirstName", user.FirstName},
                    {"LastName", user.LastName},
                    {"Email", user.Email},
                    {"ContactNumber", user.ContactNumber},
                    {"SpareText1", user.Role},
                    {"SpareNumber", user.OrganizationId},
                    {"SpareText2", nullptr},
                    {"ImageUrl", image == data.ProfileImages.end() ? json(nullptr)
                                                                   : json(data.FileAddress(request, image->second))},
                    {"InAppNotifications", user.InAppNotifications},
                    {"EmailNotifications", user.EmailNotifications},
                    {"Date", "2024-03-01T09:00:00"},
                    {"TimeZoneId", user.TimeZoneId},
                    {"TimeZoneOffset", user.TimeZoneOffset}};
    return Sample::JsonOf(profile);
}

// An empty result means the password is acceptable, and callers test for that. Both bounds are
// inclusive, and the length is checked first: a 3-character password with a different confirmation
// gets the length message.
std::string PasswordProblem(const std::string& password, const std::string& confirm) {
    if (password.size() < MinPasswordLength || password.size() > MaxPasswordLength)
        return "The password must be 8 to 20 characters long.";
    if (password != confirm) return "The passwords do not match.";
    return {};
}

} // namespace

SampleBackend::SampleBackend(LinkSink sink, MailSink mailSink)
    : Data_(std::make_unique<Sample::SampleData>()), SigningKey_(RandomSecret(32)), Sink_(std::move(sink)),
      MailSink_(std::move(mailSink)) {
    // The time and the users are in place before the Seed calls receive the data; keep that order
    // when adding another one.
    Data_->Now = QDateTime::currentDateTimeUtc();
    Data_->Users = DefaultUsers();
    Sample::SeedFiles(*Data_);
    Sample::SeedLookups(*Data_);
    Sample::SeedJobvanes(*Data_);
    Sample::SeedDirectory(*Data_);
    Sample::SeedPeople(*Data_);
}

SampleBackend::~SampleBackend() = default;

// The flag lives in Data_, so it is set under the same lock that Guarded holds while an action
// runs.
void SampleBackend::RefuseNextNotificationDelete() {
    std::lock_guard lock(Mutex_);
    Data_->RefuseNextNotificationDelete = true;
}

// Returns a copy made under the lock, so the caller can go through it while requests keep changing
// the list.
std::vector<std::string> SampleBackend::SentEmails() const {
    std::lock_guard lock(Mutex_);
    return Data_->SentEmails;
}

std::vector<SampleUser> SampleBackend::DefaultUsers() {
    struct Row {
        const char* Id;
        const char* First;
        const char* Last;
        const char* Email;
        const char* Phone;
        const char* Role;
        const char* Zone;
        const char* Offset;
    };
    static const Row rows[] = {
        {"u-1001", "Alex", "Morgan", "alex.morgan@example.org", "5550100", "Manager", "Eastern Standard Time",
         "UTC-05:00"},
        {"u-1002", "Sam", "Lee", "sam.lee@example.org", "5550101", "Technician", "GMT Standard Time", "UTC+00:00"},
        {"u-1003", "Priya", "Raman", "priya.raman@example.org", "(555) 010-2231", "Technician", "India Standard Time",
         "UTC+05:30"},
        {"u-1004", "Daniel", "Okafor", "daniel.okafor@example.org", "+1 555 0103", "Supervisor",
         "Central Standard Time", "UTC-06:00"},
        {"u-1005", "Maria", "Gonzalez", "maria.gonzalez@example.org", "555-0104", "Technician", "Pacific Standard Time",
         "UTC-08:00"},
        {"u-1006", "Tom", "Becker", "tom.becker@example.org", "5550105", "Technician", "W. Europe Standard Time",
         "UTC+01:00"},
        {"u-1007", "Hannah", "Kim", "hannah.kim@example.org", "5550106", "Coordinator", "Eastern Standard Time",
         "UTC-05:00"},
        {"u-1008", "Lucas", "Silva", "lucas.silva@example.org", "", "Technician", "E. South America Standard Time",
         "UTC-03:00"},
        {"u-1009", "Grace", "O'Neill", "grace.oneill@example.org", "5550108", "Administrator", "Eastern Standard Time",
         "UTC-05:00"},
        {"u-1010", "Ahmed", "Hassan", "ahmed.hassan@example.org", "5550109", "Technician", "Arabian Standard Time",
         "UTC+04:00"},
    };
    std::vector<SampleUser> users;
    for (const Row& row : rows) {
        SampleUser user;
        user.Id = row.Id;
        user.FirstName = row.First;
        user.LastName = row.Last;
        user.Email = row.Email;
        user.Password = "Welcome123!";
        user.ContactNumber = row.Phone;
        user.Role = row.Role;
        user.TimeZoneId = row.Zone;
        user.TimeZoneOffset = row.Offset;
        users.push_back(user);
    }
    // These indexes are positions in the table above: 1 is u-1002, 4 is u-1005 and 7 is u-1008.
    // Inserting or reordering rows moves the special cases to other users.
    users[1].PasswordChangeRequired = true;
    users[4].EmailNotifications = false;
    users[7].InAppNotifications = false;
    return users;
}

// Builds a JWT of the form header.payload.signature. It takes no lock itself; SignIn and the
// refresh route call it with Mutex_ held, so the user cannot change under it.
std::string SampleBackend::MintToken(const SampleUser& user) const {
    const json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The organization id is written as a string, while iat and exp stay numbers, which
    // UserOfToken relies on when it reads exp.
    const json payload = {{S::OrganizationIdClaimType, std::to_string(user.OrganizationId)},
                          {S::DisplayNameClaimType, user.FirstName + " " + user.LastName},
                          {S::ThirdClaimType, user.Role},
                          {S::UserIdClaimType, user.Id},
                          {S::FifthClaimType, user.Email},
                          {"iat", now},
                          {"exp", now + TokenLifetimeSeconds}};
    // The signature covers the encoded text rather than the JSON, so UserOfToken can check it
    // before decoding anything.
    const std::string unsignedPart = Base64Url(QByteArray::fromStdString(header.dump())) + "." +
                                     Base64Url(QByteArray::fromStdString(payload.dump()));
    return unsignedPart + "." + Sign(SigningKey_, unsignedPart);
}

// Finds the user a request's Authorization header speaks for, or null when a check fails. The
// order matters: scheme, then signature, then payload and expiry, so no claim is read from a token
// whose signature does not match. The caller holds Mutex_ for as long as it uses the result.
const SampleUser* SampleBackend::UserOfToken(const std::string& authorization) const {
    const std::string scheme = std::string(S::AuthorizationScheme) + " ";
    // With start position 0, rfind matches only at the beginning, so this is a prefix test. It is
    // case-sensitive and includes the space after the scheme.
    if (authorization.rfind(scheme, 0) != 0) return nullptr;
    const std::string token = authorization.substr(scheme.size());
    // In h.p.s the last dot splits the signed text h.p from the signature s; the first dot, looked
    // up later, then splits h from p.
    const auto lastDot = token.rfind('.');
    if (lastDot == std::string::npos) return nullptr;
    const std::string unsignedPart = token.substr(0, lastDot);
    // Compare as hashes so the comparison does not stop at the first differing byte.
    const QByteArray expected = QCryptographicHash::hash(QByteArray::fromStdString(Sign(SigningKey_, unsignedPart)),
                                                         QCryptographicHash::Sha256);
    const QByteArray given =
        QCryptographicHash::hash(QByteArray::fromStdString(token.substr(lastDot + 1)), QCryptographicHash::Sha256);
    if (expected != given) return nullptr;
    const auto firstDot = unsignedPart.find('.');
    if (firstDot == std::string::npos) return nullptr;
    json payload;
    // The payload is parsed only after the signature has matched; text that is not JSON gives null
    // here instead of an exception reaching the route.
    try {
        payload = json::parse(QByteArray::fromBase64(QByteArray::fromStdString(unsignedPart.substr(firstDot + 1)),
                                                     QByteArray::Base64UrlEncoding)
                                  .toStdString());
    } catch (const json::exception&) {
        return nullptr;
    }
    // A token without exp is refused like an expired one.
    if (!payload.contains("exp") || payload["exp"].get<qint64>() < QDateTime::currentSecsSinceEpoch()) return nullptr;
    // A missing id claim becomes an empty string, and the lookup below decides the result.
    const std::string id = payload.value(S::UserIdClaimType, std::string());
    return Data_->User(id);
}

// Scans the users and returns the first whose address matches without regard to case, or null. The
// pointer leads into the Users vector, so it holds only while Mutex_ is held and no user is added
// or removed.
SampleUser* SampleBackend::FindByEmail(const std::string& email) {
    for (auto& user : Data_->Users) {
        if (QString::fromStdString(user.Email).compare(QString::fromStdString(email), Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

// Wraps the routes that need a session: a request without a valid token gets a 401 and the action
// does not run. The lock is kept until the action has built its response, so checking the token
// and changing the user form one step for other requests.
Response SampleBackend::Guarded(const RecordedRequest& request, const DataAction& action) {
    std::lock_guard lock(Mutex_);
    const SampleUser* user = UserOfToken(request.Header("Authorization"));
    if (!user) return Response::Text("Sign in again: the session is not valid.", 401);
    // UserOfToken returns a const pointer, but actions such as a password change write to the
    // user, so the const is removed here.
    return action(*Data_, const_cast<SampleUser&>(*user));
}

Response SampleBackend::SignIn(const RecordedRequest& request) {
    const json body = ParseBody(request);
    std::lock_guard lock(Mutex_);
    SampleUser* user = FindByEmail(Text(body, "Email"));
    // An unknown address and a wrong password get the same answer, so the reply does not tell
    // which of the two was wrong.
    if (!user || user->Password != Text(body, "Password"))
        return Response::Text("The e-mail address or the password is not right.", 400);
    return JsonText(MintToken(*user));
}

// Makes a two-part reset link and hands it to Sink_. The first part is the key under which
// ResetPassword finds the entry, and the second is the secret it compares.
Response SampleBackend::ForgotPassword(const RecordedRequest& request) {
    const json body = ParseBody(request);
    std::string email;
    std::string link;
    {
        std::lock_guard lock(Mutex_);
        SampleUser* user = FindByEmail(Text(body, "Email"));
        // The answer is the same for unknown addresses, so it tells nobody which accounts exist.
        if (user) {
            const std::string first = RandomSecret(9);
            const std::string second = RandomSecret(24);
            // The entry keeps the user's id rather than a pointer, so it does not depend on where
            // the user sits in the vector when the link is used.
            PendingResets_[first] = {user->Id, second};
            email = user->Email;
            link = std::string(S::ResetLinkBase) + first + S::ResetLinkSeparator + second;
        }
    }
    // Called after the block above has released Mutex_, so a slow sink does not hold up other
    // requests and one that calls back into the backend does not meet a held lock. An unknown
    // address leaves the link empty and skips the sink.
    if (!link.empty() && Sink_) Sink_(email, link);
    return JsonText("If the address belongs to an account, a reset link is on its way.");
}

// Sets a new password for the user a pending link belongs to. A refused password leaves the link
// pending, so the user can try again with the same one; success uses it up.
Response SampleBackend::ResetPassword(const RecordedRequest& request) {
    const json body = ParseBody(request);
    std::lock_guard lock(Mutex_);
    const auto pending = PendingResets_.find(Text(body, "LinkValue1"));
    if (pending == PendingResets_.end() || pending->second.second != Text(body, "LinkValue2"))
        return Response::Text("This reset link is not valid any more. Ask for a new one.", 400);
    const std::string problem = PasswordProblem(Text(body, "Password"), Text(body, "ConfirmPassword"));
    if (!problem.empty()) return Response::Text(problem, 400);
    for (auto& user : Data_->Users) {
        if (user.Id == pending->second.first) {
            user.Password = Text(body, "Password");
            user.PasswordChangeRequired = false;
        }
    }
    // Erased last, because the loop above still reads the user id through this iterator.
    PendingResets_.erase(pending);
    return JsonText("Your password has been reset.");
}

void SampleBackend::Install(StandinServer& server) {
    InstallAccount(server);
    InstallLookups(server);
    InstallJobvanes(server);
    InstallJobvaneParts(server);
    InstallPeople(server);
    InstallDirectory(server);
}

// Registers the account routes. The handlers capture this backend by pointer, so it has to outlive
// the server's use of them.
void SampleBackend::InstallAccount(StandinServer& server) {
    // The connection probe opens the base address itself.
    server.On("GET", "", Response::Json("\"Jobvane stand-in back-end\""));
    server.On("POST", S::SignInPath, [this](const RecordedRequest& r) { return SignIn(r); });
    server.On("POST", S::ForgotPasswordPath, [this](const RecordedRequest& r) { return ForgotPassword(r); });
    server.On("POST", S::ResetPasswordPath, [this](const RecordedRequest& r) { return ResetPassword(r); });
    // A refresh needs a token that is still valid. It returns a new one with a full lifetime and
    // leaves the old one valid until its own exp.
    server.On("GET", S::RefreshTokenPath, [this](const RecordedRequest& r) {
        return Guarded(r, [this](Sample::SampleData&, SampleUser& user) { return JsonText(MintToken(user)); });
    });
    server.On("GET", S::PasswordChangeRequiredPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](Sample::SampleData&, SampleUser& user) {
            return Response::Json(user.PasswordChangeRequired ? "true" : "false");
        });
    });
    // Registered by prefix because the user id is the rest of the path. A user of another
    // organization gets the same 404 as an id that does not exist.
    server.OnPrefix("GET", S::ProfilePath, [this](const RecordedRequest& r) {
        const std::string id = Sample::Tail(r, S::ProfilePath);
        // Guarded runs the action before it returns, so the lambda can capture the local id by
        // reference.
        return Guarded(r, [&](Sample::SampleData& data, SampleUser& self) {
            const SampleUser* user = data.User(id);
            if (!user || user->OrganizationId != self.OrganizationId) return Response::Text("No such user.", 404);
            return ProfileOf(data, *user, r);
        });
    });
    // Every check comes before the first assignment, so a refused update leaves the user as it
    // was. The first name is required; the other fields are optional.
    server.On("PUT", S::UpdateProfilePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](Sample::SampleData& data, SampleUser& user) {
            if (!body.is_object()) return Response::Text("The profile could not be read.", 400);
            const std::string first = Text(body, "FirstName");
            // A name made only of spaces counts as empty, as does a truly empty one. Other names
            // are stored as sent, with their outer spaces.
            if (first.find_first_not_of(' ') == std::string::npos)
                return Response::Text("The first name cannot be empty.", 400);
            const std::string zone = Text(body, "TimeZoneId");
            std::string offset = user.TimeZoneOffset;
            if (!zone.empty()) {
                // The offset comes from the known zone's own entry, not from the request, so the
                // stored id and offset stay a matching pair.
                const auto known = std::find_if(data.TimeZones.begin(), data.TimeZones.end(),
                                                [&](const json& item) { return item["Id"] == zone; });
                if (known == data.TimeZones.end()) return Response::Text("The time zone is not known.", 400);
                offset = (*known)["UtcOffset"].get<std::string>();
            }
            user.FirstName = first;
            // A missing field or one of another type keeps the old value, while an empty string is
            // stored, which lets a user clear the last name. The fields below follow the same type
            // rule.
            if (body.contains("LastName") && body["LastName"].is_string()) user.LastName = body["LastName"];
            if (body.contains("ContactNumber") && body["ContactNumber"].is_string())
                user.ContactNumber = body["ContactNumber"];
            if (body.contains("InAppNotifications") && body["InAppNotifications"].is_boolean())
                user.InAppNotifications = body["InAppNotifications"];
            if (body.contains("EmailNotifications") && body["EmailNotifications"].is_boolean())
                user.EmailNotifications = body["EmailNotifications"];
            if (!zone.empty()) {
                user.TimeZoneId = zone;
                user.TimeZoneOffset = offset;
            }
            return ProfileOf(data, user, r);
        });
    });
    server.On("PUT", S::ChangePasswordPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](Sample::SampleData& data, SampleUser& user) {
            // The current password is checked first, so a wrong one gets this answer whatever the
            // new password looks like.
            if (Text(body, "CurrentPassword") != user.Password)
                return Response::Text("The current password is not right.", 400);
            const std::string problem = PasswordProblem(Text(body, "NewPassword"), Text(body, "ConfirmPassword"));
            if (!problem.empty()) return Response::Text(problem, 400);
            user.Password = Text(body, "NewPassword");
            return ProfileOf(data, user, r);
        });
    });
    server.On("PUT", S::FirstPasswordPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](Sample::SampleData& data, SampleUser& user) {
            const std::string problem = PasswordProblem(Text(body, "NewPassword"), Text(body, "ConfirmPassword"));
            if (!problem.empty()) return Response::Text(problem, 400);
            user.Password = Text(body, "NewPassword");
            // Clears the flag that the PasswordChangeRequiredPath route reports, as ResetPassword
            // does.
            user.PasswordChangeRequired = false;
            return ProfileOf(data, user, r);
        });
    });
    // The profile picture: the owner's id travels in a field part beside the image.
    server.On("POST", S::ProfilePhotoPath, [this](const RecordedRequest& r) {
        return Guarded(r, [&](Sample::SampleData& data, SampleUser& self) {
            // Points into the request's parts, which outlive the action. If several parts share
            // the upload name, the last one wins.
            const MultipartPart* image = nullptr;
            std::string owner;
            for (const auto& part : r.Parts) {
                if (part.Name == S::UploadPartName) image = &part;
                if (part.Name == S::UploadFieldPartName) owner = part.Content;
            }
            if (!image || image->Content.empty()) return Response::Text("No picture was received.", 400);
            // A request without the owner field is for the signed-in user; one that names another
            // user gets a 403.
            if (owner.empty()) owner = self.Id;
            if (owner != self.Id) return Response::Text(S::ForbiddenMessage, 403);
            // Each upload takes a new number and so a new file name: with 7, a picture of u-1001
            // ends in u-1001-7.jpg. The earlier file stays in Files, while ProfileImages points to
            // the newest.
            const int id = data.NextPhotoId++;
            const std::string name = std::string(Sample::ProfileFolder) + owner + "-" + std::to_string(id) + ".jpg";
            data.Files[name] = {image->ContentType.empty() ? S::UploadMediaType : image->ContentType, image->Content};
            data.ProfileImages[owner] = name;
            // Name is the part after the last slash. Without a slash, npos + 1 wraps to 0 and the
            // whole name is used.
            return Sample::JsonOf(
                {{"Id", id}, {"Name", name.substr(name.rfind('/') + 1)}, {"Address", data.FileAddress(r, name)}});
        });
    });
}

} // namespace Jobvane::Standin
