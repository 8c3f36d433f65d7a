/*
 * Runs the work order list: two tabs over one table, with search, filter, refresh, paging and the
 * way to the add and detail screens. A load of first pages begins a new generation, fetches both
 * lists in turn, stores them together and binds the selected tab; next pages are appended to one
 * list. After a wait the code goes on only if the screen and its load still count. The Retry flags
 * are raised before a step and cleared once it succeeds or no longer applies, which tells the two
 * retry methods what to repeat. The loading overlay doubles as the lock that holds back next
 * pages.
 */
#include "ios/ViewControllers/JobvaneViewController.h"

#include "core/services/AccountService.h"
#include "core/services/JobvaneService.h"
#include "core/services/NotificationService.h"
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"
#include "ios/TableSource/JobvaneAssignedToMeTableSource.h"
#include "ios/Views/FilterEvents.h"
#include "ios/Views/FilterView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/ListStyle.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Responder.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using TableSource::JobvaneAssignedToAllTableSource;
using TableSource::JobvaneAssignedToMeTableSource;
using namespace std::chrono_literals;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// A row without its number opens nothing.
bool IsUsableNextPage(const Core::JobvaneListPage& page) {
    // The total is not compared here, unlike for a first page: a next page may rightly hold no
    // rows while the total is above 0.
    return BaseViewController::AllUsable(page.Items, [](const Core::JobvaneListItem& item) { return item.Id != 0; });
}

// A first page that counts work orders but holds none was not read right.
bool IsUsableFirstPage(const Core::JobvaneListPage& page) {
    // No rows with a total of 12 fails at once, and the user gets the error view instead of an
    // empty list. No rows with a total of 0 gets past this test.
    return !(page.Items.isEmpty() && page.TotalCount > 0) && IsUsableNextPage(page);
}

QPushButton* TabButton(const char* title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(Text(title), parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFont(UiHelper::FontFace2(Settings::ListTabFontSize));
    // The indicator's height is taken off, so button and bar stacked in the grid add up to
    // ListTabHeight.
    button->setFixedHeight(Settings::ListTabHeight - Settings::ListTabIndicatorHeight);
    button->setStyleSheet(QStringLiteral("border: none; color: %1;").arg(Text(Settings::ListTabTextColor)));
    return button;
}

QWidget* Indicator(const QString& name, const QColor& colour, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    bar->setFixedHeight(Settings::ListTabIndicatorHeight);
    UiHelper::FillBackground(bar, colour);
    return bar;
}
} // namespace

JobvaneViewController::JobvaneViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false,
                     .DismissKeyboardOnTap = false,
                     .ErrorViewOnCancel = true,
                     .LeavingDropsAnswers = true});
    SetTitle(Text(Settings::JobvaneListTitle));
}

JobvaneViewController::~JobvaneViewController() = default;

// ---- View ------------------------------------------------------------------------------------

