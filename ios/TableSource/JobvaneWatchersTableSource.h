#pragma once
// The rows of the watchers pick list: one check-box row per user, ticked exactly when the user's id
// is in the owner's selection. A tap flips the row and adds or removes the id in that very list, so
// the list never holds an id twice and keeps the order in which rows were ticked.
#include "core/models/AssigneeItem.h"
#include "platform/TableView.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Jobvane::iOS::TableSource {

class JobvaneWatchersTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    JobvaneWatchersTableSource(QList<Core::AssigneeItem> items, std::shared_ptr<QStringList> selectedKeys,
                               QObject* parent = nullptr);

    const QList<Core::AssigneeItem>& Items() const { return Items_; }
    void SetItems(QList<Core::AssigneeItem> items) { Items_ = std::move(items); }
    std::shared_ptr<QStringList> SelectedKeys() const { return SelectedKeys_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;

private:
    QList<Core::AssigneeItem> Items_;
    std::shared_ptr<QStringList> SelectedKeys_;
};

} // namespace Jobvane::iOS::TableSource
