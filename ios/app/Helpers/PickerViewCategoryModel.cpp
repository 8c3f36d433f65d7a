/*
 * Answers a one-column picker's questions from a list shared with the caller, so changes to that
 * list show in the next answer. A row is checked against the list's present length before use, and
 * a missing list counts as empty. A selection goes one way, from the wheel to the text field.
 */
#include "ios/app/Helpers/PickerViewCategoryModel.h"

#include "ios/app/UiSettings.h"
#include "ios/app/Views/CategoryPickerView.h"
#include "platform/PickerView.h"

namespace Jobvane::iOS::Helpers {

PickerViewCategoryModel::PickerViewCategoryModel(QLineEdit* textField, std::shared_ptr<QList<CategoryPickerItem>> items)
    : Items_(std::move(items)), TextField_(textField) {}

int PickerViewCategoryModel::NumberOfComponents(Platform::PickerView*) { return 1; }

int PickerViewCategoryModel::NumberOfRowsInComponent(Platform::PickerView*, int) {
    return Items_ ? static_cast<int>(Items_->size()) : 0;
}

QString PickerViewCategoryModel::TitleForRow(Platform::PickerView*, int row, int) {
    return Items_ && row >= 0 && row < Items_->size() ? Items_->at(row).Name : QString();
}

void PickerViewCategoryModel::DidSelectRow(Platform::PickerView* pickerView, int, int) {
    // The row passed in is ignored; the view's own selection counts, and -1, used when there is no
    // view, fails the range check below.
    const int row = pickerView ? pickerView->SelectedRowInComponent(0) : -1;
    if (!TextField_ || !Items_ || row < 0 || row >= Items_->size()) return;
    TextField_->setText(Items_->at(row).Name);
}

double PickerViewCategoryModel::RowHeightForComponent(Platform::PickerView*, int) {
    return Settings::CategoryPickerRowHeight;
}

QWidget* PickerViewCategoryModel::ViewForRow(Platform::PickerView*, int row, int, QWidget*) {
    if (!Items_ || row < 0 || row >= Items_->size()) return nullptr;
    auto* view = Views::CategoryPickerView::Create();
    if (!view) return nullptr;
    const CategoryPickerItem& item = Items_->at(row);
    view->SetName(item.Name);
    view->Configure(item.ShowTypeLabel);
    return view;
}

} // namespace Jobvane::iOS::Helpers
