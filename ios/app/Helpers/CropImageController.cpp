/*
 * Builds a full-screen photo cropper and cuts out the chosen part. ViewDidLoad lays out the photo,
 * the crop rectangle and two buttons; AttachGestures then routes drags and pinches to PanUpdated
 * and PinchUpdated, which move and resize that rectangle. ImageScaleX_ and ImageScaleY_ link the
 * displayed size to the photo's size, so Done can turn the rectangle into bitmap pixels. Done and
 * Cancel both end in Finish, which dismisses the screen before reporting the result. A quarter
 * turn replaces the rectangle, and with it the recognizers and their shared state.
 */
#include "ios/app/Helpers/CropImageController.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/CropperView.h"
#include "platform/ImageView.h"
#include "platform/ModalFocus.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/PinchGestureRecognizer.h"

#include <QLoggingCategory>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace Jobvane::iOS::Helpers {

Q_LOGGING_CATEGORY(LogCrop, "jobvane.helpers.crop")

using Platform::GestureRecognizerState;

namespace {

QSizeF MainScreenSize() { return QSizeF(UiHelper::ScreenWidth(), UiHelper::ScreenHeight()); }

QPushButton* BarButton(const char* title, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), parent);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; }")
                              .arg(QString::fromUtf8(Settings::CropButtonTitleColor)));
    return button;
}

} // namespace

CropImageController::CropImageController(Platform::Image image, QObject* parent)
    : ViewController(parent), SourceImage_(std::move(image)) {}

CropImageController::~CropImageController() = default;

// Replaces whatever handler Completed held. Finish reads it at the end, so it can still be set
// while the screen is open.
void CropImageController::SetCompletion(QObject*, std::function<void(bool)> completed) {
    Completed = std::move(completed);
}

// The widgets are created here and not in the constructor, so the accessors for views, buttons and
// recognizers return null until the view has loaded.
void CropImageController::ViewDidLoad() {
    ViewController::ViewDidLoad();
    BuildLayout();
}

void CropImageController::BuildLayout() {
    QWidget* root = View();
    ScreenSize_ = MainScreenSize();
    const double W = ScreenSize_.width(), H = ScreenSize_.height();
    const QString mask = QString::fromUtf8(Settings::CropMaskColor);

    ContainerView_ = new QWidget(root);
    ContainerView_->setObjectName(QStringLiteral("CropContainer"));
    ContainerView_->setGeometry(QRectF(0, 0, W, H).toRect());
    ContainerView_->setAttribute(Qt::WA_StyledBackground);
    ContainerView_->setStyleSheet(QStringLiteral("#CropContainer { background: %1; }").arg(mask));

    auto* bar = new QWidget(ContainerView_);
    bar->setObjectName(QStringLiteral("CropBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#CropBar { background: %1; }").arg(mask));
    const double barTop = H - Settings::CropBarBottomInset;
    bar->setGeometry(QRectF(0, barTop, W, Settings::CropBarHeight).toRect());

    // The buttons reach 15 points above the bar; they sit in the container so nothing clips them.
    CancelButton_ = BarButton(Settings::CropCancelTitle, ContainerView_);
    CancelButton_->setObjectName(QStringLiteral("CropCancelButton"));
    Platform::ModalFocus::MarkCancel(CancelButton_);
    CancelButton_->setGeometry(QRectF(30, barTop - 15, 130, 50).toRect());
    connect(CancelButton_, &QPushButton::clicked, this, &CropImageController::OnCancelTapped);
    DoneButton_ = BarButton(Settings::CropDoneTitle, ContainerView_);
    DoneButton_->setObjectName(QStringLiteral("CropDoneButton"));
    DoneButton_->setGeometry(QRectF(W - 120, barTop - 15, 130, 50).toRect());
    disconnect(DoneButton_, &QPushButton::clicked, this, &CropImageController::OnDoneTapped);
    connect(DoneButton_, &QPushButton::clicked, this, &CropImageController::OnDoneTapped);

    if (!SourceImage_.IsNull()) {
        // The view gets pixels that already stand upright. OnDoneTapped cuts from this same image,
        // so the rectangle maps onto its bitmap without any turning.
        const Platform::Image upright = SourceImage_.ImageOrientation() == Platform::Image::Orientation::Up
                                            ? SourceImage_
                                            : Platform::Image(SourceImage_.UprightBitmap(), SourceImage_.Scale());
        const QSizeF photo = SourceImage_.Size();
        // Shrinks a photo wider than the screen but never enlarges a narrow one. On a screen 400
        // wide, a 4000 x 3000 photo shows as 400 x 300 with both scales 10; a 200 x 100 photo
        // stays 200 x 100 with scales of 1.
        const double dw = std::min(photo.width(), W);
        const double dh = dw * photo.height() / photo.width();
        DisplayedSize_ = QSizeF(dw, dh);

        ImageView_ = new Platform::ImageView(upright, ContainerView_);
        ImageView_->setObjectName(QStringLiteral("CropImageView"));
        ImageView_->SetContentMode(Platform::ImageView::ContentMode::ScaleToFill);
        ImageView_->setGeometry(QRectF(0, (H - Settings::CropImageBottomSpace - dh) / 2, dw, dh).toRect());

        ImageScaleX_ = photo.width() / dw;
        ImageScaleY_ = photo.height() / dh;

        const double side = std::min(dw, dh) > Settings::CropLargeSquareSide ? Settings::CropLargeSquareSide
                                                                             : Settings::CropSmallSquareSide;
        // Centres the square on the photo. The origin counts from the photo's corner, not the
        // screen's, because the crop view gets the image view's frame on the next line; the two
        // frames must stay equal for the scales to hold.
        CropView_ = new Views::CropperView((dw - side) / 2, (dh - side) / 2, side, side, ContainerView_);
        CropView_->setGeometry(ImageView_->geometry());
        ImageView_->show();
        CropView_->show();
        CropView_->raise();
        AttachGestures();
    }
    // The photo and crop view were added after the bar and buttons and would cover them where they
    // overlap. The buttons are raised last because they overlap the bar too.
    bar->raise();
    CancelButton_->raise();
    DoneButton_->raise();
}

