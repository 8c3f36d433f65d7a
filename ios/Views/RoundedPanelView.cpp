#include "ios/Views/RoundedPanelView.h"

#include <QPainter>
#include <QPainterPath>

namespace Jobvane::iOS::Views {

RoundedPanelView::RoundedPanelView(double cornerRadius, QWidget* parent)
    : QWidget(parent), CornerRadius_(cornerRadius) {}

void RoundedPanelView::SetCornerRadius(double radius) {
    CornerRadius_ = radius;
    update();
}

void RoundedPanelView::SetBackgroundColor(QColor color) {
    Background_ = color;
    update();
}

void RoundedPanelView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A radius larger than half the short side would turn the panel into a pill.
    const double radius = std::min(CornerRadius_, std::min(width(), height()) / 2.0);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, Background_);
}

} // namespace Jobvane::iOS::Views
