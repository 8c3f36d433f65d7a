#pragma once
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "platform/NotificationCenter.h"
#include "platform/TaskCompletionSource.h"
#include "platform/ViewController.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Jobvane::Platform {
class ScrollView;
class TabBarItem;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::ViewControllers {

// What a screen wants of the shared wiring; set once, in the constructor.
struct ScreenTraits {
    // Keyboard notifications are observed while the screen is in view (fields in scroll views
    // stay above the keyboard).
    bool AvoidsKeyboard = false;
    // A tap anywhere on the screen's view ends editing.
    bool DismissKeyboardOnTap = false;
    // The overlay's Cancel shows the error view, whose retry is RetryAfterError.
    bool ErrorViewOnCancel = true;
    // For a screen that loads again each time it comes into view: leaving it, or showing it again
    // after another tab or screen hid it, starts a new load generation, so no load still on its way
    // lands in what the next appearance loads (a write's answer still lands; leaving any screen
    // takes its overlay down).
    bool LeavingDropsAnswers = false;
};

enum class StateView { Error, NoInternet };

// How a finished request went, for screens that branch on more than success.
enum class ApiOutcome {
    Ok,          // success, with its data where the request returns some
    Rejected,    // 400: the back-end refused the input
    NotFound,    // 404
    Unreachable, // no answer from the host (status 0)
    Failed,      // anything else, a success without readable data included
};

// The base of every screen: the loading overlay with its Cancel button and the cancellation
// behind it, keyboard avoidance for fields inside scroll views, the window's root screen, the
// notifications tab's item, and two view-tree searches.
//
// A screen's network flow goes through RequestAsync (which raises the overlay and takes it down
// with the answer) or AwaitAsync below: the request carries the screen's cancellation, and a
// cancelled or stale answer comes back empty. A flow that awaits a service itself checks
//   if (!self || ConsumeCancellation()) co_return;   // self: a QPointer taken before the await
// and gets no stale-answer check.
//
// Load generations: every answer awaited through RequestAsync or AwaitAsync belongs to the
// generation that was current when it was asked for. A new first-page load (BeginLoad) and leaving
// a screen whose traits say so start a new generation; an answer of an earlier one is stale and is
// dropped before it touches the overlay, IsLoading, the cancelled flag or anything the screen shows.
// A flow of several requests takes the generation at its start and stops between its steps once
// IsCurrentLoad says it is over.
class BaseViewController : public Platform::ViewController {
    Q_OBJECT
public:
    explicit BaseViewController(QObject* parent = nullptr);
    ~BaseViewController() override;

    // The key window's root screen; setting it replaces the whole screen stack.
    static Platform::ViewController* RootViewController();
    static void SetRootViewController(Platform::ViewController* controller);

    // Shows a new overlay over the navigation controller's view (else the tab bar controller's,
    // else this screen's), or hides the current one. The overlay holds the keyboard while it is up
    // (see LoadingOverlay) and belongs to this screen: leaving the screen, or its end, takes it down.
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

    // The overlay's Cancel: flag set, source cancelled and replaced, the overlay hidden at once,
    // OperationCancelled raised. The interrupted request ends early and its flow stops silently.
    void OnLoadingCancelled(QObject* sender);

    // ---- Load generations (see above) ----
    using LoadGeneration = quint64;
    LoadGeneration CurrentLoad() const { return LoadGeneration_; }
    bool IsCurrentLoad(LoadGeneration generation) const { return generation == LoadGeneration_; }
    // Starts a new generation and returns it. A Cancel pressed for an earlier one no longer stops
    // anything: the flag is cleared.
    LoadGeneration BeginLoad();

    void OnKeyboardNotification(const Platform::Notification& notification);

    virtual void UnregisterKeyboardNotifications();
    virtual void RegisterForKeyboardNotifications();
    virtual void ScrollFocusedIntoView(QWidget* focused, Platform::ScrollView* scroll, double keyboardHeight);
    virtual void RestoreScrollPosition(Platform::ScrollView* scroll);
    virtual void OnKeyboardChanged(bool visible, double keyboardHeight);
    virtual QWidget* GetFocusedView();

    // A tap anywhere on the screen's view ends editing, then runs the action when given.
    void AddKeyboardDismissTap(std::function<void()> action = {});

    // ---- Shared wiring of the screens ---------------------------------------------------------
    using RetryAction = std::function<QCoro::Task<>()>;

    void SetScreenTraits(ScreenTraits traits) { Traits_ = traits; }
    const ScreenTraits& Traits() const { return Traits_; }

