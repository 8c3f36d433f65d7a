// The sign-in screen driven as a user drives it, against the stand-in back-end.
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/CredentialStore.h"
#include "tests/ios/AppTestFixture.h"

#include <QWindow>
#include <nlohmann/json.hpp>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::ForgotPasswordViewController;
using iOS::ViewControllers::LoginViewController;
using iOS::ViewControllers::ResetPasswordViewController;
using Standin::Response;

namespace {

class SignInTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        Login = Top<LoginViewController>();
        ASSERT_NE(Login, nullptr);
    }

    // Fills in the form and taps the button, without waiting for the outcome; the caller waits for
    // the one it expects.
    void SignIn(const QString& email, const QString& password, bool remember) {
        Type(Login->emailAddressTextField(), email);
        Type(Login->passwordTextField(), password);
        // A tap flips the button, so it is tapped only when its state differs. Repeated calls with
        // the same value leave it alone.
        if (remember != Login->rememberMeButton()->IsSelected()) Tap(Login->rememberMeButton());
        Tap(Login->signInButton());
    }

    // Throws on a body that is not JSON, which GoogleTest reports as a failure of the test.
    static nlohmann::json Body(const Standin::RecordedRequest& request) { return nlohmann::json::parse(request.Body); }

    // The sign-in's own requests; the work-order list that the tabs open on loads its own.
    std::vector<Standin::RecordedRequest> SignInRequests() const {
        // Copies in the order the server recorded them, so index 0 is the sign-in and index 1 the
        // password-change check that follows it.
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Path == Core::Settings::SignInPath ||
                request.Path == Core::Settings::PasswordChangeRequiredPath)
                found.push_back(request);
        return found;
    }
    // Use this rather than the server's own count once the tabs may have opened, as their loads
    // would be counted too.
    size_t SignInRequestCount() const { return SignInRequests().size(); }

    // A credential store that keeps nothing beyond the run, as where no secret service runs: a
    // remembered sign-in then says so once before the tabs come, whatever this machine has running.
    static void KeepCredentialsForTheRunOnly() {
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing. The isNull() checks below rely on that to leave an unset variable unset.
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // The session bus is found through its address or, failing that, under the runtime
        // directory, so both variables have to go.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("XDG_RUNTIME_DIR");
        // Has to come while the variables are hidden. The assertion at the end runs after they are
        // back and shows that the store stays memory-only.
        Platform::CredentialStore::SetSharedService(QStringLiteral("JobvaneTest-NoKeyring"));
        if (!bus.isNull()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        if (!runtime.isNull()) qputenv("XDG_RUNTIME_DIR", runtime);
        ASSERT_TRUE(Platform::CredentialStore::Shared().IsMemoryOnly());
    }

    LoginViewController* Login = nullptr;
};

} // namespace

TEST_F(SignInTest, SuccessStoresTheSessionAndOpensTheThirdTab) {
    // Comes before the sign-in, so that the alert expected below appears on a machine with a
    // keyring as well.
    KeepCredentialsForTheRunOnly();
    const QString token = MakeToken(SampleClaims());
    ServeSignIn(token);
    SignIn("  sam.rivers@example.org ", "Secret-123", true);

    EXPECT_EQ(AnswerAlert(), iOS::Settings::RememberMeNotKeptMessage);
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    // The index counts from zero, so 2 is the third tab.
    EXPECT_EQ(Tabs()->SelectedIndex(), 2);
    EXPECT_TRUE(RootNavigation()->IsNavigationBarHidden());

    const auto requests = SignInRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, Core::Settings::SignInPath);
    // The e-mail is checked trimmed but sent as typed.
    EXPECT_EQ(Body(requests[0]),
              nlohmann::json::parse(R"({"Email":"  sam.rivers@example.org ","Password":"Secret-123"})"));
    // There is no token yet when the password goes out. The check that follows carries the one
    // just received, before the tabs open.
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_EQ(requests[1].Path, Core::Settings::PasswordChangeRequiredPath);
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer " + token.toStdString());

    EXPECT_EQ(Core::TokenStore::SessionToken(), token);
    EXPECT_EQ(Settings().AccessToken(), token);
    EXPECT_TRUE(Settings().RememberMe());
    // These settings are filled from the claims inside the token.
    EXPECT_EQ(Settings().OrganizationId(), "17");
    EXPECT_EQ(Settings().UserDisplayName(), "Sam Rivers");
    EXPECT_EQ(Settings().ThirdClaim(), "Technician");
    EXPECT_EQ(Settings().UserId(), "user-42");
    EXPECT_EQ(Settings().FifthClaim(), "sam.rivers@example.org");

    // The next launch restores the session without asking the server.
    Core::TokenStore::SetSessionToken(QString());
    // Drops the requests of the first sign-in, so the zero below speaks for the second launch
    // alone.
    Server.ClearRequests();
    Launch();
    ASSERT_NE(Tabs(), nullptr);
    // Memory was emptied before the launch, so the token can only have come back from what was
    // stored.
    EXPECT_EQ(Core::TokenStore::SessionToken(), token);
    EXPECT_EQ(SignInRequestCount(), 0u);
}

