/*
 * Moves images between memory, disk and network, and parses colour texts. Saving encodes an image
 * into the documents folder, a path shared by the whole process; reading returns a file's bytes,
 * which ImageFromData can decode. Resizing works either on a decoded image or directly on encoded
 * data. Most failures are logged and come back as an empty or null result, so callers have to
 * check what they get.
 */
#include "ios/app/Helpers/ImageFileHelpers.h"

#include "ios/app/Helpers/ImageResources.h"
#include "ios/app/UiSettings.h"
#include "platform/ImageCodec.h"
#include "platform/ImageView.h"
#include "platform/RemoteImageLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QStandardPaths>
#include <QUrl>

namespace Jobvane::iOS::Helpers {

Q_LOGGING_CATEGORY(LogImageFiles, "jobvane.helpers.imagefiles")

namespace {

// Returns a reference to the one shared value, so the setter writes through it.
QString& DocumentsFolderValue() {
    static QString folder;
    return folder;
}

} // namespace

// Works out the default on first use and keeps it. Setting an empty folder therefore brings the
// default back at the next call.
QString ImageFileHelpers::DocumentsFolder() {
    QString& folder = DocumentsFolderValue();
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                     .filePath(QString::fromUtf8(Settings::DocumentsFolderName));
    return folder;
}

void ImageFileHelpers::SetDocumentsFolder(const QString& folder) { DocumentsFolderValue() = folder; }

// Returns the full path, or an empty string after logging the reason. Name, image and encoding are
// checked before the file is opened, because opening truncates: until then, an existing file of
// that name keeps its content.
QString ImageFileHelpers::SaveImageToDocuments(const Platform::Image& image, const QString& fileName) {
    const QString folder = DocumentsFolder();
    const QString path = QDir(folder).filePath(fileName);
    auto fail = [&](const QString& reason) {
        qCWarning(LogImageFiles).noquote() << QString::fromUtf8(Settings::SaveImageFailedLog) + path +
                                                  QString::fromUtf8(Settings::SaveImageFailedLogSeparator) + reason;
        return QString();
    };
    // Accepts a bare file name only, so the result stays directly inside the folder. "a/b.jpg"
    // fails because its last part, "b.jpg", differs from the whole; "." and ".." would pass that
    // comparison and are refused by name.
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName || fileName == QLatin1String("..") ||
        fileName == QLatin1String("."))
        return fail(QString::fromUtf8(Settings::SaveImageBadNameMessage));
    if (image.IsNull()) return fail(QString::fromUtf8(Settings::SaveImageNoImageMessage));
    const QByteArray data = Platform::ImageCodec::Encode(image);
    if (data.isEmpty()) return fail(QString::fromUtf8(Settings::SaveImageEncodeMessage));
    if (!QDir().mkpath(folder)) return fail(QString::fromUtf8(Settings::SaveImageFolderMessage));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(file.errorString());
    // Writes are buffered, so a full disk may show only at the flush; a matching byte count alone
    // doesn't prove success.
    if (file.write(data) != data.size() || !file.flush()) {
        // Read before close(), which resets the error text.
        const QString reason = file.errorString();
        file.close();
        file.remove(); // no half-written photo stays behind
        return fail(reason);
    }
    file.close();
    return path;
}

// Sizes are cut to whole pixels, so 99.9 gives 99, and anything below 1 gives a null image. The
// stored bitmap is stretched without being turned and the orientation is carried over, so width
// and height refer to the bitmap as stored.
Platform::Image ImageFileHelpers::ResizeImage(const Platform::Image& image, float width, float height) {
    const int wi = static_cast<int>(width);
    const int hi = static_cast<int>(height);
    if (image.IsNull() || wi <= 0 || hi <= 0) return {};
    QImage bitmap(wi, hi, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) return {};
    bitmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the bitmap is moved into the result.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Writes the source pixels with their alpha instead of blending them onto the transparent
        // background.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QImage source = image.Bitmap();
        source.setDevicePixelRatio(1.0);
        // Stretched to the target: callers pass proportional sizes.
        painter.drawImage(QRectF(0, 0, width, height), source);
    }
    return Platform::Image(std::move(bitmap), 0, image.ImageOrientation());
}

// Takes encoded bytes and returns encoded bytes. Empty input or a size below 1 gives an empty
// array without a log entry; data that can't be decoded is logged first.
QByteArray ImageFileHelpers::ResizeImageData(const QByteArray& data, float width, float height) {
    const int wi = static_cast<int>(width);
    const int hi = static_cast<int>(height);
    if (data.isEmpty() || wi <= 0 || hi <= 0) return {};
    // The decoder shrinks while it reads: a camera photo is never decoded whole only to be shrunk.
    QString error;
    const Platform::Image resized = Platform::ImageCodec::DecodeScaled(data, QSize(wi, hi), &error);
    if (resized.IsNull()) {
        qCWarning(LogImageFiles).noquote() << QString::fromUtf8(Settings::ImageDecodeFailedLog) + error;
        return {};
    }
    return Platform::ImageCodec::Encode(resized);
}

