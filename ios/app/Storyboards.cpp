#include "ios/app/Storyboards.h"

#include "ios/ViewControllers/EditNotesViewController.h"
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneLogViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/app/AppImages.h"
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

#include <QIcon>

namespace Jobvane::iOS {

using Platform::Storyboard;
using namespace ViewControllers;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The work-order list inside a navigation controller of its own, so its rows and its add button
// can push the detail and the create form; the list draws its own bar.
Platform::ViewController* MakeJobvaneTab() {
    auto* list = Storyboard::FromName(Text(Settings::JobvaneStoryboard))
                     .InstantiateViewController(Text(Settings::JobvaneViewControllerId));
    auto* navigation = new Platform::NavigationController(list);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(Text(Settings::JobvaneTabTitle));
    navigation->GetTabBarItem()->SetTitle(Text(Settings::JobvaneTabTitle));
    return navigation;
}

Platform::ViewController* MakeHomeTabs() {
    auto* tabs = new Platform::TabBarController;
    QList<Platform::ViewController*> screens;
    screens.append(new TabPlaceholderViewController(Text(Settings::DirectoryTabTitle)));
    screens.append(new TabPlaceholderViewController(Text(Settings::ActivityTabTitle)));
    screens.append(MakeJobvaneTab());
    for (const char* title : {Settings::NotificationsTabTitle, Settings::ProfileTabTitle})
        screens.append(new TabPlaceholderViewController(Text(title)));
    // Each tab has a shape of its own, so the tabs are told apart by more than their titles.
    const char* images[] = {Settings::DirectoryTabImageName, Settings::ActivityTabImageName,
                            Settings::JobvaneTabImageName, Settings::NotificationsTabImageName,
                            Settings::ProfileTabImageName};
    for (int i = 0; i < screens.size(); ++i)
        screens[i]->GetTabBarItem()->SetImage(QIcon(AppImages::Named(Text(images[i]), Settings::TabImageSide)));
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

    // Notes, edit-note, change-log and send e-mail screens.
    Storyboard::Register(jobvanes, Text(Settings::JobvaneNotesViewControllerId),
                         [] { return new JobvaneNotesViewController; });
    Storyboard::Register(jobvanes, Text(Settings::JobvaneLogViewControllerId),
                         [] { return new JobvaneLogViewController; });
    Storyboard::Register(jobvanes, Text(Settings::EditNotesViewControllerId),
                         [] { return new EditNotesViewController; });
    Storyboard::Register(jobvanes, Text(Settings::SendEmailViewControllerId),
                         [] { return new SendEmailViewController; });

    Storyboard::Register(jobvanes, Text(Settings::JobvaneDetailViewControllerId),
                         [] { return new JobvaneDetailViewController; });
    // Work-order create form and its preview.
    Storyboard::Register(jobvanes, Text(Settings::JobvaneAddViewControllerId),
                         [] { return new JobvaneAddViewController; });
    Storyboard::Register(jobvanes, Text(Settings::JobvanePreviewViewControllerId),
                         [] { return new JobvanePreviewViewController; });
}

} // namespace Jobvane::iOS