// A real pointer: the press and the release go to the window at one point, so whatever the press
// moves or covers (a keyboard going down, a scroll view coming back) decides where the release lands.
TEST_F(SignInTest, OneClickOnSignInAfterTypingSendsTheRequest) {
    ServeSignIn(MakeToken(SampleClaims()));
    Type(Login->emailAddressTextField(), "sam.rivers@example.org");
    Type(Login->passwordTextField(), "Secret-123");
    // The press has to be what takes the focus from the password field; without the focus there,
    // the case would not be tested.
    ASSERT_TRUE(Login->passwordTextField()->hasFocus());

    QWidget* button = Login->signInButton();
    // Events sent to the native window are routed by position, as for a real mouse. Sent to the
    // button itself, they would reach it even if it had moved or been covered.
    QWindow* window = TheWindow->windowHandle();
    ASSERT_NE(window, nullptr);
    // Worked out once, before the press, so the release lands on the same spot even if the button
    // has moved by then.
    const QPoint point = button->mapTo(TheWindow.get(), button->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, point);
    QTest::mouseRelease(window, Qt::LeftButton, {}, point);

    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() > 0; }));
    EXPECT_EQ(Server.Requests()[0].Path, Core::Settings::SignInPath);
    EXPECT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
}

// Return moves from the address to the password, and in the password signs in.
TEST_F(SignInTest, ReturnInThePasswordSignsIn) {
    ServeSignIn(MakeToken(SampleClaims()));
    Type(Login->emailAddressTextField(), "sam.rivers@example.org");
    // Return in the address field only moves the focus; the request is expected after the second
    // Return.
    QTest::keyClick(Login->emailAddressTextField(), Qt::Key_Return);
    EXPECT_TRUE(Login->passwordTextField()->hasFocus());
    Type(Login->passwordTextField(), "Secret-123");
    QTest::keyClick(Login->passwordTextField(), Qt::Key_Return);

    ASSERT_TRUE(WaitUntil([&] { return SignInRequestCount() > 0; }));
    EXPECT_EQ(Body(SignInRequests()[0])["Password"], "Secret-123");
    EXPECT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
}

// Being unable to store the token does not fail the sign-in: the user is told, the tabs open and
// the token stays in memory.
TEST_F(SignInTest, RememberMeThatCannotBeKeptIsToldOnceAndTheSessionLastsTheRun) {
    KeepCredentialsForTheRunOnly();
    const QString token = MakeToken(SampleClaims());
    ServeSignIn(token);
    SignIn("sam.rivers@example.org", "Secret-123", true);

    EXPECT_EQ(AnswerAlert(), iOS::Settings::RememberMeNotKeptMessage);
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    // Checked after the tabs are up, when a repeated message would be showing.
    EXPECT_FALSE(AlertShown()) << "said once";
    EXPECT_EQ(Core::TokenStore::SessionToken(), token);
}

