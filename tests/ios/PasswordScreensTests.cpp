// The reset-password screen opened by a reset link and the change-password screen, driven as a
// user drives them against the stand-in back-end.
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/Storyboard.h"
#include "tests/ios/AppTestFixture.h"

#include <nlohmann/json.hpp>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::ChangePasswordViewController;
using iOS::ViewControllers::LoginViewController;
using iOS::ViewControllers::ResetPasswordViewController;
using Standin::Response;

namespace {

// Parsed rather than compared as text, so key order and spacing do not matter. A body that is not
// JSON throws and fails the test.
nlohmann::json Body(const Standin::RecordedRequest& request) { return nlohmann::json::parse(request.Body); }

// Each test starts on the reset screen, reached by handing the launched app a web link as the
// system would.
class ResetLinkTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        // The last two path segments come back in the request: user-42 as LinkValue1 and the one
        // after it as LinkValue2.
        Delegate->ContinueUserActivity(
            qApp, {QUrl("https://jobvane.example.org/account/reset-password/user-42/Zm9vYmFy")}, {});
        // The link makes the reset screen the root itself, not a screen pushed on a stack. If the
        // cast gives null, the assertion ends SetUp and the test body is not run.
        Reset = qobject_cast<ResetPasswordViewController*>(Root());
        ASSERT_NE(Reset, nullptr);
        ASSERT_TRUE(Reset->IsAppeared());
    }

    // Returns right after the tap without waiting for an answer, so the caller has to wait for the
    // alert or the state it expects.
    void Submit(const QString& password, const QString& confirmation) {
        Type(Reset->newPasswordTextField(), password);
        Type(Reset->confirmPasswordTextField(), confirmation);
        Tap(Reset->submitButton());
    }

    ResetPasswordViewController* Reset = nullptr;
};

// Starts with a session token stored and the change screen on top of the launched app's first
// screen, which gives it somewhere to go back to.
class ChangePasswordTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        // The change request carries this token as its bearer, which the success test compares.
        Core::TokenStore::SetSessionToken(MakeToken(SampleClaims()));
        // Pushed on a navigation stack, as the profile screen will push it.
        Below = Top<Platform::ViewController>();
        Change =
            Platform::Storyboard::FromName(iOS::Settings::HomeStoryboard)
                .InstantiateViewController<ChangePasswordViewController>(iOS::Settings::ChangePasswordViewControllerId);
        ASSERT_NE(Change, nullptr);
        // Pushed without animation, so the screen has already appeared when the next line checks
        // it.
        RootNavigation()->PushViewController(Change, false);
        ASSERT_TRUE(Change->IsAppeared());
    }

    void Save(const QString& current, const QString& password, const QString& confirmation) {
        Type(Change->CurrentPasswordTextField(), current);
        Type(Change->NewPasswordTextField(), password);
        Type(Change->ConfirmPasswordTextField(), confirmation);
        Tap(Change->SaveChangesButton());
    }

    // Compares the very instance, so a new screen of the same type would not count as going back.
    bool BackBelow() const { return Top<Platform::ViewController>() == Below; }

    // Taken before the push, while this screen is still the top one.
    Platform::ViewController* Below = nullptr;
    // Owned by the navigation stack and deleted some time after it is popped, so it must not be
    // used once BackBelow holds.
    ChangePasswordViewController* Change = nullptr;
};

} // namespace

// The whole successful path: the form is sent, the same screen turns into a confirmation, and a
// second tap on its button leaves for sign-in.
TEST_F(ResetLinkTest, ResetWithTheLinkValuesThenBackToSignIn) {
    EXPECT_TRUE(Reset->newPasswordTextField()->isVisible());
    EXPECT_FALSE(Reset->resetPasswordSuccessLabel()->isVisible());
    Server.On("POST", Core::Settings::ResetPasswordPath, Response::Json("\"done\""));
    // Surrounding blanks do not count, and are not sent.
    Submit("  Fresh-Pass7", "Fresh-Pass7  ");

    ASSERT_TRUE(WaitUntil([&] { return Reset->resetPasswordSuccessLabel()->isVisible(); }));
    const auto request = Server.LastRequest();
    EXPECT_EQ(request.Path, Core::Settings::ResetPasswordPath);
    EXPECT_EQ(Body(request), nlohmann::json::parse(R"({"LinkValue1":"user-42","LinkValue2":"Zm9vYmFy",)"
                                                   R"("Password":"Fresh-Pass7","ConfirmPassword":"Fresh-Pass7"})"));
    // The submit button is missing from this list because it stays visible and only changes its
    // title.
    for (QWidget* form :
         QList<QWidget*>{Reset->resetPasswordLabel(), Reset->newPasswordTextField(), Reset->passwordIconImage(),
                         Reset->passwordUnderlineView(), Reset->confirmPasswordTextField(),
                         Reset->resetPasswordIconImage(), Reset->resetPasswordUnderlineView()})
        EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
    EXPECT_TRUE(Reset->resetPasswordSuccessImage()->isVisible());
    EXPECT_TRUE(Reset->passwordChangedLabel()->isVisible());
    EXPECT_EQ(Reset->submitButton()->text(), iOS::Settings::ResetDoneButtonTitle);

    // The same button now leaves instead of submitting, which is why the request count below is
    // still 1.
    Tap(Reset->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return Top<LoginViewController>() != nullptr; }));
    EXPECT_TRUE(RootNavigation()->IsNavigationBarHidden());
    EXPECT_EQ(Server.RequestCount(), 1u);
}

