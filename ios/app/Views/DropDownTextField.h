#pragma once
#include "ios/app/Views/FloatLabeledTextField.h"

namespace Jobvane::iOS::Views {

// A floating-title field that serves as a drop-down picker: no caret, no edit menu, and its text
// never runs into the rightmost 30 points, where its arrow is.
class DropDownTextField : public FloatLabeledTextField {
    Q_OBJECT
public:
    explicit DropDownTextField(QWidget* parent = nullptr);

    // No action is offered: no copy, paste or selection.
    bool CanPerformAction(const QString& action) const;
    // Always "no autocorrection" (1); writing does not change the reading.
    int AutocorrectionType() const;
    void SetAutocorrectionType(int type);
    // Always clear: the caret is hidden.
    QColor TintColor() const;

    QRect TextRectForBounds(const QRect& bounds) const override;
    QRect EditingRectForBounds(const QRect& bounds) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Jobvane::iOS::Views
