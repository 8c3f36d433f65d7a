#pragma once
// The watchers pick list: a pop-up with one table of check-box rows, one per user a form offers.
// The selection is the owner's list of user ids, changed in place as rows are ticked; the owner
// passes the same list object every time (the source keeps the list of the first call). Closed is
// the only report; the owner takes the pop-up away and reads its list.
#include "core/models/AssigneeItem.h"
#include "ios/TableSource/JobvaneWatchersTableSource.h"
#include "platform/TableView.h"

#include <QPushButton>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Jobvane::Platform {
class TableView;
}

namespace Jobvane::iOS::TableSource {
class JobvaneWatchersTableSource;
}

namespace Jobvane::iOS::Views {

class WatchersListView : public QWidget {
    Q_OBJECT
public:
    explicit WatchersListView(QWidget* parent = nullptr);

    static WatchersListView* Create();

    // Shows the users from the top, ticked by the list the source holds.
    void SetItems(QList<Core::AssigneeItem> items, std::shared_ptr<QStringList> selectedKeys);
    TableSource::JobvaneWatchersTableSource* Source() const { return Source_; }

    void CloseButton_TouchUpInside();

    // Outlets.
    QPushButton* closeButton() const { return closeButton_; }
    Platform::TableView* watchersTableView() const { return watchersTableView_; }

signals:
    void Closed(QObject* sender);

private:
    QPointer<QPushButton> closeButton_;
    QPointer<Platform::TableView> watchersTableView_;
    QPointer<TableSource::JobvaneWatchersTableSource> Source_;
};

} // namespace Jobvane::iOS::Views
