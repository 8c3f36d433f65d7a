/*
 * Loads the activity log page by page, filters and groups the entries by day, and shows them in a
 * table. An appearance or a retry runs LoadAllAsync, which reads a page, then the unread count for
 * the badge, then the total; paging goes straight to LoadPageAsync. Each page read updates the
 * flat list Activities_, from which Regroup rebuilds the day sections that BindActivities hands to
 * the table source. The coroutines can resume after the screen is gone or a newer load has begun,
 * so LoadAllAsync and LoadTotalCountAsync recheck both after waiting.
 */
#include "ios/ViewControllers/ActivityLogViewController.h"

#include "core/helpers/BusyGuard.h"
#include "core/services/ActivityService.h"
#include "core/services/NotificationService.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using TableSource::ActivityLogTableSource;
using TableSource::ActivityRun;
using TableSource::ActivityTarget;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// An entry without its time has no day to be listed under.
bool IsUsable(const Core::ActivityEntry& entry) { return entry.CreatedOn.isValid(); }
} // namespace

ActivityLogViewController::ActivityLogViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false,
                     .DismissKeyboardOnTap = false,
                     .ErrorViewOnCancel = true,
                     .LeavingDropsAnswers = true});
}

// The widgets are parented to the view or its bar, so they go with it; the table is also kept in a
// guarded pointer for the later steps.
void ActivityLogViewController::LoadView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ActivityLogView"));
    UiHelper::FillBackground(view, QColor(Settings::ListBackgroundColor));

    auto* bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("ActivityBar"));
    bar->setFixedHeight(Settings::ListBarHeight);
    UiHelper::FillBackground(bar, QColor(Settings::ListBarColor));
    auto* title = new QLabel(Text(Settings::ActivityLogTitle), bar);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setFont(UiHelper::FontFace2(Settings::ListTitleFontSize));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Settings::RowMargin, 0, Settings::RowMargin, 0);
    barRow->addWidget(title, 1);
    auto* rule = new QWidget(view);
    rule->setFixedHeight(1);
    UiHelper::FillBackground(rule, QColor(Settings::ListSeparatorColor));

    ActivityLogTableView_ = new Platform::TableView(view);
    ActivityLogTableView_->setObjectName(QStringLiteral("ActivityLogTableView"));
    ActivityLogTableView_->SetEstimatedRowHeight(90);

    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(rule);
    column->addWidget(ActivityLogTableView_, 1);
    SetView(view);
}

void ActivityLogViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Nothing below the last row.
    auto* footer = new QWidget;
    footer->setFixedHeight(0);
    ActivityLogTableView_->SetTableFooterView(footer);
}

void ActivityLogViewController::ViewWillAppear(bool animated) {
    BaseViewController::ViewWillAppear(animated);
    // Whatever an earlier visit still waits for belongs to it alone.
    BeginLoad();
    // A received count of zero makes the next request start at offset 0, whose page replaces the
    // list instead of extending it. Activities_ itself is left alone, so the former rows stay
    // until that page arrives.
    LoadedCount_ = 0;
    ReceivedCount_ = 0;
    PagingEnded_ = false;
    // The counts are already reset here, so a retry from the no-internet view begins with the
    // first page.
    if (!IsHostReachable()) {
        ShowNoInternetView();
        return;
    }
    HideStateViews();
    // Started after BeginLoad, because LoadAllAsync takes the current load as its own when it
    // begins.
    DetachedTask::Start(LoadAllAsync(false));
}

// ---- Loading ---------------------------------------------------------------------------------

QCoro::Task<> ActivityLogViewController::LoadActivitiesAsync() { co_await LoadAllAsync(true); }

