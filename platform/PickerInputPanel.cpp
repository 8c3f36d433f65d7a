/*
 * Lets the keys of a text field turn the picker shown as its input view. Attach finds or creates
 * the field's one panel, points it at the picker and hands picker and accessory to InputViews.
 * From then on the panel filters the field's key presses and turns them into UserSelect calls, so
 * the model hears of them as it does of a click. Other keys go on to the field.
 */
#include "platform/PickerInputPanel.h"

#include "platform/InputViews.h"
#include "platform/PickerView.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace Jobvane::Platform {
namespace {

// Reaches only the widgets that exist at the call, at any depth; PickerView sets the same policy
// on the row views it takes in later.
void KeepFocusOnField(QWidget* root) {
    if (!root) return;
    root->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

} // namespace

PickerInputPanel::PickerInputPanel(QLineEdit* field) : QObject(field), Field_(field) {
    setObjectName(QStringLiteral("PickerInputPanel"));
    field->installEventFilter(this);
}

PickerInputPanel* PickerInputPanel::Of(const QLineEdit* field) {
    return field ? field->findChild<PickerInputPanel*>(QStringLiteral("PickerInputPanel"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

PickerInputPanel* PickerInputPanel::Attach(QLineEdit* field, PickerView* picker, QWidget* accessory) {
    if (!field) return nullptr;
    PickerInputPanel* panel = Of(field);
    // The field is the panel's parent and deletes it. Reusing a panel already there keeps a second
    // key filter off the field.
    if (!panel) panel = new PickerInputPanel(field);
    panel->Picker_ = picker;
    KeepFocusOnField(picker);
    KeepFocusOnField(accessory);
    field->setReadOnly(true); // the wheel, not the keyboard, fills the field
    InputViews::SetInputAccessoryView(field, accessory);
    InputViews::SetInputView(field, picker);
    return panel;
}

bool PickerInputPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == Field_ && Picker_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int rows = Picker_->NumberOfRowsInComponent(0);
            if (rows > 0) {
                const int row = Picker_->SelectedRowInComponent(0) + (key == Qt::Key_Down ? 1 : -1);
                // With nothing selected (-1), Down gives 0 and Up gives -2, clamped to 0. At
                // either end the row stays the same, and UserSelect still reports it.
                Picker_->UserSelect(std::clamp(row, 0, rows - 1));
            }
            return true;
        }
        // A list of thousands of rows is crossed a page at a time or to either end, as a desktop
        // list is; only while the wheel is open (the field keeps its own keys otherwise).
        if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End) &&
            Picker_->isVisible()) {
            const int rows = Picker_->NumberOfRowsInComponent(0);
            if (rows > 0) {
                // With 6 whole rows in sight a page is 5: from row 3 of 100, Page Down selects 8,
                // and Page Up gives -2, clamped to 0.
                const int page = std::max(1, Picker_->RowsInSight() - 1);
                const int now = Picker_->SelectedRowInComponent(0);
                const int row = key == Qt::Key_Home       ? 0
                                : key == Qt::Key_End      ? rows - 1
                                : key == Qt::Key_PageDown ? now + page
                                                          : now - page;
                Picker_->UserSelect(std::clamp(row, 0, rows - 1));
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Jobvane::Platform
