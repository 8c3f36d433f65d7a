#include "standin/lib/SampleBackend.h"

#include "core/CoreSettings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <nlohmann/json.hpp>

namespace Jobvane::Standin {
namespace {

namespace S = Core::Settings;
using nlohmann::json;

constexpr int MinPasswordLength = 8;
constexpr int MaxPasswordLength = 20;
constexpr qint64 TokenLifetimeSeconds = 12 * 60 * 60;

std::string Base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string RandomSecret(int bytes) {
    QByteArray data(bytes, Qt::Uninitialized);
    for (auto& b : data) b = static_cast<char>(QRandomGenerator::system()->generate() & 0xFF);
    return Base64Url(data);
}

std::string Sign(const std::string& key, const std::string& text) {
    return Base64Url(QMessageAuthenticationCode::hash(QByteArray::fromStdString(text), QByteArray::fromStdString(key),
                                                      QCryptographicHash::Sha256));
}

json ParseBody(const RecordedRequest& request) {
    try {
        return request.Body.empty() ? json::object() : json::parse(request.Body);
    } catch (const json::exception&) {
        return json();
    }
}

std::string Text(const json& body, const char* key) {
    const auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Response JsonText(const std::string& text) { return Response::Json(json(text).dump()); }

Response ProfileOf(const SampleUser& user) {
    json profile = {{"Id", user.Id},
                    {"FirstName", user.FirstName},
                    {"LastName", user.LastName},
                    {"Email", user.Email},
                    {"ContactNumber", user.ContactNumber},
                    {"SpareText1", nullptr},
                    {"SpareNumber", 0},
                    {"SpareText2", nullptr},
                    {"ImageUrl", nullptr},
                    {"InAppNotifications", user.InAppNotifications},
                    {"EmailNotifications", user.EmailNotifications},
                    {"Date", "2024-03-01T09:00:00"},
                    {"TimeZoneId", user.TimeZoneId},
                    {"TimeZoneOffset", user.TimeZoneOffset}};
    return Response::Json(profile.dump());
}

std::string PasswordProblem(const std::string& password, const std::string& confirm) {
    if (password.size() < MinPasswordLength || password.size() > MaxPasswordLength)
        return "The password must be 8 to 20 characters long.";
    if (password != confirm) return "The passwords do not match.";
    return {};
}

} // namespace

SampleBackend::SampleBackend(LinkSink sink)
    : Users_(DefaultUsers()), SigningKey_(RandomSecret(32)), Sink_(std::move(sink)) {}

std::vector<SampleUser> SampleBackend::DefaultUsers() {
    SampleUser alex;
    alex.Id = "u-1001";
    alex.FirstName = "Alex";
    alex.LastName = "Morgan";
    alex.Email = "alex.morgan@example.org";
    alex.Password = "Welcome123!";
    alex.ContactNumber = "5550100";
    alex.Role = "Manager";
    alex.TimeZoneId = "Eastern Standard Time";
    alex.TimeZoneOffset = "UTC-05:00";

    SampleUser sam;
    sam.Id = "u-1002";
    sam.FirstName = "Sam";
    sam.LastName = "Lee";
    sam.Email = "sam.lee@example.org";
    sam.Password = "Welcome123!";
    sam.ContactNumber = "5550101";
    sam.Role = "Technician";
    sam.TimeZoneId = "GMT Standard Time";
    sam.TimeZoneOffset = "UTC+00:00";
    sam.PasswordChangeRequired = true;
    return {alex, sam};
}

std::string SampleBackend::MintToken(const SampleUser& user) const {
    const json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const json payload = {{S::OrganizationIdClaimType, std::to_string(user.OrganizationId)},
                          {S::DisplayNameClaimType, user.FirstName + " " + user.LastName},
                          {S::ThirdClaimType, user.Role},
                          {S::UserIdClaimType, user.Id},
                          {S::FifthClaimType, user.Email},
                          {"iat", now},
                          {"exp", now + TokenLifetimeSeconds}};
    const std::string unsignedPart = Base64Url(QByteArray::fromStdString(header.dump())) + "." +
                                     Base64Url(QByteArray::fromStdString(payload.dump()));
    return unsignedPart + "." + Sign(SigningKey_, unsignedPart);
}

const SampleUser* SampleBackend::UserOfToken(const std::string& authorization) const {
    const std::string scheme = std::string(S::AuthorizationScheme) + " ";
    if (authorization.rfind(scheme, 0) != 0) return nullptr;
    const std::string token = authorization.substr(scheme.size());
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
    try {
        payload = json::parse(QByteArray::fromBase64(QByteArray::fromStdString(unsignedPart.substr(firstDot + 1)),
                                                     QByteArray::Base64UrlEncoding)
                                  .toStdString());
    } catch (const json::exception&) {
        return nullptr;
    }
    if (!payload.contains("exp") || payload["exp"].get<qint64>() < QDateTime::currentSecsSinceEpoch()) return nullptr;
    const std::string id = payload.value(S::UserIdClaimType, std::string());
    for (const auto& user : Users_)
        if (user.Id == id) return &user;
    return nullptr;
}

SampleUser* SampleBackend::FindByEmail(const std::string& email) {
    for (auto& user : Users_) {
        if (QString::fromStdString(user.Email).compare(QString::fromStdString(email), Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

Response SampleBackend::Authorized(const RecordedRequest& request,
                                   const std::function<Response(SampleUser&)>& action) {
    std::lock_guard lock(Mutex_);
    const SampleUser* user = UserOfToken(request.Header("Authorization"));
    if (!user) return Response::Text("Sign in again: the session is not valid.", 401);
    return action(const_cast<SampleUser&>(*user));
}

Response SampleBackend::SignIn(const RecordedRequest& request) {
    const json body = ParseBody(request);
    std::lock_guard lock(Mutex_);
    SampleUser* user = FindByEmail(Text(body, "Email"));
    if (!user || user->Password != Text(body, "Password"))
        return Response::Text("The e-mail address or the password is not right.", 400);
    return JsonText(MintToken(*user));
}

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
            PendingResets_[first] = {user->Id, second};
            email = user->Email;
            link = std::string(S::ResetLinkBase) + first + S::ResetLinkSeparator + second;
        }
    }
    if (!link.empty() && Sink_) Sink_(email, link);
    return JsonText("If the address belongs to an account, a reset link is on its way.");
}

Response SampleBackend::ResetPassword(const RecordedRequest& request) {
    const json body = ParseBody(request);
    std::lock_guard lock(Mutex_);
    const auto pending = PendingResets_.find(Text(body, "LinkValue1"));
    if (pending == PendingResets_.end() || pending->second.second != Text(body, "LinkValue2"))
        return Response::Text("This reset link is not valid any more. Ask for a new one.", 400);
    const std::string problem = PasswordProblem(Text(body, "Password"), Text(body, "ConfirmPassword"));
    if (!problem.empty()) return Response::Text(problem, 400);
    for (auto& user : Users_) {
        if (user.Id == pending->second.first) {
            user.Password = Text(body, "Password");
            user.PasswordChangeRequired = false;
        }
    }
    PendingResets_.erase(pending);
    return JsonText("Your password has been reset.");
}

void SampleBackend::Install(StandinServer& server) {
    // The connection probe opens the base address itself.
    server.On("GET", "", Response::Json("\"Jobvane stand-in back-end\""));
    server.On("POST", S::SignInPath, [this](const RecordedRequest& r) { return SignIn(r); });
    server.On("POST", S::ForgotPasswordPath, [this](const RecordedRequest& r) { return ForgotPassword(r); });
    server.On("POST", S::ResetPasswordPath, [this](const RecordedRequest& r) { return ResetPassword(r); });
    server.On("GET", S::RefreshTokenPath, [this](const RecordedRequest& r) {
        return Authorized(r, [this](SampleUser& user) { return JsonText(MintToken(user)); });
    });
    server.On("GET", S::PasswordChangeRequiredPath, [this](const RecordedRequest& r) {
        return Authorized(r, [](SampleUser& user) {
            return Response::Json(user.PasswordChangeRequired ? "true" : "false");
        });
    });
    server.OnPrefix("GET", S::ProfilePath, [this](const RecordedRequest& r) {
        const std::string id = PercentDecode(r.Path.substr(std::string(S::ProfilePath).size()));
        return Authorized(r, [&](SampleUser& self) {
            for (const auto& user : Users_)
                if (user.Id == id && user.OrganizationId == self.OrganizationId) return ProfileOf(user);
            return Response::Text("No such user.", 404);
        });
    });
    server.On("PUT", S::UpdateProfilePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Authorized(r, [&](SampleUser& user) {
            if (!body.is_object()) return Response::Text("The profile could not be read.", 400);
            if (const auto first = Text(body, "FirstName"); !first.empty()) user.FirstName = first;
            if (body.contains("LastName") && body["LastName"].is_string()) user.LastName = body["LastName"];
            if (body.contains("ContactNumber") && body["ContactNumber"].is_string())
                user.ContactNumber = body["ContactNumber"];
            if (body.contains("InAppNotifications") && body["InAppNotifications"].is_boolean())
                user.InAppNotifications = body["InAppNotifications"];
            if (body.contains("EmailNotifications") && body["EmailNotifications"].is_boolean())
                user.EmailNotifications = body["EmailNotifications"];
            if (const auto zone = Text(body, "TimeZoneId"); !zone.empty()) user.TimeZoneId = zone;
            return ProfileOf(user);
        });
    });
    server.On("PUT", S::ChangePasswordPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Authorized(r, [&](SampleUser& user) {
            if (Text(body, "CurrentPassword") != user.Password)
                return Response::Text("The current password is not right.", 400);
            const std::string problem = PasswordProblem(Text(body, "NewPassword"), Text(body, "ConfirmPassword"));
            if (!problem.empty()) return Response::Text(problem, 400);
            user.Password = Text(body, "NewPassword");
            return ProfileOf(user);
        });
    });
    server.On("PUT", S::FirstPasswordPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Authorized(r, [&](SampleUser& user) {
            const std::string problem = PasswordProblem(Text(body, "NewPassword"), Text(body, "ConfirmPassword"));
            if (!problem.empty()) return Response::Text(problem, 400);
            user.Password = Text(body, "NewPassword");
            user.PasswordChangeRequired = false;
            return ProfileOf(user);
        });
    });
    server.On("GET", S::TimeZonesPath, [this](const RecordedRequest& r) {
        return Authorized(r, [](SampleUser&) {
            const json zones = json::array({{{"Id", "Pacific Standard Time"}, {"UtcOffset", "UTC-08:00"}, {"SpareText", nullptr}},
                                            {{"Id", "Eastern Standard Time"}, {"UtcOffset", "UTC-05:00"}, {"SpareText", nullptr}},
                                            {{"Id", "GMT Standard Time"}, {"UtcOffset", "UTC+00:00"}, {"SpareText", nullptr}},
                                            {{"Id", "India Standard Time"}, {"UtcOffset", "UTC+05:30"}, {"SpareText", nullptr}}});
            return Response::Json(zones.dump());
        });
    });
}

} // namespace Jobvane::Standin
