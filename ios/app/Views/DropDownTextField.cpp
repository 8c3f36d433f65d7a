/*
 * Combines the floating title of FloatLabeledTextField with the drop-down behaviour and its arrow,
 * by narrowing the text rectangles the base class turns into margins.
 */
#include "ios/app/Views/DropDownTextField.h"

#include "ios/app/UiSettings.h"
#include "ios/app/Views/DropDownBehaviour.h"

namespace Jobvane::iOS::Views {

DropDownTextField::DropDownTextField(QWidget* parent) : FloatLabeledTextField(parent) {
    DropDownBehaviour::Install(this);
    // During the base constructor virtual calls still reach the base versions, so the margins set
    // there lack the arrow's room and are computed again here.
    ApplyTextRect();
}

bool DropDownTextField::CanPerformAction(const QString& action) const {
    Q_UNUSED(action);
    return false;
}

int DropDownTextField::AutocorrectionType() const { return Settings::NoAutocorrection; }

void DropDownTextField::SetAutocorrectionType(int type) { Q_UNUSED(type); }

QColor DropDownTextField::TintColor() const { return QColor(Qt::transparent); }

QRect DropDownTextField::TextRectForBounds(const QRect& bounds) const {
    return FloatLabeledTextField::TextRectForBounds(bounds.adjusted(0, 0, -DropDownBehaviour::ArrowWidth(), 0));
}

// ApplyTextRect uses this only for a field that is not read-only, which Install has made this one.
QRect DropDownTextField::EditingRectForBounds(const QRect& bounds) const {
    // The plain field's rectangle, as the field had it before it floated a title.
    return PlatformTextRect(bounds.adjusted(0, 0, -DropDownBehaviour::ArrowWidth(), 0));
}

void DropDownTextField::paintEvent(QPaintEvent* event) {
    FloatLabeledTextField::paintEvent(event);
    DropDownBehaviour::PaintArrow(this);
}

} // namespace Jobvane::iOS::Views
