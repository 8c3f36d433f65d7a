// Whole journeys through the app against the sample organisation the stand-in back-end serves:
// its signed tokens, its reset links and its first-password accounts.
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/AppTestFixture.h"

#include <algorithm>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::ForgotPasswordViewController;
using iOS::ViewControllers::LoginViewController;
using iOS::ViewControllers::ResetPasswordViewController;
using Standin::SampleBackend;
using Standin::SampleUser;

namespace {

// Starts each journey at a freshly launched app with no stored session, and collects the links the
// back-end would have e-mailed.
class SampleJourneyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The back-end is installed before Launch, so even a request sent during start-up gets its
        // answer.
        Backend.Install(Server);
        Launch();
    }

    // Gives the first default user whose flag matches; one of each kind has to exist, as the
    // result is dereferenced directly.
    static SampleUser User(bool passwordChangeRequired) {
        const auto users = SampleBackend::DefaultUsers();
        return *std::find_if(users.begin(), users.end(), [&](const SampleUser& user) {
            return user.PasswordChangeRequired == passwordChangeRequired;
        });
    }

    // A failed ASSERT in here leaves only this helper, not the calling test, which is why the
    // callers check the outcome for themselves.
    void SignIn(const std::string& email, const std::string& password) {
        auto* login = WaitForTop<LoginViewController>();
        ASSERT_NE(login, nullptr);
        Type(login->emailAddressTextField(), QString::fromStdString(email));
        Type(login->passwordTextField(), QString::fromStdString(password));
        Tap(login->signInButton());
    }

    // Declared before Backend, whose callback appends to it: members are destroyed in reverse
    // order, so the list outlives the callback.
    std::vector<std::string> Links;
    SampleBackend Backend{[this](const std::string&, const std::string& link) { Links.push_back(link); }};
};

} // namespace

TEST_F(SampleJourneyTest, ForgottenPasswordResetThroughTheEmailedLinkThenSignIn) {
    const SampleUser user = User(false);
    auto* login = Top<LoginViewController>();
    Tap(login->forgotPasswordButton());
    auto* forgot = Top<ForgotPasswordViewController>();
    ASSERT_NE(forgot, nullptr);
    Type(forgot->emailAddressTextField(), QString::fromStdString(user.Email));
    WaitForSubmitGuard();
    Tap(forgot->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return forgot->successImage()->isVisible(); }));
    // Exactly one link must have been sent, and the check also protects the Links[0] that follows.
    ASSERT_EQ(Links.size(), 1u);

    // Hands the link to the app delegate the way the system does when a user opens it from an
    // e-mail.
    Delegate->ContinueUserActivity(qApp, {QUrl(QString::fromStdString(Links[0]))}, {});
    // The reset screen has to be the root itself, not a screen pushed over sign-in.
    auto* reset = qobject_cast<ResetPasswordViewController*>(Root());
    ASSERT_NE(reset, nullptr);
    Type(reset->newPasswordTextField(), "Brand-New-42");
    Type(reset->confirmPasswordTextField(), "Brand-New-42");
    Tap(reset->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return reset->resetPasswordSuccessLabel()->isVisible(); }));
    // The same button is tapped a second time: once the reset has succeeded it leads back to
    // sign-in, where SignIn expects to be.
    Tap(reset->submitButton());

    // Signing in with the new password proves that the back-end really changed it, beyond the
    // success label on the screen.
    SignIn(user.Email, "Brand-New-42");
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    EXPECT_EQ(Settings().OrganizationId(), QString::number(user.OrganizationId));
    EXPECT_EQ(Settings().UserId(), QString::fromStdString(user.Id));
    EXPECT_EQ(Settings().UserDisplayName(), QString::fromStdString(user.FirstName + " " + user.LastName));
}

TEST_F(SampleJourneyTest, AccountThatMustChangeItsPasswordSetsOneAtFirstSignIn) {
    const SampleUser user = User(true);
    SignIn(user.Email, user.Password);
    // The password is right, yet the account must land here and not in the tabs, because its
    // change is still due.
    auto* reset = WaitForTop<ResetPasswordViewController>();
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->IsFirstSignIn());
    Type(reset->newPasswordTextField(), "Chosen-Pass9");
    Type(reset->confirmPasswordTextField(), "Chosen-Pass9");
    Tap(reset->submitButton());
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    EXPECT_EQ(Tabs()->SelectedIndex(), 2);

    // The next sign-in goes straight in with the new password.
    Launch();
    SignIn(user.Email, "Chosen-Pass9");
    ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
}
