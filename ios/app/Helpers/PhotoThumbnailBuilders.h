#pragma once
// The photo thumbnails of the work-order form, preview and detail screens, and the enlarged view of
// one photo. Views report back through callbacks; the caller places and removes them.
#include "platform/Image.h"

#include <QSizeF>

#include <functional>

class QWidget;

namespace Jobvane::iOS::Helpers {

class PhotoThumbnailBuilders {
public:
    PhotoThumbnailBuilders() = delete;

    using DeleteHandler = std::function<void(const Platform::Image& image, QWidget* thumbnail)>;
    using SenderHandler = std::function<void(QWidget* sender)>;
    using ImageTapHandler = std::function<void(QWidget* sender, const Platform::Image& image)>;
    using CloseHandler = std::function<void(const Platform::Image& image, QWidget* overlay)>;

    // 120 x 100: the photo (100 square) at the left, a delete button on its top-right corner.
    static QWidget* CreateDeletableThumbnail(const Platform::Image& image, DeleteHandler onDelete,
                                             SenderHandler onTap = {});
    // 120 x 100: the photo alone; a tap hands the image to the handler, when there is one.
    static QWidget* CreateThumbnail(const Platform::Image& image, ImageTapHandler onTap);
    // The photo enlarged and centred over a grey overlay of the screen's size, with a close button on
    // its top-right corner. The overlay is not placed anywhere yet; the caller removes it on close.
    static QWidget* ShowFullImage(const Platform::Image& image, CloseHandler onClose);

    // The size at which the enlarged photo is shown on a screen of the given size.
    static QSizeF FullImageSize(QSizeF screen, QSizeF photo);
};

} // namespace Jobvane::iOS::Helpers
