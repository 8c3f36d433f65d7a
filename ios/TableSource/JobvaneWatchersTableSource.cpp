/*
 * Shows users as tickable rows over a selection list shared with whoever created the source. Ticks
 * are not stored per row: drawing looks the user's id up in the shared list, and a tap changes
 * that list first and the visible cell second. Without a selection list the rows appear unticked
 * and taps change nothing.
 */
#include "ios/TableSource/JobvaneWatchersTableSource.h"

#include "core/CoreSettings.h"
#include "ios/TableSource/WatchersTableViewCell.h"

namespace Jobvane::iOS::TableSource {

JobvaneWatchersTableSource::JobvaneWatchersTableSource(QList<Core::AssigneeItem> items,
                                                       std::shared_ptr<QStringList> selectedKeys, QObject* parent)
    : Platform::TableViewSource(parent), Items_(std::move(items)), SelectedKeys_(std::move(selectedKeys)) {}

int JobvaneWatchersTableSource::RowsInSection(Platform::TableView*, int) { return int(Items_.size()); }

Platform::TableViewCell* JobvaneWatchersTableSource::GetCell(Platform::TableView* tableView,
                                                             Platform::IndexPath indexPath) {
    auto* cell = WatchersTableViewCell::Create(tableView);
    // A row outside the list gets the cell back unfilled.
    if (!cell || indexPath.Row < 0 || indexPath.Row >= Items_.size()) return cell;
    const Core::AssigneeItem& item = Items_[indexPath.Row];
    cell->NameLabel()->setText(item.FirstName + QString::fromUtf8(Core::Settings::NameSeparator) + item.LastName);
    cell->ShowTicked(SelectedKeys_ && SelectedKeys_->contains(item.UserId));
    return cell;
}

void JobvaneWatchersTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    tableView->DeselectRow(indexPath, false);
    if (!SelectedKeys_ || indexPath.Row < 0 || indexPath.Row >= Items_.size()) return;
    const QString key = Items_[indexPath.Row].UserId;
    // The list decides; the row only shows it.
    const bool ticked = !SelectedKeys_->contains(key);
    // Testing before appending keeps each id single.
    if (ticked)
        SelectedKeys_->append(key);
    else
        SelectedKeys_->removeAll(key);
    // The tapped row may have no cell to update; GetCell then reads the tick from the list when
    // the row is next drawn.
    if (auto* cell = qobject_cast<WatchersTableViewCell*>(tableView->CellForRow(indexPath)))
        cell->ShowTicked(ticked);
}

} // namespace Jobvane::iOS::TableSource
