/*
 * Made checkable because setChecked has no effect on other buttons.
 */
#include "ios/app/Views/SelectableButton.h"

namespace Jobvane::iOS::Views {

SelectableButton::SelectableButton(QWidget* parent) : QPushButton(parent) { setCheckable(true); }

} // namespace Jobvane::iOS::Views
