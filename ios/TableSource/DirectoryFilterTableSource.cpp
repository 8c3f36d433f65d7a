/*
 * Shows a shared list of vendor types as check-box rows and keeps the choice in the list itself,
 * in the IsSelected flags. GetCell stamps each box with its row number; OnCheckboxTapped reads
 * that number back, rewrites the flags and redraws the visible boxes from them. GetCell also
 * remembers its table for that redraw, so a tap needs no reload.
 */
#include "ios/TableSource/DirectoryFilterTableSource.h"

#include "ios/Views/DirectoryFilterTableCell.h"
#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::TableSource {

using Views::DirectoryFilterTableCell;

namespace {
constexpr const char* TagProperty = "Tag";
}

DirectoryFilterTableSource::DirectoryFilterTableSource(TypeList items, QObject* parent)
    : Platform::TableViewSource(parent), Items_(std::move(items)) {}

// The pointer leads into the shared list, so it holds only until that list changes. Null means no
// list or no checked type.
const Core::VendorType* DirectoryFilterTableSource::SelectedType() const {
    if (!Items_) return nullptr;
    for (const Core::VendorType& type : *Items_)
        if (type.IsSelected) return &type;
    return nullptr;
}

int DirectoryFilterTableSource::RowsInSection(Platform::TableView*, int) { return Items_ ? int(Items_->size()) : 0; }

Platform::TableViewCell* DirectoryFilterTableSource::GetCell(Platform::TableView* tableView,
                                                             Platform::IndexPath indexPath) {
    Table_ = tableView;
    auto* cell =
        qobject_cast<DirectoryFilterTableCell*>(tableView->DequeueReusableCell(DirectoryFilterTableCell::Key()));
    if (!cell) cell = DirectoryFilterTableCell::Create(tableView);
    if (!cell || !Items_ || indexPath.Row < 0 || indexPath.Row >= Items_->size()) return cell;
    const Core::VendorType& type = (*Items_)[indexPath.Row];
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    cell->SetTypeName(type.Name);
    // A reused cell still carries the tag of its former row; left in place, it would check another
    // type.
    cell->CheckBox()->setProperty(TagProperty, indexPath.Row);
    cell->ShowChecked(type.IsSelected);
    connect(cell, &DirectoryFilterTableCell::CheckboxTapped, this, &DirectoryFilterTableSource::OnCheckboxTapped,
            Qt::UniqueConnection);
    return cell;
}

double DirectoryFilterTableSource::GetHeightForRow(Platform::TableView*, Platform::IndexPath) {
    return Settings::DirectoryFilterRowHeight;
}

void DirectoryFilterTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    if (tableView) tableView->DeselectRow(indexPath, false);
}

void DirectoryFilterTableSource::OnCheckboxTapped(QObject* sender) {
    bool ok = false;
    const int row = sender ? sender->property(TagProperty).toInt(&ok) : -1;
    if (!ok || !Items_ || row < 0 || row >= Items_->size()) return;
    // The flags decide, not what a reused box happens to show.
    if ((*Items_)[row].IsSelected) return;
    // One pass sets and clears: with row 0 checked and row 2 tapped, row 0 turns false and row 2
    // true.
    for (qsizetype i = 0; i < Items_->size(); ++i)
        (*Items_)[i].IsSelected = i == row;
    if (Table_) {
        // Rows out of view need no redraw, as GetCell reads the flags when they scroll in.
        for (Platform::TableViewCell* visible : Table_->VisibleCells()) {
            auto* cell = qobject_cast<DirectoryFilterTableCell*>(visible);
            if (!cell) continue;
            const int shown = cell->CheckBox()->property(TagProperty).toInt();
            if (shown >= 0 && shown < Items_->size()) cell->ShowChecked((*Items_)[shown].IsSelected);
        }
    }
}

} // namespace Jobvane::iOS::TableSource
