#pragma once
// The app as a user meets it: a phone-sized window, the application delegate, fresh stored
// settings and the stand-in back-end, with helpers to type, tap and answer alerts.
#include "core/CoreSettings.h"
#include "core/api/ApiClientFactory.h"
#include "core/api/TokenStore.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/Storyboards.h"
#include "platform/AlertController.h"
#include "platform/CrashReporter.h"
#include "platform/CredentialStore.h"
#include "platform/InputViews.h"
#include "platform/NavigationController.h"
#include "platform/NetworkReachability.h"
#include "platform/PickerView.h"
#include "platform/PlatformSettings.h"
#include "platform/Responder.h"
#include "platform/SettingsStore.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QVariantMap>

#include <memory>

namespace Jobvane::Testing {

class AppTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        Platform::SettingsStore::SetStandardPath(Folder.filePath(QStringLiteral("settings.ini")));
        Platform::CredentialStore::SetSharedService(QStringLiteral("JobvaneTest-") +
                                                    QUuid::createUuid().toString(QUuid::WithoutBraces));
        iOS::Storyboards::RegisterAll();
    }

    void TearDown() override {
        TheWindow.reset();
        Delegate.reset();
        // Writes of the token still on their way to the secret service end before the store goes.
        auto flushed = std::make_shared<bool>(false);
        [](std::shared_ptr<bool> done) -> QCoro::Task<> {
            co_await Platform::CredentialStore::Shared().FlushAsync();
            *done = true;
        }(flushed);
        // Bounded by the store's own time-out, so a secret service that never answers holds the
        // tests up no longer than that, and the flush is never left suspended at exit.
        WaitUntil([flushed] { return *flushed; }, Platform::Settings::CredentialStoreTimeout + std::chrono::seconds(1));
        WaitUntil([] { return false; }, std::chrono::milliseconds(20));
        Platform::CrashReporter::Stop();
        Platform::NetworkReachability::SetResolveTimeout(std::chrono::milliseconds(2'000));
        StandinTest::TearDown();
    }

    iOS::Helpers::UserSettings& Settings() { return iOS::AppDelegate::Settings(); }

    // A launch of the app: a new window and delegate, the first screen chosen, the window shown.
    void Launch() {
        TheWindow.reset();
        TheWindow = std::make_unique<Platform::Window>();
        Delegate = std::make_unique<iOS::AppDelegate>();
        Delegate->SetWindow(TheWindow.get());
        ASSERT_TRUE(Delegate->FinishedLaunching(qApp, {}));
        TheWindow->MakeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowActive(TheWindow.get()));
    }

    Platform::ViewController* Root() const { return TheWindow ? TheWindow->RootViewController() : nullptr; }
    Platform::NavigationController* RootNavigation() const {
        return qobject_cast<Platform::NavigationController*>(Root());
    }
    // The screen on top of the root navigation controller, as the given class.
    template <class T> T* Top() const {
        auto* navigation = RootNavigation();
        return navigation ? qobject_cast<T*>(navigation->TopViewController()) : nullptr;
    }
    template <class T> T* WaitForTop() const {
        T* screen = nullptr;
        WaitUntil([&] { return (screen = Top<T>()) != nullptr; });
        return screen;
    }
    // The screen the storyboard makes for the identifier, with the properties set, as its opener makes it.
    template <class T>
    static T* Instantiate(const char* storyboard, const char* identifier, const QVariantMap& properties = {}) {
        auto* screen = Platform::Storyboard::FromName(QString::fromUtf8(storyboard))
                           .InstantiateViewController<T>(QString::fromUtf8(identifier));
        EXPECT_NE(screen, nullptr) << identifier;
        if (!screen) return nullptr;
        for (auto it = properties.begin(); it != properties.end(); ++it)
            screen->setProperty(it.key().toUtf8().constData(), it.value());
        return screen;
    }

    // The tab interface when it is the window's content.
    Platform::TabBarController* Tabs() const { return Top<Platform::TabBarController>(); }

    // Puts the focus in the field, clears it and types the text.
    static void Type(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    static void Tap(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Opens the drop-down, turns its wheel to the row and presses Done (editing then ends too).
    static void Pick(QLineEdit* field, int row) {
        Platform::Responder::BecomeFirstResponder(field);
        auto* picker = qobject_cast<Platform::PickerView*>(Platform::InputViews::InputView(field));
        ASSERT_NE(picker, nullptr) << field->objectName().toStdString();
        picker->UserSelect(row);
        auto* toolbar = qobject_cast<Platform::Toolbar*>(Platform::InputViews::InputAccessoryView(field));
        ASSERT_NE(toolbar, nullptr);
        toolbar->Buttons().constFirst()->click();
        WaitUntil([] { return false; }, std::chrono::milliseconds(10));
    }

    // Waits for an alert, reads its message and closes it with its first button.
    static QString AnswerAlert() {
        Platform::AlertController* alert = nullptr;
        if (!WaitUntil([&] { return (alert = Platform::AlertController::Topmost()) != nullptr; })) return QString();
        const QString message = alert->Message();
        alert->TapAction(0);
        WaitUntil([&] { return Platform::AlertController::Topmost() != alert; });
        return message;
    }
    static bool AlertShown() { return Platform::AlertController::Topmost() != nullptr; }

    // Lets the app-wide submit guard's window run out (asking it opens a 1-millisecond one).
    static void WaitForSubmitGuard() { WaitForBusyWindowToClose(); }

    static bool WaitUntilIdle(iOS::ViewControllers::BaseViewController* screen) {
        return WaitUntil([screen] { return !screen->IsLoading() && !screen->Overlay(); });
    }

    // A signed access token: base64url header and claims, and a signature the app never checks.
    static QString MakeToken(const QJsonObject& claims) {
        const auto part = [](const QJsonObject& object) {
            return QJsonDocument(object)
                .toJson(QJsonDocument::Compact)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        };
        const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}};
        return QString::fromLatin1(part(header) + '.' + part(claims) + '.' + "c2lnbmF0dXJl");
    }
    static QJsonObject SampleClaims() {
        return QJsonObject{{Core::Settings::OrganizationIdClaimType, "17"},
                           {Core::Settings::DisplayNameClaimType, "Sam Rivers"},
                           {Core::Settings::ThirdClaimType, "Technician"},
                           {Core::Settings::UserIdClaimType, "user-42"},
                           {Core::Settings::FifthClaimType, "sam.rivers@example.org"},
                           {"exp", 4102444800.0}};
    }
    static std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

    // The back-end's answers for a sign-in that lets the user in.
    void ServeSignIn(const QString& token, bool passwordChangeRequired = false) {
        Server.On("POST", Core::Settings::SignInPath, Standin::Response::Json(Quoted(token)));
        Server.On("GET", Core::Settings::PasswordChangeRequiredPath,
                  Standin::Response::Json(passwordChangeRequired ? "true" : "false"));
    }

    // The host of every request stops resolving, quickly.
    void MakeHostUnreachable() {
        Platform::NetworkReachability::SetResolveTimeout(std::chrono::milliseconds(300));
        Core::ApiClientFactory::SetBaseAddress(QStringLiteral("http://jobvane-host.invalid/api/"));
    }
    void MakeHostReachable() { Core::ApiClientFactory::SetBaseAddress(QString::fromStdString(Server.BaseAddress())); }

    QTemporaryDir Folder;
    std::unique_ptr<Platform::Window> TheWindow;
    std::unique_ptr<iOS::AppDelegate> Delegate;
};

} // namespace Jobvane::Testing