    // Shows the screen's error or no-internet view (made on first need and kept, over the view,
    // 5 points inside each edge). Its retry button takes the view away and runs `retry`; the
    // no-internet retry first asks reachability again and does nothing while the host is still
    // unreachable. Each show replaces the retry action of that view.
    void ShowStateView(StateView kind, RetryAction retry);
    // The two views with the screen's own retry handlers below.
    void ShowErrorView();
    void ShowNoInternetView();
    void HideStateViews();
    // A failed load of what the screen shows: a record that is gone (404) is told in an alert whose
    // OK leaves the screen; anything else shows the error view.
    QCoro::Task<> ShowLoadFailureAsync(int statusCode, QString goneMessage);
    QWidget* ErrorView() const { return ErrorView_; }
    QWidget* NoInternetView() const { return NoInternetView_; }

    // Whether the back-end's host answers now.
    static bool IsHostReachable();
    // False, with the no-internet view shown (retry: RetryAfterNoInternet), when the host does not answer.
    bool CheckReachable();

    // One awaited request behind the loading overlay: the overlay goes up, `request` runs with the
    // screen's cancellation source, the overlay goes down. Empty when the screen went away while it
    // ran, when the answer is stale (a newer load began or the screen was left meanwhile: then nothing
    // is touched, the overlay of the newer load included), or when the user pressed Cancel (the flag
    // is then cleared and the source renewed); the caller stops at an empty answer without touching
    // the screen:
    //     auto notes = co_await RequestAsync([&](auto source) { return Service.GetNotesAsync(id, source); });
    //     if (!notes) co_return;
    template <class Request>
    auto RequestAsync(Request request) -> QCoro::Task<
        std::optional<typename std::invoke_result_t<Request&, Core::CancellationSourcePtr>::value_type>> {
        QPointer<BaseViewController> self(this);
        const LoadGeneration generation = LoadGeneration_;
        ShowLoader(true);
        std::optional<CancellableWait> counted(std::in_place, this);
        auto result = co_await request(CancellationSource());
        counted.reset();
        if (!self || !TakeAnswer(generation)) co_return std::nullopt;
        ShowLoader(false);
        co_return std::optional(std::move(result));
    }
    // As RequestAsync, without the overlay (a later request of a flow that already shows it; a Cancel
    // has taken that overlay down already).
    template <class Request>
    auto AwaitAsync(Request request) -> QCoro::Task<
        std::optional<typename std::invoke_result_t<Request&, Core::CancellationSourcePtr>::value_type>> {
        QPointer<BaseViewController> self(this);
        const LoadGeneration generation = LoadGeneration_;
        std::optional<CancellableWait> counted(std::in_place, this);
        auto result = co_await request(CancellationSource());
        counted.reset();
        if (!self || !TakeAnswer(generation)) co_return std::nullopt;
        co_return std::optional(std::move(result));
    }
    // After a cancel: true once, with the flag cleared and a fresh source in place.
    bool ConsumeCancellation();

    static ApiOutcome OutcomeOf(const Core::IApiResult<>& result);
    // A success counts as Ok only when its data could be read.
    template <class T> static ApiOutcome OutcomeOf(const Core::IApiResult<T>& result) {
        const ApiOutcome outcome = OutcomeOf(static_cast<const Core::IApiResult<>&>(result));
        return outcome == ApiOutcome::Ok && !result.Data() ? ApiOutcome::Failed : outcome;
    }
    // Success with readable data.
    template <class T> static bool Succeeded(const Core::IApiResult<T>& result) {
        return OutcomeOf(result) == ApiOutcome::Ok;
    }
    // The one check of a load: a success counts as Ok only when its data could be read and
    // `usable` accepts it. `usable` tells what the screen cannot show from what it can, e.g. a
    // detail without its id, a row that cannot be opened, a first page that counts rows but holds
    // none: such an answer is a failed load, with the error view and its retry, never an empty or
    // phantom screen.
    //     if (!Succeeded(*detail, [](const Core::JobvaneDetail& d) { return d.Id != 0; })) ...
    template <class T, class Usable> static ApiOutcome OutcomeOf(const Core::IApiResult<T>& result, Usable usable) {
        const ApiOutcome outcome = OutcomeOf(result);
        return outcome == ApiOutcome::Ok && !std::invoke(usable, *result.Data()) ? ApiOutcome::Failed : outcome;
    }
    template <class T, class Usable> static bool Succeeded(const Core::IApiResult<T>& result, Usable usable) {
        return OutcomeOf(result, usable) == ApiOutcome::Ok;
    }
    // Whether every record of a list is usable; for the `usable` test of a page.
    template <class T, class Usable> static bool AllUsable(const QList<T>& records, Usable usable) {
        return std::all_of(records.begin(), records.end(), usable);
    }

