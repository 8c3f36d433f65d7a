/*
 * Adds the assignee, the creator and the closed-on part to the shared list row, in that order, and
 * hands out such rows through the table's reuse.
 */
#include "ios/Views/JobvaneAssignedToAllTableViewCell.h"

#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::Views {

JobvaneAssignedToAllTableViewCell::JobvaneAssignedToAllTableViewCell(QWidget* parent)
    : JobvaneListTableViewCell(parent) {
    AssigneeLabel_ = AddDetail(Settings::RowAssigneeCaption, QStringLiteral("AssigneeLabel"));
    CreatedByLabel_ = AddDetail(Settings::RowCreatedByCaption, QStringLiteral("CreatedByLabel"));
    AddClosedOn();
    ClosedOnBottomConstraint_ = AddSpace(QStringLiteral("closedOnBottomSpace"), Settings::ClosedOnBottomSpace);
}

QString JobvaneAssignedToAllTableViewCell::Key() { return QString::fromUtf8(Settings::AssignedToAllCellKey); }

JobvaneAssignedToAllTableViewCell* JobvaneAssignedToAllTableViewCell::Create(Platform::TableView* tableView) {
    // The factory gives the table a way to make a row when it needs a new one. The cast yields
    // null if the dequeued cell is not of this class.
    tableView->RegisterCellForReuse(Key(), [] { return new JobvaneAssignedToAllTableViewCell; });
    return qobject_cast<JobvaneAssignedToAllTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

} // namespace Jobvane::iOS::Views
