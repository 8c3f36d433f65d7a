/*
 * Shows the organisation's directory as a paged list with a search text and a vendor-type filter.
 * Each appearance loads the first page and then the unread count; LoadDirectoryAsync reads
 * SearchText_ and SelectedVendorTypeId_, updates Items_, and BindDirectory shows the table or the
 * empty text. Search and filter actions change those two fields first and then load from 0, so
 * later pages continue the same query. Closing the search or using the filter while the host is
 * unreachable sets a pending flag, which RetryAfterNoInternet turns into the same change. The list
 * of vendor types is loaded once and shared with the filter pop-up.
 */
#include "ios/ViewControllers/DirectoryViewController.h"

#include "core/services/DirectoryService.h"
#include "core/services/NotificationService.h"
#include "ios/TableSource/DirectoryTableSource.h"
#include "ios/Views/DirectoryFilterView.h"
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
#include "platform/TabBarItem.h"
#include "platform/UrlOpener.h"

#include <QHBoxLayout>
#include <QVBoxLayout>


namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using TableSource::DirectoryTableSource;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// A screen of the storyboards by identifier, when one is registered (the e-mail form lives in the
// work-order storyboard where the home storyboard does not hold it).
Platform::ViewController* Instantiate(std::initializer_list<const char*> storyboards, const char* identifier) {
    for (const char* name : storyboards) {
        const auto storyboard = Platform::Storyboard::FromName(Text(name));
        // Contains is asked first, so an identifier missing from one storyboard only moves the
        // search on to the next; the earlier name in the list wins when both hold it.
        if (storyboard.Contains(Text(identifier))) return storyboard.InstantiateViewController(Text(identifier));
    }
    return nullptr;
}

// A row without its id opens nothing; a first page that counts entries but holds none was not read
// right.
bool IsUsablePage(const Core::DirectoryPage& page, bool firstPage) {
    // A first page with a total of 12 and no items is refused, while a total of 0 with no items is
    // a truly empty directory. A later page may be empty: it only ends the paging.
    if (firstPage && page.Items.isEmpty() && page.TotalCount > 0) return false;
    return BaseViewController::AllUsable(page.Items, [](const Core::DirectoryEntry& entry) { return entry.Id != 0; });
}
} // namespace

DirectoryViewController::DirectoryViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false,
                     .DismissKeyboardOnTap = true,
                     .ErrorViewOnCancel = true,
                     .LeavingDropsAnswers = true});
    SetTitle(Text(Settings::DirectoryTitle));
}

DirectoryViewController::~DirectoryViewController() = default;

// ---- View ------------------------------------------------------------------------------------

void DirectoryViewController::LoadView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("DirectoryView"));
    UiHelper::FillBackground(view, QColor(Text(Settings::ListBackgroundColor)));

    const ListStyle::TopBar top =
        ListStyle::MakeTopBar(QStringLiteral("DirectoryBar"), Text(Settings::DirectoryTitle), view);
    QWidget* bar = top.Bar;
    SearchButton_ = ListStyle::MakeBarButton(ListStyle::Icon::Search, QStringLiteral("SearchButton"), bar);
    FilterButton_ = ListStyle::MakeBarButton(ListStyle::Icon::Filter, QStringLiteral("FilterButton"), bar);
    top.Row->addWidget(SearchButton_);
    top.Row->addWidget(FilterButton_);

    // The last three arguments are filled in by the call; the layout and the connections below
    // rely on them being set.
    ListStyle::MakeSearchBar(Text(Settings::DirectorySearchPlaceholder), QStringLiteral("CloseBtn"), view, SearchView_,
                             SearchTextField_, CloseButton_);

    auto* rule = new QWidget(view);
    rule->setFixedHeight(1);
    UiHelper::FillBackground(rule, QColor(Text(Settings::ListSeparatorColor)));

    DirectoryTableView_ = new Platform::TableView(view);
    DirectoryTableView_->setObjectName(QStringLiteral("DirectoryTableView"));
    DirectoryTableView_->SetEstimatedRowHeight(Settings::DirectoryRowHeight);
    // The table and the empty text both start hidden, so neither claims anything before the first
    // answer. BindDirectory then shows exactly one of them.
    DirectoryTableView_->setHidden(true);
    EmptyLabel_ = new QLabel(Text(Settings::DirectoryEmptyText), view);
    EmptyLabel_->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel_->setAlignment(Qt::AlignCenter);
    EmptyLabel_->setFont(UiHelper::FontFace1(Settings::FieldFontSize));
    EmptyLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::SecondaryTextColor().name()));
    EmptyLabel_->setHidden(true);

    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(SearchView_);
    column->addWidget(rule);
    // Hidden widgets take no room in a layout, so with equal stretch the table or the empty text
    // gets the whole area, whichever is visible.
    column->addWidget(DirectoryTableView_, 1);
    column->addWidget(EmptyLabel_, 1);

    connect(SearchButton_, &QPushButton::clicked, this, &DirectoryViewController::SearchBtn_TouchedUp);
    connect(CloseButton_, &QPushButton::clicked, this, &DirectoryViewController::CloseBtn_TouchedUp);
    connect(FilterButton_, &QPushButton::clicked, this, &DirectoryViewController::FilterButton_TouchUpInside);
    SetView(view);
}

void DirectoryViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    SearchView_->setHidden(true);
}

void DirectoryViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    // Connected on appearance and disconnected on leaving, so Return is handled only while the
    // list is in front. The unique connection keeps a second appearance without a leaving in
    // between from starting two loads for one Return.
    connect(SearchTextField_, &QLineEdit::returnPressed, this, &DirectoryViewController::OnSearchReturn,
            Qt::UniqueConnection);
    if (IsHostReachable()) {
        HideStateViews();
        DetachedTask::Start(LoadInitialDataAsync());
    } else {
        ShowNoInternetView();
    }
}

void DirectoryViewController::ViewWillDisappear(bool animated) {
    // The base takes the overlay down and makes every answer still on its way stale.
    BaseViewController::ViewWillDisappear(animated);
    disconnect(SearchTextField_, &QLineEdit::returnPressed, this, &DirectoryViewController::OnSearchReturn);
    // Also clears FilterPopUp_, after which a signal still arriving from the old pop-up fails the
    // sender checks.
    RemoveFilterOverlay();
    // The next appearance shows the whole directory: what the search bar and the filter's ticks
    // would still show no longer applies, so they go with the search text and the type, and so
    // does whatever a no-internet retry was still to carry out.
    SearchText_ = QStringLiteral("");
    SelectedVendorTypeId_ = 0;
    HideSearchBar();
    // Only the ticks go. The loaded vendor types stay, so opening the filter on the next
    // appearance needs no request.
    ClearTicks();
    ClearPending();
}

// ---- Loading ---------------------------------------------------------------------------------

QCoro::Task<> DirectoryViewController::LoadInitialDataAsync() {
    QPointer<DirectoryViewController> self(this);
    co_await LoadDirectoryAsync(0);
    // The page may be destroyed while the list is loading; the unread count is a member call and
    // must not start then. It does start after a failed list, since the two do not depend on each
    // other.
    if (!self) co_return;
    co_await LoadUnreadCountAsync();
}

// Loads the page that begins after the given number of entries and merges it into Items_: 0
// replaces the list, anything else appends. On failure Items_, TotalCount_ and PagingEnded_ keep
// their former values.
QCoro::Task<> DirectoryViewController::LoadDirectoryAsync(int skip) {
    if (!CheckReachable()) co_return;
    // Another load (or the vendor-type load) is running: nothing is sent, nothing is queued.
    if (IsLoading()) co_return;
    const bool firstPage = skip == 0;
    // A first page starts the list again: whatever the old list still waits for is dropped.
    if (firstPage) BeginLoad();
    Core::DirectoryListRequest request;
    request.Skip = skip;
    request.Take = Settings::DirectoryPageSize;
    // Text that is not a number becomes 0 here.
    request.OrganizationId = AppDelegate::Settings().OrganizationId().toInt();
    // Search text and type are read when the request is made. Whoever changes either has to load
    // from 0 afterwards, or the next page would be appended to a list made by another query.
    request.SearchText = SearchText_;
    request.VendorTypeId = SelectedVendorTypeId_;
    auto result = co_await RequestAsync(
        [&](auto source) { return AppDelegate::DirectoryService().GetDirectoryAsync(request, source); });
    if (!result) co_return;
    if (!Succeeded(*result, [firstPage](const Core::DirectoryPage& page) { return IsUsablePage(page, firstPage); })) {
        ShowErrorView();
        co_return;
    }
    const Core::DirectoryPage& page = *result->Data();
    // A page shorter than asked for is the last, whatever the total says.
    if (firstPage) PagingEnded_ = false;
    // With a page size of 20, a page of 13 ends the paging and a page of 20 leaves it open. If the
    // entries run out exactly at a full page, the empty page that follows ends it, since 0 is
    // below 20.
    if (page.Items.size() < Settings::DirectoryPageSize) PagingEnded_ = true;
    if (!firstPage) {
        // The list is changed in place, here and in the branch below, because the table source was
        // handed the Items_ pointer. The total is taken from first pages alone.
        Items_->append(page.Items);
    } else {
        TotalCount_ = page.TotalCount;
        *Items_ = page.Items;
        // The list is whole again: nothing a no-internet retry was still to carry out applies.
        ClearPending();
    }
    BindDirectory();
}

