/*
 * Fills the storyboard registry with factories for the app's screens, keyed by storyboard name and
 * screen identifier, so an opener needs only those two strings and not the screen's class.
 * Registering hands over functions, not finished controllers, and each call of one makes a new
 * controller. The home tab interface is such an entry too: its factory goes back to the registry
 * for the root screen of each tab, so registration has to be complete before the tabs are first
 * made.
 */
#include "ios/app/Storyboards.h"

#include "ios/ViewControllers/ActivityLogViewController.h"
#include "ios/ViewControllers/DirectoryDetailPageViewController.h"
#include "ios/ViewControllers/DirectoryViewController.h"
#include "ios/ViewControllers/EditNotesViewController.h"
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/ViewControllers/JobvaneLogViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/ViewControllers/NotificationViewController.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/app/AppImages.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"

#include <QIcon>

namespace Jobvane::iOS {

using Platform::Storyboard;
using namespace ViewControllers;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// A tab's screen inside a navigation controller of its own, so the screens it opens stay in the
// tab; each screen draws its own bar.
Platform::ViewController* MakeNavigationTab(const char* storyboard, const char* identifier, const char* title) {
    // The two names must match a pair registered in RegisterAll; the same identifier under another
    // storyboard is a different key.
    auto* screen = Storyboard::FromName(Text(storyboard)).InstantiateViewController(Text(identifier));
    auto* navigation = new Platform::NavigationController(screen);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(Text(title));
    // The tab controller receives the navigation controller, not the screen inside it, so the
    // tab's title belongs on this outer controller's item.
    navigation->GetTabBarItem()->SetTitle(Text(title));
    return navigation;
}

// Builds a fresh set of tabs on each call, with new screens and new navigation stacks, so nothing
// carries over from an earlier set.
Platform::ViewController* MakeHomeTabs() {
    auto* tabs = new Platform::TabBarController;
    const char* home = Settings::HomeStoryboard;
    // The order here is the order of the tabs, and settings count on it: HomeTabIndex 2 is the
    // work-order list and NotificationsTabIndex 3 the notifications. Moving an entry means
    // changing those indexes and the images below. The third tab alone comes from the Jobvane
    // storyboard, where its screen is registered.
    const QList<Platform::ViewController*> screens{
        MakeNavigationTab(home, Settings::DirectoryViewControllerId, Settings::DirectoryTabTitle),
        MakeNavigationTab(home, Settings::ActivityLogViewControllerId, Settings::ActivityTabTitle),
        MakeNavigationTab(Settings::JobvaneStoryboard, Settings::JobvaneViewControllerId, Settings::JobvaneTabTitle),
        MakeNavigationTab(home, Settings::NotificationViewControllerId, Settings::NotificationsTabTitle),
        MakeNavigationTab(home, Settings::ProfileViewControllerId, Settings::ProfileTabTitle)};
    // Each tab has a shape of its own, so the tabs are told apart by more than their titles.
    const char* images[] = {Settings::DirectoryTabImageName, Settings::ActivityTabImageName,
                            Settings::JobvaneTabImageName, Settings::NotificationsTabImageName,
                            Settings::ProfileTabImageName};
    // Screens and images are paired by position: i = 2 gives the work-order tab "tab-work-orders",
    // drawn at a side of 26. The loop runs to the number of screens, so a sixth screen without a
    // sixth image would read past the end of the array.
    for (int i = 0; i < screens.size(); ++i)
        screens[i]->GetTabBarItem()->SetImage(QIcon(AppImages::Named(Text(images[i]), Settings::TabImageSide)));
    tabs->SetViewControllers(screens);
    return tabs;
}
} // namespace

// Has to run before a storyboard is asked for one of these screens.
void Storyboards::RegisterAll() {
    const QString signIn = Text(Settings::SignInStoryboard);
    Storyboard::Register(
        signIn, Text(Settings::LoginViewControllerId), [] { return new LoginViewController; }, true);
    Storyboard::Register(signIn, Text(Settings::ForgotPasswordViewControllerId),
                         [] { return new ForgotPasswordViewController; });
    // A new reset screen has empty link values and IsFirstSignIn false, so its opener sets the
    // link values or the first-sign-in mode after instantiating it.
    Storyboard::Register(signIn, Text(Settings::ResetPasswordViewControllerId),
                         [] { return new ResetPasswordViewController; });

    // None of this storyboard's entries passes the extra true that the sign-in screen and the home
    // tabs pass, so its screens are asked for by identifier.
    const QString jobvanes = Text(Settings::JobvaneStoryboard);
    Storyboard::Register(jobvanes, Text(Settings::JobvaneViewControllerId), [] { return new JobvaneViewController; });

    const QString home = Text(Settings::HomeStoryboard);
    // MakeHomeTabs is passed by name, not called, which is why it can stand ahead of the tab
    // screens it looks up.
    Storyboard::Register(home, Text(Settings::HomeTabBarControllerId), MakeHomeTabs, true);
    // Unlike the forgot- and reset-password screens, this one is filed under the home storyboard,
    // and a lookup has to name that one.
    Storyboard::Register(home, Text(Settings::ChangePasswordViewControllerId),
                         [] { return new ChangePasswordViewController; });
    // Notification list.
    Storyboard::Register(home, Text(Settings::NotificationViewControllerId),
                         [] { return new NotificationViewController; });
    // Activity log.
    Storyboard::Register(home, Text(Settings::ActivityLogViewControllerId),
                         [] { return new ActivityLogViewController; });

    // Notes, edit-note, change-log and send e-mail screens.
    Storyboard::Register(jobvanes, Text(Settings::JobvaneNotesViewControllerId),
                         [] { return new JobvaneNotesViewController; });
    Storyboard::Register(jobvanes, Text(Settings::JobvaneLogViewControllerId),
                         [] { return new JobvaneLogViewController; });
    Storyboard::Register(jobvanes, Text(Settings::EditNotesViewControllerId),
                         [] { return new EditNotesViewController; });
    Storyboard::Register(jobvanes, Text(Settings::SendEmailViewControllerId),
                         [] { return new SendEmailViewController; });

    // Directory screen and entry page.
    Storyboard::Register(home, Text(Settings::DirectoryViewControllerId), [] { return new DirectoryViewController; });
    Storyboard::Register(home, Text(Settings::DirectoryDetailPageViewControllerId),
                         [] { return new DirectoryDetailPageViewController; });

    Storyboard::Register(jobvanes, Text(Settings::JobvaneDetailViewControllerId),
                         [] { return new JobvaneDetailViewController; });
    // Work-order create form and its preview.
    Storyboard::Register(jobvanes, Text(Settings::JobvaneAddViewControllerId),
                         [] { return new JobvaneAddViewController; });
    Storyboard::Register(jobvanes, Text(Settings::JobvanePreviewViewControllerId),
                         [] { return new JobvanePreviewViewController; });

    // Profile and profile edit.
    Storyboard::Register(home, Text(Settings::ProfileViewControllerId), [] { return new ProfileViewController; });
    Storyboard::Register(home, Text(Settings::ProfileEditViewControllerId),
                         [] { return new ProfileEditViewController; });
    // Work-order edit form.
    Storyboard::Register(jobvanes, Text(Settings::JobvaneEditViewControllerId),
                         [] { return new JobvaneEditViewController; });
}

} // namespace Jobvane::iOS
