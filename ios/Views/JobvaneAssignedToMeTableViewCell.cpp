/*
 * Extends the shared list row with a space, the closed-on part and a coloured rule, and hands out
 * such rows through the table's reuse.
 */
#include "ios/Views/JobvaneAssignedToMeTableViewCell.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Platform::LayoutAttribute;
using Platform::LayoutConstraint;

JobvaneAssignedToMeTableViewCell::JobvaneAssignedToMeTableViewCell(QWidget* parent) : JobvaneListTableViewCell(parent) {
    // The space goes in before AddClosedOn because it belongs above that part; the rule is
    // appended to the column last.
    ClosedOnTopConstraint_ = AddSpace(QStringLiteral("closedOnTopSpace"), Settings::ClosedOnTopSpace);
    AddClosedOn();
    UnderlineView_ = new QWidget(this);
    UnderlineView_->setObjectName(QStringLiteral("underlineView"));
    Helpers::UiHelper::FillBackground(UnderlineView_, QColor(Settings::RowUnderlineColor));
    Column()->addWidget(UnderlineView_);
    UnderlineViewHeightConstraint_ =
        LayoutConstraint::Size(UnderlineView_, LayoutAttribute::Height, Settings::ClosedOnUnderlineHeight);
}

QString JobvaneAssignedToMeTableViewCell::Key() { return QString::fromUtf8(Settings::AssignedToMeCellKey); }

JobvaneAssignedToMeTableViewCell* JobvaneAssignedToMeTableViewCell::Create(Platform::TableView* tableView) {
    tableView->RegisterCellForReuse(Key(), [] { return new JobvaneAssignedToMeTableViewCell; });
    // The cast yields null if the table hands back a cell of another class under this key.
    return qobject_cast<JobvaneAssignedToMeTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

} // namespace Jobvane::iOS::Views
