#include "ios/app/BaseViewController.h"

#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "ios/app/Helpers/Reachability.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Platform::Keyboard;
using Platform::NotificationCenter;

BaseViewController::BaseViewController(QObject* parent) : Platform::ViewController(parent) {}

BaseViewController::~BaseViewController() {
    // No observer may outlive the screen it calls.
    UnregisterKeyboardNotifications();
    // A flow waiting for the screen to come back into view stops instead.
    for (const auto& waiter : std::exchange(InViewWaiters_, {}))
        waiter->TrySetResult(false);
    // The overlay sits on the navigation controller's view, which outlives the screen: it goes
    // with its screen, also when the screen went without being told it disappeared.
    if (Overlay_) Overlay_->Hide();
}

Platform::ViewController* BaseViewController::RootViewController() {
    Platform::Window* window = Platform::Window::KeyWindow();
    return window ? window->RootViewController() : nullptr;
}

void BaseViewController::SetRootViewController(Platform::ViewController* controller) {
    if (Platform::Window* window = Platform::Window::KeyWindow()) window->SetRootViewController(controller);
}

void BaseViewController::ViewDidLoad() {
    Platform::ViewController::ViewDidLoad();
    CancellationSource_ = Core::MakeCancellationSource();
    disconnect(this, &BaseViewController::LoadingCancelRequested, this, &BaseViewController::OnLoadingCancelled);
    connect(this, &BaseViewController::LoadingCancelRequested, this, &BaseViewController::OnLoadingCancelled);
    if (Traits_.ErrorViewOnCancel)
        connect(this, &BaseViewController::OperationCancelled, this, &BaseViewController::OnCancelledShowError,
                Qt::UniqueConnection);
}

void BaseViewController::ViewWillAppear(bool animated) {
    Platform::ViewController::ViewWillAppear(animated);
    // Before the screen's own appearance code, which may load at once (its overlay goes up once
    // the screen is in view).
    if (!HiddenNotLeft_ || !Traits_.LeavingDropsAnswers) return;
    // A screen that loads anew each time it comes into view begins a new visit: what a load of the
    // last one still waits for is no part of it. A write on its way is, and keeps its overlay.
    BeginLoad();
    if (RunningWrites_.isEmpty()) {
        OverlayPutAway_ = false;
        IsLoading_ = false;
    }
}

void BaseViewController::ViewDidAppear(bool animated) {
    Platform::ViewController::ViewDidAppear(animated);
    HiddenNotLeft_ = false;
    // Back from another tab or from under another screen while a request is still on its way: its
    // overlay holds the screen again.
    if (std::exchange(OverlayPutAway_, false) && IsLoading_) ShowLoader(true);
    for (const auto& waiter : std::exchange(InViewWaiters_, {}))
        waiter->TrySetResult(true);
    if (Traits_.DismissKeyboardOnTap && !DismissTapAdded_) {
        Helpers::UiHelper::DismissKeyboardOnTap(View());
        DismissTapAdded_ = true;
    }
    if (Traits_.AvoidsKeyboard) RegisterForKeyboardNotifications();
}

void BaseViewController::ViewWillDisappear(bool animated) {
    Platform::ViewController::ViewWillDisappear(animated);
    if (Traits_.AvoidsKeyboard) UnregisterKeyboardNotifications();
    if (!IsLeaving()) {
        // Hidden, not left (another tab, a screen over it): what is on its way goes on and lands
        // here. The overlay sits on the navigation controller's view, which a screen pushed over
        // this one shares: it is put away until the screen shows again.
        HiddenNotLeft_ = true;
        if (Overlay_) {
            Overlay_->Hide();
            OverlayPutAway_ = true;
        }
        return;
    }
    if (Traits_.LeavingDropsAnswers) BeginLoad();
    // Leaving takes the overlay down, so none is ever left over a screen whose request it is not.
    ShowLoader(false);
}

void BaseViewController::OnCancelledShowError(QObject* sender) {
    Q_UNUSED(sender);
    ShowErrorView();
}

void BaseViewController::ShowStateView(StateView kind, RetryAction retry) {
    const bool error = kind == StateView::Error;
    std::shared_ptr<RetryAction>& slot = error ? ErrorRetry_ : NoInternetRetry_;
    *slot = std::move(retry);
    // The view is made once with a handler that runs whatever retry the latest show gave it.
    QPointer<BaseViewController> self(this);
    std::weak_ptr<RetryAction> action = slot;
    StateViewPresenter::Show(error ? ErrorView_ : NoInternetView_,
                             error ? StateViewPresenter::Kind::Error : StateViewPresenter::Kind::NoInternet, View(),
                             [self, action, error] {
                                 if (!self) return;
                                 if (!error && !IsHostReachable()) return;
                                 StateViewPresenter::Remove(error ? self->ErrorView_ : self->NoInternetView_);
                                 const auto retry = action.lock();
                                 if (retry && *retry) DetachedTask::Start((*retry)());
                             });
}

