// The profile screen against the sample organisation: the own profile and another person's, the
// preference text, a long time zone in a narrow window, the badge, the error view, change password
// and sign-out.
#include "ios/Views/ElidedLabel.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "platform/LayoutConstraint.h"
#include "platform/Screenshot.h"
#include "platform/TabBarItem.h"
#include "tests/ios/ProfileTestSupport.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::ChangePasswordViewController;
using iOS::ViewControllers::LoginViewController;

namespace {

// Adds nothing to ProfileTest; it only gives these tests a suite name of their own.
class ProfileScreenTest : public ProfileTest {};

// The server matches whole paths, so the answers the tests put in place and the requests they
// count must both name Alex's identifier at the end.
const std::string AlexProfilePath = std::string(Core::Settings::ProfilePath) + "u-1001";

} // namespace

// A different zone is stored first, so the UTC-05:00 found in the settings at the end can only
// have come from loading the profile.
TEST_F(ProfileScreenTest, OwnProfileShowsTheSignedInUserWithItsButtonsAndStoresItsZone) {
    Settings().SetTimeZone(QStringLiteral("UTC+09:00"));
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->NameLabel()->text(), "Alex Morgan");
    EXPECT_EQ(profile->EmailLabel()->text(), "alex.morgan@example.org");
    // An address wider than the card ends in an ellipsis inside the card, never cut at its edge;
    // the whole address is in the tooltip.
    auto* email = qobject_cast<iOS::Views::ElidedLabel*>(profile->EmailLabel());
    // The cast gives null for a plain label, and the checks below need ShownText, which tells the
    // drawn text apart from the full text() of the label.
    ASSERT_NE(email, nullptr);
    const QString shown = email->ShownText();
    // Either the whole address is drawn or a true prefix of it plus the ellipsis: for "alex.mor…",
    // chopped(1) removes the last character and leaves "alex.mor", which the address must start
    // with.
    EXPECT_TRUE(shown == email->text() || (shown.endsWith(QChar(0x2026)) && email->text().startsWith(shown.chopped(1))))
        << shown.toStdString();
    // Measured in the label's own font against its content area, because a string may end in an
    // ellipsis and still be too wide for the label.
    EXPECT_LE(email->fontMetrics().horizontalAdvance(shown), email->contentsRect().width());
    EXPECT_TRUE(email->parentWidget()->rect().contains(email->geometry()));
    EXPECT_EQ(email->toolTip(), "alex.morgan@example.org");
    EXPECT_EQ(profile->ContactLabel()->text(), "5550100");
    EXPECT_EQ(profile->timeZoneTextField()->text(), "(UTC-05:00) Eastern Standard Time");
    EXPECT_EQ(profile->notificationPrefrenceTextField()->text(), "Email and in-app");
    // 09:00 UTC is 04:00 at UTC-05:00.
    EXPECT_EQ(profile->DateLabel()->text(), "03/01/2024 04:00 AM");
    // isVisible is true only when the parents are shown too, so this also fails if a button sits
    // in a hidden container.
    for (QPushButton* button : {profile->LogoutButton(), profile->ChangePasswordButton(), profile->EditProfileButton(),
                                profile->ProfileEditButton()})
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_FALSE(profile->BackButton()->isVisible());
    EXPECT_EQ(Settings().TimeZone(), "UTC-05:00");
    EXPECT_EQ(profile->PictureOwnerId(), "u-1001");

    const auto loads = RequestsTo("GET", AlexProfilePath);
    // Stops the test here when nothing was loaded, since back() on an empty vector is undefined.
    ASSERT_FALSE(loads.empty());
    // Token is the one StoreSession minted, so this ties the request to the stored session and not
    // merely to some bearer header.
    EXPECT_EQ(loads.back().Header("Authorization"), "Bearer " + Token.toStdString());
    EXPECT_FALSE(RequestsTo("GET", Core::Settings::UnreadCountPath).empty());
}