void JobvaneViewController::LoadView() {
    // The root is made without a parent and the other widgets hang below it, so Qt deletes them
    // with it. SetView takes it over at the end, when the tree and its connections are complete.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("JobvaneView"));
    UiHelper::FillBackground(view, QColor(Settings::ListBackgroundColor));

    const ListStyle::TopBar top =
        ListStyle::MakeTopBar(QStringLiteral("ListBar"), Text(Settings::JobvaneListTitle), view);
    QWidget* bar = top.Bar;
    using Icon = ListStyle::Icon;
    SearchButton_ = ListStyle::MakeBarButton(Icon::Search, QStringLiteral("SearchButton"), bar);
    FilterButton_ = ListStyle::MakeBarButton(Icon::Filter, QStringLiteral("FilterButton"), bar);
    RefreshButton_ = ListStyle::MakeBarButton(Icon::Refresh, QStringLiteral("RefreshButton"), bar);
    AddJobvaneBtn_ = ListStyle::MakeBarButton(Icon::Add, QStringLiteral("AddJobvaneBtn"), bar);
    for (QPushButton* button :
         {SearchButton_.data(), FilterButton_.data(), RefreshButton_.data(), AddJobvaneBtn_.data()})
        top.Row->addWidget(button);

    // The last three arguments are filled by the call: the bar, its text field and its close
    // button. They have to exist before the column and the connections below use them.
    ListStyle::MakeSearchBar(Text(Settings::SearchPlaceholder), QStringLiteral("SearchCloseBtn"), view, SearchView_,
                             SearchTextField_, SearchCloseBtn_);

    auto* tabs = new QWidget(view);
    tabs->setObjectName(QStringLiteral("Tabs"));
    UiHelper::FillBackground(tabs, QColor(Settings::ListBarColor));
    AssignedToMeButton_ = TabButton(Settings::AssignedToMeTabTitle, QStringLiteral("AssignedToMeButton"), tabs);
    AllJobvaneBtn_ = TabButton(Settings::AllJobvanesTabTitle, QStringLiteral("AllJobvaneBtn"), tabs);
    // The layout's colours until the first tap: the assigned-to-me tab is the one shown.
    MyJobvaneView_ = Indicator(QStringLiteral("MyJobvaneView"), UiHelper::BrandRedColor(), tabs);
    AllJobvaneView_ = Indicator(QStringLiteral("AllJobvaneView"), Qt::white, tabs);
    // Buttons in row 0 and bars in row 1 share their columns, which keeps each indicator exactly
    // as wide as its tab.
    auto* tabGrid = new QGridLayout(tabs);
    tabGrid->setContentsMargins(0, 0, 0, 0);
    tabGrid->setSpacing(0);
    tabGrid->addWidget(AssignedToMeButton_, 0, 0);
    tabGrid->addWidget(AllJobvaneBtn_, 0, 1);
    tabGrid->addWidget(MyJobvaneView_, 1, 0);
    tabGrid->addWidget(AllJobvaneView_, 1, 1);
    auto* rule = new QWidget(view);
    rule->setFixedHeight(1);
    UiHelper::FillBackground(rule, QColor(Settings::ListSeparatorColor));

    JobvaneTableView_ = new Platform::TableView(view);
    JobvaneTableView_->setObjectName(QStringLiteral("JobvaneTableView"));
    JobvaneTableView_->SetEstimatedRowHeight(140);
    // Hidden until BindListSource has rows to show.
    JobvaneTableView_->setHidden(true);
    EmptyListLabel_ = new QLabel(Text(Settings::EmptyListText), view);
    EmptyListLabel_->setObjectName(QStringLiteral("EmptyListLabel"));
    EmptyListLabel_->setAlignment(Qt::AlignCenter);
    EmptyListLabel_->setFont(UiHelper::FontFace1(Settings::FieldFontSize));
    EmptyListLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::SecondaryTextColor().name()));
    // Only a list that loaded empty says so.
    EmptyListLabel_->setHidden(true);

    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(SearchView_);
    column->addWidget(tabs);
    column->addWidget(rule);
    // Table and empty text have the same stretch, but binding shows only one of them. A hidden
    // widget takes no room in a Qt layout, so the visible one gets all the space that is left.
    column->addWidget(JobvaneTableView_, 1);
    column->addWidget(EmptyListLabel_, 1);

    connect(AddJobvaneBtn_, &QPushButton::clicked, this, &JobvaneViewController::AddJobvaneBtn_TouchedUp);
    connect(AllJobvaneBtn_, &QPushButton::clicked, this, &JobvaneViewController::AllJobvane_TouchedUp);
    connect(AssignedToMeButton_, &QPushButton::clicked, this, &JobvaneViewController::MyJobvane_TouchedUp);
    connect(RefreshButton_, &QPushButton::clicked, this, &JobvaneViewController::RefreshButton_TouchedUp);
    connect(SearchButton_, &QPushButton::clicked, this, &JobvaneViewController::SearchButton_TouchedUp);
    connect(SearchCloseBtn_, &QPushButton::clicked, this, &JobvaneViewController::SearchCloseBtn_TouchedUp);
    connect(FilterButton_, &QPushButton::clicked, this, &JobvaneViewController::FilterButton_TouchedUp);
    SetView(view);
}

void JobvaneViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    SearchView_->setHidden(true);
}

void JobvaneViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    // Connected on each appearance and disconnected in ViewWillDisappear, so the return key starts
    // no search while the screen is away. UniqueConnection keeps a second appearance without a
    // disappearance from running each search twice.
    connect(SearchTextField_, &QLineEdit::returnPressed, this, &JobvaneViewController::SearchTextField_ShouldReturn,
            Qt::UniqueConnection);
    if (IsHostReachable()) {
        HideStateViews();
        DetachedTask::Start(LoadInitialDataAsync());
    } else {
        ShowNoInternetView();
    }
}

