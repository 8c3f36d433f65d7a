#include "ios/app/AppDelegate.h"

#include "core/BuildConfig.h"
#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "core/services/AccountService.h"
#include "core/services/ActivityService.h"
#include "core/services/DirectoryService.h"
#include "core/services/JobvaneService.h"
#include "core/services/LookupService.h"
#include "core/services/NotificationService.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/CrashReporter.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TabBarAppearance.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"

#include <QTimer>

namespace Jobvane::iOS {

namespace S = ::Jobvane::iOS::Settings;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

struct Statics {
    Helpers::UserSettings& Settings = Helpers::UserSettings::Instance();
    Core::AccountService Account;
    Core::JobvaneService Jobvane;
    Core::DirectoryService Directory;
    Core::NotificationService Notification;
    Core::ActivityService Activity;
    Core::LookupService Lookup;
};

const Statics& TheStatics() {
    static const Statics statics;
    return statics;
}
} // namespace

Helpers::UserSettings& AppDelegate::Settings() { return TheStatics().Settings; }
const Core::AccountService& AppDelegate::AccountService() { return TheStatics().Account; }
const Core::JobvaneService& AppDelegate::JobvaneService() { return TheStatics().Jobvane; }
const Core::DirectoryService& AppDelegate::DirectoryService() { return TheStatics().Directory; }
const Core::NotificationService& AppDelegate::NotificationService() { return TheStatics().Notification; }
const Core::ActivityService& AppDelegate::ActivityService() { return TheStatics().Activity; }
const Core::LookupService& AppDelegate::LookupService() { return TheStatics().Lookup; }

bool AppDelegate::FinishedLaunching(QApplication* application, const QVariantMap& launchOptions) {
    Q_UNUSED(application);
    Q_UNUSED(launchOptions);
    using Platform::CrashReporter;
    CrashReporter::Start(QString::fromUtf8(Core::BuildConfig::CrashAppKey),
                         CrashReporter::Module::UsageAnalytics | CrashReporter::Module::CrashReports);

    const QRectF screen = Window_ ? Window_->Bounds() : QRectF(QPointF(), QSizeF(Platform::Window::DefaultSize()));
    Helpers::UiHelper::SetScreenWidth(screen.width());
    Helpers::UiHelper::SetScreenHeight(screen.height());
    // The window is the screen: resized by the user, it is a screen of the new size for what opens next.
    if (Window_)
        QObject::connect(Window_, &Platform::Window::SizeChanged, Window_, [](QSize size) {
            Helpers::UiHelper::SetScreenWidth(size.width());
            Helpers::UiHelper::SetScreenHeight(size.height());
        });

    if (Window_) Window_->SetCloseGuard([this] { return MayCloseWindow(); });

    Platform::TabBarAppearance& tabs = Platform::TabBarAppearance::Shared();
    tabs.SelectedImageTintColor = Helpers::UiHelper::BrandRedColor();
    tabs.SelectedTitleColor = Helpers::UiHelper::BrandRedColor();

    // A 401 to any request of the session, whichever screen sent it, ends the session here.
    QPointer<AppDelegate> self(this);
    Core::TokenStore::SetSessionEndedHandler([self] {
        if (self) self->EndSession();
    });

    if (!Window_) return true;
    Helpers::UserSettings& settings = Settings();
    if (settings.AccessToken() == QStringLiteral("") || !settings.RememberMe()) {
        ShowSignIn(false);
        return true;
    }

    // A remembered session opens the app without asking the server whether the token still holds.
    Core::TokenStore::SetSessionToken(settings.AccessToken());
    auto* home =
        qobject_cast<Platform::TabBarController*>(Platform::Storyboard::FromName(Text(S::HomeStoryboard))
                                                      .InstantiateViewController(Text(S::HomeTabBarControllerId)));
    if (home) home->SetSelectedIndex(S::HomeTabIndex);
    auto* navigation = new Platform::NavigationController(home);
    navigation->SetNavigationBarHidden(true);
    Window_->SetRootViewController(navigation);
    return true;
}

