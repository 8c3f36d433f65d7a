/*
 * Serves plain strings as the rows of a one-column picker and writes the chosen one into a text
 * field. The list is shared with the caller and read anew on each call, so its length may change
 * in between.
 */
#include "ios/app/Helpers/PickerViewDefaultModel.h"

#include "ios/app/UiSettings.h"
#include "platform/PickerView.h"

namespace Jobvane::iOS::Helpers {

PickerViewDefaultModel::PickerViewDefaultModel(QLineEdit* textField, std::shared_ptr<QStringList> items)
    : Items_(std::move(items)), TextField_(textField) {}

int PickerViewDefaultModel::NumberOfComponents(Platform::PickerView*) { return 1; }

int PickerViewDefaultModel::NumberOfRowsInComponent(Platform::PickerView*, int) {
    return Items_ ? static_cast<int>(Items_->size()) : 0;
}

QString PickerViewDefaultModel::TitleForRow(Platform::PickerView*, int row, int) {
    return Items_ && row >= 0 && row < Items_->size() ? Items_->at(row) : QString();
}

void PickerViewDefaultModel::DidSelectRow(Platform::PickerView* pickerView, int, int) {
    // Asks the view for its selection instead of using the argument; without a view the row is -1
    // and the field keeps its text.
    const int row = pickerView ? pickerView->SelectedRowInComponent(0) : -1;
    if (!TextField_ || !Items_ || row < 0 || row >= Items_->size()) return;
    TextField_->setText(Items_->at(row));
}

double PickerViewDefaultModel::RowHeightForComponent(Platform::PickerView*, int) { return Settings::PickerRowHeight; }

} // namespace Jobvane::iOS::Helpers