void JobvaneViewController::ViewWillDisappear(bool animated) {
    // The base takes the overlay down and makes every answer still on its way stale.
    BaseViewController::ViewWillDisappear(animated);
    disconnect(SearchTextField_, &QLineEdit::returnPressed, this, &JobvaneViewController::SearchTextField_ShouldReturn);
    RemoveFilterOverlay();
}

// ---- Loading ---------------------------------------------------------------------------------

QCoro::Task<> JobvaneViewController::LoadInitialDataAsync() {
    QPointer<JobvaneViewController> self(this);
    // The profile comes first, so its time zone is stored before the rows are bound, then both
    // lists, then the unread count. The generation taken here is what the later checks compare
    // with: if a search or refresh begins meanwhile, this flow stops and leaves the screen to the
    // newer load.
    const LoadGeneration load = BeginListsLoad();
    co_await RefreshProfileSettingAsync();
    // The pointer is tested first because the controller may have been destroyed during the wait;
    // the short circuit then keeps IsCurrentLoad from being called on it.
    if (!self || !IsCurrentLoad(load)) co_return;
    co_await LoadJobvaneListsAsync();
    if (!self || !IsCurrentLoad(load)) co_return;
    co_await LoadUnreadCountAsync();
}

QCoro::Task<> JobvaneViewController::RefreshProfileSettingAsync() {
    QPointer<JobvaneViewController> self(this);
    // Raised here and not taken down: LoadJobvaneListsAsync finds the screen loading, keeps this
    // overlay and removes it when the lists are done.
    ShowLoader(true);
    const QString userId = AppDelegate::Settings().UserId();
    const LoadGeneration load = CurrentLoad();
    auto result = co_await AppDelegate::AccountService().GetProfileAsync(userId, CancellationSource());
    if (!self) co_return;
    // The zone is the app's, not this screen's: a profile that came back after the screen was left
    // is still the user's latest (the flow that asked for it stops there); one the user cancelled is
    // dropped.
    if (IsCurrentLoad(load) && ConsumeCancellation()) co_return;
    // On failure the stored zone stays, and so does the overlay, for the lists that follow.
    if (Succeeded(result)) AppDelegate::Settings().SetTimeZone(result.Data()->TimeZoneOffset);
}

// Both tabs and their pages use the same search text and filter, and only skip differs. It counts
// rows, not pages: with 40 rows held, a skip of 40 asks for the 41st onwards.
Core::JobvaneListRequest JobvaneViewController::MakeListRequest(qint32 skip) const {
    Core::JobvaneListRequest request;
    request.Skip = skip;
    request.Take = Settings::ListPageSize;
    // QString::toInt gives 0 for text that is empty or not a number.
    request.OrganizationId = AppDelegate::Settings().OrganizationId().toInt();
    request.SearchText = SearchText_;
    request.FacilityIds = Filter_.FacilityIds;
    request.UnitIds = Filter_.UnitIds;
    request.UserIds = Filter_.UserIds;
    request.GroupUserIds = Filter_.GroupUserIds;
    request.Statuses = Filter_.Statuses;
    request.Priorities = Filter_.Priorities;
    request.CategoryIds = Filter_.CategoryIds;
    return request;
}

