/*
 * Turns a line edit into a drop-down by installing DropDownBehaviour, which blocks typing and
 * selection, and by reserving the arrow's width at the right. The text rectangles become line edit
 * margins in ApplyTextRect, on construction and on each resize.
 */
#include "ios/app/Views/DefaultDropDownTextField.h"

#include "ios/app/UiSettings.h"
#include "ios/app/Views/DropDownBehaviour.h"

namespace Jobvane::iOS::Views {

DefaultDropDownTextField::DefaultDropDownTextField(QWidget* parent) : QLineEdit(parent) {
    DropDownBehaviour::Install(this);
    ApplyTextRect();
}

bool DefaultDropDownTextField::CanPerformAction(const QString& action) const {
    Q_UNUSED(action);
    return false;
}

int DefaultDropDownTextField::AutocorrectionType() const { return Settings::NoAutocorrection; }

// The value is dropped, so AutocorrectionType reads the same whatever was set.
void DefaultDropDownTextField::SetAutocorrectionType(int type) { Q_UNUSED(type); }

QColor DefaultDropDownTextField::TintColor() const { return QColor(Qt::transparent); }

QRect DefaultDropDownTextField::TextRectForBounds(const QRect& bounds) const {
    return bounds.adjusted(0, 0, -DropDownBehaviour::ArrowWidth(), 0);
}

QRect DefaultDropDownTextField::EditingRectForBounds(const QRect& bounds) const {
    return bounds.adjusted(0, 0, -DropDownBehaviour::ArrowWidth(), 0);
}

void DefaultDropDownTextField::ApplyTextRect() {
    const QRect bounds = rect();
    const QRect text = hasFocus() ? EditingRectForBounds(bounds) : TextRectForBounds(bounds);
    // Margins are the distances between the two rectangles: with 30 points for the arrow, only the
    // right margin is non-zero, at 30.
    setTextMargins(text.left() - bounds.left(), text.top() - bounds.top(), bounds.right() - text.right(),
                   bounds.bottom() - text.bottom());
}

void DefaultDropDownTextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    ApplyTextRect();
}

void DefaultDropDownTextField::paintEvent(QPaintEvent* event) {
    // The field is painted first, so the arrow ends up on top of it.
    QLineEdit::paintEvent(event);
    DropDownBehaviour::PaintArrow(this);
}

} // namespace Jobvane::iOS::Views