// Empty data gives a null image silently; undecodable data gives one with a warning.
Platform::Image ImageFileHelpers::ImageFromData(const QByteArray& data) {
    if (data.isEmpty()) return {};
    QString error;
    Platform::Image image = Platform::ImageCodec::Decode(data, &error);
    if (image.IsNull()) qCWarning(LogImageFiles).noquote() << QString::fromUtf8(Settings::ImageDecodeFailedLog) + error;
    return image;
}

// Keeps failure apart from emptiness: an empty file returns an empty array, while a file that
// can't be opened or read in full returns nullopt.
std::optional<QByteArray> ImageFileHelpers::ReadAllBytes(const QString& path) {
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        qCWarning(LogImageFiles).noquote() << QString::fromUtf8(Settings::ReadFileFailedLog) + path +
                                                  QString::fromUtf8(Settings::SaveImageFailedLogSeparator) + reason;
        return std::nullopt;
    };
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    // The length is fixed here, so bytes appended to the file during the read are not picked up.
    const qint64 expected = file.size();
    QByteArray bytes;
    bytes.resize(expected);
    qint64 got = 0;
    // One read may return less than asked; keep reading until the whole length is in.
    while (got < expected) {
        const qint64 read = file.read(bytes.data() + got, expected - got);
        // Covers both an error and an early end of file. If 10 bytes are expected and only 6
        // arrive, the check below reports 6 of 10 rather than returning a partly filled array.
        if (read <= 0) break;
        got += read;
    }
    if (got != expected) return fail(QString::fromUtf8(Settings::ReadFileShortMessage).arg(got).arg(expected));
    return bytes;
}

void ImageFileHelpers::LoadRemoteImage(const QString& address, std::function<void(const Platform::Image&)> onLoaded,
                                       Platform::ImageView* imageView) {
    const Platform::Image placeholder = ImageResources::Named(QString::fromUtf8(Settings::RemoteImagePlaceholderName));
    // Nobody shows a view made here; it lives until its load ends.
    Platform::ImageView* owned = imageView ? nullptr : new Platform::ImageView;
    Platform::ImageView* view = imageView ? imageView : owned;
    const QUrl url(address, QUrl::StrictMode);
    // A relative address such as "photos/a.jpg" has no scheme to load from. The view then shows
    // the placeholder and onLoaded is not called, so callers can't count on a callback.
    if (address.isEmpty() || !url.isValid() || url.isRelative()) {
        view->SetImage(placeholder);
        if (owned) owned->deleteLater();
        return;
    }
    Platform::RemoteImageLoader::Shared()->SetImage(
        view, url, placeholder, Platform::RemoteImageLoader::Options(Settings::RemoteImageLoaderOptions),
        [onLoaded = std::move(onLoaded), owned](const Platform::Image& image, const QString&, const QUrl&) {
            // The view made here is released in this callback. deleteLater postpones that to the
            // event loop, so the view still exists while the callback runs. The error text is not
            // passed on; onLoaded gets just the image.
            if (owned) owned->deleteLater();
            if (onLoaded) onLoaded(image);
        });
}

// Reads RRGGBB or RRGGBBAA, with alpha last, unlike Qt's own #AARRGGBB. "FF800040" gives red 255,
// green 128, blue 0 and alpha 64; six digits mean fully opaque. The length is judged after the
// marker is replaced, and any other length gives a fully transparent colour.
QColor ImageFileHelpers::ColorFromHex(const QString& text) {
    QString hex = text;
    const QString marker = QString::fromUtf8(Settings::ColorHexMarker);
    if (hex.contains(marker)) hex.replace(marker, QString::fromUtf8(Settings::ColorHexMarkerReplacement));
    // A pair that is not two hexadecimal digits counts as 0.
    auto component = [&hex](int index) {
        int value = 0;
        for (const QChar digit : QStringView(hex).mid(index * 2, 2)) {
            // The position in this string is the digit's value, so "80" becomes 8 * 16 + 0 = 128.
            const int nibble = QByteArrayView("0123456789abcdef").indexOf(digit.toLower().toLatin1());
            if (nibble < 0 || digit.unicode() > 0x7f) return 0;
            value = value * 16 + nibble;
        }
        return value;
    };
    if (hex.size() == 8) return QColor(component(0), component(1), component(2), component(3));
    if (hex.size() == 6) return QColor(component(0), component(1), component(2), 255);
    return QColor(0, 0, 0, 0);
}

} // namespace Jobvane::iOS::Helpers
