#pragma once
// The app's crop screen: the photo with a translucent mask and a square crop rectangle that the
// user moves (drag) and resizes (pinch; Control and the mouse wheel on the desktop). Done hands the
// part of the photo inside the square to ImageCropped; Cancel leaves without it. Either way the
// screen dismisses itself and then tells Completed how it ended.
#include "ios/app/Views/CropperView.h"
#include "platform/GestureRecognizerState.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/PinchGestureRecognizer.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QPushButton>
#include <QSizeF>

#include <functional>
#include <memory>

namespace Jobvane::iOS::Helpers {

class CropImageController : public Platform::ViewController {
    Q_OBJECT
public:
    // Shared by the pan and the pinch of one crop rectangle.
    struct GestureState {
        double PanOffsetX = 0; // 0: not captured yet
        double PanOffsetY = 0;
        double LastPinchScale = 1;
    };

    explicit CropImageController(Platform::Image image, QObject* parent = nullptr);
    ~CropImageController() override;

    // Told the Done button and the cut-out.
    std::function<void(QObject* sender, const Platform::Image& image)> ImageCropped;
    // Told whether the screen ended with Done (true) or Cancel (false), after it was dismissed.
    std::function<void(bool completed)> Completed;
    // Stores Completed; the first argument has no effect.
    void SetCompletion(QObject* context, std::function<void(bool)> completed);

    const Platform::Image& SourceImage() const { return SourceImage_; }
    Platform::ImageView* ImageView() const { return ImageView_; }
    QWidget* ContainerView() const { return ContainerView_; }
    Views::CropperView* CropView() const { return CropView_; }
    Platform::PanGestureRecognizer* PanRecognizer() const { return PanRecognizer_; }
    Platform::PinchGestureRecognizer* PinchRecognizer() const { return PinchRecognizer_; }
    QPushButton* DoneButton() const { return DoneButton_; }
    QPushButton* CancelButton() const { return CancelButton_; }
    QSizeF ScreenSize() const { return ScreenSize_; }
    QSizeF DisplayedSize() const { return DisplayedSize_; }
    double ImageScaleX() const { return ImageScaleX_; }
    double ImageScaleY() const { return ImageScaleY_; }
    float RotationAngle() const { return RotationAngle_; }
    qint32 QuarterTurns() const { return QuarterTurns_; }
    const GestureState* Gestures() const { return Gestures_.get(); }

    // What the two gestures do with the rectangle; the recognizers call these.
    void PanUpdated(Platform::GestureRecognizerState state, int touches, QPointF locationInRootView);
    void PinchUpdated(Platform::GestureRecognizerState state, double scale);

    void OnDoneTapped();
    void OnCancelTapped();

    // Further operations of the screen.
    void RotateQuarterTurn();
    void ResetCropRectangle();
    // The image redrawn upright.
    static Platform::Image RotateForOrientation(const Platform::Image& image);
    // The bitmap fitted to the image's point size and turned upright for the orientation code.
    static Platform::Image ScaleAndRotate(const Platform::Image& image, int orientation);

protected:
    void ViewDidLoad() override;

private:
    void BuildLayout();
    void AttachGestures();
    void Finish(bool done);

    Platform::Image SourceImage_;
    QPointer<Platform::ImageView> ImageView_;
    QPointer<QWidget> ContainerView_;
    QPointer<Views::CropperView> CropView_;
    QPointer<Platform::PanGestureRecognizer> PanRecognizer_;
    QPointer<Platform::PinchGestureRecognizer> PinchRecognizer_;
    QPointer<QPushButton> DoneButton_;
    QPointer<QPushButton> CancelButton_;
    std::shared_ptr<GestureState> Gestures_;
    QSizeF ScreenSize_;
    QSizeF DisplayedSize_;
    double ImageScaleX_ = 1;
    double ImageScaleY_ = 1;
    float RotationAngle_ = 0;
    qint32 QuarterTurns_ = 0;
    bool Finishing_ = false;
};

} // namespace Jobvane::iOS::Helpers