// The stored zone and Priya's zone differ on purpose: if loading her profile wrote her UTC+05:30
// to the settings, the check for UTC-05:00 near the end would fail.
TEST_F(ProfileScreenTest, AnotherPersonsProfileIsReadOnlyWithABackButtonAndLeavesTheStoredZone) {
    auto* own = OpenOwnProfile();
    ASSERT_NE(own, nullptr);
    // Set after the own profile has loaded, since that load stores a zone itself, and before the
    // other profile is pushed.
    Settings().SetTimeZone(QStringLiteral("UTC-05:00"));
    auto* other = PushOtherProfile(QStringLiteral("u-1003"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->IsOtherUser());
    EXPECT_EQ(other->NameLabel()->text(), "Priya Raman");
    EXPECT_EQ(other->timeZoneTextField()->text(), "(UTC+05:30) India Standard Time");
    EXPECT_EQ(other->TitleLabel()->text(), QString::fromUtf8(iOS::Settings::OtherProfileTitle));
    for (QPushButton* button :
         {other->LogoutButton(), other->ChangePasswordButton(), other->EditProfileButton(), other->ProfileEditButton()})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_TRUE(other->BackButton()->isVisible());
    // The constant is what the screen asked for and width() is what the layout gave; checking both
    // catches a constraint that was changed but never applied.
    EXPECT_EQ(other->BackButtonWidthConstraint()->Constant(), 30);
    EXPECT_EQ(other->BackButton()->width(), 30);
    EXPECT_EQ(other->TitleLabelLeadingConstraint()->Constant(), 15);
    EXPECT_EQ(Settings().TimeZone(), "UTC-05:00");
    EXPECT_FALSE(RequestsTo("GET", std::string(Core::Settings::ProfilePath) + "u-1003").empty());

    Tap(other->BackButton());
    // Compares pointers, so going back must uncover the very screen that was open before and not a
    // new profile.
    EXPECT_TRUE(WaitUntil([&] { return ProfileNavigation->TopViewController() == own; }));
}

// Each expected text differs from the one shown before it, from "Email and in-app" after opening
// to "No notifications", "Email only", "In-app only" and back to "Email and in-app". The wait can
// therefore not be met by text left over from the previous case.
TEST_F(ProfileScreenTest, PreferenceTextFollowsTheTwoFlags) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    struct Case {
        bool Email;
        bool InApp;
        const char* Expected;
    };
    for (const Case& c : {Case{false, false, "No notifications"}, Case{true, false, "Email only"},
                          Case{false, true, "In-app only"}, Case{true, true, "Email and in-app"}}) {
        // The new answer has to be in place before ReloadProfile asks for it; every other field
        // keeps its default from AlexProfileJson.
        Server.On("GET", AlexProfilePath,
                  Standin::Response::Json(
                      AlexProfileJson({{"EmailNotifications", c.Email}, {"InAppNotifications", c.InApp}})));
        profile->ReloadProfile();
        EXPECT_TRUE(WaitUntil([&] { return profile->notificationPrefrenceTextField()->text() == c.Expected; }))
            << c.Expected;
        // Lets the reload finish before the next case changes the answer and starts another one.
        WaitUntilIdle(profile);
    }
}

