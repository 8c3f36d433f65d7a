#pragma once
#include <QString>
#include <qcoro/qcorotask.h>

namespace Jobvane::Platform {
class CredentialStore;
class SettingsStore;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::Helpers {

// The values kept between launches, read and written straight through to the stores: the access
// token in the credential store (memory only for this run where none answers, never a plain
// file), everything else in the settings store. The object itself holds nothing.
class UserSettings {
public:
    // The shared object, over the app's standard stores.
    static UserSettings& Instance();
    // Over other stores (tests). Null stores mean the app's standard ones, looked up at each access.
    UserSettings(Platform::SettingsStore* store, Platform::CredentialStore* credentials);

    // Reads the stored credentials into memory; the launch awaits this before it reads AccessToken.
    QCoro::Task<bool> LoadAsync();

    // Never null: the empty text when nothing (or the empty text) is stored. Null is stored as empty.
    QString AccessToken() const;
    void SetAccessToken(const QString& token);
    // False when nothing is stored.
    bool RememberMe() const;
    void SetRememberMe(bool remember);
    // The texts below read as null when nothing is stored, and are stored unchanged.
    QString OrganizationId() const;
    void SetOrganizationId(const QString& value);
    QString UserDisplayName() const;
    void SetUserDisplayName(const QString& value);
    QString ThirdClaim() const;
    void SetThirdClaim(const QString& value);
    QString UserId() const;
    void SetUserId(const QString& value);
    QString FifthClaim() const;
    void SetFifthClaim(const QString& value);
    // The offset text of the user's profile.
    QString TimeZone() const;
    void SetTimeZone(const QString& value);

private:
    Platform::SettingsStore& Store() const;
    Platform::CredentialStore& Credentials() const;

    Platform::SettingsStore* Store_;
    Platform::CredentialStore* Credentials_;
};

} // namespace Jobvane::iOS::Helpers