// The checks run in the order required, length, match. Two empty fields are equal and also too
// short, yet only the required message shows; "short" twice matches, so its length is all that can
// fail.
TEST_F(ResetLinkTest, ChecksComeBeforeAnyRequest) {
    struct Case {
        QString Password;
        QString Confirmation;
        QString Message;
    };
    const Case cases[] = {
        {"", "", Core::Settings::PasswordRequiredMessage},
        {"short", "short", Core::Settings::PasswordLengthMessage},
        // The confirmation is only compared: an empty one is a mismatch, not a missing field.
        {"Fresh-Pass7", "", iOS::Settings::PasswordMismatchMessage},
        {"Fresh-Pass7", "fresh-pass7", iOS::Settings::PasswordMismatchMessage},
    };
    for (const auto& c : cases) {
        Submit(c.Password, c.Confirmation);
        // The alert has to be answered before the next case can submit.
        EXPECT_EQ(AnswerAlert(), c.Message) << c.Password.toStdString() << " / " << c.Confirmation.toStdString();
    }
    EXPECT_EQ(Server.RequestCount(), 0u);
}

// Status 400 alone means the link was refused. The alert comes first, and sign-in follows once it
// is answered.
TEST_F(ResetLinkTest, ARefusedLinkLeadsToSignInAfterItsAlert) {
    // A used or expired link: sending it again cannot work, so the screen is no dead end.
    Server.On("POST", Core::Settings::ResetPasswordPath, Response::Text("used", 400));
    Submit("Fresh-Pass7", "Fresh-Pass7");
    EXPECT_EQ(AnswerAlert(), iOS::Settings::ResetRejectedMessage);
    ASSERT_TRUE(WaitUntil([&] { return Top<LoginViewController>() != nullptr; }));
    EXPECT_TRUE(RootNavigation()->IsNavigationBarHidden());
    EXPECT_EQ(Server.RequestCount(), 1u);
}

TEST_F(ResetLinkTest, AFailedResetKeepsTheFormAndOtherFailuresShowTheErrorView) {
    // Status 500 gives an alert and keeps the form for another try, while the 404 further down
    // brings up the error view instead.
    Server.On("POST", Core::Settings::ResetPasswordPath, Response::Text("no", 500));
    Submit("Fresh-Pass7", "Fresh-Pass7");
    EXPECT_EQ(AnswerAlert(), iOS::Settings::ResetFailedMessage);
    EXPECT_EQ(Reset->newPasswordTextField()->text(), "Fresh-Pass7");
    EXPECT_TRUE(Reset->newPasswordTextField()->isVisible());

    // Registering the same method and path again replaces the earlier answer, so one test can step
    // through several outcomes.
    Server.On("POST", Core::Settings::ResetPasswordPath, Response::Text("gone", 404));
    Submit("Fresh-Pass7", "Fresh-Pass7");
    ASSERT_TRUE(WaitUntil([&] { return Reset->ErrorView() && Reset->ErrorView()->isVisible(); }));
    EXPECT_FALSE(AlertShown());

    // The retry repeats the reset-link request.
    Server.On("POST", Core::Settings::ResetPasswordPath, Response::Json("\"done\""));
    // Nothing is typed again: the retry works from what the screen already holds.
    Tap(Reset->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    ASSERT_TRUE(WaitUntil([&] { return Reset->resetPasswordSuccessLabel()->isVisible(); }));
    EXPECT_EQ(Server.LastRequest().Path, Core::Settings::ResetPasswordPath);
}

// The done state is set directly, without a reset before it, so the expected request count is 0
// and not 1.
TEST_F(ResetLinkTest, DoneStateLeavesForSignInEvenOffline) {
    // Leaving needs no connection; a no-internet retry from here would send the used link again.
    Reset->ShowResetDoneState(true);
    MakeHostUnreachable();
    Tap(Reset->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return Top<LoginViewController>() != nullptr; }));
    EXPECT_EQ(Server.RequestCount(), 0u);
}