QCoro::Task<> JobvaneViewController::LoadJobvaneListsAsync() {
    QPointer<JobvaneViewController> self(this);
    // Only a search that has not yet succeeded is checked here. Offline it ends before any
    // request, with RetrySearch_ still up, so RetryAfterNoInternet can run it again.
    if (RetrySearch_ && !CheckReachable()) co_return;
    // Reads the generation its caller began. Beginning another one here would make the caller's
    // stale, and LoadInitialDataAsync would stop before the unread count.
    const LoadGeneration load = CurrentLoad();
    if (!IsLoading()) ShowLoader(true);
    co_await QCoro::sleepFor(std::chrono::milliseconds(Settings::ListFirstRequestDelayMs));
    // Left, or a newer load began, while waiting: that one answers for the screen.
    if (!self || !IsCurrentLoad(load)) co_return;
    // Built after the delay, from the search text and filter in force at that moment. One request
    // serves both lists, and as it lives in the coroutine frame, the lambdas' references to it
    // stay valid while the flow is suspended.
    const Core::JobvaneListRequest request = MakeListRequest(0);
    auto all = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::JobvaneService().GetAllJobvanesAsync(request, source); });
    // An empty result means there is no answer to use. The flow ends before it touches a member,
    // so pages and flags stay as they were.
    if (!all) co_return;
    co_await QCoro::sleepFor(std::chrono::milliseconds(Settings::ListSecondRequestDelayMs));
    if (!self || !IsCurrentLoad(load)) co_return;
    auto mine = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::JobvaneService().GetMyJobvanesAsync(request, source); });
    if (!mine) co_return;
    // Both lists or neither: a failure keeps the pages, totals and table of the last success.
    if (!Succeeded(*all, IsUsableFirstPage) || !Succeeded(*mine, IsUsableFirstPage)) {
        ShowLoader(false);
        ShowErrorView();
        co_return;
    }
    // Both lists start again: a search or a next page that failed before no longer applies.
    RetrySearch_ = false;
    RetryNextMyPage_ = false;
    RetryNextAllPage_ = false;
    MyPage_ = *mine->Data();
    AllPage_ = *all->Data();
    // The totals come from the first pages only; LoadNextPageAsync does not change them.
    MyTotalCount_ = MyPage_.TotalCount;
    AllTotalCount_ = AllPage_.TotalCount;
    // A page shorter than asked for is the last, whatever the total says.
    MyPagingEnded_ = MyPage_.Items.size() < Settings::ListPageSize;
    // Were the page size 20, a first page of 12 rows would end paging, while one of exactly 20
    // would not. If those 20 were all there is, the next request brings 0 rows, and 0 < 20 ends
    // paging there.
    AllPagingEnded_ = AllPage_.Items.size() < Settings::ListPageSize;
    // Bound while the overlay is still up, so rows shown by the binding start no next page. A new
    // list (a search, a filter, the search closed) starts at its top, where the old one may have
    // been scrolled far down; the same list loaded again as the screen comes back keeps the place.
    const bool newList = ShownQuery_ != request;
    // Stored only after success, so it describes the rows in the table: after a failed search, the
    // next load is still compared with the list the user sees.
    ShownQuery_ = request;
    if (newList) JobvaneTableView_->SetContentOffset(QPointF(0, 0));
    BindListSource();
    ShowLoader(false);
}

// Loads only the lists, without the profile and the unread count. The generation has to begin
// first, because LoadJobvaneListsAsync picks up whichever one is current.
QCoro::Task<> JobvaneViewController::ReloadListsAsync() {
    BeginListsLoad();
    co_await LoadJobvaneListsAsync();
}

BaseViewController::LoadGeneration JobvaneViewController::BeginListsLoad() {
    // A new first page of both lists: whatever the old ones still wait for is dropped, and so is a
    // next page of them that failed: retried now, it would ask for the new lists' second page and
    // append it to the old rows.
    RetryNextMyPage_ = false;
    RetryNextAllPage_ = false;
    return BeginLoad();
}

// These two name their list outright and do not read the selected tab, so a retry goes on with the
// list whose page failed even if the other tab is showing by then.
QCoro::Task<> JobvaneViewController::LoadNextMyPageAsync() { return LoadNextPageAsync(false); }

QCoro::Task<> JobvaneViewController::LoadNextAllPageAsync() { return LoadNextPageAsync(true); }

