#pragma once
// The one look of every check box of the forms and their pop-ups: a button whose selected state is
// the value, drawn with the ticked or unticked image, and the label beside it in the matching colour.
#include <QColor>

class QAbstractButton;
class QLabel;
class QWidget;

namespace Jobvane::iOS::Views {

class SelectableButton;

class CheckBoxLook {
public:
    CheckBoxLook() = delete;

    // A flat check-box button, unticked.
    static SelectableButton* MakeBox(const QString& name, QWidget* parent);
    // The box's own look on a checkable button: only its image, never the button frame a ticked
    // (checked) flat button would otherwise show.
    static void StyleBox(QAbstractButton* box);
    // Redraws the box (its image) and the label (its colour; the label may be null) for the state.
    static void Apply(QAbstractButton* box, QLabel* label, bool ticked);
    static QColor TickedColor();
    static QColor UntickedColor();
};

} // namespace Jobvane::iOS::Views