// In a narrow window the time zone stays inside the screen, whole or ending in an ellipsis, and
// whole in its tooltip; its start is never scrolled out of sight.
TEST_F(ProfileScreenTest, TheTimeZoneFitsTheScreenOrEndsInAnEllipsisWithTheWholeInItsTooltip) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    struct Case {
        QSize Window;
        const char* Offset;
        const char* Id;
    };
    // One short zone and one long one at the smallest window, then the long one at two larger
    // sizes, so that both the whole and the shortened text have a chance to appear.
    const Case cases[] = {
        {{320, 480}, "UTC-05:00", "Eastern Standard Time"},
        {{320, 480}, "UTC+11:00", "Central Pacific Standard Time (Solomon Islands)"},
        {{375, 667}, "UTC+11:00", "Central Pacific Standard Time (Solomon Islands)"},
        {{1000, 900}, "UTC+11:00", "Central Pacific Standard Time (Solomon Islands)"},
    };
    for (const Case& c : cases) {
        // The two-argument form of arg fills both places in one pass, giving for example
        // "(UTC+11:00) Central Pacific Standard Time (Solomon Islands)".
        const QString whole = QStringLiteral("(%1) %2").arg(QString::fromUtf8(c.Offset), QString::fromUtf8(c.Id));
        SCOPED_TRACE(
            QStringLiteral("%1 x %2, %3").arg(c.Window.width()).arg(c.Window.height()).arg(whole).toStdString());
        Server.On("GET", AlexProfilePath,
                  Standin::Response::Json(AlexProfileJson({{"TimeZoneOffset", c.Offset}, {"TimeZoneId", c.Id}})));
        // The window is resized before the reload, so the new text is laid out at the width under
        // test.
        TheWindow->resize(c.Window);
        profile->ReloadProfile();
        // Held as a plain QWidget and read through its "text" property, so the position checks
        // apply whatever class shows the zone; the class is examined only afterwards.
        QWidget* zone = profile->timeZoneTextField();
        ASSERT_TRUE(WaitUntil([&] { return zone->property("text").toString() == whole; }));
        WaitUntilIdle(profile);
        // The condition never holds, so this waits out the full 30 milliseconds before the
        // geometry is read.
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));

        // The zone's own position is relative to its parent; mapping its origin to the window
        // makes it comparable with the window's edges.
        const QRect inWindow(zone->mapTo(TheWindow.get(), QPoint()), zone->size());
        EXPECT_GE(inWindow.left(), 0);
        // QRect::right() is the last column inside the rectangle, left + width - 1, so in a window
        // 320 wide the largest allowed value is 319.
        EXPECT_LE(inWindow.right(), TheWindow->width() - 1) << "the zone runs past the window";
        auto* elided = qobject_cast<iOS::Views::ElidedLabel*>(zone);
        // Records the failure and goes on with the remaining sizes, where an ASSERT would end the
        // whole test at the first one.
        if (!elided) {
            ADD_FAILURE() << "a zone that needs more room has no ellipsis to end in";
            continue;
        }
        const QString shown = elided->ShownText();
        EXPECT_LE(elided->fontMetrics().horizontalAdvance(shown), elided->contentsRect().width());
        // A zone drawn whole has no ellipsis to check, and its tooltip is not asked for.
        if (shown == whole) continue;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1))) << shown.toStdString();
        // A tooltip normally waits for the mouse to rest; sending the help event directly makes
        // the label answer at once. sendEvent delivers it before returning and does not take
        // ownership, so the event can live on the stack.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), elided->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(elided, &help);
        EXPECT_EQ(QToolTip::text(), whole) << "the whole zone in the tooltip";
        QToolTip::hideText();
    }
}

// Covers the limit from both sides: 99 is shown as it is and 100 becomes "99+". Zero is shown as
// "0", and so is an answer that is not a number.
TEST_F(ProfileScreenTest, UnreadCountSetsTheNotificationsBadge) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    Platform::TabBarItem* badge = Tabs()->ViewControllers()[3]->GetTabBarItem();
    struct Case {
        const char* Answer;
        const char* Badge;
    };
    // The inner quotes belong to the answers: the count arrives as a JSON string, not as a JSON
    // number.
    for (const Case& c : {Case{"\"99\"", "99"}, Case{"\"100\"", "99+"}, Case{"\"0\"", "0"}, Case{"\"many\"", "0"}}) {
        // Counting the requests proves that a new count was fetched. The badge alone could not:
        // when "many" is tried it already reads "0" from the case before.
        const size_t before = RequestsTo("GET", Core::Settings::UnreadCountPath).size();
        Server.On("GET", Core::Settings::UnreadCountPath, Standin::Response::Json(c.Answer));
        profile->ReloadProfile();
        ASSERT_TRUE(WaitUntil([&] { return RequestsTo("GET", Core::Settings::UnreadCountPath).size() > before; }));
        WaitUntilIdle(profile);
        EXPECT_TRUE(WaitUntil([&] { return badge->BadgeValue() == c.Badge; })) << c.Answer;
    }
}

TEST_F(ProfileScreenTest, FailedLoadShowsTheErrorViewBelowTheTopAndItsRetryLoadsAgain) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    Server.On("GET", AlexProfilePath, Standin::Response::Text("down", 500));
    profile->ReloadProfile();
    // ErrorView() is tested for null first because it may not exist until a load has failed.
    ASSERT_TRUE(WaitUntil([&] { return profile->ErrorView() && profile->ErrorView()->isVisible(); }));
    WaitUntilIdle(profile);
    EXPECT_EQ(profile->ErrorView()->y(), 100);

    // The good answer replaces the failing one before Retry is tapped, and the changed first name
    // shows that the text comes from this second load and not from the one that opened the screen.
    Server.On("GET", AlexProfilePath, Standin::Response::Json(AlexProfileJson({{"FirstName", "Alexandra"}})));
    Tap(profile->ErrorView()->findChild<QPushButton*>(QStringLiteral("RetryButton")));
    EXPECT_TRUE(WaitUntil([&] { return profile->NameLabel()->text() == "Alexandra Morgan"; }));
    EXPECT_TRUE(WaitUntilIdle(profile));
    EXPECT_FALSE(profile->ErrorView()->isVisible());
    EXPECT_TRUE(profile->container()->isVisible());
}

