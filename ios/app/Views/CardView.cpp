/*
 * Gathers the card's colour, corner radius, shadow offset and opacity from the app settings and
 * passes them to ShadowedView as the defaults it restores on each layout pass; the two
 * constructors differ only in setting a starting geometry.
 */
#include "ios/app/Views/CardView.h"

#include "ios/app/UiSettings.h"

namespace Jobvane::iOS::Views {

namespace {
ShadowedView::Style CardViewStyle() {
    ShadowedView::Style style;
    style.ShadowColor = QColor(Settings::ShadowColor);
    style.CornerRadius = Settings::CardViewCornerRadius;
    style.ShadowOffsetHeight = Settings::CardViewShadowOffsetHeight;
    style.ShadowOffsetWidth = Settings::CardViewShadowOffsetWidth;
    style.ShadowOpacity = Settings::CardViewShadowOpacity;
    return style;
}
} // namespace

CardView::CardView(QWidget* parent) : ShadowedView(CardViewStyle(), parent) {}

CardView::CardView(const QRect& frame, QWidget* parent) : ShadowedView(CardViewStyle(), parent) { setGeometry(frame); }

} // namespace Jobvane::iOS::Views
