/*
 * Gives typed access to the app's stored user values, with the access token in the credential
 * store and the rest in the settings store. No value is cached here: each getter and setter goes
 * straight to the store that Store() or Credentials() picks, so two instances over the same stores
 * see each other's changes.
 */
#include "ios/app/Helpers/UserSettings.h"

#include "ios/app/UiSettings.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"

namespace Jobvane::iOS::Helpers {

namespace {
QString Key(const char* key) { return QString::fromUtf8(key); }
} // namespace

UserSettings& UserSettings::Instance() {
    // Null pointers select the shared stores; other instances can be given their own.
    static UserSettings instance(nullptr, nullptr);
    return instance;
}

UserSettings::UserSettings(Platform::SettingsStore* store, Platform::CredentialStore* credentials)
    : Store_(store), Credentials_(credentials) {}

// Resolved on each call, so building an instance does not yet touch the standard store.
Platform::SettingsStore& UserSettings::Store() const { return Store_ ? *Store_ : Platform::SettingsStore::Standard(); }

Platform::CredentialStore& UserSettings::Credentials() const {
    return Credentials_ ? *Credentials_ : Platform::CredentialStore::Shared();
}

// Requests the one key this class keeps in the credential store; a further credential would have
// to join this list. The result is the store's own.
QCoro::Task<bool> UserSettings::LoadAsync() {
    QStringList keys;
    keys.append(Key(Settings::AccessTokenKey));
    co_return co_await Credentials().LoadAsync(keys);
}

QString UserSettings::AccessToken() const {
    const QString token = Credentials().Value(Key(Settings::AccessTokenKey));
    // A missing token reads as an empty string rather than a null one.
    return token.isEmpty() ? QStringLiteral("") : token;
}

void UserSettings::SetAccessToken(const QString& token) {
    // Passing null does not remove the entry; it stores an empty text under the key.
    Credentials().SetValue(Key(Settings::AccessTokenKey), token.isNull() ? QStringLiteral("") : token);
}

bool UserSettings::RememberMe() const { return Store().BoolForKey(Key(Settings::RememberMeKey)); }
void UserSettings::SetRememberMe(bool remember) { Store().SetBool(Key(Settings::RememberMeKey), remember); }

// Unlike AccessToken(), the string getters from here on return the store's answer untouched, so
// the store decides how a missing value looks.
QString UserSettings::OrganizationId() const { return Store().StringForKey(Key(Settings::OrganizationIdKey)); }
void UserSettings::SetOrganizationId(const QString& value) {
    Store().SetString(Key(Settings::OrganizationIdKey), value);
}

QString UserSettings::UserDisplayName() const { return Store().StringForKey(Key(Settings::UserDisplayNameKey)); }
void UserSettings::SetUserDisplayName(const QString& value) {
    Store().SetString(Key(Settings::UserDisplayNameKey), value);
}

QString UserSettings::ThirdClaim() const { return Store().StringForKey(Key(Settings::ThirdClaimKey)); }
void UserSettings::SetThirdClaim(const QString& value) { Store().SetString(Key(Settings::ThirdClaimKey), value); }

QString UserSettings::UserId() const { return Store().StringForKey(Key(Settings::UserIdKey)); }
void UserSettings::SetUserId(const QString& value) { Store().SetString(Key(Settings::UserIdKey), value); }

QString UserSettings::FifthClaim() const { return Store().StringForKey(Key(Settings::FifthClaimKey)); }
void UserSettings::SetFifthClaim(const QString& value) { Store().SetString(Key(Settings::FifthClaimKey), value); }

QString UserSettings::TimeZone() const { return Store().StringForKey(Key(Settings::TimeZoneKey)); }
void UserSettings::SetTimeZone(const QString& value) { Store().SetString(Key(Settings::TimeZoneKey), value); }

} // namespace Jobvane::iOS::Helpers
