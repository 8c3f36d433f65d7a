/*
 * Shows a fixed list of change-log entries, one cell each, whose rows can be tapped without
 * effect. The list is set at construction and not changed afterwards.
 */
#include "ios/TableSource/JobvaneLogTableSource.h"

#include "core/helpers/TextFormat.h"
#include "ios/TableSource/JobvaneLogTableViewCell.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/Helpers/UserSettings.h"

namespace Jobvane::iOS::TableSource {

JobvaneLogTableSource::JobvaneLogTableSource(QList<Core::JobvaneLogRow> items, QObject* parent)
    : Platform::TableViewSource(parent), Items_(std::move(items)) {}

int JobvaneLogTableSource::RowsInSection(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return static_cast<int>(Items_.size());
}

// Clears the selection at once, so a tapped row does not stay selected.
void JobvaneLogTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    tableView->DeselectRow(indexPath, true);
}

Platform::TableViewCell* JobvaneLogTableSource::GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    // The first dequeue can come back empty because Create is what registers the cell type under
    // its key, before dequeuing again.
    auto* cell = qobject_cast<JobvaneLogTableViewCell*>(tableView->DequeueReusableCell(JobvaneLogTableViewCell::Key()));
    if (!cell) cell = JobvaneLogTableViewCell::Create(tableView);
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    // The row must be within the count RowsInSection reports, as at() requires a valid index.
    const Core::JobvaneLogRow& row = Items_.at(indexPath.Row);
    cell->SetByText(row.ChangedBy);
    cell->SetTimeText(Core::TextFormat::FormatDateAlternate(
        Core::TextFormat::ToUserTimeZone(row.CreatedOn, AppDelegate::Settings().TimeZone())));
    // Passed on as HTML; the cell parses it and darkens its colours for reading.
    cell->SetDescriptionText(row.Text);
    return cell;
}

} // namespace Jobvane::iOS::TableSource