TEST_F(ProfileScreenTest, ChangePasswordOpensTheChangePasswordScreenInTheTab) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    Tap(profile->ChangePasswordButton());
    EXPECT_NE(qobject_cast<ChangePasswordViewController*>(ProfileNavigation->TopViewController()), nullptr);
}

// Follows one session through its whole life: stored, cleared by the button, still gone after a
// relaunch, then created again by a real sign-in.
TEST_F(ProfileScreenTest, SignOutClearsTheSessionShowsSignInAndSurvivesARelaunch) {
    Settings().SetTimeZone(QStringLiteral("UTC-05:00"));
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    // Without a stored token to begin with, finding the store empty after sign-out would prove
    // nothing.
    ASSERT_FALSE(Platform::CredentialStore::Shared().Value(QString::fromUtf8(iOS::Settings::AccessTokenKey)).isEmpty());
    // Taken right before the tap, because opening the profile has already sent requests of its
    // own.
    const size_t before = Server.RequestCount();

    Tap(profile->LogoutButton());
    EXPECT_EQ(Server.RequestCount(), before); // a local action: nothing is sent
    EXPECT_EQ(Settings().OrganizationId(), "");
    EXPECT_EQ(Settings().UserDisplayName(), "");
    EXPECT_EQ(Settings().AccessToken(), "");
    EXPECT_EQ(Settings().UserId(), "");
    EXPECT_FALSE(Settings().RememberMe());
    // The token has to be gone from both places, the session copy in memory and the credential
    // store that outlives the process.
    EXPECT_TRUE(Core::TokenStore::SessionToken().isEmpty());
    EXPECT_TRUE(Platform::CredentialStore::Shared().Value(QString::fromUtf8(iOS::Settings::AccessTokenKey)).isEmpty());
    // What sign-out does not own stays.
    EXPECT_EQ(Settings().ThirdClaim(), "Manager");
    EXPECT_EQ(Settings().FifthClaim(), "alex.morgan@example.org");
    EXPECT_EQ(Settings().TimeZone(), "UTC-05:00");
    ASSERT_NE(RootNavigation(), nullptr);
    EXPECT_TRUE(RootNavigation()->IsNavigationBarHidden());
    EXPECT_NE(Top<LoginViewController>(), nullptr);

    // Starts the app again over the same settings and credential store; anything left of the
    // session there could bring up the tabs in place of the sign-in screen.
    Launch();
    auto* login = WaitForTop<LoginViewController>();
    ASSERT_NE(login, nullptr);
    Type(login->emailAddressTextField(), QStringLiteral("alex.morgan@example.org"));
    Type(login->passwordTextField(), QStringLiteral("Welcome123!"));
    Tap(login->signInButton());
    EXPECT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    EXPECT_EQ(Settings().UserId(), "u-1001");
}

// Renders both screens as a user sees them (JOBVANE_SCREENSHOT_DIR keeps the pictures).
TEST_F(ProfileScreenTest, ProfileAndEditScreensRenderToPictures) {
    // Without the variable the pictures go to the fixture's own folder, so the test still checks
    // that rendering and saving work.
    const QString folder = qEnvironmentVariableIsSet("JOBVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("JOBVANE_SCREENSHOT_DIR")
                               : Folder.path();
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), folder + QStringLiteral("/profile.png")));
    Tap(profile->ProfileEditButton());
    auto* edit = qobject_cast<iOS::ViewControllers::ProfileEditViewController*>(ProfileNavigation->TopViewController());
    ASSERT_NE(edit, nullptr);
    // The edit screen must have finished loading before its picture is taken, or the picture would
    // show it half filled.
    ASSERT_TRUE(WaitUntilIdle(edit));
    EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), folder + QStringLiteral("/profile-edit.png")));
}