TEST_F(SignInTest, WithoutRememberMeTheSessionLivesInMemoryOnly) {
    // A session remembered earlier is forgotten by the new sign-in.
    Settings().SetAccessToken(QStringLiteral("old.remembered.token"));
    // Together with the old token this makes a remembered session, which the sign-in below has to
    // wipe from the settings.
    Settings().SetRememberMe(true);
    const QString token = MakeToken(SampleClaims());
    ServeSignIn(token);
    SignIn("sam.rivers@example.org", "Secret-123", false);

    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    EXPECT_EQ(Core::TokenStore::SessionToken(), token);
    EXPECT_EQ(Settings().AccessToken(), "");
    EXPECT_FALSE(Settings().RememberMe());
    // The user's details are stored even without remember-me; the token and the flag are what it
    // governs.
    EXPECT_EQ(Settings().UserId(), "user-42");

    // The relaunch happens in the same process, so the token in memory has to be cleared by hand
    // to stand for a fresh start.
    Core::TokenStore::SetSessionToken(QString());
    Launch();
    EXPECT_NE(Top<LoginViewController>(), nullptr);
    EXPECT_FALSE(Core::TokenStore::HasToken());
}

TEST_F(SignInTest, InputChecksShowTheirMessageAndSendNothing) {
    // One refused input and the message it should bring up; the cases run one after another on the
    // same form.
    struct Case {
        QString Email;
        QString Password;
        QString Message;
    };
    const Case cases[] = {
        {"", "Secret-123", Core::Settings::EmailRequiredMessage},
        {"sam.rivers@", "Secret-123", Core::Settings::EmailInvalidMessage},
        {"sam.rivers@example.org", "", iOS::Settings::PasswordEmptyMessage},
        // Spaces are a password to the empty check, and nothing once trimmed.
        {"sam.rivers@example.org", "     ", Core::Settings::PasswordRequiredMessage},
        {"sam.rivers@example.org", "short", Core::Settings::PasswordLengthMessage},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that each attempt has a token to forget.
        Settings().SetAccessToken(QStringLiteral("remembered.before.attempt"));
        SignIn(c.Email, c.Password, false);
        EXPECT_EQ(AnswerAlert(), c.Message) << c.Email.toStdString() << " / " << c.Password.toStdString();
        // Even a refused attempt forgets the remembered token.
        EXPECT_EQ(Settings().AccessToken(), "");
    }
    // Covers all the cases together: none of them reached the server.
    EXPECT_EQ(Server.RequestCount(), 0u);
    EXPECT_EQ(Top<LoginViewController>(), Login);
}

// A 400 at sign-in means refused credentials and brings an alert. The next test shows that a 503
// brings the error view instead.
TEST_F(SignInTest, WrongPasswordShowsTheRejectionAlertAndKeepsTheForm) {
    Server.On("POST", Core::Settings::SignInPath, Response::Text("Invalid credentials", 400));
    SignIn("sam.rivers@example.org", "Wrong-pass1", true);
    EXPECT_EQ(AnswerAlert(), iOS::Settings::SignInRejectedMessage);
    EXPECT_EQ(Top<LoginViewController>(), Login);
    EXPECT_EQ(Login->emailAddressTextField()->text(), "sam.rivers@example.org");
    EXPECT_EQ(Server.RequestCount(), 1u);
    EXPECT_FALSE(Core::TokenStore::HasToken());
    // The error view may not exist before it is first needed, so both a null pointer and a hidden
    // view pass.
    EXPECT_TRUE(Login->ErrorView() == nullptr || !Login->ErrorView()->isVisible());
}

