/*
 * Assembles photo views out of flat icon buttons: fixed-size thumbnails, and an overlay holding
 * one enlarged photo. The builders return widgets without a parent, so the caller owns them until
 * it places them, and clicks go to the caller's handlers. The overlay carries a helper object that
 * watches its events and those of its parent, and works out the photo's frame anew with
 * FullImageSize when the overlay is resized or shown.
 */
#include "ios/app/Helpers/PhotoThumbnailBuilders.h"

#include "ios/app/Helpers/ImageResources.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/ImageView.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace Jobvane::iOS::Helpers {
namespace {

QSize ScreenSize() { return QSizeF(UiHelper::ScreenWidth(), UiHelper::ScreenHeight()).toSize(); }

// The icon size is an upper limit: QIcon scales a larger picture down with its proportions kept,
// so one that is not square leaves part of the button transparent.
QPushButton* ImageButton(const Platform::Image& image, QWidget* parent, int side) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    button->setIcon(QIcon(image.ToPixmap()));
    button->setIconSize(QSize(side, side));
    button->setFixedSize(side, side);
    return button;
}

QWidget* ThumbnailContainer(const Platform::Image& image, QPushButton** photo) {
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("PhotoThumbnail"));
    container->setFixedSize(Settings::ThumbnailWidth, Settings::ThumbnailHeight);
    *photo = ImageButton(image, container, Settings::ThumbnailPhotoSide);
    (*photo)->setObjectName(QStringLiteral("PhotoButton"));
    // Leading edge on the container's, centred vertically.
    (*photo)->move(0, (Settings::ThumbnailHeight - Settings::ThumbnailPhotoSide) / 2);
    return container;
}

// Keeps the enlarged photo centred, as large as the overlay allows, and its close button on its
// corner when the overlay changes size. Once placed, the overlay covers what it was placed on at
// every size of it (the window resized while the photo shows); until then it is the screen's size.
class FullImageLayout : public QObject {
public:
    // The overlay must already have its size and both children, since Apply runs at once. The
    // helper is a child of the overlay and goes with it, as do the photo view and the button, so
    // plain pointers do for them.
    FullImageLayout(QWidget* overlay, Platform::ImageView* photo, QPushButton* close, QSizeF photoSize)
        : QObject(overlay), Overlay(overlay), Photo(photo), Close(close), PhotoSize(photoSize) {
        overlay->installEventFilter(this);
        Apply();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The overlay was given another parent or none: stop watching the old one, follow the new
        // one and take its size at once. Without a parent the overlay keeps its last size.
        if (watched == Overlay && event->type() == QEvent::ParentChange) {
            if (Host) Host->removeEventFilter(this);
            Host = Overlay->parentWidget();
            if (Host) {
                Host->installEventFilter(this);
                Overlay->resize(Host->size());
            }
        } else if (watched == Overlay && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            Apply();
        } else if (watched == Host && event->type() == QEvent::Resize) {
            // Only the overlay is resized here; its own resize event then leads to Apply.
            Overlay->resize(Host->size());
        }
        return false;
    }
    void Apply() {
        const QSizeF size = PhotoThumbnailBuilders::FullImageSize(QSizeF(Overlay->size()), PhotoSize);
        // Taken from a QRectF because QRect::center works in whole pixels and would fall short by
        // half a pixel or more.
        const QPointF centre = QRectF(Overlay->rect()).center();
        const QRectF frame(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
        Photo->setGeometry(frame.toRect());
        const int side = Settings::FullImageCloseSide;
        const double offset = Settings::FullImageCloseOffset;
        // The button's right edge lies the offset beyond the photo's right edge, and its top the
        // same distance above the photo's top, so it overhangs the corner.
        Close->setGeometry(QRectF(frame.right() + offset - side, frame.top() - offset, side, side).toRect());
        Close->raise();
    }
    QWidget* Overlay;
    QPointer<QWidget> Host;
    Platform::ImageView* Photo;
    QPushButton* Close;
    QSizeF PhotoSize;
};

} // namespace

