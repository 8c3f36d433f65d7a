// The launch's choice of first screen, the app-wide statics and reset links reopening the app.
#include "ios/app/Application.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/PlatformSettings.h"
#include "platform/TabBarItem.h"
#include "tests/ios/AppTestFixture.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::AppDelegate;
using iOS::ViewControllers::LoginViewController;
using iOS::ViewControllers::ResetPasswordViewController;

namespace {
// The app run as a program of its own: headless, announcing its first frame, with its settings
// (remember-me as given), data and link channel in the folder, and a session bus that is the
// folder's "bus" socket.
QProcessEnvironment AppEnvironment(const QTemporaryDir& folder, const QString& settingsName, bool remembered) {
    const QString settingsPath = folder.filePath(settingsName);
    Platform::SettingsStore(settingsPath).SetBool(QString::fromUtf8(iOS::Settings::RememberMeKey), remembered);
    QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
    values.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    values.insert(QString::fromUtf8(Platform::Settings::FirstFrameProbeVariable), QStringLiteral("1"));
    values.insert(QString::fromUtf8(Platform::Settings::SettingsPathVariable), settingsPath);
    values.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
    values.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    // A link channel of its own: another app of this user would otherwise be the running one.
    values.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    values.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                  QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus")));
    return values;
}
class StartUpTest : public AppTest {
protected:
    // A remembered session in the secret service, as a sign-in with remember-me leaves it; the test
    // is skipped where no secret service answers (the caller then stops: IsSkipped()).
    void StoreRememberedSession() {
        if (!AwaitTask(Settings().LoadAsync())) {
            if (qEnvironmentVariableIsSet("JOBVANE_REQUIRE_KEYRING")) FAIL() << "the test keyring did not answer";
            GTEST_SKIP() << "a remembered session needs a secret service; scripts/with-keyring.sh provides one";
        }
        Settings().SetAccessToken(MakeToken(SampleClaims()));
        AwaitTask(Platform::CredentialStore::Shared().FlushAsync());
    }
    // The program, opening that session against the stand-in, until its first request is in.
    void StartRemembered(QProcess& app) {
        QProcessEnvironment values = AppEnvironment(Folder, QStringLiteral("settings.ini"), true);
        values.remove(QString::fromUtf8(Platform::Settings::FirstFrameProbeVariable));
        values.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
        values.insert(QString::fromUtf8(Platform::Settings::CredentialServiceVariable),
                      Platform::CredentialStore::Shared().Service());
        app.setProcessEnvironment(values);
        app.start(QStringLiteral(JOBVANE_APP_BINARY),
                  {QStringLiteral("--base-address"), QString::fromStdString(Server.BaseAddress())});
        ASSERT_TRUE(app.waitForStarted());
        EXPECT_TRUE(WaitUntil([&] { return Server.RequestCount() > 0; }, std::chrono::seconds(20)));
    }
};

// An answer that comes long after anything a test waits for.
Standin::Response SlowAnswer() {
    Standin::Response answer = Standin::Response::Json("{}");
    answer.Delay = std::chrono::seconds(60);
    return answer;
}
} // namespace

TEST_F(StartUpTest, FirstLaunchShowsSignInInANavigationControllerWithAHiddenBar) {
    Launch();
    auto* navigation = RootNavigation();
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->IsNavigationBarHidden());
    auto* login = Top<LoginViewController>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->IsAppeared());
    EXPECT_TRUE(login->View()->isVisible());
    EXPECT_FALSE(login->rememberMeButton()->IsSelected());
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(StartUpTest, StoredTokenWithoutRememberMeShowsSignInAndSetsNoSession) {
    Settings().SetAccessToken(MakeToken(SampleClaims()));
    Settings().SetRememberMe(false);
    Launch();
    EXPECT_NE(Top<LoginViewController>(), nullptr);
    EXPECT_FALSE(Core::TokenStore::HasToken());
}