TEST_F(SignInTest, OtherFailuresShowTheErrorViewWhoseRetrySignsInAgain) {
    Server.On("POST", Core::Settings::SignInPath, Response::Text("down", 503));
    SignIn("sam.rivers@example.org", "Secret-123", false);
    ASSERT_TRUE(WaitUntil([&] { return Login->ErrorView() && Login->ErrorView()->isVisible(); }));
    EXPECT_FALSE(AlertShown());
    // Pinned 5 points inside the screen.
    EXPECT_EQ(Login->ErrorView()->geometry(), Login->View()->rect().adjusted(5, 5, -5, -5));

    // Replaces the 503 answer before the retry, which sends what is still in the form.
    ServeSignIn(MakeToken(SampleClaims()));
    Tap(Login->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    // One request from the failed attempt, then the sign-in and the password-change check of the
    // retry.
    EXPECT_EQ(SignInRequestCount(), 3u);
}

TEST_F(SignInTest, TokenWithoutTheNeededClaimsStoresNothingAndSaysSo) {
    QJsonObject missingUser = SampleClaims();
    // Leaves a token that can be decoded but lacks the user id; the other token in the loop cannot
    // be decoded at all.
    missingUser.remove(Core::Settings::UserIdClaimType);
    for (const QString& token : {QStringLiteral("not-a-token"), MakeToken(missingUser)}) {
        // A marker value: if it is still there afterwards, the failed sign-in wrote no part of the
        // claims to the settings.
        Settings().SetOrganizationId(QStringLiteral("earlier-org"));
        // Starts from false while the attempt asks to be remembered, so a flag written too early
        // would show.
        Settings().SetRememberMe(false);
        ServeSignIn(token);
        // Makes the count below hold for one pass of the loop; the routes just set stay in place.
        Server.ClearRequests();
        SignIn("sam.rivers@example.org", "Secret-123", true);
        EXPECT_EQ(AnswerAlert(), iOS::Settings::SignInUnreadableTokenMessage);
        EXPECT_FALSE(Core::TokenStore::HasToken());
        EXPECT_EQ(Settings().AccessToken(), "");
        EXPECT_FALSE(Settings().RememberMe());
        EXPECT_EQ(Settings().OrganizationId(), "earlier-org");
        EXPECT_EQ(Server.RequestCount(), 1u) << "no password-change check without a session";
        EXPECT_EQ(Top<LoginViewController>(), Login);
    }
}

TEST_F(SignInTest, UnreachableHostShowsTheNoInternetViewUntilItsRetryFindsTheHost) {
    MakeHostUnreachable();
    SignIn("sam.rivers@example.org", "Secret-123", false);
    // Checked straight after the tap with no wait, since the host is tested before any request is
    // sent.
    ASSERT_NE(Login->NoInternetView(), nullptr);
    EXPECT_TRUE(Login->NoInternetView()->isVisible());
    EXPECT_FALSE(AlertShown()) << "nothing is validated first";

    auto* retry = Login->NoInternetView()->findChild<QAbstractButton*>("RetryButton");
    ASSERT_NE(retry, nullptr);
    Tap(retry);
    // The condition is never true, so this waits the full 50 ms and gives a wrongly sent request
    // time to arrive.
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(Login->NoInternetView()->isVisible());
    EXPECT_EQ(Server.RequestCount(), 0u);

    MakeHostReachable();
    ServeSignIn(MakeToken(SampleClaims()));
    // The same button is used again: the view stayed up after the failed retry.
    Tap(retry);
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    // The sign-in and the password-change check, both from the last retry; the two earlier taps
    // sent nothing.
    EXPECT_EQ(SignInRequestCount(), 2u);
}

TEST_F(SignInTest, CancelDuringSignInShowsTheErrorViewAndStopsSilently) {
    Response slow = Response::Json(Quoted(MakeToken(SampleClaims())));
    // Long enough for the request to be still unanswered when Cancel is tapped.
    slow.Delay = std::chrono::seconds(5);
    Server.On("POST", Core::Settings::SignInPath, slow);
    SignIn("sam.rivers@example.org", "Secret-123", true);
    ASSERT_TRUE(WaitUntil([&] { return Login->Overlay() && Login->Overlay()->isVisible(); }));
    // Kept from before the tap because the screen takes a new source after a cancel. The old one
    // must be cancelled and the new one not, or the next attempt would stop at once.
    const auto sourceBefore = Login->CancellationSource();
    Tap(Login->Overlay()->CancelButton());

    ASSERT_TRUE(WaitUntil([&] { return Login->ErrorView() && Login->ErrorView()->isVisible(); }));
    // The flow may still be unwinding when the error view appears, so the state is read once it
    // has ended.
    ASSERT_TRUE(WaitUntilIdle(Login));
    EXPECT_TRUE(sourceBefore->IsCancellationRequested());
    EXPECT_FALSE(Login->IsOperationCancelled());
    EXPECT_FALSE(Login->CancellationSource()->IsCancellationRequested());
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(Top<LoginViewController>(), Login);
    EXPECT_FALSE(Core::TokenStore::HasToken());
    EXPECT_EQ(Settings().AccessToken(), "");
}

TEST_F(SignInTest, PasswordChangeRequiredLeadsThroughTheFirstPasswordToTheTabs) {
    const QString token = MakeToken(SampleClaims());
    // The second argument makes the check answer that the password must be changed.
    ServeSignIn(token, true);
    Server.On("PUT", Core::Settings::FirstPasswordPath, Response::Json("{}"));
    SignIn("sam.rivers@example.org", "Temporary-1", false);

    auto* reset = WaitForTop<ResetPasswordViewController>();
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->IsFirstSignIn());
    EXPECT_EQ(Tabs(), nullptr);

    // Spaces around one entry and not the other: the two match once trimmed, and the body below
    // carries them without spaces.
    Type(reset->newPasswordTextField(), " Chosen-Pass9 ");
    Type(reset->confirmPasswordTextField(), "Chosen-Pass9");
    Tap(reset->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    EXPECT_EQ(Tabs()->SelectedIndex(), 2);

    // The last request before the work-order list's own loads.
    Standin::RecordedRequest request;
    // Keeps the last match. If there were none, the record would stay empty and the checks on it
    // would fail.
    for (const auto& sent : Server.Requests())
        if (sent.Path == Core::Settings::FirstPasswordPath) request = sent;
    EXPECT_EQ(request.Method, "PUT");
    EXPECT_EQ(request.Path, Core::Settings::FirstPasswordPath);
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + token.toStdString());
    EXPECT_EQ(Body(request),
              nlohmann::json::parse(R"({"NewPassword":"Chosen-Pass9","ConfirmPassword":"Chosen-Pass9"})"));
}

