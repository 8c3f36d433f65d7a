#pragma once
// The platform's crop screen: the photo with a square to cut, which the user drags and pinches
// (Control and the mouse wheel on the desktop). Done hands the cut-out to the delegate; the
// delegate's owner dismisses the screen.
#include "platform/CropViewControllerDelegate.h"
#include "platform/Image.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QRect>

#include <memory>

class QWidget;

namespace Jobvane::Platform {

class ImageView;
class PanGestureRecognizer;
class PinchGestureRecognizer;

class CropViewController : public ViewController {
    Q_OBJECT
public:
    explicit CropViewController(Image image, QObject* parent = nullptr);
    ~CropViewController() override;

    const Image& SourceImage() const { return Source_; }
    // The upright photo that is cut, turned by the angle.
    Image TurnedImage() const;

    std::shared_ptr<CropViewControllerDelegate> Delegate() const { return Delegate_; }
    void SetDelegate(std::shared_ptr<CropViewControllerDelegate> delegate) { Delegate_ = std::move(delegate); }

    // In the turned photo's pixels; the largest centred square unless set.
    QRect CropRect() const { return CropRect_; }
    void SetCropRect(const QRect& rect);
    int Angle() const { return Angle_; }
    // Turns the photo by a multiple of 90 degrees; the square goes back to the centre.
    void SetAngle(int degrees);

    // What the buttons do.
    void Done();
    void Cancel();

protected:
    void LoadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Frame;
    void ResetCropRect();
    QRectF DisplayedRect() const;
    void OnPan(PanGestureRecognizer* pan);
    void OnPinch(PinchGestureRecognizer* pinch);

    Image Source_;
    std::shared_ptr<CropViewControllerDelegate> Delegate_;
    QRect CropRect_;
    int Angle_ = 0;
    QPointer<ImageView> Photo_;
    QPointer<QWidget> Overlay_;
    QPoint PanStartOrigin_;
    double PinchStartSide_ = 0;
};

} // namespace Jobvane::Platform
