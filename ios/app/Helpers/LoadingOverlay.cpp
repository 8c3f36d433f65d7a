/*
 * Builds a modal waiting view from sibling widgets laid out around the centre of the overlay, and
 * takes it away on request. The constructor sets the geometry first, because the layout reads
 * width and height from it, and installs the focus handling once the children exist. A click on
 * the button is passed on as a signal and does not close the overlay; that takes a call to Hide,
 * which moves its work to the overlay's own thread when called from another.
 */
#include "ios/app/Helpers/LoadingOverlay.h"

#include "ios/app/UiSettings.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ModalFocus.h"

#include <QEvent>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QThread>

#include <cmath>

namespace Jobvane::iOS::Helpers {

namespace {
QRect Rounded(double x, double y, double w, double h) {
    // Edges are rounded, not origin and size, so adjoining frames meet without a gap.
    const int left = int(std::lround(x));
    const int top = int(std::lround(y));
    // With x = 10.4 and w = 20.3 the edges round to 10 and 31, so the width is 21, and a neighbour
    // that starts at 30.7 begins at 31 as well.
    return QRect(left, top, int(std::lround(x + w)) - left, int(std::lround(y + h)) - top);
}

void SetBackground(QWidget* widget, const QColor& color) {
    // A colour with alpha 0 switches the filling off, so whatever lies behind shows through.
    widget->setAutoFillBackground(color.alpha() > 0);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}
} // namespace

QColor LoadingOverlay::VeilColor() { return QColor(Settings::OverlayVeilColor); }
QColor LoadingOverlay::BoxColor() { return QColor(Settings::OverlayBoxColor); }
QColor LoadingOverlay::BaseColor() { return QColor(0, 0, 0, 0); }
QColor LoadingOverlay::SeparatorColor() { return QColor(Settings::OverlaySeparatorColor); }

LoadingOverlay::LoadingOverlay(QRectF frame, QString message, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoadingOverlay"));
    setGeometry(frame.toRect());
    LayOut(message);
    Platform::ModalFocus::Install(this);
}

void LoadingOverlay::LayOut(const QString& message) {
    const double w = width();
    const double h = height();
    const double cx = w / 2;
    const double cy = h / 2;
    SetBackground(this, BaseColor());

    // A view left from an earlier layout goes first.
    for (QWidget* old :
         {Veil_.data(), Box_.data(), static_cast<QWidget*>(Indicator_.data()),
          static_cast<QWidget*>(MessageLabel_.data()), Separator_.data(), static_cast<QWidget*>(CancelButton_.data())})
        delete old;

    // The parts are children of the overlay, not of the box, so creation order decides what lies
    // on top: the veil first, then the box, then what stands on it.
    auto* veil = new QWidget(this);
    veil->setObjectName(QStringLiteral("Veil"));
    veil->setGeometry(Rounded(0, 0, w, h));
    QColor veilColor = VeilColor();
    veilColor.setAlphaF(0.4);
    SetBackground(veil, veilColor);
    Veil_ = veil;

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Box"));
    box->setGeometry(Rounded(cx - 140, cy - 90, 280, 180));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#Box { background: %1; border-radius: 20px; }").arg(BoxColor().name()));
    Box_ = box;

    auto* indicator = new Platform::ActivityIndicatorView(Platform::ActivityIndicatorView::Style::Large, this);
    const QSize indicatorSize = indicator->sizeHint();
    indicator->setGeometry(Rounded(cx - indicatorSize.width() / 2.0, cy - indicatorSize.height() / 2.0,
                                   indicatorSize.width(), indicatorSize.height()));
    indicator->SetColor(VeilColor());
    indicator->StartAnimating();
    Indicator_ = indicator;

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("LoadingMessage"));
    label->setGeometry(Rounded(cx - (w - 20) / 2, cy - 70, w - 20, 22));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VeilColor());
    label->setPalette(palette);
    // Trimming serves only the test for blank; a message with text keeps its spaces.
    label->setText(message.trimmed().isEmpty() ? QString::fromUtf8(Settings::LoadingDefaultMessage) : message);
    label->setAlignment(Qt::AlignCenter);
    MessageLabel_ = label;

    // In an overlay 800 high the line takes row 462 and the button starts at 463. At 801 high,
    // floor(462.5) and lround(463.0) give the same rows, so the two still touch.
    auto* separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("Separator"));
    // Half a point: a one-pixel line on this screen.
    separator->setGeometry(QRect(box->x(), int(std::floor(cy + 62)), box->width(), 1));
    SetBackground(separator, SeparatorColor());
    Separator_ = separator;

    auto* cancel = new QPushButton(QString::fromUtf8(Settings::CancelButtonTitle), this);
    cancel->setObjectName(QStringLiteral("LoadingCancel"));
    cancel->setGeometry(QRect(box->x(), int(std::lround(cy + 62.5)), box->width(), 44));
    // Stored before the colour is set, since SetCancelBackground styles the button only through
    // this pointer.
    CancelButton_ = cancel;
    SetCancelBackground(BoxColor());
    connect(cancel, &QPushButton::pressed, this,
            [this] { SetCancelBackground(QColor(Settings::OverlayCancelPressedColor)); });
    // Released outside, or dragged off: the colour comes back and nothing is raised.
    connect(cancel, &QPushButton::released, this, [this] { SetCancelBackground(BoxColor()); });
    connect(cancel, &QPushButton::clicked, this, [this, cancel] { emit CancelClicked(cancel); });
    Platform::ModalFocus::MarkCancel(cancel);
    cancel->installEventFilter(this);
    // The two bottom corners are rounded like the box.
    QPainterPath rounded;
    // The rectangle over the upper half, 22 of 44 pixels, covers the 20-pixel curves at the top,
    // so only the lower corners stay round. The mask also keeps mouse input outside the shape from
    // the button.
    const QRectF bounds(0, 0, cancel->width(), cancel->height());
    rounded.addRoundedRect(bounds, 20, 20);
    QPainterPath square;
    square.addRect(QRectF(0, 0, bounds.width(), bounds.height() / 2));
    cancel->setMask(QRegion(rounded.united(square).toFillPolygon().toPolygon()));
    cancel->raise();
}

// Returning true keeps the event from the button, which would otherwise take a double click as
// another press.
bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event) {
    // The second half of a double click whose first half started the request lands here when Cancel
    // came up under the pointer; it is no press of Cancel.
    if (watched == CancelButton_ && event->type() == QEvent::MouseButtonDblClick) return true;
    return QWidget::eventFilter(watched, event);
}

void LoadingOverlay::SetCancelBackground(const QColor& color) {
    CancelBackground_ = color;
    if (CancelButton_)
        CancelButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; }")
                                         .arg(color.name(), QString::fromUtf8(Settings::OverlayCancelTitleColor)));
}

void LoadingOverlay::Hide() {
    // Turns null if the overlay is destroyed before a queued call runs, which then does nothing.
    QPointer<LoadingOverlay> self(this);
    auto remove = [self] {
        if (!self) return;
        self->hide();
        if (self->Indicator_) self->Indicator_->StopAnimating();
        self->setParent(nullptr);
        // Deletion waits for the event loop, so Hide can be called from a CancelClicked handler
        // while the button is still emitting its signal.
        self->deleteLater();
    };
    if (QThread::currentThread() == thread())
        remove();
    else
        QMetaObject::invokeMethod(this, remove, Qt::QueuedConnection);
}

} // namespace Jobvane::iOS::Helpers
