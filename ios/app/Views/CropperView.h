#pragma once
// The crop screen's mask: translucent everywhere except inside the crop rectangle, through which
// the photo below shows unchanged.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace Jobvane::iOS::Views {

class CropperView : public QWidget {
    Q_OBJECT
public:
    // The rectangle at (100, 100), 200 x 200.
    explicit CropperView(QWidget* parent = nullptr);
    CropperView(double x, double y, double width, double height, QWidget* parent = nullptr);

    QPointF CropOrigin() const { return CropOrigin_; }
    void SetCropOrigin(QPointF origin);
    QSizeF CropSize() const { return CropSize_; }
    void SetCropSize(QSizeF size);
    QRectF CropRect() const { return {CropOrigin_, CropSize_}; }

    // The rectangle with its origin and size multiplied by the two factors.
    QRectF GetScaledRect(double sx, double sy) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF CropOrigin_;
    QSizeF CropSize_;
};

} // namespace Jobvane::iOS::Views
