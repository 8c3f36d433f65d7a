#pragma once
// Picker rows over the caller's own list of texts; turning the wheel writes the row's text into the
// text field. The model keeps no selection.
#include "platform/PickerViewModel.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Jobvane::iOS::Helpers {

class PickerViewDefaultModel : public Platform::PickerViewModel {
public:
    PickerViewDefaultModel(QLineEdit* textField, std::shared_ptr<QStringList> items);

    int NumberOfComponents(Platform::PickerView* pickerView) override;
    int NumberOfRowsInComponent(Platform::PickerView* pickerView, int component) override;
    QString TitleForRow(Platform::PickerView* pickerView, int row, int component) override;
    void DidSelectRow(Platform::PickerView* pickerView, int row, int component) override;
    double RowHeightForComponent(Platform::PickerView* pickerView, int component) override;

private:
    std::shared_ptr<QStringList> Items_;
    QPointer<QLineEdit> TextField_;
};

} // namespace Jobvane::iOS::Helpers
