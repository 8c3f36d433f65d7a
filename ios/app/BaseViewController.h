#pragma once
#include "core/api/CancellationSource.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace Jobvane::Platform {
class ScrollView;
class TabBarItem;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::ViewControllers {

// The base of every screen: the loading overlay with its Cancel button and the cancellation
// behind it, keyboard avoidance for fields inside scroll views, the window's root screen, the
// notifications tab's item, and two view-tree searches.
//
// A screen's network flow reads:
//   ShowLoader(true);
//   auto result = co_await Service.DoAsync(..., CancellationSource());
//   if (!self) co_return;                 // a QPointer to the screen, taken before the await
//   ShowLoader(false);
//   if (IsOperationCancelled()) { SetCancellationSource(Core::MakeCancellationSource());
//                                 SetIsOperationCancelled(false); co_return; }
class BaseViewController : public Platform::ViewController {
    Q_OBJECT
public:
    explicit BaseViewController(QObject* parent = nullptr);
    ~BaseViewController() override;

    // The key window's root screen; setting it replaces the whole screen stack.
    static Platform::ViewController* RootViewController();
    static void SetRootViewController(Platform::ViewController* controller);

    // Shows a new overlay over the navigation controller's view (else the tab bar controller's,
    // else this screen's), or hides the current one.
    void ShowLoader(bool show);
    Helpers::LoadingOverlay* Overlay() const { return Overlay_; }

    bool IsLoading() const { return IsLoading_; }
    void SetIsLoading(bool loading) { IsLoading_ = loading; }
    bool IsOperationCancelled() const { return IsOperationCancelled_; }
    void SetIsOperationCancelled(bool cancelled) { IsOperationCancelled_ = cancelled; }
    QString LoadingMessage() const { return LoadingMessage_; }
    void SetLoadingMessage(QString message) { LoadingMessage_ = std::move(message); }
    // The source every service call of the screen is given; replaced after each cancel.
    Core::CancellationSourcePtr CancellationSource() const { return CancellationSource_; }
    void SetCancellationSource(Core::CancellationSourcePtr source) { CancellationSource_ = std::move(source); }
    double ScrollOffsetBeforeKeyboard() const { return ScrollOffsetBeforeKeyboard_; }
    void SetScrollOffsetBeforeKeyboard(double offset) { ScrollOffsetBeforeKeyboard_ = offset; }
    // The view to keep above the keyboard; null means the current first responder.
    QWidget* KeyboardFocusView() const { return KeyboardFocusView_; }
    void SetKeyboardFocusView(QWidget* view) { KeyboardFocusView_ = view; }

    // The item of the fourth tab of the screen's tab bar controller; null without one.
    Platform::TabBarItem* NotificationsTabItem();

    // The overlay's Cancel: flag set, source cancelled and replaced, OperationCancelled raised.
    void OnLoadingCancelled(QObject* sender);
    void OnKeyboardNotification(const Platform::Notification& notification);

    virtual void UnregisterKeyboardNotifications();
    virtual void RegisterForKeyboardNotifications();
    virtual void ScrollFocusedIntoView(QWidget* focused, Platform::ScrollView* scroll, double keyboardHeight);
    virtual void RestoreScrollPosition(Platform::ScrollView* scroll);
    virtual void OnKeyboardChanged(bool visible, double keyboardHeight);
    virtual QWidget* GetFocusedView();

    // A tap anywhere on the screen's view ends editing, then runs the action when given.
    void AddKeyboardDismissTap(std::function<void()> action = {});

    static QWidget* FindFirstResponder(QWidget* view);
    // The nearest ancestor of `start` of the wanted type, up to and including `stop`.
    static QWidget* FindSuperviewOfType(QWidget* start, QWidget* stop, const QMetaObject& wanted);

signals:
    // What the overlay's Cancel raises.
    void LoadingCancelRequested(QObject* sender);
    // Raised after the user cancelled a request.
    void OperationCancelled(QObject* sender);

protected:
    void ViewDidLoad() override;

private:
    QPointer<Helpers::LoadingOverlay> Overlay_;
    QPointer<QWidget> KeyboardFocusView_;
    std::optional<Platform::NotificationCenter::ObserverToken> WillHideObserver_;
    std::optional<Platform::NotificationCenter::ObserverToken> WillShowObserver_;
    QString LoadingMessage_;
    Core::CancellationSourcePtr CancellationSource_;
    QPointer<Platform::TabBarItem> NotificationsTabItem_;
    bool IsOperationCancelled_ = false;
    bool IsLoading_ = false;
    double ScrollOffsetBeforeKeyboard_ = 0;
};

} // namespace Jobvane::iOS::ViewControllers