void BaseViewController::ShowErrorView() {
    ShowStateView(StateView::Error, [this] { return RetryAfterError(); });
}

void BaseViewController::ShowNoInternetView() {
    ShowStateView(StateView::NoInternet, [this] { return RetryAfterNoInternet(); });
}

QCoro::Task<> BaseViewController::ShowLoadFailureAsync(int statusCode, QString goneMessage) {
    QPointer<BaseViewController> self(this);
    ShowLoader(false);
    if (statusCode != 404) {
        ShowErrorView();
        co_return;
    }
    const bool ok = co_await Helpers::UiHelper::ShowAlertAsync(goneMessage, this);
    if (!self || !ok) co_return;
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

QCoro::Task<bool> BaseViewController::ConfirmLeavingAsync() {
    const QString question = LeaveQuestion();
    if (question.isEmpty()) co_return true;
    const bool leave =
        co_await Helpers::UiHelper::ShowConfirmAsync(question, this, Helpers::UiHelper::Question::Destructive);
    co_return leave;
}

void BaseViewController::HideStateViews() {
    StateViewPresenter::Remove(ErrorView_);
    StateViewPresenter::Remove(NoInternetView_);
}

QCoro::Task<> BaseViewController::RetryAfterError() { co_return; }

QCoro::Task<> BaseViewController::RetryAfterNoInternet() { co_return; }

bool BaseViewController::IsHostReachable() {
    return Helpers::Reachability::IsHostReachable(Helpers::Reachability::HostName());
}

bool BaseViewController::CheckReachable() {
    if (IsHostReachable()) return true;
    ShowNoInternetView();
    return false;
}

BaseViewController::LoadGeneration BaseViewController::BeginLoad() {
    // A request cancelled in an earlier generation is stale now and never answers for the screen,
    // so its flag must not stop the new load.
    IsOperationCancelled_ = false;
    return ++LoadGeneration_;
}

bool BaseViewController::TakeAnswer(LoadGeneration generation) {
    if (generation != LoadGeneration_) return false;
    // The overlay went with the Cancel: a newer one, if any, is not this answer's to hide.
    return !ConsumeCancellation();
}

bool BaseViewController::ConsumeCancellation() {
    if (!IsOperationCancelled_) return false;
    CancellationSource_ = Core::MakeCancellationSource();
    IsOperationCancelled_ = false;
    return true;
}

std::optional<BaseViewController::WriteHold> BaseViewController::BeginWrite(const QString& name) {
    if (WaitForRunningWrite(name)) return std::nullopt;
    RunningWrites_.insert(name, RunningWrite{});
    return WriteHold(this, name);
}

std::optional<BaseViewController::WriteHold> BaseViewController::BeginAbortableWrite(const QString& name) {
    auto write = BeginWrite(name);
    if (!write) return write;
    QPointer<BaseViewController> self(this);
    write->Cancelled_ =
        std::make_unique<Core::CancellationRegistration>(CancellationSource(), [self, name, ended = write->Ended_] {
            if (!self || std::exchange(*ended, true)) return;
            self->EndWrite(name);
        });
    return write;
}

bool BaseViewController::WaitForRunningWrite(const QString& name) {
    const auto running = RunningWrites_.find(name);
    if (running == RunningWrites_.end()) return false;
    // Started again after the user stopped waiting for it: wait for that same write again.
    if (running->WaitStopped && running->Sent) {
        running->WaitStopped = false;
        HideStateViews();
        ShowLoader(true);
    }
    return true;
}

void BaseViewController::EndWrite(const QString& name) {
    RunningWrites_.remove(name);
    if (!RunningWrites_.isEmpty() || !AfterWrites_) return;
    // After the write's own answer has been handled, so what it began (a load of its own) comes first.
    QPointer<BaseViewController> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->RunningWrites_.isEmpty() || !self->AfterWrites_) return;
        RetryAction load = std::exchange(self->AfterWrites_, {});
        if (self->IsCurrentLoad(self->AfterWritesLoad_)) DetachedTask::Start(load());
    });
}

void BaseViewController::SetWriteSent(const QString& name, bool sent) {
    if (const auto running = RunningWrites_.find(name); running != RunningWrites_.end()) running->Sent = sent;
}

