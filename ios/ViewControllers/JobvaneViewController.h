#pragma once
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/FilterGroupUser.h"
#include "core/models/FilterSelection.h"
#include "core/models/JobvaneListPage.h"
#include "core/models/JobvaneListRequest.h"
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"
#include "ios/TableSource/JobvaneAssignedToMeTableSource.h"
#include "ios/Views/FilterView.h"
#include "ios/app/BaseViewController.h"
#include "platform/PopUpOverlay.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace Jobvane::iOS::ViewControllers {

// The home list of work orders: two tabs over one table (assigned to me, all), a search bar, the
// filter pop-up, refresh and an add button. Each appearance refreshes the user's time zone from the
// profile, loads the first page of both lists and sets the notifications badge; the tabs' sources
// ask for further pages as the user scrolls. Every load checks the connection, runs behind the
// overlay, and on failure shows the no-internet or error view, whose retry repeats what failed.
//
// A retry flag is set when its action starts and cleared when that action succeeds, or when it is
// overtaken: a first page of both lists asked for drops a next page still to be retried, and one
// that came in drops a search too (a next page or search of the old lists no longer applies), so a
// retry repeats the user's latest intent, never an older action. An Apply or
// Reset of the filter made offline is kept and carried out by the no-internet retry. Each
// appearance and each first-page load (search, refresh, filter) starts a new load generation, and
// leaving the screen does too: an answer still on its way for an older one is dropped.
class JobvaneViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit JobvaneViewController(QObject* parent = nullptr);
    ~JobvaneViewController() override;

    // ---- State ----
    const Core::JobvaneListPage& MyPage() const { return MyPage_; }
    const Core::JobvaneListPage& AllPage() const { return AllPage_; }
    int MyTotalCount() const { return MyTotalCount_; }
    int AllTotalCount() const { return AllTotalCount_; }
    bool IsAllTabSelected() const { return IsAllTabSelected_; }
    QString SearchText() const { return SearchText_; }
    // The filter in force: seven lists, in the filter's order.
    const Core::FilterSelection& Filter() const { return Filter_; }
    const QList<qint32>& Statuses() const { return Filter_.Statuses; }
    const QList<qint32>& Priorities() const { return Filter_.Priorities; }
    const QList<std::optional<qint32>>& CategoryIds() const { return Filter_.CategoryIds; }
    const QList<std::optional<qint32>>& FacilityIds() const { return Filter_.FacilityIds; }
    const QList<std::optional<qint32>>& UnitIds() const { return Filter_.UnitIds; }
    const QList<QString>& UserIds() const { return Filter_.UserIds; }
    const QList<QString>& PeopleGroupIds() const { return Filter_.GroupUserIds; }
    TableSource::JobvaneAssignedToMeTableSource* MySource() const { return MySource_; }
    TableSource::JobvaneAssignedToAllTableSource* AllSource() const { return AllSource_; }
    Views::FilterView* FilterPopUp() const { return FilterPopUp_; }
    Platform::PopUpOverlay* FilterOverlay() const { return FilterOverlay_; }

    // A page of the tab shorter than asked for came in: no further page of it is asked for until the
    // next first page.
    bool MyPagingEnded() const { return MyPagingEnded_; }
    bool AllPagingEnded() const { return AllPagingEnded_; }

    bool RetryNextMyPage() const { return RetryNextMyPage_; }
    bool RetryNextAllPage() const { return RetryNextAllPage_; }
    bool RetrySearch() const { return RetrySearch_; }
    bool RetryFilterOptions() const { return RetryFilterOptions_; }
    bool RetryFilterApply() const { return RetryFilterApply_; }
    bool RetryFilterReset() const { return RetryFilterReset_; }

    // ---- Outlets ----
    QPushButton* AddJobvaneBtn() const { return AddJobvaneBtn_; }
    QPushButton* AllJobvaneBtn() const { return AllJobvaneBtn_; }
    QWidget* AllJobvaneView() const { return AllJobvaneView_; }
    QPushButton* AssignedToMeButton() const { return AssignedToMeButton_; }
    QLabel* EmptyListLabel() const { return EmptyListLabel_; }
    QPushButton* FilterButton() const { return FilterButton_; }
    Platform::TableView* JobvaneTableView() const { return JobvaneTableView_; }
    QWidget* MyJobvaneView() const { return MyJobvaneView_; }
    QPushButton* RefreshButton() const { return RefreshButton_; }
    QPushButton* SearchButton() const { return SearchButton_; }
    QPushButton* SearchCloseBtn() const { return SearchCloseBtn_; }
    QLineEdit* SearchTextField() const { return SearchTextField_; }
    QWidget* SearchView() const { return SearchView_; }

    // ---- Actions ----
    void AddJobvaneBtn_TouchedUp();
    void AllJobvane_TouchedUp();
    void MyJobvane_TouchedUp();
    void RefreshButton_TouchedUp();
    void SearchButton_TouchedUp();
    void SearchCloseBtn_TouchedUp();
    void SearchTextField_ShouldReturn();
    void FilterButton_TouchedUp();

    // ---- Flows ----
    QCoro::Task<> LoadInitialDataAsync();
    QCoro::Task<> RefreshProfileSettingAsync();
    QCoro::Task<> LoadJobvaneListsAsync();
    QCoro::Task<> ReloadListsAsync();
    QCoro::Task<> LoadNextMyPageAsync();
    QCoro::Task<> LoadNextAllPageAsync();
    QCoro::Task<> LoadUnreadCountAsync();
    QCoro::Task<> LoadFilterOptionsAsync();
    void BindListSource();
    void ResetListState();

    // The filter pop-up's events.
    QCoro::Task<> ApplyFilterSelection(QObject* sender, Core::FilterSelection selection);
    QCoro::Task<> ResetFilterAndReload(QObject* sender);
    void CloseFilterOverlay(QObject* sender);

    // Opens the work order's detail screen on this screen's navigation controller; nothing happens
    // while no detail screen is registered.
    void OpenJobvaneDetail(qint32 jobvaneId);

    // The request of a first page (skip 0) or of the tab's next page.
    Core::JobvaneListRequest MakeListRequest(qint32 skip) const;

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // The next page of one tab: appended to its page, then bound.
    QCoro::Task<> LoadNextPageAsync(bool allTab);
    // The start of a first-page load of both lists (an appearance, search, refresh or filter).
    LoadGeneration BeginListsLoad();
    void SetTabIndicators();
    void CloseSearch();
    void RemoveFilterOverlay();
    // Pushes a screen of the work-order storyboard when one is registered under the identifier.
    Platform::ViewController* PushJobvaneScreen(const char* identifier);

    Core::JobvaneListPage MyPage_;
    Core::JobvaneListPage AllPage_;
    QList<Core::Category> FilterCategories_;
    QList<Core::Facility> FilterFacilities_;
    QList<Core::AssigneeItem> FilterUsers_;
    QList<Core::FilterGroupUser> FilterPeopleGroup_;
    QPointer<Platform::PopUpOverlay> FilterOverlay_;
    Core::FilterSelection Filter_;
    QString SearchText_;
    QPointer<Views::FilterView> FilterPopUp_;
    QPointer<TableSource::JobvaneAssignedToMeTableSource> MySource_;
    QPointer<TableSource::JobvaneAssignedToAllTableSource> AllSource_;
    // What an Apply tapped offline selected; the no-internet retry applies it.
    std::optional<Core::FilterSelection> PendingSelection_;
    // The query of the first pages the table shows: a first page of another query is a new list.
    std::optional<Core::JobvaneListRequest> ShownQuery_;

    QPointer<QPushButton> AddJobvaneBtn_;
    QPointer<QPushButton> AllJobvaneBtn_;
    QPointer<QWidget> AllJobvaneView_;
    QPointer<QPushButton> AssignedToMeButton_;
    QPointer<QLabel> EmptyListLabel_;
    QPointer<QPushButton> FilterButton_;
    QPointer<Platform::TableView> JobvaneTableView_;
    QPointer<QWidget> MyJobvaneView_;
    QPointer<QPushButton> RefreshButton_;
    QPointer<QPushButton> SearchButton_;
    QPointer<QPushButton> SearchCloseBtn_;
    QPointer<QLineEdit> SearchTextField_;
    QPointer<QWidget> SearchView_;

    bool IsAllTabSelected_ = false;
    bool RetryNextMyPage_ = false;
    bool RetryNextAllPage_ = false;
    bool RetryFilterOptions_ = false;
    bool RetrySearch_ = false;
    bool BindWithLoader_ = false;
    bool RetryFilterApply_ = false;
    bool RetryFilterReset_ = false;
    bool MyPagingEnded_ = false;
    bool AllPagingEnded_ = false;
    int AllTotalCount_ = 0;
    int MyTotalCount_ = 0;
};

} // namespace Jobvane::iOS::ViewControllers
