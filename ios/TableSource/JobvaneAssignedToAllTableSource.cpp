/*
 * Supplies the cells of one work-order tab and answers the base's paging questions from the
 * screen. GetCell takes a reused or new cell and passes it to Fill, which adds the assignee,
 * creator and closed-on part to what FillRow sets. The paging overrides are called from the base's
 * WillDisplay.
 */
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"

#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/Views/JobvaneAssignedToAllTableViewCell.h"
#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::TableSource {

using Views::JobvaneAssignedToAllTableViewCell;

JobvaneAssignedToAllTableSource::JobvaneAssignedToAllTableSource(QList<Core::JobvaneListItem> items,
                                                                 ViewControllers::JobvaneViewController* owner)
    : JobvaneListTableSource(std::move(items), owner) {}

// Changes the held rows only; the table is not told, so reloading it is left to the caller.
void JobvaneAssignedToAllTableSource::ReplaceItems(const QList<Core::JobvaneListItem>& items) {
    Items_.clear();
    Items_.append(items);
}

Platform::TableViewCell* JobvaneAssignedToAllTableSource::GetCell(Platform::TableView* tableView,
                                                                  Platform::IndexPath indexPath) {
    // The cast gives null both for no cell and for a cell of another type, so one test below
    // covers both.
    auto* cell = qobject_cast<JobvaneAssignedToAllTableViewCell*>(
        tableView->DequeueReusableCell(JobvaneAssignedToAllTableViewCell::Key()));
    if (!cell) cell = JobvaneAssignedToAllTableViewCell::Create(tableView);
    // An index outside the held rows gives back the cell unfilled instead of reading past the
    // list.
    if (cell && indexPath.Row >= 0 && indexPath.Row < Items_.size()) Fill(cell, Items_[indexPath.Row]);
    return cell;
}

void JobvaneAssignedToAllTableSource::Fill(JobvaneAssignedToAllTableViewCell* cell, const Core::JobvaneListItem& item) {
    FillRow(cell, item);
    cell->SetAssigneeText(item.AssigneeName);
    cell->SetCreatedByText(item.CreatedBy);
    // Both tests are needed: status 4 without a date would leave nothing to dereference, so it
    // hides the part like any other status.
    if (item.Status == 4 && item.ClosedOn) {
        SetClosedOnHidden(cell, false);
        cell->ClosedOnValueLabel()->setText(ClosedOnText(*item.ClosedOn));
    } else {
        SetClosedOnHidden(cell, true);
    }
}

// Runs for every filled row in both directions, because a reused cell still has the heights and
// visibility of its previous work order. Zero constants take away the space that hiding alone
// would leave.
void JobvaneAssignedToAllTableSource::SetClosedOnHidden(JobvaneAssignedToAllTableViewCell* cell, bool hidden) {
    cell->ClosedOnLabel()->setHidden(hidden);
    cell->ClosedOnLabelHeightConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnCaptionHeight);
    if (hidden) cell->ClosedOnValueLabel()->clear();
    cell->ClosedOnValueLabel()->setHidden(hidden);
    cell->ClosedOnValueLabelHeightConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnValueHeight);
    cell->ClosedOnBottomConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnBottomSpace);
}

int JobvaneAssignedToAllTableSource::TotalCount() const { return Owner() ? Owner()->AllTotalCount() : 0; }

bool JobvaneAssignedToAllTableSource::PagingEnded() const { return !Owner() || Owner()->AllPagingEnded(); }

// Without an owner the caller still gets a task, one that finishes at once.
QCoro::Task<> JobvaneAssignedToAllTableSource::LoadNextPageAsync() {
    if (auto* owner = Owner()) return owner->LoadNextAllPageAsync();
    return []() -> QCoro::Task<> { co_return; }();
}

} // namespace Jobvane::iOS::TableSource