void DirectoryViewController::BindDirectory() {
    // The source is created at the first successful load and reused from then on; a reused one
    // needs the explicit ReloadData to redraw its rows.
    if (!TableSource_) {
        TableSource_ = new DirectoryTableSource(Items_, this);
        DirectoryTableView_->SetSource(TableSource_);
    } else {
        TableSource_->SetItems(Items_);
        DirectoryTableView_->ReloadData();
    }
    const bool empty = Items_->isEmpty();
    DirectoryTableView_->setHidden(empty);
    EmptyLabel_->setHidden(!empty);
    ShowLoader(false);
}

// A failure stays silent: no error view is shown and the badge keeps its number, because the list
// is usable without it.
QCoro::Task<> DirectoryViewController::LoadUnreadCountAsync() {
    auto result = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::NotificationService().GetUnreadCountAsync(source); });
    if (!result) co_return;
    if (Succeeded(*result)) SetNotificationBadge(*result->Data());
}

// ---- Search bar ------------------------------------------------------------------------------

void DirectoryViewController::SearchBtn_TouchedUp() {
    // Opening the bar loads nothing; the list changes only when Return is pressed.
    SearchView_->setHidden(false);
    Platform::Responder::BecomeFirstResponder(SearchTextField_);
}

void DirectoryViewController::OnSearchReturn() {
    Platform::Responder::ResignFirstResponder(SearchTextField_);
    // As typed: no trimming, an empty text is the whole directory.
    SearchText_ = SearchTextField_->text();
    DetachedTask::Start(LoadDirectoryAsync(0));
}

void DirectoryViewController::HideSearchBar() {
    SearchView_->setHidden(true);
    // Clears the field but not SearchText_, which is what requests use. Callers set that
    // themselves, some of them by reading the emptied field.
    SearchTextField_->clear();
    Platform::Responder::ResignFirstResponder(SearchTextField_);
}

void DirectoryViewController::CloseBtn_TouchedUp() {
    if (!IsHostReachable()) {
        // The bar stays open with its text until the retry completes the close.
        PendingSearchClose_ = true;
        Platform::Responder::ResignFirstResponder(SearchTextField_);
        ShowNoInternetView();
        return;
    }
    PendingSearchClose_ = false;
    HideSearchBar();
    // HideSearchBar has just emptied the field, so this reads an empty text and the search ends;
    // read before that call, it would keep the old search alive. The vendor type stays in force.
    SearchText_ = SearchTextField_->text();
    DetachedTask::Start(LoadDirectoryAsync(0));
}

// ---- Filter ------------------------------------------------------------------------------------

void DirectoryViewController::FilterButton_TouchUpInside() {
    if (!CheckReachable()) return;
    // Removing an earlier pop-up first keeps at most one open, which is what lets FilterPopUp_
    // identify the sender of a signal.
    RemoveFilterOverlay();
    auto* popUp = Views::DirectoryFilterView::Create();
    connect(popUp, &Views::DirectoryFilterView::FilterApplied, this,
            [this](QObject* sender, int id) { DetachedTask::Start(ApplyVendorTypeFilter(sender, id)); });
    connect(popUp, &Views::DirectoryFilterView::FilterClosed, this, &DirectoryViewController::CloseFilter);
    connect(popUp, &Views::DirectoryFilterView::FilterReset, this,
            [this](QObject* sender) { DetachedTask::Start(ResetVendorTypeFilter(sender)); });
    FilterPopUp_ = popUp;
    FilterOverlay_ = Platform::PopUpPresenter::Show(popUp, View(),
                                                    {Platform::PopUpSide::OfHost(1, Settings::FilterWidthInset),
                                                     Platform::PopUpSide::OfHost(Settings::FilterHeightShare)});
    if (!FilterOverlay_) return;
    FilterOverlay_->SetDimColor(QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.4f));
    // Without the types the pop-up opens empty, and LoadVendorTypesAsync fills it when they
    // arrive.
    if (!VendorTypes_) {
        DetachedTask::Start(LoadVendorTypesAsync(FilterPopUp_));
        return;
    }
    // The ticks are set before the table is built from the same list, so it opens showing the type
    // in force.
    TickApplied();
    popUp->BuildFilterTable(VendorTypes_);
}

