/*
 * Pairs raw pixels with a scale and an orientation flag that is applied late. The stored bitmap
 * stays as it came; Size works out the shown size by arithmetic, while UprightBitmap really turns
 * the pixels and ToPixmap builds on it.
 */
#include "platform/Image.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTransform>

namespace Jobvane::Platform {

// A scale of zero or below takes the main screen's, so the divisions in Size have a positive
// divisor.
Image::Image(QImage bitmap, qreal scale, Orientation orientation)
    : Bitmap_(std::move(bitmap)), Scale_(scale > 0 ? scale : MainScreenScale()), Orientation_(orientation) {}

QSizeF Image::Size() const {
    if (Bitmap_.isNull()) return {};
    const QSizeF pixels(Bitmap_.width() / Scale_, Bitmap_.height() / Scale_);
    switch (Orientation_) {
    case Orientation::Left:
    case Orientation::Right:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
        // 400 x 300 pixels at scale 2 make 200 x 150 points, shown as 150 x 200.
        return pixels.transposed();
    default:
        return pixels;
    }
}

QImage Image::UprightBitmap() const {
    if (Bitmap_.isNull() || Orientation_ == Orientation::Up) return Bitmap_;
    QImage source = Bitmap_;
    switch (Orientation_) {
    case Orientation::UpMirrored:
    case Orientation::DownMirrored:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
        // The flip comes before the turn; for quarter turns the other order would give the
        // opposite mirrored orientation.
        source = source.mirrored(true, false);
        break;
    default:
        break;
    }
    QTransform turn;
    switch (Orientation_) {
    case Orientation::Down:
    case Orientation::DownMirrored:
        turn.rotate(180);
        break;
    case Orientation::Left:
    case Orientation::LeftMirrored:
        turn.rotate(-90);
        break;
    case Orientation::Right:
    case Orientation::RightMirrored:
        turn.rotate(90);
        break;
    default:
        return source;
    }
    return source.transformed(turn);
}

QPixmap Image::ToPixmap() const {
    if (Bitmap_.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(UprightBitmap());
    pixmap.setDevicePixelRatio(Scale_);
    return pixmap;
}

qreal Image::MainScreenScale() {
    if (auto* screen = QGuiApplication::primaryScreen()) return screen->devicePixelRatio();
    return 1.0;
}

bool operator==(const Image& a, const Image& b) {
    // Cache keys compare shared data, not pixels: the same file decoded twice gives unequal
    // images.
    return a.Bitmap_.cacheKey() == b.Bitmap_.cacheKey() && a.Scale_ == b.Scale_ && a.Orientation_ == b.Orientation_ &&
           a.AccessibilityIdentifier_ == b.AccessibilityIdentifier_;
}

} // namespace Jobvane::Platform