// Starts with fresh gesture state, so a drag offset or pinch scale from an earlier rectangle can't
// carry over. CropView_ must already point to the rectangle that is to receive the gestures.
void CropImageController::AttachGestures() {
    Gestures_ = std::make_shared<GestureState>();
    PanRecognizer_ = new Platform::PanGestureRecognizer(CropView_, [this](Platform::PanGestureRecognizer* pan) {
        PanUpdated(pan->State(), pan->NumberOfTouches(), pan->LocationInView(View()));
    });
    PinchRecognizer_ = new Platform::PinchGestureRecognizer(
        CropView_, [this](Platform::PinchGestureRecognizer* pinch) { PinchUpdated(pinch->State(), pinch->Scale()); });
}

// Drags the rectangle by the point where the finger took hold of it. With the origin at x 100 and
// the first touch at x 150, the offset is 50; a move to x 180 puts the origin at 130. The touch is
// measured in the root view and the origin in the crop view, and the offset absorbs the constant
// distance between the two. Updates with more than one finger don't move it.
void CropImageController::PanUpdated(GestureRecognizerState state, int touches, QPointF location) {
    if (!CropView_ || !Gestures_) return;
    GestureState& g = *Gestures_;
    if ((state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) && touches == 1) {
        const QPointF origin = CropView_->CropOrigin();
        if (g.PanOffsetX == 0) g.PanOffsetX = location.x() - origin.x();
        if (g.PanOffsetY == 0) g.PanOffsetY = location.y() - origin.y();
        CropView_->SetCropOrigin(QPointF(location.x() - g.PanOffsetX, location.y() - g.PanOffsetY));
    } else if (state == GestureRecognizerState::Ended) {
        // Back to 0, the mark for "not captured", so the next drag measures its own offset.
        g.PanOffsetX = 0;
        g.PanOffsetY = 0;
    }
}

// Resizes by half of the change since the previous update, not by the total scale. A 200-point
// side grows by the factor 1.1 to 220 when the scale goes from 1 to 1.2; a step back to 1.1 then
// gives the factor 0.95 and a side of 209.
void CropImageController::PinchUpdated(GestureRecognizerState state, double scale) {
    if (!CropView_ || !Gestures_) return;
    GestureState& g = *Gestures_;
    const double change = std::abs(scale - g.LastPinchScale);
    const double factor = scale >= g.LastPinchScale ? 1 + 0.5 * change : 1 - 0.5 * change;
    g.LastPinchScale = scale;
    const QSizeF size = CropView_->CropSize();
    CropView_->SetCropSize(QSizeF(size.width() * factor, size.height() * factor));
    // The last update still resizes; only then does the reference return to 1, where the next
    // pinch starts.
    if (state == GestureRecognizerState::Ended) g.LastPinchScale = 1;
}

