#pragma once
#include "ios/Views/JobvaneListTableViewCell.h"

namespace Jobvane::iOS::Views {

// A row of the assigned-to-me tab: the shared row, then the closed-on part between a space above
// it and a rule under it.
class JobvaneAssignedToMeTableViewCell : public JobvaneListTableViewCell {
    Q_OBJECT
public:
    explicit JobvaneAssignedToMeTableViewCell(QWidget* parent = nullptr);

    // The reuse key of the row class.
    static QString Key();
    // Registers the row class with the table under Key (again, when asked) and dequeues a row.
    static JobvaneAssignedToMeTableViewCell* Create(Platform::TableView* tableView);

    Platform::LayoutConstraint* ClosedOnTopConstraint() const { return ClosedOnTopConstraint_; }
    QWidget* UnderlineView() const { return UnderlineView_; }
    Platform::LayoutConstraint* UnderlineViewHeightConstraint() const { return UnderlineViewHeightConstraint_; }

private:
    QPointer<Platform::LayoutConstraint> ClosedOnTopConstraint_;
    QPointer<QWidget> UnderlineView_;
    QPointer<Platform::LayoutConstraint> UnderlineViewHeightConstraint_;
};

} // namespace Jobvane::iOS::Views