QCoro::Task<> JobvaneViewController::LoadNextPageAsync(bool allTab) {
    // Another load is running: nothing is queued, and nothing is left to retry.
    if (IsLoading()) co_return;
    QPointer<JobvaneViewController> self(this);
    // Raised before the first check that can fail, so whether the host is away or the answer is
    // bad, the retry methods know which list to continue. Only a page that arrived, or a new load
    // of both lists, takes it down.
    bool& retry = allTab ? RetryNextAllPage_ : RetryNextMyPage_;
    retry = true;
    if (!CheckReachable()) co_return;
    ShowLoader(true);
    // The rows already held are the offset, so the new page joins on without a gap or a repeat as
    // long as the server's list has not changed.
    const Core::JobvaneListRequest request = MakeListRequest(qint32((allTab ? AllPage_ : MyPage_).Items.size()));
    if (!allTab && !IsHostReachable()) {
        ShowLoader(false);
        co_await UiHelper::ShowAlertAsync(Text(Settings::ListNoConnectionMessage), this);
        co_return;
    }
    // No new generation begins here: the page belongs to the load that is current. A search or
    // refresh started meanwhile makes the answer stale, so old rows are not appended to a new
    // list.
    auto result = co_await AwaitAsync([&](auto source) {
        return allTab ? AppDelegate::JobvaneService().GetAllJobvanesAsync(request, source)
                      : AppDelegate::JobvaneService().GetMyJobvanesAsync(request, source);
    });
    if (!result) co_return;
    // On failure the rows loaded so far stay, and the retry flag stays up for RetryAfterError.
    if (!Succeeded(*result, IsUsableNextPage)) {
        ShowLoader(false);
        ShowErrorView();
        co_return;
    }
    (allTab ? RetryNextAllPage_ : RetryNextMyPage_) = false;
    if (result->Data()->Items.size() < Settings::ListPageSize) (allTab ? AllPagingEnded_ : MyPagingEnded_) = true;
    (allTab ? AllPage_ : MyPage_).Items.append(result->Data()->Items);
    // Binds whichever tab is selected, not necessarily the one that grew; the other tab picks up
    // its longer page when it is tapped. The overlay is still up here, as in the first load.
    BindListSource();
    ShowLoader(false);
}

// Comes last and fails quietly: without a usable count the badge keeps its old number and no error
// view covers the lists.
QCoro::Task<> JobvaneViewController::LoadUnreadCountAsync() {
    auto result = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::NotificationService().GetUnreadCountAsync(source); });
    if (!result) co_return;
    if (Succeeded(*result)) SetNotificationBadge(*result->Data());
}

void JobvaneViewController::BindListSource() {
    // A tab tap normally finds no load running, so the overlay is raised here for the time of the
    // binding. LoadNextPageAsync returns at once while it is up, so rows that appear during the
    // switch ask for no page. When a load does the binding, BindWithLoader_ is normally false and
    // the load handles its own overlay.
    if (BindWithLoader_ && !IsLoading()) ShowLoader(true);
    const Core::JobvaneListPage& page = IsAllTabSelected_ ? AllPage_ : MyPage_;
    // Each tab keeps one source, made when it first has rows. Until then null is bound, behind the
    // empty text. Once made, a source is also given an empty list, so rows from an earlier search
    // do not linger in it.
    Platform::TableViewSource* source = nullptr;
    // Each source gets its own copy of the rows, so a page that grows is never the list a table reads.
    if (IsAllTabSelected_) {
        if (AllSource_)
            AllSource_->ReplaceItems(page.Items);
        else if (!page.Items.isEmpty())
            AllSource_ = new JobvaneAssignedToAllTableSource(page.Items, this);
        source = AllSource_;
    } else {
        if (MySource_)
            MySource_->SetItems(page.Items);
        else if (!page.Items.isEmpty())
            MySource_ = new JobvaneAssignedToMeTableSource(page.Items, this);
        source = MySource_;
    }
    // Switching tabs changes the source object, while a reload of the same tab keeps it and only
    // its rows differ, so the table then has to be told to read them again.
    if (JobvaneTableView_->Source() != source)
        JobvaneTableView_->SetSource(source);
    else
        JobvaneTableView_->ReloadData();
    const bool empty = page.Items.isEmpty();
    JobvaneTableView_->setHidden(empty);
    EmptyListLabel_->setHidden(!empty);
    // Cleared after one use, so the next binding by a load does not take that load's overlay down
    // early.
    if (BindWithLoader_ && IsLoading()) {
        BindWithLoader_ = false;
        ShowLoader(false);
    }
}

// ---- Tabs, search, refresh, add ----------------------------------------------------------------

void JobvaneViewController::SetTabIndicators() {
    // Reads IsAllTabSelected_, so the tab handlers set it before they call this.
    UiHelper::FillBackground(AllJobvaneView_, IsAllTabSelected_ ? UiHelper::BrandRedColor() : QColor(Qt::white));
    UiHelper::FillBackground(MyJobvaneView_, IsAllTabSelected_ ? QColor(Qt::white) : UiHelper::BrandRedColor());
}