void AppDelegate::EndSession() {
    // The token is already out of memory; it leaves the stores too, so no launch restores it,
    // whatever remember-me says.
    Settings().SetAccessToken(QStringLiteral(""));
    // The screens go one turn later: the flow whose request was refused ends first, and every other
    // flow finds its screen gone at its next step. Until they are gone, requests stay refused.
    QTimer::singleShot(0, this, [this] {
        const QPointer<Platform::ViewController> ended = Window_ ? Window_->RootViewController() : nullptr;
        ShowSignIn(true);
        if (!ended) {
            Core::TokenStore::SessionEndDone();
            return;
        }
        QObject::connect(ended, &QObject::destroyed, [] { Core::TokenStore::SessionEndDone(); });
    });
}

namespace {
// The first screen of the tree that asks before it is left, else null.
ViewControllers::BaseViewController* ScreenThatAsks(Platform::ViewController* screen) {
    if (!screen) return nullptr;
    if (auto* base = qobject_cast<ViewControllers::BaseViewController*>(screen);
        base && !base->LeaveQuestion().isEmpty())
        return base;
    QList<Platform::ViewController*> next = screen->ChildViewControllers();
    if (screen->PresentedViewController()) next.append(screen->PresentedViewController());
    for (Platform::ViewController* child : next)
        if (auto* found = ScreenThatAsks(child)) return found;
    return nullptr;
}
} // namespace

bool AppDelegate::MayCloseWindow() {
    if (AskingBeforeClosing_) return false;
    ViewControllers::BaseViewController* screen = Window_ ? ScreenThatAsks(Window_->RootViewController()) : nullptr;
    if (!screen) return true;
    DetachedTask::Start(AskBeforeClosingAsync(screen));
    return false;
}

QCoro::Task<> AppDelegate::AskBeforeClosingAsync(QPointer<ViewControllers::BaseViewController> screen) {
    QPointer<AppDelegate> self(this);
    AskingBeforeClosing_ = true;
    // The question is about what the user sees: a screen under another tab comes into view first.
    for (Platform::ViewController* child = screen; child && child->ParentViewController();
         child = child->ParentViewController())
        if (auto* tabs = qobject_cast<Platform::TabBarController*>(child->ParentViewController()))
            tabs->SetSelectedIndex(int(tabs->ViewControllers().indexOf(child)));
    const bool leave = co_await screen->ConfirmLeavingAsync();
    if (!self) co_return;
    AskingBeforeClosing_ = false;
    if (leave && screen && Window_) Window_->CloseWithoutAsking();
}

void AppDelegate::ShowSignIn(bool sessionEnded) {
    if (!Window_) return;
    auto* login = Platform::Storyboard::FromName(Text(S::SignInStoryboard)).InstantiateInitialViewController();
    if (auto* screen = qobject_cast<ViewControllers::LoginViewController*>(login); screen && sessionEnded)
        screen->SetSessionEnded(true);
    auto* navigation = new Platform::NavigationController(login);
    navigation->SetNavigationBarHidden(true);
    Window_->SetRootViewController(navigation);
}

bool AppDelegate::ContinueUserActivity(QApplication* application, const UserActivity& userActivity,
                                       const RestorationHandler& restorationHandler) {
    Q_UNUSED(application);
    Q_UNUSED(restorationHandler);
    // Split as received: the values are the back-end's, escapes included.
    const QString link = userActivity.WebpageText.isEmpty() ? userActivity.WebpageUrl.toString(QUrl::FullyEncoded)
                                                            : userActivity.WebpageText;
    if (!link.contains(Text(Core::Settings::ResetLinkMarker))) return true;
    const QStringList parts = link.split(Text(Core::Settings::ResetLinkSeparator), Qt::KeepEmptyParts);
    // A marked link too short to carry both values is ignored.
    if (parts.size() < S::ResetLinkMinParts) return true;

    auto* reset = Platform::Storyboard::FromName(Text(S::SignInStoryboard))
                      .InstantiateViewController<ViewControllers::ResetPasswordViewController>(
                          Text(S::ResetPasswordViewControllerId));
    if (!reset || !Window_) {
        delete reset;
        return true;
    }
    reset->SetLinkValue1(parts[S::ResetLinkValue1Index]);
    reset->SetLinkValue2(parts[S::ResetLinkValue2Index]);
    Window_->SetRootViewController(reset);
    return true;
}

} // namespace Jobvane::iOS
