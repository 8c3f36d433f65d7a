// One write per intent on the forms: each form's write, pressed a second time while its request is on
// its way (a click delivered to the button under the overlay, Return on the focused button), reaches
// the back-end once, and the flow then ends as its answer says. A Cancel of a form's write stops the
// wait, so a retry waits for the same write; one of a password or the sign-in aborts the request, so a
// retry sends it again at once.
#include "tests/ios/JobvaneEditTestSupport.h"

#include "core/models/UserProfile.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"

#include <atomic>
#include <thread>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::BaseViewController;

namespace {

struct Opened {
    QPointer<BaseViewController> Screen;
    QPointer<QAbstractButton> Button;
};

// A form's write: its request, and how a user gets the form ready to send it.
struct Write {
    const char* Name;
    const char* Method;
    std::string Path;
    std::function<Opened()> Open;
    // What the overlay's Cancel does to the write once its request is out: it stops the wait only,
    // or it aborts the request. Not tried on the first password (its request cannot be cancelled)
    // nor on the forgotten password (its busy window refuses a resend that soon).
    enum class OnCancel { StopsTheWait, Aborts, NotTried } Cancel = OnCancel::StopsTheWait;
};
using OnCancel = Write::OnCancel;

class FormWriteTest : public JobvaneEditTest {
protected:
    void TearDown() override {
        *Released = true;
        JobvaneEditTest::TearDown();
    }

