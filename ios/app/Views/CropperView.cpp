/*
 * Paints the crop mask from an origin and a size held in the view's own coordinates. Both setters
 * store their value and schedule a repaint, in which paintEvent cuts the current rectangle out of
 * the mask.
 */
#include "ios/app/Views/CropperView.h"

#include "ios/app/UiSettings.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace Jobvane::iOS::Views {

CropperView::CropperView(QWidget* parent) : CropperView(100, 100, 200, 200, parent) {}

CropperView::CropperView(double x, double y, double width, double height, QWidget* parent)
    : QWidget(parent), CropOrigin_(x, y), CropSize_(width, height) {
    setObjectName(QStringLiteral("CropperView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void CropperView::SetCropOrigin(QPointF origin) {
    CropOrigin_ = origin;
    update();
}

void CropperView::SetCropSize(QSizeF size) {
    CropSize_ = size;
    update();
}

// Origin and size scale alike: the default rectangle with factors 0.5 and 2 gives origin (50, 200)
// and size 100 x 400.
QRectF CropperView::GetScaledRect(double sx, double sy) const {
    return {CropOrigin_.x() * sx, CropOrigin_.y() * sy, CropSize_.width() * sx, CropSize_.height() * sy};
}

void CropperView::paintEvent(QPaintEvent* event) {
    // The mask colour at the view's opacity, everywhere but the rectangle: the photo shows dimmed
    // outside it and untouched inside.
    QPainter painter(this);
    painter.setOpacity(Settings::CropperViewAlpha);
    QPainterPath mask;
    // Points inside both rectangles are covered twice, an even count, and stay unpainted.
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(QRectF(event->rect()));
    mask.addRect(CropRect());
    painter.fillPath(mask, QColor(Settings::CropMaskColor));
}

} // namespace Jobvane::iOS::Views
