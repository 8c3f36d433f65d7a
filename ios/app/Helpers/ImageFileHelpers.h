#pragma once
// Photo files in the app's documents folder, file bytes, resizing before upload, images loaded
// from web addresses, and colours from hexadecimal text. Everything runs on the main thread.
#include "platform/Image.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace Jobvane::Platform {
class ImageView;
}

namespace Jobvane::iOS::Helpers {

class ImageFileHelpers {
public:
    ImageFileHelpers() = delete;

    // The app's documents folder (made when first needed). Start-up or tests may move it.
    static QString DocumentsFolder();
    static void SetDocumentsFolder(const QString& folder);

    // Encodes the image with the app's encoding and writes it under the file name in the documents
    // folder. The full path, or a null text when writing failed (logged). A name that is not a
    // plain file name is refused.
    static QString SaveImageToDocuments(const Platform::Image& image, const QString& fileName);

    // The picture redrawn at width x height pixels (both cut to whole numbers; proportions are the
    // caller's business) and encoded again. Empty bytes when the input is no picture.
    static QByteArray ResizeImageData(const QByteArray& data, float width, float height);
    static Platform::Image ResizeImage(const Platform::Image& image, float width, float height);

    // A null image for no bytes or bytes that are no picture (logged).
    static Platform::Image ImageFromData(const QByteArray& data);

    // The whole file, or nothing (logged) when it cannot be read to its end: an upload never goes
    // out with part of a photo.
    static std::optional<QByteArray> ReadAllBytes(const QString& path);

    // For an absolute address: the image view (a new, undisplayed one when none is given) shows the
    // placeholder while the remote image loader fetches the image, and the callback receives the
    // image (null when loading failed). Any other text only sets the placeholder; no callback.
    static void LoadRemoteImage(const QString& address, std::function<void(const Platform::Image&)> onLoaded,
                                Platform::ImageView* imageView = nullptr);

    // "RRGGBB" or "RRGGBBAA", with or without the marker; any other length is transparent black.
    static QColor ColorFromHex(const QString& text);
};

} // namespace Jobvane::iOS::Helpers