    // ---- Writes: one request per intent, and its outcome always told ----
    // A write action holds its name from its start until its answer is in; a second start of the
    // same action (a second Return, a double click, a call from anywhere) finds the name taken and
    // is refused, so one intent never sends two writes.
    //
    // Once its request has gone out a write runs to its end: the overlay's Cancel stops the wait
    // (the overlay goes, the error view shows), never the write, which the back-end may have taken
    // already. Its answer lands on this screen while the screen exists, once the screen is in view
    // again if another tab or screen hides it: after a Cancel, a success takes the error view away
    // and the screen on as any success does; a failure leaves the error view, whose retry sends
    // again. A retry, or the same action started again, while the cancelled write is still on its
    // way shows the overlay again and waits for that write: nothing is sent twice. What a flow does
    // before its request goes out (photos uploading) is cancelled for real, and nothing of the
    // write goes out later.
    //     auto result = co_await WriteAsync(u"status"_s, [&](auto source) { return Service.ChangeAsync(id, source); });
    //     if (!result) co_return;         // refused, the screen gone, or a failure after a Cancel
    // A flow with steps before its request takes the hold first and hands it to SendWriteAsync:
    //     auto write = BeginWrite(name);
    //     if (!write) co_return;
    //     ...                              // cancellable steps (RequestAsync, AwaitAsync)
    //     auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) { ... });
    class WriteHold {
    public:
        WriteHold(WriteHold&& other) noexcept = default;
        WriteHold& operator=(WriteHold&&) = delete;
        WriteHold(const WriteHold&) = delete;
        ~WriteHold() { Release(); }
        // The hold ends here, not when the handle goes.
        void Release() {
            Cancelled_.reset();
            if (!Ended_ || std::exchange(*Ended_, true)) return;
            if (Screen_) Screen_->EndWrite(Name_);
        }
        // A hold from BeginAbortableWrite lasts through the overlay's Cancel from here on.
        void KeepThroughCancel() { Cancelled_.reset(); }

    private:
        friend class BaseViewController;
        WriteHold(BaseViewController* screen, QString name)
            : Screen_(screen), Name_(std::move(name)), Ended_(std::make_shared<bool>(false)) {}
        QPointer<BaseViewController> Screen_;
        QString Name_;
        std::shared_ptr<bool> Ended_;
        std::unique_ptr<Core::CancellationRegistration> Cancelled_;
    };
    // The hold of a write, or empty when the same write is on its way (see WaitForRunningWrite).
    [[nodiscard]] std::optional<WriteHold> BeginWrite(const QString& name);
    // As BeginWrite, for a write whose request the overlay's Cancel aborts (the sign-in and the
    // password forms, which the flow sends itself with the screen's cancellation): the Cancel ends
    // the hold too, so the error view's retry is a new intent, sent at once.
    [[nodiscard]] std::optional<WriteHold> BeginAbortableWrite(const QString& name);
    // Whether the write is on its way; when the user had stopped waiting for it, the wait shows
    // again (the overlay comes back, the state views go). A start of the same action then does
    // nothing more, its checks included.
    bool WaitForRunningWrite(const QString& name);
    // Sends the write behind the overlay (put up unless a step before it left it up), with no
    // cancellation: only the time-out ends it. Empty when the screen went away, or when the user
    // stopped waiting and the write failed (the error view then stays). The hold ends with the
    // answer, after the screen is in view again.
    template <class Request>
    auto SendWriteAsync(WriteHold write, Request request) -> QCoro::Task<
        std::optional<typename std::invoke_result_t<Request&, Core::CancellationSourcePtr>::value_type>> {
        QPointer<BaseViewController> self(this);
        const QString name = write.Name_;
        if (!IsLoading()) ShowLoader(true);
        SetWriteSent(name, true);
        auto result = co_await request(Core::CancellationSourcePtr());
        if (!self) co_return std::nullopt;
        SetWriteSent(name, false);
        // What the answer leads to (an alert, another screen) is for the user to see.
        const bool inView = co_await WhenInViewAsync();
        if (!self || !inView) co_return std::nullopt;
        const bool stopped = IsWaitStopped(name);
        AnsweredAfterCancel_ = stopped;
        write.Release();
        if (stopped && !result.IsSuccess()) co_return std::nullopt;
        if (stopped) HideStateViews();
        ShowLoader(false);
        co_return std::optional(std::move(result));
    }
    template <class Request>
    auto WriteAsync(QString name, Request request) -> decltype(SendWriteAsync(std::declval<WriteHold>(), request)) {
        auto write = BeginWrite(name);
        if (!write) co_return std::nullopt;
        co_return co_await SendWriteAsync(std::move(*write), std::move(request));
    }
    // Whether the user had stopped waiting for the write whose answer SendWriteAsync gave last (read
    // right after it, before the next await). A flow of several writes then sends no further one:
    // it shows the error view again, whose retry goes on from there.
    bool AnsweredAfterCancel() const { return AnsweredAfterCancel_; }
    // Runs `load` once no write is on its way, unless a newer load began meanwhile; true when it was
    // put off. A load that ran while a write was on its way could show what the back-end held
    // before the write, after the write's own answer.
    bool DeferWhileWriting(RetryAction load);
    // Resumes once the screen is in view: at once unless another tab or screen hides it. False
    // when the screen went away instead.
    QCoro::Task<bool> WhenInViewAsync();
    bool IsWriting(const QString& name) const { return RunningWrites_.contains(name); }
    bool IsWriting() const { return !RunningWrites_.isEmpty(); }

