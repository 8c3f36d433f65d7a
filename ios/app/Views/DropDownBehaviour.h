#pragma once
#include <QObject>

class QLineEdit;
class QWidget;

namespace Jobvane::iOS::Views {

// What makes a text field a drop-down: its picker fills it, so it shows no caret, takes no typing,
// offers no edit menu or copy, paste and selection, and keeps room for its arrow at the right end.
class DropDownBehaviour : public QObject {
    Q_OBJECT
public:
    // Width kept free at the right end of the field.
    static int ArrowWidth();

    // Installs the behaviour on the field; it goes with the field.
    static void Install(QLineEdit* field);
    // Draws the arrow into the free room; called from the field's paint event.
    static void PaintArrow(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DropDownBehaviour(QObject* parent) : QObject(parent) {}
};

} // namespace Jobvane::iOS::Views
