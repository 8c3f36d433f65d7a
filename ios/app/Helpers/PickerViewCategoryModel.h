#pragma once
// Picker rows over the caller's own list of categories, each drawn as a category row view (the
// name, and the type caption where the category has a type); turning the wheel writes the row's
// name into the text field. The model keeps no selection.
#include "ios/app/Helpers/CategoryPickerItem.h"
#include "platform/PickerViewModel.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <memory>

namespace Jobvane::iOS::Helpers {

class PickerViewCategoryModel : public Platform::PickerViewModel {
public:
    PickerViewCategoryModel(QLineEdit* textField, std::shared_ptr<QList<CategoryPickerItem>> items);

    int NumberOfComponents(Platform::PickerView* pickerView) override;
    int NumberOfRowsInComponent(Platform::PickerView* pickerView, int component) override;
    QString TitleForRow(Platform::PickerView* pickerView, int row, int component) override;
    void DidSelectRow(Platform::PickerView* pickerView, int row, int component) override;
    double RowHeightForComponent(Platform::PickerView* pickerView, int component) override;
    // A new row view every time; a view offered for reuse is not used.
    QWidget* ViewForRow(Platform::PickerView* pickerView, int row, int component, QWidget* reusing) override;

private:
    std::shared_ptr<QList<CategoryPickerItem>> Items_;
    QPointer<QLineEdit> TextField_;
};

} // namespace Jobvane::iOS::Helpers
