#include "ios/app/Storyboards.h"

#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/TabPlaceholderViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"

namespace Jobvane::iOS {

using Platform::Storyboard;
using namespace ViewControllers;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

Platform::ViewController* MakeHomeTabs() {
    auto* tabs = new Platform::TabBarController;
    QList<Platform::ViewController*> screens;
    for (const char* title : {Settings::DirectoryTabTitle, Settings::ActivityTabTitle, Settings::JobvaneTabTitle,
                              Settings::NotificationsTabTitle, Settings::ProfileTabTitle})
        screens.append(new TabPlaceholderViewController(Text(title)));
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

    // Work-order create form and its preview.
    const QString jobvane = Text(Settings::JobvaneStoryboard);
    Storyboard::Register(jobvane, Text(Settings::JobvaneAddViewControllerId),
                         [] { return new JobvaneAddViewController; });
    Storyboard::Register(jobvane, Text(Settings::JobvanePreviewViewControllerId),
                         [] { return new JobvanePreviewViewController; });
}

} // namespace Jobvane::iOS
