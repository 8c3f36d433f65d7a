#pragma once
// Picker rows over the caller's own list of items (shared, so later changes of the list show);
// turning the wheel writes the row's name into the text field. The model keeps no selection:
// callers read the picker view's selected row and index their list.
#include "ios/app/Helpers/PickerItem.h"
#include "platform/PickerViewModel.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <memory>

namespace Jobvane::iOS::Helpers {

class PickerViewWithIdModel : public Platform::PickerViewModel {
public:
    PickerViewWithIdModel(QLineEdit* textField, std::shared_ptr<QList<PickerItem>> items);

    int NumberOfComponents(Platform::PickerView* pickerView) override;
    int NumberOfRowsInComponent(Platform::PickerView* pickerView, int component) override;
    QString TitleForRow(Platform::PickerView* pickerView, int row, int component) override;
    void DidSelectRow(Platform::PickerView* pickerView, int row, int component) override;
    double RowHeightForComponent(Platform::PickerView* pickerView, int component) override;

private:
    std::shared_ptr<QList<PickerItem>> Items_;
    QPointer<QLineEdit> TextField_;
};

} // namespace Jobvane::iOS::Helpers
