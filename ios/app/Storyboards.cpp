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
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/ViewControllers/NotificationViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/TabPlaceholderViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"

namespace Jobvane::iOS {

using Platform::Storyboard;
using namespace ViewControllers;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// A tab's screen inside a navigation controller of its own, so the screens it opens stay in the
// tab; each screen draws its own bar.
Platform::ViewController* MakeNavigationTab(const char* storyboard, const char* identifier, const char* title) {
    auto* screen = Storyboard::FromName(Text(storyboard)).InstantiateViewController(Text(identifier));
    auto* navigation = new Platform::NavigationController(screen);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(Text(title));
    navigation->GetTabBarItem()->SetTitle(Text(title));
    return navigation;
}

// The notification list in its own navigation controller, so a selected row can push the screen it
// points to; the list draws its own bar.
Platform::ViewController* MakeNotificationTab() {
    auto* list = Storyboard::FromName(Text(Settings::HomeStoryboard))
                     .InstantiateViewController(Text(Settings::NotificationViewControllerId));
    auto* navigation = new Platform::NavigationController(list);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(Text(Settings::NotificationsTabTitle));
    navigation->GetTabBarItem()->SetTitle(Text(Settings::NotificationsTabTitle));
    return navigation;
}

// The activity log inside a navigation controller of its own, so its links can push the screens
// they open; the log draws its own bar.
Platform::ViewController* MakeActivityTab() {
    auto* log = Storyboard::FromName(Text(Settings::HomeStoryboard))
                    .InstantiateViewController(Text(Settings::ActivityLogViewControllerId));
    auto* navigation = new Platform::NavigationController(log);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(Text(Settings::ActivityTabTitle));
    navigation->GetTabBarItem()->SetTitle(Text(Settings::ActivityTabTitle));
    return navigation;
}

// The directory inside a navigation controller of its own, so its rows can push the entry page
// and the e-mail form; the directory draws its own bar.
Platform::ViewController* MakeDirectoryTab() {
    auto* directory = Storyboard::FromName(Text(Settings::HomeStoryboard))
                          .InstantiateViewController(Text(Settings::DirectoryViewControllerId));
    auto* navigation = new Platform::NavigationController(directory);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(Text(Settings::DirectoryTabTitle));
    navigation->GetTabBarItem()->SetTitle(Text(Settings::DirectoryTabTitle));
    return navigation;
}

Platform::ViewController* MakeHomeTabs() {
    auto* tabs = new Platform::TabBarController;
    QList<Platform::ViewController*> screens;
    screens.append(MakeDirectoryTab());
    screens.append(new TabPlaceholderViewController(Text(Settings::ActivityTabTitle)));
    screens.append(
        MakeNavigationTab(Settings::JobvaneStoryboard, Settings::JobvaneViewControllerId, Settings::JobvaneTabTitle));
    screens.append(new TabPlaceholderViewController(Text(Settings::NotificationsTabTitle)));
    screens.append(
        MakeNavigationTab(Settings::HomeStoryboard, Settings::ProfileViewControllerId, Settings::ProfileTabTitle));
    screens.append(MakeActivityTab());
    screens.append(MakeJobvaneTab());
    screens.append(MakeNotificationTab());
    screens.append(new TabPlaceholderViewController(Text(Settings::ProfileTabTitle)));
    tabs->SetViewControllers(screens);
    return tabs;
}
} // namespace

void Storyboards::RegisterAll() {
    const QString signIn = Text(Settings::SignInStoryboard);
    Storyboard::Register(
        signIn, Text(Settings::LoginViewControllerId), [] { return new LoginViewController; }, true);
    Storyboard::Register(signIn, Text(Settings::ForgotPasswordViewControllerId),
                         [] { return new ForgotPasswordViewController; });
    Storyboard::Register(signIn, Text(Settings::ResetPasswordViewControllerId),
                         [] { return new ResetPasswordViewController; });

    const QString jobvanes = Text(Settings::JobvaneStoryboard);
    Storyboard::Register(jobvanes, Text(Settings::JobvaneViewControllerId), [] { return new JobvaneViewController; });

    const QString home = Text(Settings::HomeStoryboard);
    Storyboard::Register(home, Text(Settings::HomeTabBarControllerId), MakeHomeTabs, true);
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
