#pragma once
#include "core/models/ActivityEntry.h"
#include "ios/TableSource/ActivityLogTableSource.h"
#include "ios/TableSource/ActivitySentence.h"
#include "ios/app/BaseViewController.h"
#include "platform/TableView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The organisation's activity: what happened to its work orders and directory entries, newest
// first as the back-end sends it, in sections by day in the user's zone, 25 entries a request.
// Entries that say nothing (an action the log does not show, without values) are left out. Each
// appearance reloads from the first page and sets the notifications badge; leaving takes the overlay
// down and drops every answer still on its way. The links of a row open the work order, the
// directory entry or the person it names.
//
// Two counts: the entries received from the back-end (the next request's offset, and what paging
// compares with the total) and the rows kept after the filter.
class ActivityLogViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ActivityLogViewController(QObject* parent = nullptr);

    // ---- State ----
    const QList<Core::ActivityEntry>& Activities() const { return Activities_; }
    const QStringList& DayKeys() const { return DayKeys_; }
    const TableSource::ActivityLogTableSource::EntriesByDay& EntriesByDay() const { return EntriesByDay_; }
    int LoadedCount() const { return LoadedCount_; }
    int ReceivedCount() const { return ReceivedCount_; }
    int TotalCount() const { return TotalCount_; }
    // A page shorter than asked for came in: no further page is asked for until the next appearance.
    bool PagingEnded() const { return PagingEnded_; }
    TableSource::ActivityLogTableSource* LogSource() const { return TableSource_; }

    // ---- Outlets ----
    Platform::TableView* ActivityLogTableView() const { return ActivityLogTableView_; }

    // ---- Flows ----
    QCoro::Task<> LoadActivitiesAsync();
    // The next page after the entries received; a request of the paging trigger is dropped while
    // the overlay is up or within the app-wide busy window.
    QCoro::Task<> LoadNextPageAsync();
    QCoro::Task<> LoadUnreadCountAsync();
    QCoro::Task<> LoadTotalCountAsync();
    void BindActivities();

    // Opens what a link of a row names; an id that is no whole number, or a screen that is not
    // registered, opens nothing.
    void OpenLink(const TableSource::ActivityRun& run);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // The page after the entries received; true when it was read and bound. Appearances and
    // retries are the user's own request: they neither wait for nor open the busy window.
    QCoro::Task<bool> LoadPageAsync(bool consultGuards);
    QCoro::Task<> LoadAllAsync(bool consultGuards);
    void Regroup();
    void Push(const char* storyboard, const char* identifier, const QVariantMap& properties);

    QList<Core::ActivityEntry> Activities_;
    QStringList DayKeys_;
    TableSource::ActivityLogTableSource::EntriesByDay EntriesByDay_;
    QPointer<TableSource::ActivityLogTableSource> TableSource_;
    QPointer<Platform::TableView> ActivityLogTableView_;
    int LoadedCount_ = 0;
    int ReceivedCount_ = 0;
    int TotalCount_ = 0;
    bool PagingEnded_ = false;
};

} // namespace Jobvane::iOS::ViewControllers