    // What Back asks before it leaves the screen, which closing the window asks too; empty: nothing.
    virtual QString LeaveQuestion() const { return {}; }
    // Whether to leave: the answer to LeaveQuestion, or yes without one.
    QCoro::Task<bool> ConfirmLeavingAsync();

    // The notifications tab's badge from the back-end's unread-count text: below 100 the text as
    // received (0 included), from 100 the fixed overflow text; a text that is no whole number
    // leaves the badge as it was.
    void SetNotificationBadge(const QString& unreadCountText);
    static void SetNotificationBadge(Platform::TabBarItem* item, const QString& unreadCountText);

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
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    // What the error and no-internet views repeat when shown through ShowErrorView and
    // ShowNoInternetView (and after a Cancel): the screen's retry flags decide. The no-internet
    // retry runs only once the host answers again.
    virtual QCoro::Task<> RetryAfterError();
    virtual QCoro::Task<> RetryAfterNoInternet();

private:
    // Counts a request a Cancel ends while it is on its way.
    struct CancellableWait {
        explicit CancellableWait(BaseViewController* screen) : Screen(screen) { ++screen->CancellableWaits_; }
        ~CancellableWait() {
            if (Screen) --Screen->CancellableWaits_;
        }
        CancellableWait(const CancellableWait&) = delete;
        CancellableWait& operator=(const CancellableWait&) = delete;
        QPointer<BaseViewController> Screen;
    };
    void OnCancelledShowError(QObject* sender);
    void EndWrite(const QString& name);
    void SetWriteSent(const QString& name, bool sent);
    bool IsWaitStopped(const QString& name) const;
    // Whether an answer of the given generation is the screen's to take. False, with nothing
    // touched, for a stale one; false, with the cancel consumed, after a Cancel.
    bool TakeAnswer(LoadGeneration generation);

    ScreenTraits Traits_;
    QPointer<QWidget> ErrorView_;
    QPointer<QWidget> NoInternetView_;
    std::shared_ptr<RetryAction> ErrorRetry_ = std::make_shared<RetryAction>();
    std::shared_ptr<RetryAction> NoInternetRetry_ = std::make_shared<RetryAction>();
    bool DismissTapAdded_ = false;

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
    LoadGeneration LoadGeneration_ = 0;
    // The writes that hold their names: whether each one's request is on its way, and whether the
    // user stopped waiting for it.
    struct RunningWrite {
        bool Sent = false;
        bool WaitStopped = false;
    };
    QHash<QString, RunningWrite> RunningWrites_;
    // Requests awaited through RequestAsync or AwaitAsync, which a Cancel ends.
    int CancellableWaits_ = 0;
    // Hidden while it stays in its stack: the overlay is put back, and what waits for the screen to
    // be in view goes on, when it shows again.
    bool HiddenNotLeft_ = false;
    bool OverlayPutAway_ = false;
    bool AnsweredAfterCancel_ = false;
    std::vector<std::shared_ptr<Platform::TaskCompletionSource<bool>>> InViewWaiters_;
    RetryAction AfterWrites_;
    LoadGeneration AfterWritesLoad_ = 0;
};

} // namespace Jobvane::iOS::ViewControllers