TEST_F(StartUpTest, RememberedSessionOpensTheThirdTabWithoutCheckingTheToken) {
    const QString token = MakeToken(SampleClaims());
    Settings().SetAccessToken(token);
    Settings().SetRememberMe(true);
    Launch();
    ASSERT_NE(RootNavigation(), nullptr);
    EXPECT_TRUE(RootNavigation()->IsNavigationBarHidden());
    auto* tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->SelectedIndex(), 2);
    EXPECT_EQ(tabs->SelectedViewController()->Title(), "Work Orders");
    QStringList titles;
    for (auto* tab : tabs->ViewControllers())
        titles << tab->GetTabBarItem()->Title();
    EXPECT_EQ(titles, QStringList({"Directory", "Activity", "Work Orders", "Notifications", "Profile"}));
    EXPECT_EQ(Core::TokenStore::SessionToken(), token);
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    // The token is not checked: what goes out is only the work-order list's own load as it appears.
    for (const auto& request : Server.Requests())
        EXPECT_EQ(request.Path.rfind(Core::Settings::ProfilePath, 0), 0u) << request.Path;
}

// The window closed while the tab interface waits for its first answer: the request is cancelled,
// the screens go, and every flow has ended by the time the program would return.
TEST_F(StartUpTest, ClosingTheWindowDuringASlowRequestEndsEveryFlow) {
    Server.OnPrefix("GET", Core::Settings::ProfilePath, [](const auto&) { return SlowAnswer(); });
    Settings().SetAccessToken(MakeToken(SampleClaims()));
    Settings().SetRememberMe(true);
    Launch();
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() > 0; }));
    ASSERT_GT(iOS::DetachedTask::Running(), 0);

    TheWindow->close();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(iOS::Application::EndFlows(std::move(TheWindow)));
    EXPECT_EQ(iOS::DetachedTask::Running(), 0);
    EXPECT_LT(clock.elapsed(), 5'000) << "the flows waited for the answer";
}

TEST_F(StartUpTest, StaticsAreSharedAndSettingsIsTheOneInstance) {
    EXPECT_EQ(&AppDelegate::Settings(), &iOS::Helpers::UserSettings::Instance());
    EXPECT_EQ(&AppDelegate::AccountService(), &AppDelegate::AccountService());
    EXPECT_EQ(&AppDelegate::LookupService(), &AppDelegate::LookupService());
}

TEST_F(StartUpTest, OnlyAMarkedLinkWithBothValuesOpensTheResetScreen) {
    Launch();
    auto* before = Root();
    struct Case {
        QString Link;
        bool Opens;
    };
    const Case cases[] = {
        {"https://jobvane.example.org/account/profile/abc/def", false},
        // Marked, but split at the separator they have only six parts.
        {"https://jobvane.example.org/account/reset-password/abc", false},
        {"https://jobvane.example.org/account/reset-password/", false},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Delegate->ContinueUserActivity(qApp, {QUrl(c.Link)}, {})) << c.Link.toStdString();
        EXPECT_EQ(Root(), before) << c.Link.toStdString();
    }

    EXPECT_TRUE(Delegate->ContinueUserActivity(
        qApp, {QUrl("https://jobvane.example.org/account/reset-password/user%2B7/t0k-en/extra")}, {}));
    auto* reset = qobject_cast<ResetPasswordViewController*>(Root());
    ASSERT_NE(reset, nullptr) << "the bare reset screen is the root";
    EXPECT_EQ(reset->LinkValue1(), "user%2B7");
    EXPECT_EQ(reset->LinkValue2(), "t0k-en");
    EXPECT_FALSE(reset->IsFirstSignIn());

    // The values are taken from the link's text as it arrived, not from the parsed address, which
    // rewrites escapes (%7E as ~, %2f as %2F).
    const QString link = QStringLiteral("https://jobvane.example.org/account/reset-password/u%7E1%2f/a%2fb%7e/x");
    EXPECT_TRUE(Delegate->ContinueUserActivity(qApp, {QUrl(link), link}, {}));
    reset = qobject_cast<ResetPasswordViewController*>(Root());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->LinkValue1(), "u%7E1%2f");
    EXPECT_EQ(reset->LinkValue2(), "a%2fb%7e");
}