bool BaseViewController::IsWaitStopped(const QString& name) const {
    const auto running = RunningWrites_.find(name);
    return running != RunningWrites_.end() && running->WaitStopped;
}

bool BaseViewController::DeferWhileWriting(RetryAction load) {
    if (RunningWrites_.isEmpty()) return false;
    AfterWrites_ = std::move(load);
    AfterWritesLoad_ = LoadGeneration_;
    return true;
}

QCoro::Task<bool> BaseViewController::WhenInViewAsync() {
    if (!HiddenNotLeft_) co_return true;
    auto waiter = std::make_shared<Platform::TaskCompletionSource<bool>>();
    InViewWaiters_.push_back(waiter);
    const bool inView = co_await waiter->Task();
    co_return inView;
}

ApiOutcome BaseViewController::OutcomeOf(const Core::IApiResult<>& result) {
    if (result.IsSuccess()) return ApiOutcome::Ok;
    switch (result.StatusCode()) {
    case 400:
        return ApiOutcome::Rejected;
    case 404:
        return ApiOutcome::NotFound;
    case 0:
        return ApiOutcome::Unreachable;
    default:
        return ApiOutcome::Failed;
    }
}

void BaseViewController::SetNotificationBadge(const QString& unreadCountText) {
    SetNotificationBadge(NotificationsTabItem(), unreadCountText);
}

void BaseViewController::SetNotificationBadge(Platform::TabBarItem* item, const QString& unreadCountText) {
    if (!item) return;
    bool number = false;
    const qlonglong count = unreadCountText.trimmed().toLongLong(&number);
    if (!number) return;
    item->SetBadgeValue(count >= Settings::NotificationBadgeOverflowCount
                            ? QString::fromUtf8(Settings::NotificationBadgeOverflowText)
                            : unreadCountText);
}

void BaseViewController::ShowLoader(bool show) {
    IsLoading_ = show;
    if (!show) {
        OverlayPutAway_ = false;
        if (Overlay_) Overlay_->Hide();
        return;
    }
    // Out of view, the overlay would cover whatever shows now: it goes up when the screen shows again.
    if (HiddenNotLeft_) {
        if (Overlay_) Overlay_->Hide();
        OverlayPutAway_ = true;
        return;
    }
    // An overlay still up is taken away first, so no overlay is ever left that nothing can hide.
    if (Overlay_) Overlay_->Hide();

    Platform::Window* window = GetWindow();
    if (!window) window = Platform::Window::KeyWindow();
    const QRectF screen = window ? window->Bounds() : QRectF(QPointF(0, 0), QSizeF(Platform::Window::DefaultSize()));
    QWidget* host = nullptr;
    if (auto* navigation = GetNavigationController())
        host = navigation->View();
    else if (auto* tabs = GetTabBarController())
        host = tabs->View();
    else
        host = View();
    auto* overlay = new Helpers::LoadingOverlay(screen, LoadingMessage_, host);
    connect(overlay, &Helpers::LoadingOverlay::CancelClicked, this, &BaseViewController::LoadingCancelRequested);
    overlay->show();
    overlay->raise();
    Overlay_ = overlay;
}

void BaseViewController::OnLoadingCancelled(QObject* sender) {
    // A write whose request is out runs on; only the wait for it stops.
    bool writeWaiting = false;
    for (RunningWrite& write : RunningWrites_)
        if (write.Sent) {
            write.WaitStopped = true;
            writeWaiting = true;
        }
    // The flag stops what a Cancel ends; with only a write waiting, nothing is to stop, and a flag
    // left set would drop the next load's answer.
    if (CancellableWaits_ > 0 || !writeWaiting) IsOperationCancelled_ = true;
    if (CancellationSource_) CancellationSource_->Cancel();
    CancellationSource_ = Core::MakeCancellationSource();
    // The user asked to stop waiting: the overlay goes now, not when the request has ended.
    ShowLoader(false);
    emit OperationCancelled(sender);
}

Platform::TabBarItem* BaseViewController::NotificationsTabItem() {
    if (!NotificationsTabItem_) {
        auto* tabs = GetTabBarController();
        if (!tabs) return nullptr;
        const auto screens = tabs->ViewControllers();
        if (screens.size() < 4) return nullptr;
        NotificationsTabItem_ = screens[3]->GetTabBarItem();
    }
    return NotificationsTabItem_;
}

