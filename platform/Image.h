#pragma once
// A still image as the app's screens pass it around: its bitmap, the scale that turns pixels into
// points, the orientation flag the bitmap is shown with, and the accessibility identifier that every
// image object carries (the photo flows keep the photo's file path there).
#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace Jobvane::Platform {

class Image {
public:
    // The values match the platform's orientation codes: 0 is upright.
    enum class Orientation {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        UpMirrored = 4,
        DownMirrored = 5,
        LeftMirrored = 6,
        RightMirrored = 7,
    };

    Image() = default;
    explicit Image(QImage bitmap, qreal scale = 1.0, Orientation orientation = Orientation::Up);

    bool IsNull() const { return Bitmap_.isNull(); }
    const QImage& Bitmap() const { return Bitmap_; }
    qreal Scale() const { return Scale_; }
    Orientation ImageOrientation() const { return Orientation_; }

    // Size in points as the image is shown: pixels over scale, width and height swapped for the
    // quarter-turned orientations.
    QSizeF Size() const;

    // The bitmap turned upright, as a pixmap whose device pixel ratio is the scale.
    QImage UprightBitmap() const;
    QPixmap ToPixmap() const;

    const QString& AccessibilityIdentifier() const { return AccessibilityIdentifier_; }
    void SetAccessibilityIdentifier(QString identifier) { AccessibilityIdentifier_ = std::move(identifier); }

    // The scale of the device's screen, the one a scale factor of 0 stands for.
    static qreal MainScreenScale();

    // Same bitmap data, scale, orientation and identifier.
    friend bool operator==(const Image& a, const Image& b);

private:
    QImage Bitmap_;
    qreal Scale_ = 1.0;
    Orientation Orientation_ = Orientation::Up;
    QString AccessibilityIdentifier_;
};

} // namespace Jobvane::Platform

Q_DECLARE_METATYPE(Jobvane::Platform::Image)
