/*
 * Serves note rows to the table and keeps the expanded state in the row object, not in the cell,
 * so that a recycled cell can be refilled correctly. Filling a cell also wires its two signals to
 * this source. A tap then arrives as a cell, is turned back into a row number through the
 * remembered table, and either goes to the owner or flips the row and refills the cell.
 */
#include "ios/TableSource/JobvaneNotesTableSource.h"

#include "core/helpers/TextFormat.h"
#include "ios/TableSource/JobvaneNotesTableViewCell.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::TableSource {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

JobvaneNotesTableSource::JobvaneNotesTableSource(NoteRows notes, ViewControllers::JobvaneNotesViewController* owner)
    : Platform::TableViewSource(owner), Rows_(std::move(notes)), Owner_(owner) {}

int JobvaneNotesTableSource::RowsInSection(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return static_cast<int>(Rows_.size());
}

void JobvaneNotesTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    tableView->DeselectRow(indexPath, true);
}

// Measures the full text, not what is shown, so it stays true while the row is expanded and the
// less-marker remains tappable. A text of exactly NoteCutLength characters is not cut.
bool JobvaneNotesTableSource::IsCut(const NoteRow& row) const {
    return Owner_ && Owner_->IsJobvaneNotes() && row.Text().size() > Settings::NoteCutLength;
}

QString JobvaneNotesTableSource::ShownText(const NoteRow& row) const {
    if (!IsCut(row)) return row.Text();
    if (row.IsExpanded()) return row.Text() + Text(Settings::NoteLessSuffix);
    // The marker's room comes out of the cut length: with a cut length of 100 and a marker of 10,
    // say, 90 characters of the note stay. Both suffixes must be NoteSuffixLength long, since
    // FillCell gives that one length as the tap target for either.
    return row.Text().left(Settings::NoteCutLength - Settings::NoteSuffixLength) + Text(Settings::NoteMoreSuffix);
}

Platform::TableViewCell* JobvaneNotesTableSource::GetCell(Platform::TableView* tableView,
                                                          Platform::IndexPath indexPath) {
    Table_ = tableView;
    auto* cell =
        qobject_cast<JobvaneNotesTableViewCell*>(tableView->DequeueReusableCell(JobvaneNotesTableViewCell::Key()));
    if (!cell) cell = JobvaneNotesTableViewCell::Create(tableView);
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    const NoteRow& row = *Rows_.at(indexPath.Row);
    cell->SetCreatedBy(Text(Settings::NoteCreatedByPrefix) + row.CreatedBy());
    cell->SetTime(Core::TextFormat::FormatDate(
        Core::TextFormat::ToUserTimeZone(row.CreatedOn(), AppDelegate::Settings().TimeZone())));
    FillCell(cell, row);
    // One connection per cell however often it is reused.
    disconnect(cell, nullptr, this, nullptr);
    connect(cell, &JobvaneNotesTableViewCell::EditTapped, this, &JobvaneNotesTableSource::OnEditTapped);
    connect(cell, &JobvaneNotesTableViewCell::MarkerTapped, this, &JobvaneNotesTableSource::OnMarkerTapped);
    return cell;
}

void JobvaneNotesTableSource::FillCell(JobvaneNotesTableViewCell* cell, const NoteRow& row) const {
    // A reused cell that showed a cut note and now shows a short one takes no marker taps.
    cell->SetNote(ShownText(row), IsCut(row) ? Settings::NoteSuffixLength : 0);
}

void JobvaneNotesTableSource::OnEditTapped(JobvaneNotesTableViewCell* cell) {
    if (!Table_ || !Owner_) return;
    // The row is looked up at tap time because a reused cell may have moved to another one.
    const auto indexPath = Table_->IndexPathForCell(cell);
    if (indexPath) Owner_->OpenEditNote(indexPath->Row);
}

void JobvaneNotesTableSource::OnMarkerTapped(JobvaneNotesTableViewCell* cell) {
    if (!Table_) return;
    const auto indexPath = Table_->IndexPathForCell(cell);
    // UpdateNotes may have put a shorter list in place since this cell was filled.
    if (!indexPath || indexPath->Row >= Rows_.size()) return;
    NoteRow& row = *Rows_.at(indexPath->Row);
    if (!IsCut(row)) return;
    // The row's height follows the new text once the updates end.
    Table_->BeginUpdates();
    row.SetIsExpanded(!row.IsExpanded());
    FillCell(cell, row);
    Table_->EndUpdates();
}

} // namespace Jobvane::iOS::TableSource
