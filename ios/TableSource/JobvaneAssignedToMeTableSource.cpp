/*
 * Supplies the cells of one work-order tab, with paging driven by the screen's "my" total, end
 * flag and load. GetCell finds or creates a cell, and Fill puts the shared texts and badges in
 * through FillRow before settling the closed-on part. The base decides when the next page is asked
 * for.
 */
#include "ios/TableSource/JobvaneAssignedToMeTableSource.h"

#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/Views/JobvaneAssignedToMeTableViewCell.h"
#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::TableSource {

using Views::JobvaneAssignedToMeTableViewCell;

JobvaneAssignedToMeTableSource::JobvaneAssignedToMeTableSource(QList<Core::JobvaneListItem> items,
                                                               ViewControllers::JobvaneViewController* owner)
    : JobvaneListTableSource(std::move(items), owner) {}

Platform::TableViewCell* JobvaneAssignedToMeTableSource::GetCell(Platform::TableView* tableView,
                                                                 Platform::IndexPath indexPath) {
    auto* cell = qobject_cast<JobvaneAssignedToMeTableViewCell*>(
        tableView->DequeueReusableCell(JobvaneAssignedToMeTableViewCell::Key()));
    // Reached when no cell waits for reuse, or when the one found is not of this tab's type.
    if (!cell) cell = JobvaneAssignedToMeTableViewCell::Create(tableView);
    // The row is checked against the list as it is now, since SetItems can swap in a shorter one.
    if (cell && indexPath.Row >= 0 && indexPath.Row < Items_.size()) Fill(cell, Items_[indexPath.Row]);
    return cell;
}

void JobvaneAssignedToMeTableSource::Fill(JobvaneAssignedToMeTableViewCell* cell, const Core::JobvaneListItem& item) {
    FillRow(cell, item);
    // A date on a work order with another status stays hidden; only status 4 together with a date
    // shows it.
    if (item.Status == 4 && item.ClosedOn) {
        SetClosedOnHidden(cell, false);
        cell->ClosedOnValueLabel()->setText(ClosedOnText(*item.ClosedOn));
    } else {
        SetClosedOnHidden(cell, true);
    }
}

// Here the part has a top space and an underline of its own, so these collapse with the labels.
// Each value is set for both states, which undoes whatever the reused cell showed before.
void JobvaneAssignedToMeTableSource::SetClosedOnHidden(JobvaneAssignedToMeTableViewCell* cell, bool hidden) {
    cell->ClosedOnLabel()->setHidden(hidden);
    cell->ClosedOnLabelHeightConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnCaptionHeight);
    if (hidden) cell->ClosedOnValueLabel()->clear();
    cell->ClosedOnValueLabel()->setHidden(hidden);
    cell->ClosedOnValueLabelHeightConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnValueHeight);
    cell->ClosedOnTopConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnTopSpace);
    cell->UnderlineView()->setHidden(hidden);
    cell->UnderlineViewHeightConstraint()->SetConstant(hidden ? 0 : Settings::ClosedOnUnderlineHeight);
}

// With the screen gone the total is 0, which no row count is below, so no page is due.
int JobvaneAssignedToMeTableSource::TotalCount() const { return Owner() ? Owner()->MyTotalCount() : 0; }

bool JobvaneAssignedToMeTableSource::PagingEnded() const { return !Owner() || Owner()->MyPagingEnded(); }

// The fallback coroutine captures nothing and must stay so: the lambda object is gone once this
// statement ends.
QCoro::Task<> JobvaneAssignedToMeTableSource::LoadNextPageAsync() {
    if (auto* owner = Owner()) return owner->LoadNextMyPageAsync();
    return []() -> QCoro::Task<> { co_return; }();
}

} // namespace Jobvane::iOS::TableSource