// The guarded pointer allows for a pop-up closed while the request runs: the types are stored all
// the same and serve the next opening.
QCoro::Task<> DirectoryViewController::LoadVendorTypesAsync(QPointer<Views::DirectoryFilterView> popUp) {
    auto result =
        co_await RequestAsync([](auto source) { return AppDelegate::DirectoryService().GetVendorTypesAsync(source); });
    // A failure leaves the pop-up empty and the list unloaded, so the next opening asks again.
    if (!result || !Succeeded(*result)) co_return;
    // Page and pop-up share this one list, so ticks set by TickApplied or ClearTicks land on the
    // very objects the pop-up was given.
    VendorTypes_ = std::make_shared<QList<Core::VendorType>>(*result->Data());
    TickApplied();
    if (popUp) popUp->BuildFilterTable(VendorTypes_);
}

QCoro::Task<> DirectoryViewController::ApplyVendorTypeFilter(QObject* sender, int vendorTypeId) {
    // Only the pop-up now open may act. Once it is removed FilterPopUp_ is null, so a second
    // signal from it is ignored; closing and resetting apply the same rule.
    if (sender != FilterPopUp_.data()) co_return;
    if (!IsHostReachable()) {
        // The pop-up stays open under the no-internet view; the retry applies the type.
        PendingFilterApply_ = true;
        // Apply and reset exclude each other, and the later tap wins: resetting after a parked
        // type 5 leaves only the reset to be carried out.
        PendingFilterReset_ = false;
        PendingVendorTypeId_ = vendorTypeId;
        ShowNoInternetView();
        co_return;
    }
    PendingFilterApply_ = PendingFilterReset_ = false;
    SelectedVendorTypeId_ = vendorTypeId;
    RemoveFilterOverlay();
    co_await ReloadForFilterAsync();
}

void DirectoryViewController::CloseFilter(QObject* sender) {
    if (sender != FilterPopUp_.data()) return;
    RemoveFilterOverlay();
    // Ticks changed and not applied are dropped.
    TickApplied();
}

QCoro::Task<> DirectoryViewController::ResetVendorTypeFilter(QObject* sender) {
    if (sender != FilterPopUp_.data()) co_return;
    if (!IsHostReachable()) {
        PendingFilterReset_ = true;
        PendingFilterApply_ = false;
        PendingVendorTypeId_ = 0;
        ShowNoInternetView();
        co_return;
    }
    PendingFilterApply_ = PendingFilterReset_ = false;
    // Reset goes further than choosing no type: the search text is dropped too, so the reload asks
    // for the whole directory.
    SearchText_ = QStringLiteral("");
    SelectedVendorTypeId_ = 0;
    ClearTicks();
    RemoveFilterOverlay();
    co_await ReloadForFilterAsync();
}

QCoro::Task<> DirectoryViewController::ReloadForFilterAsync() {
    // A load still on its way (a search) would show a list the filter no longer describes, under
    // ticks that say otherwise: its answer is dropped, and the first page is asked for again with
    // the search and the filter together.
    if (IsLoading()) {
        // Without this, LoadDirectoryAsync would return at its own loading check and the new
        // filter would not be sent.
        BeginLoad();
        ShowLoader(false);
    }
    co_await LoadDirectoryAsync(0);
}

// Can be called with nothing open. Both pointers are cleared together, since the overlay and the
// pop-up it shows belong to one opening.
void DirectoryViewController::RemoveFilterOverlay() {
    if (FilterOverlay_) FilterOverlay_->Dismiss();
    FilterOverlay_ = nullptr;
    FilterPopUp_ = nullptr;
}

void DirectoryViewController::ClearPending() {
    PendingSearchClose_ = PendingFilterApply_ = PendingFilterReset_ = false;
    PendingVendorTypeId_ = 0;
}

