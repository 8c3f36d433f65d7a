#pragma once
#include "core/models/JobvaneListItem.h"
#include "platform/TableView.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::Views {
class JobvaneListTableViewCell;
}

namespace Jobvane::iOS::ViewControllers {
class JobvaneViewController;
}

namespace Jobvane::iOS::TableSource {

// What the two tabs' sources of the work-order list share: the rows of the tab (a copy of the
// screen's page, given at each binding), one section, a tap that opens the work order, and the
// paging trigger that asks the screen for the next page when the row a few from the end of the held
// rows is about to show, fewer rows are held than the tab's total and no page of the tab has come in
// short since its first page. The source never appends
// rows itself and remembers nothing of having asked: the screen skips the request while it loads.
class JobvaneListTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    const QList<Core::JobvaneListItem>& Items() const { return Items_; }
    ViewControllers::JobvaneViewController* Owner() const { return Owner_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void WillDisplay(Platform::TableView* tableView, Platform::TableViewCell* cell,
                     Platform::IndexPath indexPath) override;

    // The texts and badge colours of a row from one work order. A priority or status out of range
    // leaves its badge empty and its colours as the reused row had them.
    static void FillRow(Views::JobvaneListTableViewCell* cell, const Core::JobvaneListItem& item);
    // The closed-on date as the row shows it: in the user's zone, in the build's format.
    static QString ClosedOnText(const QDateTime& closedOn);

protected:
    JobvaneListTableSource(QList<Core::JobvaneListItem> items, ViewControllers::JobvaneViewController* owner);

    // The tab's total, whether its paging has ended, and its next-page load.
    virtual int TotalCount() const = 0;
    virtual bool PagingEnded() const = 0;
    virtual QCoro::Task<> LoadNextPageAsync() = 0;

    QList<Core::JobvaneListItem> Items_;

private:
    QPointer<ViewControllers::JobvaneViewController> Owner_;
};

} // namespace Jobvane::iOS::TableSource