void JobvaneViewController::AllJobvane_TouchedUp() {
    // A switch sends no request, since both lists were loaded together and the stored page only
    // has to be bound. The tab is set first because the indicators and the binding read it, and
    // BindWithLoader_ must be up before BindListSource runs.
    IsAllTabSelected_ = true;
    SetTabIndicators();
    BindWithLoader_ = true;
    BindListSource();
}

void JobvaneViewController::MyJobvane_TouchedUp() {
    IsAllTabSelected_ = false;
    SetTabIndicators();
    BindWithLoader_ = true;
    BindListSource();
}

void JobvaneViewController::SearchButton_TouchedUp() {
    // Shown before the field asks for focus, as Qt gives the keyboard only to a visible widget.
    SearchView_->setHidden(false);
    Platform::Responder::BecomeFirstResponder(SearchTextField_);
}

void JobvaneViewController::SearchTextField_ShouldReturn() {
    // Raised before the load, which checks the connection only while this flag is up. The text is
    // stored in SearchText_, so a retry searches for the same words even if the field is edited
    // later.
    RetrySearch_ = true;
    Platform::Responder::ResignFirstResponder(SearchTextField_);
    SearchText_ = SearchTextField_->text();
    DetachedTask::Start(ReloadListsAsync());
}

// Clears the stored text as well as the field, because requests are built from SearchText_ alone.
// It loads nothing itself; the callers start the load afterwards.
void JobvaneViewController::CloseSearch() {
    SearchText_ = QStringLiteral("");
    SearchTextField_->clear();
    SearchView_->setHidden(true);
    Platform::Responder::ResignFirstResponder(SearchTextField_);
}

void JobvaneViewController::SearchCloseBtn_TouchedUp() {
    if (IsHostReachable()) {
        CloseSearch();
        DetachedTask::Start(ReloadListsAsync());
    } else {
        // Offline the search text stays, so it still matches the rows on screen, and only the
        // keyboard goes. If no retry flag is up, the last branch of RetryAfterNoInternet closes
        // the search once the host answers.
        Platform::Responder::ResignFirstResponder(SearchTextField_);
        ShowNoInternetView();
    }
}

void JobvaneViewController::RefreshButton_TouchedUp() {
    // Checked before the reset, so a refresh without a connection does not cost the user the
    // filter and search.
    if (!CheckReachable()) return;
    ResetListState();
    DetachedTask::Start(ReloadListsAsync());
}

// Drops filter and search together, so the next request asks for the unfiltered lists. The
// selected tab is left alone.
void JobvaneViewController::ResetListState() {
    Filter_ = Core::FilterSelection();
    SearchText_ = QStringLiteral("");
    SearchTextField_->clear();
    SearchView_->setHidden(true);
}

// Builds the screen but does not push it, so the caller can still set it up. Null comes back when
// there is no navigation controller or the storyboard lacks the identifier, and the callers then
// do nothing.
Platform::ViewController* JobvaneViewController::PushJobvaneScreen(const char* identifier) {
    const auto storyboard = Platform::Storyboard::FromName(Text(Settings::JobvaneStoryboard));
    auto* navigation = GetNavigationController();
    if (!navigation || !storyboard.Contains(Text(identifier))) return nullptr;
    Platform::ViewController* screen = storyboard.InstantiateViewController(Text(identifier));
    return screen;
}

void JobvaneViewController::AddJobvaneBtn_TouchedUp() {
    if (auto* screen = PushJobvaneScreen(Settings::JobvaneAddViewControllerId))
        GetNavigationController()->PushViewController(screen, false);
}

void JobvaneViewController::OpenJobvaneDetail(qint32 jobvaneId) {
    // The detail screen takes the work order's number as its JobvaneId property.
    if (auto* screen = PushJobvaneScreen(Settings::JobvaneDetailViewControllerId)) {
        // Set before the push, so the number is already there when the detail screen appears.
        screen->setProperty("JobvaneId", jobvaneId);
        GetNavigationController()->PushViewController(screen, false);
    }
}

// ---- Filter ------------------------------------------------------------------------------------