// The three requests run one after the other, and each wait is followed by a check that the screen
// still exists and the load is still current. The guarded pointer is tested first, since
// IsCurrentLoad needs a living object.
QCoro::Task<> ActivityLogViewController::LoadAllAsync(bool consultGuards) {
    QPointer<ActivityLogViewController> self(this);
    const LoadGeneration load = CurrentLoad();
    // Noted before the page is read, because reading it moves ReceivedCount_ on.
    const bool firstPage = ReceivedCount_ == 0;
    const bool pageRead = co_await LoadPageAsync(consultGuards);
    if (!self || !IsCurrentLoad(load)) co_return;
    co_await LoadUnreadCountAsync();
    if (!self || !IsCurrentLoad(load)) co_return;
    co_await LoadTotalCountAsync();
    if (!self || !IsCurrentLoad(load)) co_return;
    // A first page without a single entry while the back-end counts some was not read right: the
    // log failed to load, it is not empty.
    if (pageRead && firstPage && ReceivedCount_ == 0 && TotalCount_ > 0) ShowErrorView();
}

// Does not look at PagingEnded_ or the total; whether another page is due is for the caller to
// decide.
QCoro::Task<> ActivityLogViewController::LoadNextPageAsync() { co_await LoadPageAsync(true); }

// Gives true only when a page was read and bound. False covers a request dropped by the guards,
// one without a result, and a failed one, for which the error view is already up.
QCoro::Task<bool> ActivityLogViewController::LoadPageAsync(bool consultGuards) {
    // Evaluated left to right: with consultGuards false neither guard is asked, and while the
    // overlay is up the busy window is not touched.
    if (consultGuards && (IsLoading() || Core::BusyGuard::IsBusy(Settings::ActivityBusyWindowMs))) co_return false;
    // Fixed before the wait, so the request, the choice between replacing and appending, and the
    // new count all rest on the same offset.
    const int offset = ReceivedCount_;
    auto result = co_await RequestAsync([&](auto source) {
        return AppDelegate::ActivityService().GetActivitiesAsync(offset, Settings::ActivityPageSize, source);
    });
    // No result means there is nothing to judge or show, so this ends without an error view.
    if (!result) co_return false;
    // The page must also pass the IsUsable test, since Regroup derives each entry's section from
    // its time.
    if (!Succeeded(*result, [](const QList<Core::ActivityEntry>& page) { return AllUsable(page, IsUsable); })) {
        ShowErrorView();
        co_return false;
    }
    const QList<Core::ActivityEntry>& received = *result->Data();
    // A page shorter than asked for is the last, whatever the total count says.
    if (received.size() < Settings::ActivityPageSize) PagingEnded_ = true;
    QList<Core::ActivityEntry> kept;
    for (const Core::ActivityEntry& entry : received) {
        if (!TableSource::IsShownActivity(entry)) continue;
        kept.append(entry);
        // Tidies the copy in the new list; the received page is const and stays as it came.
        TableSource::TidyActivityEntry(kept.last());
    }
    if (offset == 0)
        Activities_ = kept;
    else
        Activities_.append(kept);
    // Counts what was received, not what was kept. If a first page of 25 loses 3 entries to the
    // filter, ReceivedCount_ is 25 and LoadedCount_ 22; asking next from 22 would fetch three
    // entries twice.
    ReceivedCount_ = offset + int(received.size());
    LoadedCount_ = int(Activities_.size());
    // Must come before the binding, which passes on the groups built here.
    Regroup();
    BindActivities();
    co_return true;
}

// Rebuilds the sections from the whole list, so a day split across two pages ends up in one
// section. The zone is read each time, so a changed setting applies from the next page on.
// DayKeys_ records days in the order they first occur: entries of Tuesday, Tuesday, Monday give
// the keys Tuesday, Monday.
void ActivityLogViewController::Regroup() {
    const QString zone = AppDelegate::Settings().TimeZone();
    DayKeys_.clear();
    EntriesByDay_.clear();
    for (const Core::ActivityEntry& entry : std::as_const(Activities_)) {
        const QString key = ActivityLogTableSource::DayKeyOf(entry.CreatedOn, zone);
        auto found = EntriesByDay_.find(key);
        if (found == EntriesByDay_.end()) {
            DayKeys_.append(key);
            // The end iterator cannot be appended to, so it is replaced by the one for the new,
            // empty group.
            found = EntriesByDay_.insert(key, {});
        }
        found->append(entry);
    }
}

