/*
 * Shows a photo with a square to cut and hands the cut-out to the delegate. The square is kept in
 * pixels of the turned photo, not in screen points, so it stays valid when the view is resized or
 * not loaded yet. Pan and pinch change it in those pixels, the overlay scales it back to the
 * screen when it paints, and the final cut uses it as it stands. Each change goes through one
 * setter, which repaints the overlay. A turn swaps the photo's sides, so it also puts the square
 * back to its default.
 */
#include "platform/CropViewController.h"

#include "platform/ImageView.h"
#include "platform/ModalFocus.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/PinchGestureRecognizer.h"
#include "platform/PlatformSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::Platform {

// Dims the photo outside the square and outlines the square.
class CropViewController::Frame : public QWidget {
public:
    Frame(CropViewController* owner, QWidget* parent) : QWidget(parent), Owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const QRectF shown = Owner->DisplayedRect();
        const Image turned = Owner->TurnedImage();
        if (shown.isEmpty() || turned.IsNull()) return;
        // Screen points per photo pixel: a 4000 pixel wide photo shown 400 wide gives 0.1, so a
        // square at pixel 500 is drawn 50 from the photo's left edge. One factor serves both axes
        // because the photo is fitted with its aspect kept.
        const double scale = shown.width() / turned.Bitmap().width();
        const QRectF square(shown.topLeft() + QPointF(Owner->CropRect_.topLeft()) * scale,
                            QSizeF(Owner->CropRect_.size()) * scale);
        QPainter painter(this);
        QPainterPath mask;
        // With the odd-even rule the area inside both rectangles counts as outside the path, so
        // the fill dims everything but the square.
        mask.setFillRule(Qt::OddEvenFill);
        mask.addRect(rect());
        mask.addRect(square);
        painter.fillPath(mask, QColor(Settings::CropMaskColor));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawRect(square);
    }

private:
    CropViewController* Owner;
};

CropViewController::CropViewController(Image image, QObject* parent)
    : ViewController(parent), Source_(std::move(image)) {
    // Works before the view is loaded: with no overlay yet, only the rectangle is set.
    ResetCropRect();
}

CropViewController::~CropViewController() = default;

// Builds the turned bitmap anew from the source on each call, so repeated turns never add up
// losses. A null source gives a null image, which callers must check before they divide by its
// width.
Image CropViewController::TurnedImage() const {
    if (Source_.IsNull()) return {};
    QImage upright = Source_.UprightBitmap();
    if (Angle_ % 360 != 0) upright = upright.transformed(QTransform().rotate(Angle_));
    return Image(std::move(upright), Source_.Scale());
}

void CropViewController::SetCropRect(const QRect& rect) {
    CropRect_ = rect;
    if (Overlay_) Overlay_->update();
}

void CropViewController::SetAngle(int degrees) {
    // Integer division drops what is beyond a whole quarter turn, towards zero: 135 becomes 90,
    // 450 becomes 90 and -100 becomes -90. Negative angles keep their sign.
    Angle_ = ((degrees / 90) * 90) % 360;
    if (Photo_) Photo_->SetImage(TurnedImage());
    ResetCropRect();
}

void CropViewController::ResetCropRect() {
    const Image turned = TurnedImage();
    if (turned.IsNull()) {
        SetCropRect({});
        return;
    }
    const QSize size = turned.Bitmap().size();
    // A 4000 by 3000 photo gets a side of 3000 at left 500, top 0.
    const int side = std::min(size.width(), size.height());
    SetCropRect(QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side));
}

QRectF CropViewController::DisplayedRect() const {
    // Moved from the photo view's coordinates to those of the stage, which the overlay shares
    // because it covers the stage from its origin. Empty before the view is loaded.
    return Photo_ ? Photo_->ImageRect().translated(Photo_->pos()) : QRectF();
}

void CropViewController::Done() {
    const Image turned = TurnedImage();
    // The setter takes any rectangle, so the part outside the photo is cut off here. The delegate
    // gets this trimmed rectangle, in the turned photo's pixels.
    const QRect cut = CropRect_.intersected(turned.IsNull() ? QRect() : turned.Bitmap().rect());
    if (cut.isEmpty()) return; // nothing of the photo lies in the square
    Image cropped(turned.Bitmap().copy(cut), turned.Scale());
    // The local copy keeps the delegate alive through the call, even if it replaces itself on this
    // controller meanwhile.
    if (auto delegate = Delegate_) delegate->DidCropToImage(this, cropped, cut, Angle_);
}