TEST_F(SignInTest, RememberedSessionIsStoredOnlyOnceTheFirstPasswordIsSet) {
    // Quitting at the first-password screen must not let the next launch skip the change.
    const QString token = MakeToken(SampleClaims());
    ServeSignIn(token, true);
    SignIn("sam.rivers@example.org", "Temporary-1", true);
    auto* reset = WaitForTop<ResetPasswordViewController>();
    ASSERT_NE(reset, nullptr);
    // The token is already in memory, as the first-password request needs it, but is not yet in
    // the settings, where a launch would find it.
    EXPECT_EQ(Core::TokenStore::SessionToken(), token);
    EXPECT_EQ(Settings().AccessToken(), "");

    // A Cancel during the first-password request cannot stop it; the password it set stands.
    Response slow = Response::Json("{}");
    // Leaves time to tap Cancel while the request is on its way.
    slow.Delay = std::chrono::milliseconds(400);
    Server.On("PUT", Core::Settings::FirstPasswordPath, slow);
    Type(reset->newPasswordTextField(), "Chosen-Pass9");
    Type(reset->confirmPasswordTextField(), "Chosen-Pass9");
    Tap(reset->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return reset->Overlay() != nullptr; }));
    Tap(reset->Overlay()->CancelButton());
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    // The token reaches the settings now that the password is set, despite the Cancel.
    EXPECT_EQ(Settings().AccessToken(), token);
}

// A check that did not answer lets nobody in: an account that must change its password would
// otherwise get in whenever that one request fails. Nothing of the session is kept.
TEST_F(SignInTest, FailedPasswordChangeCheckShowsTheErrorViewAndStoresNothing) {
    KeepCredentialsForTheRunOnly();
    const QString token = MakeToken(SampleClaims());
    // Sets up both answers; the route for the check is then replaced below, so the order matters.
    ServeSignIn(token);
    const auto errorShown = [&] { return Login->ErrorView() && Login->ErrorView()->isVisible(); };
    // Run after each kind of failed check. Remember-me is on in both attempts, so a token kept too
    // early would show up here.
    const auto expectNothingKept = [&] {
        EXPECT_EQ(Tabs(), nullptr);
        EXPECT_FALSE(Core::TokenStore::HasToken());
        EXPECT_EQ(Settings().AccessToken(), "");
        EXPECT_TRUE(Settings().UserId().isEmpty());
    };
    Server.On("GET", Core::Settings::PasswordChangeRequiredPath, Response::Text("oops", 500));
    SignIn("sam.rivers@example.org", "Secret-123", true);
    ASSERT_TRUE(WaitUntil(errorShown));
    expectNothingKept();

    // An answer that cannot be read as the flag is no answer either.
    Server.On("GET", Core::Settings::PasswordChangeRequiredPath, Response::Text("not a flag", 200));
    Tap(Login->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    // Each attempt sends two requests, so the second is complete at four. Waiting for the error
    // view alone could end at once on the view left from the first attempt.
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 4u && errorShown(); }));
    expectNothingKept();

    ServeSignIn(token);
    Tap(Login->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    EXPECT_EQ(AnswerAlert(), iOS::Settings::RememberMeNotKeptMessage);
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    // Even with a memory-only store the settings hand the token back during the run; it would be
    // gone after it.
    EXPECT_EQ(Settings().AccessToken(), token);
}