TEST_F(StartUpTest, BaseAddressOverrideAcceptsOnlyEncryptedOrLocalAddresses) {
    struct Case {
        const char* Address;
        bool Accepted;
    };
    const Case cases[] = {
        {"https://jobs.example.org/api/", true},
        {"http://127.0.0.1:5080/api/", true},
        {"http://localhost:5080/api/", true},
        {"http://[::1]:5080/api/", true},
        {"http://jobs.example.org/api/", false},
        {"http://10.0.0.8:5080/api/", false},
        {"https://jobs.example.org/api", false},
        {"ftp://jobs.example.org/api/", false},
        {"not an address/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iOS::Application::IsAcceptableBaseAddress(c.Address), c.Accepted) << c.Address;
}

// The program itself, against a session bus that takes connections and never answers: a launch
// without a remembered session draws sign-in without ever asking the secret service; a remembered
// one asks it before choosing the first screen.
TEST(StartUpProgram, AsksTheSecretServiceOnlyForARememberedSession) {
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "remembered" : "not remembered");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QLocalServer bus;
        ASSERT_TRUE(bus.listen(folder.filePath(QStringLiteral("bus"))));
        QProcess app;
        app.setProcessEnvironment(AppEnvironment(folder, QStringLiteral("settings.ini"), remembered));
        app.start(QStringLiteral(JOBVANE_APP_BINARY), {});
        ASSERT_TRUE(app.waitForStarted());
        if (remembered) {
            EXPECT_TRUE(WaitUntil([&] { return bus.hasPendingConnections(); }));
            app.kill();
        } else {
            ASSERT_TRUE(WaitUntil([&] { return app.state() == QProcess::NotRunning; }));
            EXPECT_EQ(app.exitCode(), 0);
            EXPECT_TRUE(app.readAllStandardOutput().contains(Platform::Settings::FirstFrameMarker));
            EXPECT_FALSE(bus.hasPendingConnections());
        }
        app.waitForFinished();
    }
}

// A link opened while the app is still starting (here: waiting for a secret service that never
// answers) goes to that app: the second start hands it over and ends without a window of its own.
TEST(StartUpProgram, ALinkOpenedDuringStartUpGoesToTheStartingApp) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QLocalServer bus;
    ASSERT_TRUE(bus.listen(folder.filePath(QStringLiteral("bus"))));
    QProcess starting;
    starting.setProcessEnvironment(AppEnvironment(folder, QStringLiteral("first.ini"), true));
    starting.start(QStringLiteral(JOBVANE_APP_BINARY), {});
    ASSERT_TRUE(starting.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return bus.hasPendingConnections(); }));

    // A second start, which on its own would show sign-in at once.
    QProcess second;
    second.setProcessEnvironment(AppEnvironment(folder, QStringLiteral("second.ini"), false));
    second.start(QStringLiteral(JOBVANE_APP_BINARY),
                 {QStringLiteral("--open-url"),
                  QStringLiteral("https://jobvane.example.org/account/reset-password/user-42/Zm9vYmFy")});
    ASSERT_TRUE(second.waitForFinished(20'000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardOutput().contains(Platform::Settings::FirstFrameMarker))
        << "the second start drew a window of its own";
    starting.kill();
    starting.waitForFinished();
}

namespace {
struct Finished {
    int Status = -1;
    bool Crashed = true;
    QString Output;
    QString Errors;
};

// Runs the program to its end (bounded) with the given arguments and environment.
Finished RunApp(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(JOBVANE_APP_BINARY), arguments);
    Finished finished;
    if (!app.waitForFinished(30'000)) {
        app.kill();
        app.waitForFinished();
        return finished;
    }
    finished.Status = app.exitCode();
    finished.Crashed = app.exitStatus() != QProcess::NormalExit;
    finished.Output = QString::fromUtf8(app.readAllStandardOutput());
    finished.Errors = QString::fromUtf8(app.readAllStandardError());
    return finished;
}

// No display of any kind: no platform chosen, no X server and no Wayland compositor named.
QProcessEnvironment WithoutDisplay(QProcessEnvironment values) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        values.remove(QString::fromUtf8(name));
    return values;
}
} // namespace