// The same form in another mode: it sends a PUT to the first-password path, and success opens the
// tabs rather than sign-in.
TEST_F(ResetLinkTest, FirstSignInModeRetriesItsOwnRequest) {
    Reset->SetIsFirstSignIn(true);
    Server.On("PUT", Core::Settings::FirstPasswordPath, Response::Text("busy", 503));
    Submit("Fresh-Pass7", "Fresh-Pass7");
    ASSERT_TRUE(WaitUntil([&] { return Reset->ErrorView() && Reset->ErrorView()->isVisible(); }));
    Server.On("PUT", Core::Settings::FirstPasswordPath, Response::Json("{}"));
    Tap(Reset->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    // The tabs appear only after the retry has succeeded, so this wait also shows that the retry
    // was sent.
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    EXPECT_EQ(Tabs()->SelectedIndex(), 2);
    // Only the first-password request, repeated; the work-order list the tabs open on loads its own.
    for (const auto& request : Server.Requests()) {
        // The list's traffic is any GET or any path starting with "jobvanes/". Whatever is left
        // must be the first-password request; a retry that went to the reset path would fail here.
        const bool listLoad = request.Method == "GET" || request.Path.rfind("jobvanes/", 0) == 0;
        if (!listLoad) {
            EXPECT_EQ(request.Path, Core::Settings::FirstPasswordPath);
        }
    }
}

// The order is current password, length, confirmation present, match. The first case breaks three
// rules at once, with an empty current password, a one-letter new one and no confirmation, and
// still gives one message. Unlike on the reset screen, an empty confirmation has its own message
// here.
TEST_F(ChangePasswordTest, ChecksReportTheFirstFailureInFieldOrder) {
    struct Case {
        QString Current;
        QString Password;
        QString Confirmation;
        QString Message;
    };
    const Case cases[] = {
        // An empty current password is reported before anything about the new one.
        {"", "x", "", Core::Settings::PasswordRequiredMessage},
        {"Current-1", "short", "short", Core::Settings::PasswordLengthMessage},
        {"Current-1", "Fresh-Pass7", "", Core::Settings::ConfirmPasswordRequiredMessage},
        {"Current-1", "Fresh-Pass7", "Fresh-Pass8", iOS::Settings::PasswordMismatchMessage},
    };
    for (const auto& c : cases) {
        Save(c.Current, c.Password, c.Confirmation);
        EXPECT_EQ(AnswerAlert(), c.Message) << c.Current.toStdString() << " / " << c.Password.toStdString();
    }
    // No route was registered and nothing was sent, so the checks run entirely on the device.
    EXPECT_EQ(Server.RequestCount(), 0u);
}

// All three texts are trimmed before they are compared, so " Fresh-Pass7 " matches "Fresh-Pass7".
TEST_F(ChangePasswordTest, SuccessSendsTrimmedTextsAndGoesBackWithoutAMessage) {
    Server.On("PUT", Core::Settings::ChangePasswordPath, Response::Json("{}"));
    Save("  Current-1 ", "Fresh-Pass7", " Fresh-Pass7 ");
    // The current password field shows its trimmed text.
    EXPECT_EQ(Change->CurrentPasswordTextField()->text(), "Current-1");
    // Taken while the screen is alive, because the plain pointer cannot tell when the pop has
    // deleted it.
    QPointer<ChangePasswordViewController> screen(Change);
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    // Going back is the only sign of success.
    EXPECT_FALSE(AlertShown());
    const auto request = Server.LastRequest();
    EXPECT_EQ(request.Method, "PUT");
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + Core::TokenStore::SessionToken().toStdString());
    EXPECT_EQ(Body(request), nlohmann::json::parse(R"({"CurrentPassword":"Current-1","NewPassword":"Fresh-Pass7",)"
                                                   R"("ConfirmPassword":"Fresh-Pass7"})"));
    // Deletion comes later than the pop, on the event loop, so it is waited for and not checked at
    // once.
    EXPECT_TRUE(WaitUntil([&] { return screen.isNull(); })) << "the popped screen is deleted";
}

// Status 400 is answered with an alert over the untouched form; the 500 after it brings up the
// error view without one.
TEST_F(ChangePasswordTest, RejectionKeepsTheTextsAndOtherFailuresShowTheErrorView) {
    Server.On("PUT", Core::Settings::ChangePasswordPath, Response::Text("wrong", 400));
    Save("Current-1", "Fresh-Pass7", "Fresh-Pass7");
    EXPECT_EQ(AnswerAlert(), iOS::Settings::ChangePasswordRejectedMessage);
    EXPECT_EQ(Top<ChangePasswordViewController>(), Change);
    EXPECT_EQ(Change->NewPasswordTextField()->text(), "Fresh-Pass7");
    EXPECT_EQ(Change->ConfirmPasswordTextField()->text(), "Fresh-Pass7");

    Server.On("PUT", Core::Settings::ChangePasswordPath, Response::Text("broken", 500));
    // Only the button is tapped, without typing again, so this request is built from the texts the
    // rejection left in place.
    Tap(Change->SaveChangesButton());
    ASSERT_TRUE(WaitUntil([&] { return Change->ErrorView() && Change->ErrorView()->isVisible(); }));
    EXPECT_FALSE(AlertShown());
    Server.On("PUT", Core::Settings::ChangePasswordPath, Response::Json("{}"));
    Tap(Change->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    // One request each for the rejection, the failure and the retry.
    EXPECT_EQ(Server.RequestCount(), 3u);
}

// The typed text is dropped without a question: no alert is answered here, and the screen still
// goes back.
TEST_F(ChangePasswordTest, BackGoesBackWithoutSaving) {
    Type(Change->NewPasswordTextField(), "Fresh-Pass7");
    Tap(Change->BackButton());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    EXPECT_EQ(Server.RequestCount(), 0u);
}
