#pragma once
// A view that shows one image, placed by its content mode, optionally turned about its centre.
#include "platform/Image.h"

#include <QWidget>

namespace Jobvane::Platform {

class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Left, TopLeft };

    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(Platform::Image image, QWidget* parent = nullptr);

    const Platform::Image& CurrentImage() const { return Image_; }
    void SetImage(Platform::Image image);

    ContentMode Mode() const { return Mode_; }
    void SetContentMode(ContentMode mode);

    // Rotation about the view's centre, in radians (positive turns clockwise on screen).
    double RotationAngle() const { return Rotation_; }
    void SetRotationAngle(double radians);

    // Where the image lands inside the view's bounds for the current content mode.
    QRectF ImageRect() const;

    QSize sizeHint() const override;

signals:
    void ImageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Platform::Image Image_;
    QPixmap Pixmap_;
    ContentMode Mode_ = ContentMode::ScaleAspectFit;
    double Rotation_ = 0;
};

} // namespace Jobvane::Platform
