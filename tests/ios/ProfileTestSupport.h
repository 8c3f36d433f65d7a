/*
 * Installs the sample back-end on the test server, stores a signed-in session and drives the app
 * to its profile screens. OpenOwnProfile comes first in a test: it stores the session, launches
 * the app and keeps the navigation controller of the Profile tab in ProfileNavigation, which
 * PushOtherProfile and OpenEdit then work on. Token keeps the minted token so that a test can
 * compare it with what a request carried. Tests put answers from AlexProfileJson in place of the
 * back-end's and read the outcome from the screen, the settings and the requests the server
 * recorded.
 */
#pragma once
// The profile screens as a user reaches them: the sample organisation behind the stand-in, Alex
// signed in with a remembered session, the app launched and the Profile tab selected.
#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/AppTestFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace Jobvane::Testing {

class ProfileTest : public AppTest {
protected:
    using ProfileViewController = iOS::ViewControllers::ProfileViewController;
    using ProfileEditViewController = iOS::ViewControllers::ProfileEditViewController;

    // The base class is set up first, then the sample answers are installed, all before a test
    // calls Launch. The documents folder is pointed into the test's own folder, so picture files
    // never land in the real one.
    void SetUp() override {
        AppTest::SetUp();
        Backend.Install(Server);
        iOS::Helpers::ImageFileHelpers::SetDocumentsFolder(Folder.filePath(QStringLiteral("Documents")));
    }
    void TearDown() override {
        // The session token is static and would otherwise still be there when the next test
        // starts.
        Core::TokenStore::SetSessionToken(QString());
        AppTest::TearDown();
    }

    // The id has to be that of a default user, because the search result is dereferenced directly.
    // The user is returned by value, since the list it was found in ends with this function.
    static Standin::SampleUser User(const std::string& id) {
        const auto users = Standin::SampleBackend::DefaultUsers();
        return *std::find_if(users.begin(), users.end(), [&](const auto& user) { return user.Id == id; });
    }
    static QString Q(const std::string& text) { return QString::fromStdString(text); }

    // Alex's remembered session, as sign-in leaves it.
    void StoreSession() {
        const auto alex = User(Standin::SampleBackend::SignedInUserId);
        // Minted by the same Backend that answers the requests, so the token is one it recognises.
        Token = Q(Backend.MintToken(alex));
        Settings().SetAccessToken(Token);
        Settings().SetRememberMe(true);
        Settings().SetOrganizationId(QString::number(alex.OrganizationId));
        Settings().SetUserDisplayName(Q(alex.FirstName + " " + alex.LastName));
        // The numbered claims are stored under their positions: the third holds the role and the
        // fifth, below, the e-mail address.
        Settings().SetThirdClaim(Q(alex.Role));
        Settings().SetUserId(Q(alex.Id));
        Settings().SetFifthClaim(Q(alex.Email));
    }

    // The app launched into the tab interface with the Profile tab selected, its first load done.
    ProfileViewController* OpenOwnProfile() {
        // The session must be stored before Launch, which goes to the tabs only when it finds one
        // and to sign-in otherwise.
        StoreSession();
        Launch();
        // Each step that fails returns null, so a test needs a single check on the result before
        // it uses the screen.
        if (!Tabs()) return nullptr;
        Tabs()->SetSelectedIndex(4);
        // value(4) gives null when there are fewer tabs, where indexing would be out of range.
        ProfileNavigation = qobject_cast<Platform::NavigationController*>(Tabs()->ViewControllers().value(4));
        if (!ProfileNavigation) return nullptr;
        auto* profile = qobject_cast<ProfileViewController*>(ProfileNavigation->TopViewController());
        if (!profile) return nullptr;
        WaitForProfile(profile);
        // The unread count loads beside the profile and may reach the back-end after it.
        WaitUntil([this] { return !RequestsTo("GET", Core::Settings::UnreadCountPath).empty(); });
        return profile;
    }

    // Another person's profile, opened as the activity log opens it: by identifier and properties.
    ProfileViewController* PushOtherProfile(const QString& userId) {
        auto* screen = Platform::Storyboard::FromName(QString::fromUtf8(iOS::Settings::HomeStoryboard))
                           .InstantiateViewController(QString::fromUtf8(iOS::Settings::ProfileViewControllerId));
        if (!screen) return nullptr;
        // Both properties are set before the push, so the screen already knows whose profile it
        // shows when it appears and starts loading.
        screen->setProperty("IsOtherUser", true);
        screen->setProperty("UserId", userId);
        ProfileNavigation->PushViewController(screen, false);
        auto* profile = qobject_cast<ProfileViewController*>(screen);
        WaitForProfile(profile);
        return profile;
    }

    static bool WaitForProfile(ProfileViewController* profile) {
        // Both halves are needed: a screen that has not started loading is not loading either, but
        // its name label is not yet visible.
        return WaitUntil([profile] { return profile->NameLabel()->isVisible() && !profile->IsLoading(); });
    }

    ProfileEditViewController* OpenEdit(ProfileViewController* profile) {
        Tap(profile->ProfileEditButton());
        // The top controller is read straight after the tap, without a wait, so the button has to
        // push the edit screen at once.
        auto* edit = qobject_cast<ProfileEditViewController*>(ProfileNavigation->TopViewController());
        if (!edit) return nullptr;
        WaitUntilIdle(edit);
        return edit;
    }

    // Returns copies in the order the server received the requests, so back() is the latest one.
    // Method and path must match exactly, and the result is empty when nothing matched.
    std::vector<Standin::RecordedRequest> RequestsTo(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    static QJsonObject BodyOf(const Standin::RecordedRequest& request) {
        // A body that is not a JSON object gives an empty object, so a test sees missing keys and
        // not a crash.
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.Body)).object();
    }

    // A profile answer of Alex's with the given changes.
    static std::string AlexProfileJson(const QJsonObject& changes = {}) {
        // The defaults describe a complete profile, so a test names only what it changes:
        // {{"FirstName", "Alexandra"}} keeps the last name and yields "Alexandra Morgan". A key
        // that is not listed here is added.
        QJsonObject profile{{"Id", "u-1001"},
                            {"FirstName", "Alex"},
                            {"LastName", "Morgan"},
                            {"Email", "alex.morgan@example.org"},
                            {"ContactNumber", "5550100"},
                            {"ImageUrl", QJsonValue::Null},
                            {"InAppNotifications", true},
                            {"EmailNotifications", true},
                            {"Date", "2024-03-01T09:00:00"},
                            {"TimeZoneId", "Eastern Standard Time"},
                            {"TimeZoneOffset", "UTC-05:00"}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            profile[it.key()] = it.value();
        return QJsonDocument(profile).toJson(QJsonDocument::Compact).toStdString();
    }

    Standin::SampleBackend Backend;
    QString Token;
    // A QPointer turns null when the controller is destroyed, for instance when a relaunch
    // replaces the screens.
    QPointer<Platform::NavigationController> ProfileNavigation;
};

} // namespace Jobvane::Testing
