#pragma once
#include <QPushButton>

namespace Jobvane::iOS::Views {

// A button with a selected state that only its owner changes (a check box whose tap handler
// decides): a tap runs the handler and never flips the state by itself.
class SelectableButton : public QPushButton {
    Q_OBJECT
public:
    explicit SelectableButton(QWidget* parent = nullptr);

    bool IsSelected() const { return isChecked(); }
    void SetSelected(bool selected) { setChecked(selected); }

protected:
    void nextCheckState() override {}
};

} // namespace Jobvane::iOS::Views
