/*
 * Feeds a one-column picker from a shared list and copies the chosen item's name into a text
 * field. The list is consulted afresh on each query, and a null list behaves like an empty one.
 */
#include "ios/app/Helpers/PickerViewWithIdModel.h"

#include "ios/app/UiSettings.h"
#include "platform/PickerView.h"

namespace Jobvane::iOS::Helpers {

PickerViewWithIdModel::PickerViewWithIdModel(QLineEdit* textField, std::shared_ptr<QList<PickerItem>> items)
    : Items_(std::move(items)), TextField_(textField) {}

int PickerViewWithIdModel::NumberOfComponents(Platform::PickerView*) { return 1; }

int PickerViewWithIdModel::NumberOfRowsInComponent(Platform::PickerView*, int) {
    return Items_ ? static_cast<int>(Items_->size()) : 0;
}

QString PickerViewWithIdModel::TitleForRow(Platform::PickerView*, int row, int) {
    return Items_ && row >= 0 && row < Items_->size() ? Items_->at(row).Name : QString();
}

void PickerViewWithIdModel::DidSelectRow(Platform::PickerView* pickerView, int, int) {
    // The wheel's own selection counts, not the row reported with the call.
    const int row = pickerView ? pickerView->SelectedRowInComponent(0) : -1;
    // The list may have shrunk under the wheel, or the field may be gone and its QPointer null;
    // the text is then left alone.
    if (!TextField_ || !Items_ || row < 0 || row >= Items_->size()) return;
    TextField_->setText(Items_->at(row).Name);
}

double PickerViewWithIdModel::RowHeightForComponent(Platform::PickerView*, int) { return Settings::PickerRowHeight; }

} // namespace Jobvane::iOS::Helpers
