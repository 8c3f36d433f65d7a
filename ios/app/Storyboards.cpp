#include "ios/app/Storyboards.h"

#include "ios/ViewControllers/NotificationViewController.h"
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

#include <iterator>

namespace Jobvane::iOS {

using Platform::Storyboard;
using namespace ViewControllers;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// A tab's screen inside a navigation controller with its bar hidden.
Platform::ViewController* MakeNavigationTab(Platform::ViewController* screen, const QString& title) {
    auto* navigation = new Platform::NavigationController(screen);
    navigation->SetNavigationBarHidden(true);
    navigation->SetTitle(title);
    navigation->GetTabBarItem()->SetTitle(title);
    return navigation;
}

Platform::ViewController* MakeHomeTabs() {
    auto* tabs = new Platform::TabBarController;
    QList<Platform::ViewController*> screens;
    const char* const titles[] = {Settings::DirectoryTabTitle, Settings::ActivityTabTitle, Settings::JobvaneTabTitle,
                                  Settings::NotificationsTabTitle, Settings::ProfileTabTitle};
    for (int tab = 0; tab < int(std::size(titles)); ++tab) {
        // The notifications tab holds the list in its own navigation controller, so rows can push screens.
        screens.append(
            tab == Settings::NotificationsTabIndex
                ? MakeNavigationTab(Storyboard::FromName(Text(Settings::HomeStoryboard))
                                        .InstantiateViewController(Text(Settings::NotificationViewControllerId)),
                                    Text(titles[tab]))
                : new TabPlaceholderViewController(Text(titles[tab])));
    }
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

    const QString home = Text(Settings::HomeStoryboard);
    Storyboard::Register(home, Text(Settings::HomeTabBarControllerId), MakeHomeTabs, true);
    Storyboard::Register(home, Text(Settings::ChangePasswordViewControllerId),
                         [] { return new ChangePasswordViewController; });
    Storyboard::Register(home, Text(Settings::NotificationViewControllerId),
                         [] { return new NotificationViewController; });
}

} // namespace Jobvane::iOS
