#pragma once
#include "core/models/JobvaneLogRow.h"
#include "platform/TableView.h"

#include <QList>

namespace Jobvane::iOS::TableSource {

// The rows of the change-log screen: author, time in the user's zone, and the change's HTML.
class JobvaneLogTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    explicit JobvaneLogTableSource(QList<Core::JobvaneLogRow> items, QObject* parent = nullptr);

    const QList<Core::JobvaneLogRow>& Items() const { return Items_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;

private:
    QList<Core::JobvaneLogRow> Items_;
};

} // namespace Jobvane::iOS::TableSource