QWidget* PhotoThumbnailBuilders::CreateDeletableThumbnail(const Platform::Image& image, DeleteHandler onDelete,
                                                          SenderHandler onTap) {
    QPushButton* photo = nullptr;
    QWidget* container = ThumbnailContainer(image, &photo);
    const Platform::Image icon = ImageResources::Named(QString::fromUtf8(Settings::DeleteIconName));
    auto* remove = ImageButton(icon, container, Settings::ThumbnailDeleteSide);
    remove->setObjectName(QStringLiteral("DeleteButton"));
    // Centred 20 left of the container's trailing edge and 10 below its top: the photo's corner.
    const int side = Settings::ThumbnailDeleteSide;
    remove->move(Settings::ThumbnailWidth - Settings::ThumbnailDeleteCentreInset - side / 2,
                 Settings::ThumbnailDeleteCentreDrop - side / 2);
    remove->raise();
    // Calling an empty std::function throws, hence the test; the tap handler may be left out.
    QObject::connect(photo, &QPushButton::clicked, photo, [photo, onTap] {
        if (onTap) onTap(photo);
    });
    QObject::connect(remove, &QPushButton::clicked, container, [image, container, onDelete] {
        if (onDelete) onDelete(image, container);
    });
    return container;
}

QWidget* PhotoThumbnailBuilders::CreateThumbnail(const Platform::Image& image, ImageTapHandler onTap) {
    QPushButton* photo = nullptr;
    QWidget* container = ThumbnailContainer(image, &photo);
    QObject::connect(photo, &QPushButton::clicked, photo, [photo, image, onTap] {
        if (onTap) onTap(photo, image);
    });
    return container;
}

// Fits the longer side first, never beyond the photo's own size, and derives the other from the
// proportions; if that one exceeds the screen, it is fitted instead. With both margins taken as
// 40, a 1000 x 1500 photo on a 400 x 800 screen gets height 760 and width about 507; that is over
// 400, so the width becomes 360 and the height 540. A square photo takes the width branch.
QSizeF PhotoThumbnailBuilders::FullImageSize(QSizeF screen, QSizeF photo) {
    const double W = screen.width(), H = screen.height();
    const double w = photo.width(), h = photo.height();
    // A side of zero would end in a division by zero; the result here is a default QSizeF, which
    // counts as invalid.
    if (w <= 0 || h <= 0) return {};
    double width, height;
    if (w < h) {
        height = std::min(H - Settings::FullImageVerticalMargin, h);
        width = height * w / h;
    } else {
        width = std::min(W - Settings::FullImageHorizontalMargin, w);
        height = width * h / w;
    }
    if (width > W) {
        width = std::min(W - Settings::FullImageHorizontalMargin, w);
        height = width * h / w;
    }
    // Met by a wide photo on a low screen: 1000 x 900 on 800 x 400, margins again 40, gives 760 x
    // 684 and then 400 x 360.
    if (height > H) {
        height = std::min(H - Settings::FullImageVerticalMargin, h);
        width = height * w / h;
    }
    return {width, height};
}

QWidget* PhotoThumbnailBuilders::ShowFullImage(const Platform::Image& image, CloseHandler onClose) {
    // The screen size recorded at launch.
    const QSize screen = ScreenSize();
    auto* overlay = new QWidget;
    overlay->setObjectName(QStringLiteral("FullImageOverlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(QStringLiteral("#FullImageOverlay { background: %1; }")
                               .arg(QString::fromUtf8(Settings::FullImageOverlayColor)));
    overlay->resize(screen);
    auto* photo = new Platform::ImageView(image, overlay);
    photo->setObjectName(QStringLiteral("FullImageView"));
    photo->SetContentMode(Platform::ImageView::ContentMode::ScaleAspectFit);
    auto* close = ImageButton(ImageResources::Named(QString::fromUtf8(Settings::DeleteIconName)), overlay,
                              Settings::FullImageCloseSide);
    close->setObjectName(QStringLiteral("CloseButton"));
    new FullImageLayout(overlay, photo, close, image.Size());
    QObject::connect(close, &QPushButton::clicked, overlay, [image, overlay, onClose] {
        if (onClose) onClose(image, overlay);
    });
    return overlay;
}

} // namespace Jobvane::iOS::Helpers