// What the program does not take is answered with the usage, before any window; help and the
// version are answered without a display.
TEST(StartUpProgram, AnswersItsArgumentsWithTheUsage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QProcessEnvironment headless = AppEnvironment(folder, QStringLiteral("settings.ini"), false);
    struct Case {
        QStringList Arguments;
        int Status;
        bool UsageOnOutput;
    };
    const Case cases[] = {
        {{"--no-such-option"}, 2, false},
        {{"extra"}, 2, false},
        {{"--open-url"}, 2, false},
        {{"--open-url", "https://jobvane.example.org/account/reset-password/a/b", "extra"}, 2, false},
        {{"--help"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const Finished app = RunApp(c.Arguments, headless);
        EXPECT_FALSE(app.Crashed);
        EXPECT_EQ(app.Status, c.Status) << app.Errors.toStdString();
        const QString& usage = c.UsageOnOutput ? app.Output : app.Errors;
        EXPECT_TRUE(usage.contains("Usage:") && usage.contains("--open-url <url>")) << usage.toStdString();
        EXPECT_FALSE(app.Output.contains(Platform::Settings::FirstFrameMarker)) << "a window was drawn";
    }
    // Qt's own options (with letters of -h and -v in them) are Qt's: the window opens as asked.
    for (const QStringList& qtOptions : {QStringList{"-reverse"}, QStringList{"-stylesheet", "none.qss"}}) {
        const Finished app = RunApp(qtOptions, headless);
        EXPECT_EQ(app.Status, 0) << qtOptions.join(' ').toStdString() << app.Errors.toStdString();
        EXPECT_TRUE(app.Output.contains(Platform::Settings::FirstFrameMarker)) << app.Output.toStdString();
    }
    for (const char* asked : {"--help", "--version"}) {
        const Finished app = RunApp({QString::fromUtf8(asked)}, WithoutDisplay(headless));
        EXPECT_FALSE(app.Crashed) << asked;
        EXPECT_EQ(app.Status, 0) << asked << app.Errors.toStdString();
        EXPECT_FALSE(app.Output.isEmpty()) << asked;
    }
}

// Started where there is no display, the program says so in one line and ends (Qt alone aborts).
TEST(StartUpProgram, WithoutADisplaySaysItNeedsOneInOneLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Finished app = RunApp({}, WithoutDisplay(AppEnvironment(folder, QStringLiteral("settings.ini"), false)));
    EXPECT_FALSE(app.Crashed);
    EXPECT_EQ(app.Status, 1);
    EXPECT_EQ(app.Errors.trimmed(), QString::fromUtf8(iOS::Settings::NeedsDisplayMessage));
}

// Asked to end (SIGTERM, as the run command passes on its own end) while a remembered session's
// first request is on its way: the program cancels it, lets its flows end and exits cleanly, long
// before the answer would have come. Under the sanitizers a flow left suspended fails the exit.
TEST_F(StartUpTest, TheProgramAskedToEndDuringASlowRequestEndsCleanly) {
    StoreRememberedSession();
    if (IsSkipped() || HasFatalFailure()) return;
    Server.OnPrefix("GET", Core::Settings::ProfilePath, [](const auto&) { return SlowAnswer(); });
    QProcess app;
    StartRemembered(app);
    if (HasFatalFailure()) return;

    QElapsedTimer clock;
    clock.start();
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(30'000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    EXPECT_LT(clock.elapsed(), 20'000) << "the program waited for the answer";
    Settings().SetAccessToken(QString());
}

// Asked to end while the "session has ended" alert is up, the program ends the alert's flow like
// every other: under the sanitizers a flow left suspended (its memory leaked) fails the exit.
TEST_F(StartUpTest, TheProgramEndsCleanlyWithTheSessionEndedAlertUp) {
    StoreRememberedSession();
    if (IsSkipped() || HasFatalFailure()) return;
    // The back-end no longer takes the session: the app goes back to sign-in and says so.
    Server.OnPrefix("GET", Core::Settings::ProfilePath,
                    [](const auto&) { return Standin::Response::Json("\"expired\"", 401); });
    QProcess app;
    StartRemembered(app);
    if (HasFatalFailure()) return;
    // The sign-in screen and its alert come a turn or two after the refused request.
    WaitUntil([] { return false; }, std::chrono::milliseconds(500));
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(30'000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    Settings().SetAccessToken(QString());
}
