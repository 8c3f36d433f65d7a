/*
 * Draws a rounded background and leaves the shadow to a graphics effect on the widget. Defaults_
 * keeps the values given at construction and Current_ the working copy; ApplyStyle copies the
 * first over the second and passes the shadow's part to the effect. Resizing and showing both run
 * it through LayoutSubviews.
 */
#include "ios/app/Views/ShadowedView.h"

#include "ios/app/UiSettings.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Jobvane::iOS::Views {

ShadowedView::ShadowedView(Style defaults, QWidget* parent)
    : QWidget(parent), Defaults_(std::move(defaults)), Current_(Defaults_) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Settings::ContainerBackgroundColor));
    setPalette(palette);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(Settings::ShadowBlurRadius);
    setGraphicsEffect(shadow);
    // The widget owns the effect and deletes it when another is set; the pointer then turns null,
    // which the later checks allow for.
    Shadow_ = shadow;
    ApplyStyle();
}

void ShadowedView::SetShadowColor(QColor color) {
    Current_.ShadowColor = std::move(color);
    update();
}

void ShadowedView::SetCornerRadius(float radius) {
    // paintEvent reads this radius, so it shows with the next repaint and lasts until ApplyStyle
    // restores the default.
    Current_.CornerRadius = radius;
    update();
}

void ShadowedView::SetShadowOffsetHeight(int height) {
    Current_.ShadowOffsetHeight = height;
    update();
}

void ShadowedView::SetShadowOffsetWidth(int width) {
    Current_.ShadowOffsetWidth = width;
    update();
}

void ShadowedView::SetShadowOpacity(float opacity) {
    Current_.ShadowOpacity = opacity;
    update();
}

void ShadowedView::ApplyStyle() {
    Current_ = Defaults_;
    if (Shadow_) {
        QColor color = Current_.ShadowColor;
        // The opacity replaces the colour's own alpha and is held within 0 to 1, so 1.4 counts as
        // 1.
        color.setAlphaF(std::clamp(Current_.ShadowOpacity, 0.0f, 1.0f));
        Shadow_->setColor(color);
        Shadow_->setOffset(Current_.ShadowOffsetWidth, Current_.ShadowOffsetHeight);
    }
    update();
}

void ShadowedView::LayoutSubviews() { ApplyStyle(); }

QColor ShadowedView::AppliedShadowColor() const { return Shadow_ ? Shadow_->color() : QColor(); }

QPointF ShadowedView::AppliedShadowOffset() const { return Shadow_ ? Shadow_->offset() : QPointF(); }

void ShadowedView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    // The background fills a rounded rectangle of the bounds; the shadow follows the same shape.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), Current_.CornerRadius, Current_.CornerRadius);
    painter.fillPath(path, palette().color(QPalette::Window));
}

void ShadowedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutSubviews();
}

void ShadowedView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, so a view that was hidden reappears with its default style.
    LayoutSubviews();
}

} // namespace Jobvane::iOS::Views