    // The write's answer waits until the test lets it go, then fails without a message: every form
    // then shows its error view and stays.
    void HoldAnswer(const std::string& method, const std::string& path) {
        Released = std::make_shared<std::atomic<bool>>(false);
        Server.On(method, path, [released = Released](const Standin::RecordedRequest&) {
            for (int i = 0; i < 1000 && !*released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return Standin::Response::Text("", 503);
        });
    }
    // Lets the held answers go and waits for every flow to end.
    bool ReleaseAndSettle() {
        *Released = true;
        return WaitUntil([] { return iOS::DetachedTask::Running() == 0; });
    }

    // The screen pushed over a stand-in screen in a new window, as the app's openers push it.
    template <class T> T* Push(const char* storyboard, const char* identifier, std::function<void(T*)> prepare = {}) {
        auto* navigation = OpenWindow();
        auto* screen = Platform::Storyboard::FromName(QString::fromUtf8(storyboard))
                           .InstantiateViewController<T>(QString::fromUtf8(identifier));
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        if (prepare) prepare(screen);
        navigation->PushViewController(screen, false);
        WaitUntilIdle(screen);
        return screen;
    }

    // Every form's write, each form filled so that its checks pass.
    std::vector<Write> Writes() {
        using iOS::ViewControllers::ChangePasswordViewController;
        using iOS::ViewControllers::ForgotPasswordViewController;
        using iOS::ViewControllers::LoginViewController;
        using iOS::ViewControllers::ProfileEditViewController;
        using iOS::ViewControllers::ResetPasswordViewController;
        namespace S = iOS::Settings;
        const auto fillPasswords = [](QLineEdit* password, QLineEdit* confirmation) {
            Type(password, QStringLiteral("Fresh-Pass7"));
            Type(confirmation, QStringLiteral("Fresh-Pass7"));
        };
        const auto reset = [this, fillPasswords](bool firstSignIn) {
            auto* screen = Push<ResetPasswordViewController>(S::SignInStoryboard, S::ResetPasswordViewControllerId,
                                                             [&](ResetPasswordViewController* reset) {
                                                                 reset->SetLinkValue1(QStringLiteral("user-42"));
                                                                 reset->SetLinkValue2(QStringLiteral("Zm9vYmFy"));
                                                                 reset->SetIsFirstSignIn(firstSignIn);
                                                             });
            fillPasswords(screen->newPasswordTextField(), screen->confirmPasswordTextField());
            return Opened{screen, screen->submitButton()};
        };
        return {
            {"create", "POST", CreatePath,
             [this] {
                 Form* form = OpenForm();
                 FillRequired(form);
                 return Opened{form, form->createButton()};
             }},
            {"create from the preview", "POST", CreatePath,
             [this] {
                 Form* form = OpenForm();
                 FillRequired(form);
                 Tap(form->previewButton());
                 auto* preview = WaitForTop<Preview>();
                 return Opened{preview, preview ? preview->CreateBtn() : nullptr};
             }},
            {"edit save", "POST", UpdatePath,
             [this] {
                 Edit* edit = OpenEdit(Stored());
                 return Opened{edit, edit->saveButton()};
             }},
            {"profile save", "PUT", Core::Settings::UpdateProfilePath,
             [this] {
                 Server.On("GET", Core::Settings::TimeZonesPath,
                           Standin::Response::Json(R"([{"Id":"UTC","UtcOffset":"UTC+00:00"}])"));
                 auto profile = std::make_shared<Core::UserProfile>();
                 profile->FirstName = "Sam";
                 profile->LastName = "Rivers";
                 profile->ContactNumber = "5550100";
                 profile->TimeZoneId = "UTC";
                 auto* screen = Push<ProfileEditViewController>(
                     S::HomeStoryboard, S::ProfileEditViewControllerId,
                     [&](ProfileEditViewController* edit) { edit->SetProfile(profile); });
                 return Opened{screen, screen->SaveButton()};
             }},
            {"change password", "PUT", Core::Settings::ChangePasswordPath,
             [this, fillPasswords] {
                 auto* screen =
                     Push<ChangePasswordViewController>(S::HomeStoryboard, S::ChangePasswordViewControllerId);
                 Type(screen->CurrentPasswordTextField(), QStringLiteral("Current-1"));
                 fillPasswords(screen->NewPasswordTextField(), screen->ConfirmPasswordTextField());
                 return Opened{screen, screen->SaveChangesButton()};
             },
             OnCancel::Aborts},
            {"forgot password", "POST", Core::Settings::ForgotPasswordPath,
             [this] {
                 auto* screen =
                     Push<ForgotPasswordViewController>(S::SignInStoryboard, S::ForgotPasswordViewControllerId);
                 Type(screen->emailAddressTextField(), QStringLiteral("sam.rivers@example.org"));
                 return Opened{screen, screen->submitButton()};
             },
             OnCancel::NotTried},
            {"reset password", "POST", Core::Settings::ResetPasswordPath, [reset] { return reset(false); },
             OnCancel::Aborts},
            {"first password", "PUT", Core::Settings::FirstPasswordPath, [reset] { return reset(true); },
             OnCancel::NotTried},
            {"sign-in", "POST", Core::Settings::SignInPath,
             [this] {
                 auto* screen = Push<LoginViewController>(S::SignInStoryboard, S::LoginViewControllerId);
                 Type(screen->emailAddressTextField(), QStringLiteral("sam.rivers@example.org"));
                 Type(screen->passwordTextField(), QStringLiteral("Welcome123!"));
                 return Opened{screen, screen->signInButton()};
             },
             OnCancel::Aborts},
        };
    }

    std::shared_ptr<std::atomic<bool>> Released = std::make_shared<std::atomic<bool>>(true);
};

enum class Press { Click, Return };

void PressOnce(QAbstractButton* button, Press press) {
    if (press == Press::Click) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
}

} // namespace

// A write is held while its request is on its way and no longer: a second press meanwhile sends
// nothing, and the overlay's Cancel, which aborts the request, ends it, so the error view's retry,
// pressed before the cancelled flow has stopped, sends it again.
TEST_F(FormWriteTest, AWritePressedTwiceWhileOnItsWaySendsOnce) {
    for (const Write& c : Writes()) {
        for (Press press : {Press::Click, Press::Return})
            [&] {
                SCOPED_TRACE(std::string(c.Name) + (press == Press::Click ? ", click" : ", Return"));
                ServeLookups();
                HoldAnswer(c.Method, c.Path);
                const Opened opened = c.Open();
                ASSERT_TRUE(opened.Screen && opened.Button);
                Server.ClearRequests();
                // The app-wide busy window some forms also ask is no part of this: it is let run out
                // before each press, so only the write's own hold can refuse the second.
                WaitForSubmitGuard();
                PressOnce(opened.Button, press);
                ASSERT_TRUE(WaitUntil([&] { return Requests(c.Method, c.Path) == 1; }));
                WaitForSubmitGuard();
                PressOnce(opened.Button, press);
                EXPECT_FALSE(WaitUntil([&] { return Requests(c.Method, c.Path) > 1; }, std::chrono::milliseconds(300)))
                    << "a second write while the first is on its way";
                if (c.Cancel != OnCancel::NotTried) {
                    ASSERT_TRUE(opened.Screen->Overlay());
                    Tap(opened.Screen->Overlay()->CancelButton());
                    ASSERT_TRUE(opened.Screen->ErrorView() && opened.Screen->ErrorView()->isVisible());
                    Tap(opened.Screen->ErrorView()->findChild<QPushButton*>());
                    if (c.Cancel == OnCancel::Aborts) {
                        EXPECT_TRUE(WaitUntil([&] { return Requests(c.Method, c.Path) == 2; }, std::chrono::seconds(3)))
                            << "the retry of an aborted write is a new intent";
                    } else {
                        EXPECT_TRUE(opened.Screen->Overlay() && opened.Screen->Overlay()->isVisible())
                            << "the retry waits for the write still on its way";
                        EXPECT_FALSE(
                            WaitUntil([&] { return Requests(c.Method, c.Path) > 1; }, std::chrono::milliseconds(300)))
                            << "nothing is sent twice";
                    }
                }
                ASSERT_TRUE(ReleaseAndSettle());
                EXPECT_EQ(Requests(c.Method, c.Path), c.Cancel == OnCancel::Aborts ? 2u : 1u);
                EXPECT_TRUE(opened.Screen && opened.Screen->ErrorView() && opened.Screen->ErrorView()->isVisible())
                    << "the write's flow ended as its answer said";
            }();
    }
}