void JobvaneViewController::FilterButton_TouchedUp() {
    if (!FilterPopUp_) {
        FilterPopUp_ = Views::FilterView::Create();
        // Starts hidden under this screen's view, where RemoveFilterOverlay also puts it back
        // after each use.
        FilterPopUp_->setParent(View());
        FilterPopUp_->hide();
        // Made once with the pop-up, so each handler is added once; they end with the screen.
        auto& events = Views::FilterEvents::Instance();
        connect(&events, &Views::FilterEvents::FilterApplied, this,
                [this](QObject* sender, const Core::FilterSelection& selection) {
                    DetachedTask::Start(ApplyFilterSelection(sender, selection));
                });
        connect(&events, &Views::FilterEvents::FilterClosed, this, &JobvaneViewController::CloseFilterOverlay);
        connect(&events, &Views::FilterEvents::FilterReset, this,
                [this](QObject* sender) { DetachedTask::Start(ResetFilterAndReload(sender)); });
    }
    // Takes down a layer that may still be open, so two are never stacked. It also clears the
    // filter's retry flags, so it has to run before LoadFilterOptionsAsync raises one of them.
    RemoveFilterOverlay();
    FilterOverlay_ = Platform::PopUpPresenter::Show(FilterPopUp_, View(),
                                                    {Platform::PopUpSide::OfHost(1, Settings::FilterWidthInset),
                                                     Platform::PopUpSide::OfHost(Settings::FilterHeightShare)});
    if (FilterOverlay_) FilterOverlay_->SetDimColor(QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.4f));
    DetachedTask::Start(LoadFilterOptionsAsync());
}

QCoro::Task<> JobvaneViewController::LoadFilterOptionsAsync() {
    // Stays up when the lookups fail, so RetryAfterError loads the options again and not the
    // lists. It comes down once they are stored or the pop-up is closed.
    RetryFilterOptions_ = true;
    ShowLoader(true);
    const QString organizationId = AppDelegate::Settings().OrganizationId();
    const Core::JobvaneService& service = AppDelegate::JobvaneService();
    auto categories = co_await AwaitAsync(
        [&](auto source) { return service.GetCategoriesAsync(organizationId, true, true, source); });
    if (!categories) co_return;
    auto facilities =
        co_await AwaitAsync([&](auto source) { return service.GetFacilitiesAsync(organizationId, source); });
    if (!facilities) co_return;
    auto users =
        co_await AwaitAsync([&](auto source) { return service.GetOrganizationUsersAsync(organizationId, source); });
    if (!users) co_return;
    auto group =
        co_await AwaitAsync([&](auto source) { return service.GetFilterGroupAsync(organizationId, true, source); });
    if (!group) co_return;
    ShowLoader(false);
    // Only categories and facilities failing together count as an error. If just the categories
    // fail, the pop-up opens with that group empty, and users or the people group failing never
    // brings up the error view.
    if (!Succeeded(*categories) && !Succeeded(*facilities)) {
        ShowErrorView();
        co_return;
    }
    // A lookup that failed gives an empty group.
    FilterCategories_ = Succeeded(*categories) ? *categories->Data() : QList<Core::Category>();
    FilterFacilities_ = Succeeded(*facilities) ? *facilities->Data() : QList<Core::Facility>();
    FilterUsers_ = Succeeded(*users) ? *users->Data() : QList<Core::AssigneeItem>();
    FilterPeopleGroup_ = Succeeded(*group) ? *group->Data() : QList<Core::FilterGroupUser>();
    RetryFilterOptions_ = false;
    if (!FilterPopUp_) co_return;
    FilterPopUp_->BuildFilterTable(FilterCategories_, FilterFacilities_, FilterUsers_, FilterPeopleGroup_, this);
    // Filter_ is the selection the lists are using now. Restoring it after the table is built
    // makes the pop-up open with what is applied, not with choices that were dropped by closing
    // it.
    FilterPopUp_->RestoreSelection(Filter_);
}

QCoro::Task<> JobvaneViewController::ApplyFilterSelection(QObject* sender, Core::FilterSelection selection) {
    // The event object is shared, so the sender shows whether the signal came from this screen's
    // own pop-up. Applying is signalled by its button, closing and resetting by the pop-up itself.
    if (!FilterPopUp_ || sender != FilterPopUp_->ApplyButton()) co_return;
    RetryFilterApply_ = true;
    // Apply and reset exclude each other: the later of the two is the one a retry carries out.
    RetryFilterReset_ = false;
    if (!IsHostReachable()) {
        // Kept for the no-internet retry, which applies it.
        PendingSelection_ = selection;
        ShowNoInternetView();
        co_return;
    }
    Filter_ = std::move(selection);
    RemoveFilterOverlay();
    // Runs with the new Filter_ in place, so both tabs are loaded again from their first page.
    co_await ReloadListsAsync();
}

