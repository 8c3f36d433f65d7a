#pragma once
#include "ios/Views/JobvaneListTableViewCell.h"

namespace Jobvane::iOS::Views {

// A row of the all-work-orders tab: the shared row with the assignee and the creator, then the
// closed-on part with a space below it.
class JobvaneAssignedToAllTableViewCell : public JobvaneListTableViewCell {
    Q_OBJECT
public:
    explicit JobvaneAssignedToAllTableViewCell(QWidget* parent = nullptr);

    static QString Key();
    static JobvaneAssignedToAllTableViewCell* Create(Platform::TableView* tableView);

    QLabel* AssigneeLabel() const { return AssigneeLabel_; }
    Platform::LayoutConstraint* ClosedOnBottomConstraint() const { return ClosedOnBottomConstraint_; }
    QLabel* CreatedByLabel() const { return CreatedByLabel_; }

    QString AssigneeText() const { return AssigneeLabel_->text(); }
    void SetAssigneeText(const QString& text) { AssigneeLabel_->setText(text); }
    QString CreatedByText() const { return CreatedByLabel_->text(); }
    void SetCreatedByText(const QString& text) { CreatedByLabel_->setText(text); }

private:
    QPointer<QLabel> AssigneeLabel_;
    QPointer<Platform::LayoutConstraint> ClosedOnBottomConstraint_;
    QPointer<QLabel> CreatedByLabel_;
};

} // namespace Jobvane::iOS::Views
