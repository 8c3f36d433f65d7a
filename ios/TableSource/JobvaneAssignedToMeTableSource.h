#pragma once
#include "ios/TableSource/JobvaneListTableSource.h"

namespace Jobvane::iOS::Views {
class JobvaneAssignedToMeTableViewCell;
}

namespace Jobvane::iOS::TableSource {

// The rows of the assigned-to-me tab; pages with the screen's assigned-to-me total.
class JobvaneAssignedToMeTableSource : public JobvaneListTableSource {
    Q_OBJECT
public:
    JobvaneAssignedToMeTableSource(QList<Core::JobvaneListItem> items, ViewControllers::JobvaneViewController* owner);

    // The given list becomes the rows.
    void SetItems(QList<Core::JobvaneListItem> items) { Items_ = std::move(items); }

    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    // Fills a row from one work order: texts, badges and the closed-on part, shown only for a closed
    // work order with its closed-on date.
    static void Fill(Views::JobvaneAssignedToMeTableViewCell* cell, const Core::JobvaneListItem& item);
    static void SetClosedOnHidden(Views::JobvaneAssignedToMeTableViewCell* cell, bool hidden);

protected:
    int TotalCount() const override;
    bool PagingEnded() const override;
    QCoro::Task<> LoadNextPageAsync() override;
};

} // namespace Jobvane::iOS::TableSource