TEST_F(SignInTest, ForgotPasswordSendsTheTrimmedAddressAndShowsTheLinkSentState) {
    Tap(Login->forgotPasswordButton());
    auto* forgot = Top<ForgotPasswordViewController>();
    ASSERT_NE(forgot, nullptr);
    EXPECT_FALSE(forgot->successImage()->isVisible());
    EXPECT_TRUE(forgot->emailAddressTextField()->isVisible());

    // A failure answer, 400 included, shows the error view.
    WaitForSubmitGuard();
    // Set before the tap, and followed by no alert: unlike sign-in, this screen does not treat a
    // 400 as a case of its own.
    Server.On("POST", Core::Settings::ForgotPasswordPath, Response::Text("unknown", 400));
    Type(forgot->emailAddressTextField(), "  sam.rivers@example.org  ");
    Tap(forgot->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return forgot->ErrorView() && forgot->ErrorView()->isVisible(); }));
    EXPECT_FALSE(AlertShown());

    // Once the submit guard's window has passed, the error view's retry sends again.
    Server.On("POST", Core::Settings::ForgotPasswordPath, Response::Json("\"sent\""));
    // The failed submit started the guard again, so a retry tapped too soon would be ignored.
    WaitForSubmitGuard();
    Tap(forgot->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    ASSERT_TRUE(WaitUntil([&] { return forgot->successImage()->isVisible(); }));
    // The failed request and its retry.
    EXPECT_EQ(Server.RequestCount(), 2u);
    const auto request = Server.LastRequest();
    // The address goes out trimmed here, whereas sign-in sends it as typed.
    EXPECT_EQ(Body(request), nlohmann::json::parse(R"({"Email":"sam.rivers@example.org"})"));

    EXPECT_FALSE(forgot->emailAddressTextField()->isVisible());
    EXPECT_FALSE(forgot->forgotPasswordLabel()->isVisible());
    EXPECT_FALSE(forgot->emailAddressImage()->isVisible());
    EXPECT_TRUE(forgot->resetPasswordLabel()->isVisible());
    EXPECT_TRUE(forgot->verificationLinkSentLabel()->isVisible());
    EXPECT_TRUE(forgot->resetPasswordDescriptionLabel()->isVisible());
    EXPECT_TRUE(forgot->backButton()->isVisible());
    EXPECT_EQ(forgot->submitButton()->text(), iOS::Settings::LinkSentButtonTitle);

    // In the sent state the button goes back to sign-in without a second request.
    Tap(forgot->submitButton());
    // The very screen the test started from comes back, not a new one.
    ASSERT_TRUE(WaitUntil([&] { return Top<LoginViewController>() == Login; }));
    EXPECT_EQ(Server.RequestCount(), 2u);
}

TEST_F(SignInTest, ForgotPasswordIgnoresASecondSubmitWithinTheGuard) {
    Tap(Login->forgotPasswordButton());
    auto* forgot = Top<ForgotPasswordViewController>();
    ASSERT_NE(forgot, nullptr);
    Response slow = Response::Json("\"sent\"");
    // Keeps the first request unanswered while the second submit arrives.
    slow.Delay = std::chrono::milliseconds(300);
    Server.On("POST", Core::Settings::ForgotPasswordPath, slow);
    // Lets the guard run out first, so that the first submit below counts and the second is the
    // one ignored.
    WaitForSubmitGuard();
    Type(forgot->emailAddressTextField(), "sam.rivers@example.org");
    // Both taps land before the overlay covers the screen.
    forgot->SubmitButton_TouchUpInside();
    // The handler is called directly because a tap could be caught by the overlay, and then the
    // guard itself would not be tested.
    forgot->SubmitButton_TouchUpInside();
    ASSERT_TRUE(WaitUntil([&] { return forgot->successImage()->isVisible(); }));
    // Read after the success state has appeared, when a second request would already have been
    // recorded.
    EXPECT_EQ(Server.RequestCount(), 1u);
}
