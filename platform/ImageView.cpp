/*
 * Keeps an image and a pixmap converted from it once, so repaints need no new conversion. The
 * setters store their value and request a repaint; the paint event then asks ImageRect for the
 * target and stretches the whole pixmap into it. Only a new image also refreshes the layout, since
 * sizeHint follows its size.
 */
#include "platform/ImageView.h"

#include <QPainter>

#include <numbers>

namespace Jobvane::Platform {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::ImageView(Platform::Image image, QWidget* parent) : QWidget(parent) { SetImage(std::move(image)); }

void ImageView::SetImage(Platform::Image image) {
    Image_ = std::move(image);
    Pixmap_ = Image_.ToPixmap();
    updateGeometry();
    update();
    emit ImageChanged();
}

void ImageView::SetContentMode(ContentMode mode) {
    Mode_ = mode;
    update();
}

void ImageView::SetRotationAngle(double radians) {
    Rotation_ = radians;
    update();
}

QSize ImageView::sizeHint() const {
    if (Image_.IsNull()) return QWidget::sizeHint();
    return Image_.Size().toSize();
}

QRectF ImageView::ImageRect() const {
    const QRectF bounds = rect();
    const QSizeF size = Image_.Size();
    if (size.isEmpty()) return {};
    switch (Mode_) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // Both modes scale evenly about the view's centre. In a 100 by 100 view, a 200 by 100
        // image fits as 100 by 50 at (0, 25) or fills as 200 by 100 at (-50, 0).
        const QSizeF fitted = size.scaled(
            bounds.size(), Mode_ == ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        return QRectF(bounds.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    case ContentMode::Center:
        return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
    case ContentMode::Left:
        return QRectF(QPointF(0, (bounds.height() - size.height()) / 2), size);
    case ContentMode::TopLeft:
        return QRectF(QPointF(0, 0), size);
    }
    return {};
}

void ImageView::paintEvent(QPaintEvent*) {
    if (Pixmap_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set before the rotation, so the clip stays the upright view even when the turned image
    // reaches past it.
    painter.setClipRect(rect());
    if (Rotation_ != 0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.rotate(Rotation_ * 180.0 / std::numbers::pi);
        painter.translate(-centre);
    }
    painter.drawPixmap(ImageRect(), Pixmap_, QRectF(Pixmap_.rect()));
}

} // namespace Jobvane::Platform
