#pragma once
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include "platform/Window.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QApplication;

namespace Jobvane::Core {
class AccountService;
class ActivityService;
class DirectoryService;
class JobvaneService;
class LookupService;
class NotificationService;
} // namespace Jobvane::Core

namespace Jobvane::iOS::Helpers {
class UserSettings;
}

namespace Jobvane::iOS::ViewControllers {
class BaseViewController;
}

namespace Jobvane::iOS {

// The application delegate: chooses the first screen at launch, turns a password-reset link into
// the reset screen, and holds the app-wide stored settings and services every screen uses.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // A web link of the app that reopens it. The link's text as it arrived travels beside the
    // parsed address, which has already rewritten escapes (%7E as ~, %2f as %2F).
    struct UserActivity {
        UserActivity(QUrl webpageUrl = {}, QString webpageText = {}) // NOLINT: built from a link
            : WebpageUrl(std::move(webpageUrl)), WebpageText(std::move(webpageText)) {}
        QUrl WebpageUrl;
        // Empty when only the parsed address is known.
        QString WebpageText;
    };
    using RestorationHandler = std::function<void(const QList<QObject*>&)>;

    AppDelegate() = default;

    // The app's one window, set by the start-up before launch finishes.
    Platform::Window* Window() const { return Window_; }
    void SetWindow(Platform::Window* window) { Window_ = window; }

    // Starts crash and usage reporting, records the screen size, sets the tabs' colours and shows
    // sign-in, or the tab interface when a remembered session is stored. Always true.
    bool FinishedLaunching(QApplication* application, const QVariantMap& launchOptions);
    // A reset link (it carries the reset marker and at least seven parts) makes the reset screen,
    // with the link's two values as the link's text carries them, the window's root. Other links
    // change nothing. Always true.
    bool ContinueUserActivity(QApplication* application, const UserActivity& userActivity,
                              const RestorationHandler& restorationHandler);

    // App-wide statics, made together on first use of any of them, in this order.
    static Helpers::UserSettings& Settings();
    static const Core::AccountService& AccountService();
    static const Core::JobvaneService& JobvaneService();
    static const Core::DirectoryService& DirectoryService();
    static const Core::NotificationService& NotificationService();
    static const Core::ActivityService& ActivityService();
    static const Core::LookupService& LookupService();

private:
    // The back-end stopped accepting the session: the stored token goes, and the app returns to
    // sign-in with a message.
    void EndSession();
    // The sign-in screen as the window's root; after an ended session it says so.
    void ShowSignIn(bool sessionEnded);
    // Whether the window may close now: not while a screen holds what Back would ask about before
    // throwing it away; that screen is then shown and asks, and the window closes on its yes.
    bool MayCloseWindow();
    QCoro::Task<> AskBeforeClosingAsync(QPointer<ViewControllers::BaseViewController> screen);

    QPointer<Platform::Window> Window_;
    bool AskingBeforeClosing_ = false;
};

} // namespace Jobvane::iOS
