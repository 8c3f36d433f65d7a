/*
 * Fills the directory rows from the screen's shared list and passes the user's actions back to the
 * screen. Taps on rows and buttons go through EntryAt, which turns a row number into an entry or
 * null, so a row that no longer exists does nothing. Scrolling reaches WillDisplay, which starts
 * loading the next page before the end of the list is shown. The screen is held by a weak pointer
 * and checked before it is called.
 */
#include "ios/TableSource/DirectoryTableSource.h"

#include "ios/ViewControllers/DirectoryViewController.h"
#include "ios/Views/DirectoryTableViewCell.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::TableSource {

using Views::DirectoryTableViewCell;

DirectoryTableSource::DirectoryTableSource(EntryList items, ViewControllers::DirectoryViewController* owner)
    : Platform::TableViewSource(owner), Items_(std::move(items)), Owner_(owner) {}

int DirectoryTableSource::RowsInSection(Platform::TableView*, int) { return Items_ ? int(Items_->size()) : 0; }

// The pointer leads into the shared list and is good only until that list changes, so the callers
// use it at once and don't keep it.
const Core::DirectoryEntry* DirectoryTableSource::EntryAt(int row) const {
    if (!Items_ || row < 0 || row >= Items_->size()) return nullptr;
    return &(*Items_)[row];
}

QString DirectoryTableSource::InitialOf(const QString& name) {
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

Platform::TableViewCell* DirectoryTableSource::GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    auto* cell = qobject_cast<DirectoryTableViewCell*>(tableView->DequeueReusableCell(DirectoryTableViewCell::Key()));
    if (!cell) cell = DirectoryTableViewCell::Create(tableView);
    const Core::DirectoryEntry* entry = EntryAt(indexPath.Row);
    if (!cell || !entry) return cell;
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    cell->SetName(entry->Name);
    cell->SetDescription(entry->Description);
    cell->SetInitial(InitialOf(entry->Name));
    cell->SetEmailAvailable(!entry->Email.isEmpty());
    // Rewritten on each fill, since a reused cell's buttons would otherwise act for the row it
    // showed before.
    cell->SetTags(indexPath.Row);
    // One subscription per cell, whichever row it shows.
    connect(cell, &DirectoryTableViewCell::EmailTapped, this, &DirectoryTableSource::OnEmailTapped,
            Qt::UniqueConnection);
    connect(cell, &DirectoryTableViewCell::CallTapped, this, &DirectoryTableSource::OnCallTapped, Qt::UniqueConnection);
    return cell;
}

double DirectoryTableSource::GetHeightForRow(Platform::TableView*, Platform::IndexPath) {
    return Settings::DirectoryRowHeight;
}

void DirectoryTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    if (tableView) tableView->DeselectRow(indexPath, false);
    const Core::DirectoryEntry* entry = EntryAt(indexPath.Row);
    if (entry && Owner_) Owner_->OpenEntry(entry->Id);
}

void DirectoryTableSource::WillDisplay(Platform::TableView*, Platform::TableViewCell*, Platform::IndexPath indexPath) {
    if (!Owner_ || !Items_) return;
    const int count = int(Items_->size());
    // With 20 rows held and a distance of 5, row 15 starts the load and passes 20, the count
    // already held. The test for equality keeps rows 16 to 19 from asking as well.
    if (indexPath.Row != count - Settings::DirectoryPagingDistance || count >= Owner_->TotalCount() ||
        Owner_->PagingEnded())
        return;
    DetachedTask::Start(Owner_->LoadDirectoryAsync(count));
}

void DirectoryTableSource::OnEmailTapped(QObject* sender) {
    const Core::DirectoryEntry* entry = EntryAt(DirectoryTableViewCell::Tag(sender));
    // Without an address the button does nothing.
    if (entry && !entry->Email.isEmpty() && Owner_) Owner_->OpenSendEmail(*entry);
}

void DirectoryTableSource::OnCallTapped(QObject* sender) {
    const Core::DirectoryEntry* entry = EntryAt(DirectoryTableViewCell::Tag(sender));
    if (entry && Owner_) Owner_->CallEntry(*entry);
}

} // namespace Jobvane::iOS::TableSource