void BaseViewController::RegisterForKeyboardNotifications() {
    // One registration at a time: a second one would move the content twice and remember an
    // already-moved position as the one to go back to.
    UnregisterKeyboardNotifications();
    QPointer<BaseViewController> self(this);
    auto handler = [self](const Platform::Notification& notification) {
        if (self) self->OnKeyboardNotification(notification);
    };
    auto& center = NotificationCenter::Default();
    WillHideObserver_ = center.AddObserver(Keyboard::WillHideNotification, handler);
    WillShowObserver_ = center.AddObserver(Keyboard::WillShowNotification, handler);
}

void BaseViewController::UnregisterKeyboardNotifications() {
    auto& center = NotificationCenter::Default();
    if (WillHideObserver_) center.RemoveObserver(*std::exchange(WillHideObserver_, std::nullopt));
    if (WillShowObserver_) center.RemoveObserver(*std::exchange(WillShowObserver_, std::nullopt));
}

void BaseViewController::OnKeyboardNotification(const Platform::Notification& notification) {
    if (!IsViewLoaded()) return;
    const bool visible = notification.Name == Keyboard::WillShowNotification;
    // The changes below take effect at once; the simulated keyboard does not animate.
    const QRectF frame =
        notification.UserInfo.value(visible ? Keyboard::FrameEndUserInfoKey : Keyboard::FrameBeginUserInfoKey)
            .toRectF();
    OnKeyboardChanged(visible, frame.height());
}

void BaseViewController::OnKeyboardChanged(bool visible, double keyboardHeight) {
    QWidget* focused = KeyboardFocusView_ ? KeyboardFocusView_.data() : GetFocusedView();
    if (!focused) return;
    QWidget* root = View();
    auto* scroll =
        qobject_cast<Platform::ScrollView*>(FindSuperviewOfType(focused, root, Platform::ScrollView::staticMetaObject));
    // A field inside a table moves the scroll view around the table, never the table itself.
    if (QWidget* table = FindSuperviewOfType(focused, root, QAbstractItemView::staticMetaObject))
        scroll = qobject_cast<Platform::ScrollView*>(
            FindSuperviewOfType(table, root, Platform::ScrollView::staticMetaObject));
    if (!scroll) return;
    if (visible)
        ScrollFocusedIntoView(focused, scroll, keyboardHeight);
    else
        RestoreScrollPosition(scroll);
}

void BaseViewController::ScrollFocusedIntoView(QWidget* focused, Platform::ScrollView* scroll, double keyboardHeight) {
    scroll->SetContentInset(QMarginsF(0, 0, 0, keyboardHeight));
    // The focused view's frame in the scroll view's content.
    QWidget* content = scroll->widget() ? scroll->widget() : scroll->viewport();
    const double y =
        focused->parentWidget() ? focused->parentWidget()->mapTo(content, focused->pos()).y() : focused->y();
    const Platform::Window* window = GetWindow();
    const bool landscape = window && window->width() > window->height();
    const double full = landscape ? scroll->width() : scroll->height();
    const double visibleHeight = full - keyboardHeight;
    const double offset = std::max(y + (visibleHeight - focused->height()) * 0.5 - visibleHeight, 0.0);
    ScrollOffsetBeforeKeyboard_ = scroll->ContentOffset().y();
    scroll->SetContentOffset(QPointF(0, offset));
}

void BaseViewController::RestoreScrollPosition(Platform::ScrollView* scroll) {
    scroll->SetContentInset(QMarginsF());
    scroll->SetScrollIndicatorInsets(QMarginsF());
    scroll->SetContentOffset(QPointF(0, ScrollOffsetBeforeKeyboard_));
}

QWidget* BaseViewController::GetFocusedView() { return FindFirstResponder(View()); }

void BaseViewController::AddKeyboardDismissTap(std::function<void()> action) {
    QPointer<BaseViewController> self(this);
    new Platform::TapGestureRecognizer(View(), [self, action] {
        if (!self) return;
        Platform::Responder::EndEditing(self->View(), true);
        if (action) action();
    });
}

QWidget* BaseViewController::FindFirstResponder(QWidget* view) {
    if (!view) return nullptr;
    if (Platform::Responder::IsFirstResponder(view)) return view;
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        if (QWidget* found = FindFirstResponder(widget)) return found;
    }
    return nullptr;
}

QWidget* BaseViewController::FindSuperviewOfType(QWidget* start, QWidget* stop, const QMetaObject& wanted) {
    if (!start) return nullptr;
    for (QWidget* parent = start->parentWidget(); parent; parent = parent->parentWidget()) {
        if (wanted.cast(parent)) return parent;
        if (parent == stop) return nullptr;
    }
    return nullptr;
}

} // namespace Jobvane::iOS::ViewControllers
