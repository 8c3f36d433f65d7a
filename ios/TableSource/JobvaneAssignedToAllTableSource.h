#pragma once
#include "ios/TableSource/JobvaneListTableSource.h"

namespace Jobvane::iOS::Views {
class JobvaneAssignedToAllTableViewCell;
}

namespace Jobvane::iOS::TableSource {

// The rows of the all-work-orders tab; pages with the screen's all total.
class JobvaneAssignedToAllTableSource : public JobvaneListTableSource {
    Q_OBJECT
public:
    JobvaneAssignedToAllTableSource(QList<Core::JobvaneListItem> items, ViewControllers::JobvaneViewController* owner);

    // The held rows are replaced by the given ones, in order.
    void ReplaceItems(const QList<Core::JobvaneListItem>& items);

    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    // Fills a row from one work order: texts, badges and the closed-on part, shown only for a closed
    // work order with its closed-on date.
    static void Fill(Views::JobvaneAssignedToAllTableViewCell* cell, const Core::JobvaneListItem& item);
    static void SetClosedOnHidden(Views::JobvaneAssignedToAllTableViewCell* cell, bool hidden);

protected:
    int TotalCount() const override;
    bool PagingEnded() const override;
    QCoro::Task<> LoadNextPageAsync() override;
};

} // namespace Jobvane::iOS::TableSource