void CropImageController::OnDoneTapped() {
    // Taps that arrive while the screen is being dismissed must not crop or report a second time.
    if (Finishing_) return;
    QPointer<QPushButton> sender = DoneButton_;
    if (ImageView_ && CropView_) {
        const Platform::Image shown = ImageView_->CurrentImage();
        // The rectangle in the photo's points, then in its bitmap's pixels; only the part that lies on
        // the photo is cut.
        const QRectF points = CropView_->GetScaledRect(ImageScaleX_, ImageScaleY_);
        const double scale = shown.Scale();
        // Rounds outwards to whole pixels, so no partly covered pixel is lost: a span from 20.4 to
        // 220.4 becomes 20 to 221.
        const QRect pixels = QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect();
        // QImage::copy fills any area outside the bitmap with blank pixels, so the overhang has to
        // go before the copy.
        const QRect cut = pixels.intersected(shown.Bitmap().rect());
        // Returning before Finish leaves Finishing_ false, which keeps Done and Cancel working.
        if (cut.isEmpty()) {
            // Nothing of the photo lies in the square: the user moves it and tries again.
            UiHelper::ShowAlertAsync(QString::fromUtf8(Settings::CropOutsideMessage), this); // nothing waits on it
            return;
        }
        Platform::Image cropped(shown.Bitmap().copy(cut), scale);
        // Runs before Finish, so the receiver has the cut-out by the time Completed reports true.
        if (ImageCropped) ImageCropped(sender.data(), cropped);
    } else {
        qCInfo(LogCrop) << "Done without a photo: nothing to crop.";
    }
    Finish(true);
}

void CropImageController::OnCancelTapped() {
    if (Finishing_) return;
    Finish(false);
}

void CropImageController::Finish(bool done) {
    // Set before the dismissal begins and not cleared again: one controller ends once.
    Finishing_ = true;
    auto completed = Completed; // the controller may go while it is dismissed
    DismissViewController(true, [completed, done] {
        if (completed) completed(done);
    });
}

void CropImageController::RotateQuarterTurn() {
    RotationAngle_ += static_cast<float>(std::numbers::pi / 2);
    QuarterTurns_ += 1;
    // The fourth turn wraps to exactly 0. A quarter turn rounds slightly up as a float, so four of
    // them sum to about 6.2831855 and do reach 2π, about 6.2831853.
    if (static_cast<double>(RotationAngle_) >= 2 * std::numbers::pi) {
        RotationAngle_ = 0;
        QuarterTurns_ = 0;
    }
    if (ImageView_) {
        // The view's frame becomes the bounding box of the turned photo, about the same centre.
        const QPointF centre = QRectF(ImageView_->geometry()).center();
        // An odd number of turns swaps the sides: a 300 x 200 photo centred at (200, 300) gets a
        // 200 x 300 frame from (100, 150).
        const QSizeF size = QuarterTurns_ % 2 == 0 ? DisplayedSize_ : DisplayedSize_.transposed();
        ImageView_->setGeometry(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size).toRect());
        ImageView_->SetRotationAngle(-static_cast<double>(RotationAngle_));
    }
    // Has to follow the new geometry, because the fresh rectangle copies the image view's frame.
    ResetCropRectangle();
}

void CropImageController::ResetCropRectangle() {
    if (!ContainerView_ || !ImageView_) return;
    const double dw = DisplayedSize_.width(), dh = DisplayedSize_.height();
    const double side = Settings::CropSmallSquareSide;
    auto* fresh = new Views::CropperView((dh - side) / 2, (dw - side) / 2, side, side, ContainerView_);
    fresh->setGeometry(ImageView_->geometry());
    if (CropView_) CropView_->deleteLater(); // its recognizers go with it
    // Must be set before AttachGestures, which ties both recognizers to CropView_.
    CropView_ = fresh;
    ImageView_->show();
    CropView_->show();
    CropView_->raise();
    AttachGestures();
}

Platform::Image CropImageController::RotateForOrientation(const Platform::Image& image) {
    if (image.IsNull()) return {};
    return Platform::Image(image.UprightBitmap(), image.Scale());
}

// Shrinks the bitmap to one pixel per point, then applies the orientation to the pixels. A 3000 x
// 2000 bitmap at scale 2 becomes 1500 x 1000, and a code for a sideways orientation then swaps
// those sides. Codes outside 0 to 7 count as upright.
Platform::Image CropImageController::ScaleAndRotate(const Platform::Image& image, int orientation) {
    if (image.IsNull()) return {};
    const QImage& bitmap = image.Bitmap();
    const double pw = bitmap.width(), ph = bitmap.height();
    const QSizeF points = QSizeF(pw, ph) / image.Scale();
    // Fitted to the point size along the bitmap's longer side, keeping its proportions.
    QSize target;
    if (ph < pw)
        target = QSize(int(points.width()), int(std::floor(points.width() / pw * ph)));
    else
        target = QSize(int(std::floor(points.height() / ph * pw)), int(points.height()));
    // A very thin bitmap can round down to nothing: 4 x 1 at scale 2 gives a height of 0.5,
    // floored to 0, and so a null image.
    if (target.isEmpty()) return {};
    QImage scaled = bitmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto code = orientation >= 0 && orientation <= 7 ? static_cast<Platform::Image::Orientation>(orientation)
                                                           : Platform::Image::Orientation::Up;
    return Platform::Image(Platform::Image(std::move(scaled), 1.0, code).UprightBitmap(), 1.0);
}

} // namespace Jobvane::iOS::Helpers
