/*
 * Offers the recipients of an issue report as tickable rows, with the email address as the key of
 * the selection. The selected addresses live in a list shared with the creator of the source, so a
 * tap takes effect there at once and no separate hand-over is needed. Drawing a row derives its
 * tick from that list, which keeps reused cells right.
 */
#include "ios/TableSource/ReportIssueEmailsTableSource.h"

#include "core/CoreSettings.h"
#include "ios/TableSource/WatchersTableViewCell.h"

namespace Jobvane::iOS::TableSource {

ReportIssueEmailsTableSource::ReportIssueEmailsTableSource(QList<Core::ReportIssueRecipient> items,
                                                           std::shared_ptr<QStringList> selectedKeys, QObject* parent)
    : Platform::TableViewSource(parent), Items_(std::move(items)), SelectedKeys_(std::move(selectedKeys)) {}

int ReportIssueEmailsTableSource::RowsInSection(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return static_cast<int>(Items_.size());
}

Platform::TableViewCell* ReportIssueEmailsTableSource::GetCell(Platform::TableView* tableView,
                                                               Platform::IndexPath indexPath) {
    auto* cell = qobject_cast<WatchersTableViewCell*>(tableView->DequeueReusableCell(WatchersTableViewCell::Key()));
    if (!cell) cell = WatchersTableViewCell::Create(tableView);
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    const Core::ReportIssueRecipient& item = Items_.at(indexPath.Row);
    cell->NameLabel()->setText(item.FirstName + QString::fromUtf8(Core::Settings::NameSeparator) + item.LastName);
    // The address is matched exactly, including case; without a selection list the row is
    // unticked.
    cell->ShowTicked(SelectedKeys_ && SelectedKeys_->contains(item.Email));
    return cell;
}

void ReportIssueEmailsTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    // Comes before the checks so that the highlight is cleared even when the tap is then ignored.
    tableView->DeselectRow(indexPath, false);
    if (indexPath.Row < 0 || indexPath.Row >= Items_.size() || !SelectedKeys_) return;
    const QString& email = Items_.at(indexPath.Row).Email;
    // The list decides, not what the cell happens to show.
    const bool ticked = !SelectedKeys_->contains(email);
    // An address is appended only when absent, so it is held once and the list keeps the order of
    // ticking.
    if (ticked)
        SelectedKeys_->append(email);
    else
        SelectedKeys_->removeAll(email);
    // A row without a cell needs no update here, as GetCell ticks it from the list later.
    if (auto* cell = qobject_cast<WatchersTableViewCell*>(tableView->CellForRow(indexPath))) cell->ShowTicked(ticked);
}

} // namespace Jobvane::iOS::TableSource
