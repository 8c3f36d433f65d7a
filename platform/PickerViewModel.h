#pragma once
// The data source and delegate of a picker view in one object: rows, titles or row views, row
// height, and what happens when the user turns the wheel.
#include <QString>

class QWidget;

namespace Jobvane::Platform {

class PickerView;

class PickerViewModel {
public:
    PickerViewModel() = default;
    PickerViewModel(const PickerViewModel&) = delete;
    PickerViewModel& operator=(const PickerViewModel&) = delete;
    virtual ~PickerViewModel() = default;

    virtual int NumberOfComponents(PickerView* pickerView) = 0;
    virtual int NumberOfRowsInComponent(PickerView* pickerView, int component) = 0;
    virtual QString TitleForRow(PickerView*, int /*row*/, int /*component*/) { return {}; }
    // Called when the user selects a row, never when code selects one.
    virtual void DidSelectRow(PickerView*, int /*row*/, int /*component*/) {}
    virtual double RowHeightForComponent(PickerView*, int /*component*/) { return DefaultRowHeight; }
    // A view of its own for the row, or null for a plain title; asked each time the row comes into
    // sight. `reusing` is a view of a row that has left the screen, for the model to fill again and
    // return, or null. The picker view takes the view over, and deletes an offered view not returned.
    virtual QWidget* ViewForRow(PickerView*, int /*row*/, int /*component*/, QWidget* /*reusing*/) { return nullptr; }

    static constexpr double DefaultRowHeight = 32;
};

} // namespace Jobvane::Platform