void CropViewController::Cancel() {
    if (auto delegate = Delegate_) delegate->DidFinishCancelled(this, true);
}

void CropViewController::OnPan(PanGestureRecognizer* pan) {
    const QRectF shown = DisplayedRect();
    const Image turned = TurnedImage();
    if (shown.isEmpty() || turned.IsNull()) return;
    if (pan->State() == GestureRecognizerState::Began) PanStartOrigin_ = CropRect_.topLeft();
    if (pan->State() != GestureRecognizerState::Began && pan->State() != GestureRecognizerState::Changed) return;
    const double toPixels = turned.Bitmap().width() / shown.width();
    QRect moved = CropRect_;
    // Counted from the corner saved when the drag began, so rounding does not build up and a drag
    // past the edge takes effect again only once it comes back. With a factor of 10, a drag of 15
    // points moves the square 150 pixels.
    moved.moveTopLeft(PanStartOrigin_ + (pan->Translation() * toPixels).toPoint());
    // The square stays on the photo.
    const QRect bounds = turned.Bitmap().rect();
    // The upper bound is held at zero or more, as std::clamp needs, for a square set wider than
    // the photo.
    moved.moveLeft(std::clamp(moved.left(), 0, std::max(0, bounds.width() - moved.width())));
    moved.moveTop(std::clamp(moved.top(), 0, std::max(0, bounds.height() - moved.height())));
    SetCropRect(moved);
}

void CropViewController::OnPinch(PinchGestureRecognizer* pinch) {
    const Image turned = TurnedImage();
    if (turned.IsNull()) return;
    if (pinch->State() == GestureRecognizerState::Began) PinchStartSide_ = CropRect_.width();
    const QSize size = turned.Bitmap().size();
    const int limit = std::min(size.width(), size.height());
    // The scale applies to the side at the start of the pinch. The lower bound is capped by the
    // photo's shorter side, so the range stays valid for a photo smaller than the minimum.
    const int side =
        std::clamp(int(PinchStartSide_ * pinch->Scale()), std::min(limit, Settings::CropMinimumSide), limit);
    const QPoint centre = CropRect_.center();
    QRect resized(0, 0, side, side);
    resized.moveCenter(centre);
    // Growing about the centre can push the square over an edge; it is shifted back in rather than
    // shrunk.
    resized.moveLeft(std::clamp(resized.left(), 0, size.width() - side));
    resized.moveTop(std::clamp(resized.top(), 0, size.height() - side));
    SetCropRect(resized);
}

void CropViewController::LoadView() {
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::black);
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stage = new QWidget(view);
    Photo_ = new ImageView(TurnedImage(), stage);
    Photo_->SetContentMode(ImageView::ContentMode::ScaleAspectFit);
    // Created after the photo in the same parent, so it lies on top and receives the gestures.
    Overlay_ = new Frame(this, stage);
    // The stage has no layout; the event filter sizes its two children.
    stage->installEventFilter(this);
    layout->addWidget(stage, 1);
    new PanGestureRecognizer(Overlay_, [this](PanGestureRecognizer* pan) { OnPan(pan); });
    new PinchGestureRecognizer(Overlay_, [this](PinchGestureRecognizer* pinch) { OnPinch(pinch); });

    auto* bar = new QWidget(view);
    bar->setFixedHeight(Settings::ToolbarHeight);
    auto* buttons = new QHBoxLayout(bar);
    auto* cancel = new QPushButton(QString::fromUtf8(Settings::CropCancelTitle), bar);
    cancel->setObjectName(QStringLiteral("CropCancel"));
    auto* done = new QPushButton(QString::fromUtf8(Settings::CropDoneTitle), bar);
    done->setObjectName(QStringLiteral("CropDone"));
    for (QPushButton* button : {cancel, done}) {
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("color: white;"));
    }
    ModalFocus::MarkCancel(cancel);
    connect(cancel, &QPushButton::clicked, this, &CropViewController::Cancel);
    connect(done, &QPushButton::clicked, this, &CropViewController::Done);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(done);
    layout->addWidget(bar);
    SetView(view);
}

bool CropViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && Photo_ && Overlay_ && watched == Photo_->parentWidget()) {
        const QRect area = static_cast<QWidget*>(watched)->rect();
        Photo_->setGeometry(area);
        Overlay_->setGeometry(area);
    }
    return ViewController::eventFilter(watched, event);
}

} // namespace Jobvane::Platform
