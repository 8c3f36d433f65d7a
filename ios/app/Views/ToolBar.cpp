/*
 * Gives a shadowed view the look of a tool bar. The style is filled from the settings before the
 * base class is built, so both constructors hand over a finished one; the second also sets the
 * geometry.
 */
#include "ios/app/Views/ToolBar.h"

#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::Views {

namespace {
ShadowedView::Style ToolBarStyle() {
    ShadowedView::Style style;
    style.ShadowColor = QColor(Settings::ShadowColor);
    style.CornerRadius = Settings::ToolBarCornerRadius;
    style.ShadowOffsetHeight = Settings::ToolBarShadowOffsetHeight;
    style.ShadowOffsetWidth = Settings::ToolBarShadowOffsetWidth;
    style.ShadowOpacity = Settings::ToolBarShadowOpacity;
    return style;
}
} // namespace

ToolBar::ToolBar(QWidget* parent) : ShadowedView(ToolBarStyle(), parent) {}

ToolBar::ToolBar(const QRect& frame, QWidget* parent) : ShadowedView(ToolBarStyle(), parent) { setGeometry(frame); }

} // namespace Jobvane::iOS::Views