// The first call creates the source, owned by this controller, and attaches it to the table; later
// calls give the same source new data. The reload follows in both cases, and the loader is taken
// down once the rows are there.
void ActivityLogViewController::BindActivities() {
    if (TableSource_) {
        TableSource_->UpdateData(EntriesByDay_, DayKeys_);
    } else {
        TableSource_ = new ActivityLogTableSource(EntriesByDay_, DayKeys_, this);
        ActivityLogTableView_->SetSource(TableSource_);
    }
    ActivityLogTableView_->ReloadData();
    ShowLoader(false);
}

QCoro::Task<> ActivityLogViewController::LoadUnreadCountAsync() {
    auto result = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::NotificationService().GetUnreadCountAsync(source); });
    if (!result) co_return;
    // A failed count leaves the badge as it was and shows no error, since the log itself can still
    // be read.
    if (Succeeded(*result)) SetNotificationBadge(*result->Data());
}

QCoro::Task<> ActivityLogViewController::LoadTotalCountAsync() {
    QPointer<ActivityLogViewController> self(this);
    const LoadGeneration load = CurrentLoad();
    // Not cancellable from the overlay (it runs without one); a failed count stops paging until the
    // next one arrives.
    auto result = co_await AppDelegate::ActivityService().GetActivityCountAsync(nullptr);
    // This call goes to the service directly, so the check has to be made here before the member
    // is written.
    if (!self || !IsCurrentLoad(load)) co_return;
    // With a total of 0 LoadAllAsync does not raise its error view for an empty first page, so a
    // failed count leaves an empty log looking empty.
    TotalCount_ = result.IsSuccess() ? result.Data().value_or(0) : 0;
}

// Continues from ReceivedCount_, which moves on only after a page was read: a failed first page is
// asked for again at offset 0, a failed third page of 25 at offset 50.
QCoro::Task<> ActivityLogViewController::RetryAfterError() { co_await LoadAllAsync(false); }

QCoro::Task<> ActivityLogViewController::RetryAfterNoInternet() { co_await LoadAllAsync(false); }

// ---- Links -----------------------------------------------------------------------------------

void ActivityLogViewController::OpenLink(const ActivityRun& run) {
    bool number = false;
    switch (run.Target) {
    case ActivityTarget::None:
        return;
    case ActivityTarget::Jobvane: {
        // toInt reports failure for an empty or non-numeric id, and the link then opens nothing. A
        // person's id below is passed on as text without conversion.
        const int id = run.TargetId.toInt(&number);
        if (number) Push(Settings::JobvaneStoryboard, Settings::JobvaneDetailViewControllerId, {{"JobvaneId", id}});
        return;
    }
    case ActivityTarget::DirectoryEntry: {
        const int id = run.TargetId.toInt(&number);
        if (number) Push(Settings::HomeStoryboard, Settings::DirectoryDetailPageViewControllerId, {{"EntryId", id}});
        return;
    }
    case ActivityTarget::Person:
        // Nobody to show: an entry without the person's id.
        if (run.TargetId.isEmpty()) return;
        Push(Settings::HomeStoryboard, Settings::ProfileViewControllerId,
             {{"UserId", run.TargetId}, {"IsOtherUser", true}});
        return;
    }
}

// Gives up quietly without a navigation controller, a registered screen or a created instance.
void ActivityLogViewController::Push(const char* storyboardName, const char* identifier,
                                     const QVariantMap& properties) {
    const auto storyboard = Platform::Storyboard::FromName(Text(storyboardName));
    auto* navigation = GetNavigationController();
    if (!navigation || !storyboard.Contains(Text(identifier))) return;
    Platform::ViewController* screen = storyboard.InstantiateViewController(Text(identifier));
    if (!screen) return;
    // The properties are set before the push, so the screen has its id when it comes up. They are
    // matched by name at run time: a key the screen does not declare becomes a dynamic property
    // without any error.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        screen->setProperty(it.key().toUtf8().constData(), it.value());
    navigation->PushViewController(screen, false);
}

} // namespace Jobvane::iOS::ViewControllers