QCoro::Task<> JobvaneViewController::ResetFilterAndReload(QObject* sender) {
    if (sender != FilterPopUp_) co_return;
    RetryFilterReset_ = true;
    RetryFilterApply_ = false;
    // A selection kept from an earlier offline apply must go, or the retry would have something to
    // apply that the user has since reset.
    PendingSelection_.reset();
    if (!IsHostReachable()) {
        ShowNoInternetView();
        co_return;
    }
    // Reached only with a connection. Offline the filter and search stay as they are, and
    // RetryAfterNoInternet does these same three steps later.
    ResetListState();
    RemoveFilterOverlay();
    co_await ReloadListsAsync();
}

void JobvaneViewController::CloseFilterOverlay(QObject* sender) {
    // Closing leaves Filter_ untouched and reloads nothing, so choices made but not applied have
    // no effect on the lists.
    if (sender != FilterPopUp_) return;
    RemoveFilterOverlay();
}

void JobvaneViewController::RemoveFilterOverlay() {
    // With the pop-up gone, nothing of it is left to retry.
    RetryFilterOptions_ = false;
    RetryFilterApply_ = false;
    RetryFilterReset_ = false;
    PendingSelection_.reset();
    // The flags above are cleared even when no layer is open, so the calls from ViewWillDisappear
    // and FilterButton_TouchedUp always leave a clean state.
    if (!FilterOverlay_) return;
    // The pop-up stays with the screen for the next opening; only the dimmed layer goes.
    if (FilterPopUp_) {
        // Moved back under the screen's view before the layer is dismissed, so it does not go away
        // with the layer.
        FilterPopUp_->hide();
        FilterPopUp_->setParent(View());
    }
    FilterOverlay_->Dismiss();
    FilterOverlay_ = nullptr;
}

// ---- Retries -----------------------------------------------------------------------------------

QCoro::Task<> JobvaneViewController::RetryAfterNoInternet() {
    QPointer<JobvaneViewController> self(this);
    // The base ran this only once the host answers again, with the view taken away.
    if (RetryFilterApply_ && PendingSelection_) {
        // Copied before the overlay is removed, because RemoveFilterOverlay empties
        // PendingSelection_; the other way round there would be nothing left to read.
        Filter_ = *PendingSelection_;
        RemoveFilterOverlay();
        co_await ReloadListsAsync();
        co_return;
    }
    // Filter steps come before pages and searches: they replace both lists, so continuing an old
    // page first would be wasted.
    if (RetryFilterReset_) {
        ResetListState();
        RemoveFilterOverlay();
        co_await ReloadListsAsync();
        co_return;
    }
    // Only one of these branches runs, and a pending page goes before a pending search.
    if (RetryNextMyPage_) {
        co_await LoadNextMyPageAsync();
    } else if (RetryNextAllPage_) {
        co_await LoadNextAllPageAsync();
    } else if (RetrySearch_) {
        // SearchText_ still holds the words of the search that could not be sent, so a plain
        // reload repeats it.
        co_await ReloadListsAsync();
    } else {
        // With nothing particular to repeat, the screen starts over: the search is closed and the
        // profile, lists and unread count are loaded as on appearing. The filter stays.
        CloseSearch();
        co_await LoadInitialDataAsync();
    }
}

QCoro::Task<> JobvaneViewController::RetryAfterError() {
    QPointer<JobvaneViewController> self(this);
    // Unlike after a lost connection, both lists can be continued here, one after the other, and
    // the flow then goes on to the options or the full load. The screen may be left during either
    // wait, hence the check after each.
    if (RetryNextMyPage_) {
        co_await LoadNextMyPageAsync();
        if (!self) co_return;
    }
    if (RetryNextAllPage_) {
        co_await LoadNextAllPageAsync();
        if (!self) co_return;
    }
    // Failed filter options are fetched again on their own, which leaves the lists behind the
    // pop-up as they are.
    if (RetryFilterOptions_)
        co_await LoadFilterOptionsAsync();
    else
        co_await LoadInitialDataAsync();
}

} // namespace Jobvane::iOS::ViewControllers