void DirectoryViewController::ClearTicks() {
    if (!VendorTypes_) return;
    for (Core::VendorType& type : *VendorTypes_)
        type.IsSelected = false;
}

// Makes the ticks match the type in force, with at most one set. For type 4 and a list with ids 2,
// 4, 4 only the first 4 is ticked; type 0 means no filter and unticks every row.
void DirectoryViewController::TickApplied() {
    if (!VendorTypes_) return;
    bool ticked = false;
    for (Core::VendorType& type : *VendorTypes_) {
        type.IsSelected = !ticked && SelectedVendorTypeId_ != 0 && type.Id == SelectedVendorTypeId_;
        ticked = ticked || type.IsSelected;
    }
}

// ---- Rows' actions -----------------------------------------------------------------------------

QUrl DirectoryViewController::CallAddress(const QString& phoneNumber) {
    const QString punctuation = Text(Settings::PhoneNumberPunctuation);
    QString number;
    bool seenDigit = false;
    bool leading = true;
    for (const QChar c : phoneNumber) {
        if (c >= u'0' && c <= u'9') {
            number.append(c);
            seenDigit = true;
            leading = false;
        } else if (!punctuation.contains(c)) {
            return QUrl();
        } else if (c == u'+' && leading) {
            number.append(c);
            leading = false;
        } else if (c != u' ') {
            leading = false;
        }
    }
    // An empty text, or one of punctuation alone such as a single "+", gives an empty address, on
    // which CallEntry stops.
    if (!seenDigit) return QUrl();
    return QUrl(Text(Settings::TelephonePrefix) + number);
}

void DirectoryViewController::CallEntry(const Core::DirectoryEntry& entry) {
    const QUrl address = CallAddress(entry.PhoneNumber);
    if (address.isEmpty()) return;
    Platform::UrlOpener::Open(address, {Text(Settings::TelephoneScheme)});
}

void DirectoryViewController::OpenSendEmail(const Core::DirectoryEntry& entry) {
    auto* navigation = GetNavigationController();
    // Checked before the screen is made, so none is created that nothing would push.
    if (!navigation) return;
    Platform::ViewController* screen =
        Instantiate({Settings::HomeStoryboard, Settings::JobvaneStoryboard}, Settings::SendEmailViewControllerId);
    if (!screen) return;
    // No work order: the form writes to this address alone.
    screen->setProperty("JobvaneId", 0);
    screen->setProperty("ToEmail", entry.Email);
    navigation->PushViewController(screen, false);
}

void DirectoryViewController::OpenEntry(qint32 entryId) {
    auto* navigation = GetNavigationController();
    if (!navigation) return;
    Platform::ViewController* screen =
        Instantiate({Settings::HomeStoryboard}, Settings::DirectoryDetailPageViewControllerId);
    if (!screen) return;
    // The detail page loads by this id as soon as it appears, so it has to be set before the push.
    screen->setProperty("EntryId", entryId);
    Platform::Responder::ResignFirstResponder(SearchTextField_);
    navigation->PushViewController(screen, false);
}

// ---- Retries -----------------------------------------------------------------------------------

QCoro::Task<> DirectoryViewController::RetryAfterNoInternet() {
    // The base runs this only once the host answers again, with the view taken away.
    if (PendingSearchClose_) {
        HideSearchBar();
        SearchText_ = SearchTextField_->text();
        PendingSearchClose_ = false;
    }
    if (PendingFilterReset_) {
        SearchText_ = QStringLiteral("");
        SelectedVendorTypeId_ = 0;
        ClearTicks();
        RemoveFilterOverlay();
    } else if (PendingFilterApply_) {
        SelectedVendorTypeId_ = PendingVendorTypeId_;
        RemoveFilterOverlay();
        // Comes after the type has been taken over, because the ticks are derived from
        // SelectedVendorTypeId_.
        TickApplied();
    }
    // The parked choices now live in SearchText_ and SelectedVendorTypeId_, so they are kept even
    // if the load below fails and is retried.
    PendingFilterApply_ = PendingFilterReset_ = false;
    co_await LoadInitialDataAsync();
}

// Repeats the load with the search text and the type as they stand; no pending action is applied
// here.
QCoro::Task<> DirectoryViewController::RetryAfterError() { co_await LoadInitialDataAsync(); }

} // namespace Jobvane::iOS::ViewControllers
