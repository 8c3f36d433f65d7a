/*
 * Decodes picture bytes by one of two routes and encodes bitmaps for storage. The three decoding
 * entry points turn away empty data, send WebP to DecodeWebP and give the rest to a QImageReader;
 * they differ in how they choose the output size. Failures come back as a null image. Results of
 * the reader pass through WithoutTexts, and Encode drops texts too, either there or by painting
 * onto a fresh bitmap.
 */
#include "platform/ImageCodec.h"

#include "platform/PlatformSettings.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSysInfo>

#include <webp/decode.h>

namespace Jobvane::Platform {
namespace {

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

// A copy of the pixels without the texts a reader attached.
QImage WithoutTexts(QImage bitmap) {
    // Without texts the bitmap is handed back as it is, sharing its data, so the row copy is spent
    // just where it is needed.
    if (bitmap.textKeys().isEmpty()) return bitmap;
    QImage clean(bitmap.size(), bitmap.format());
    if (clean.isNull()) return {};
    // A new QImage starts without texts, but also without palette, resolution or colour space.
    // These are carried over by hand; an indexed picture would lose its colours without its table.
    clean.setColorTable(bitmap.colorTable());
    clean.setDevicePixelRatio(bitmap.devicePixelRatio());
    clean.setDotsPerMeterX(bitmap.dotsPerMeterX());
    clean.setDotsPerMeterY(bitmap.dotsPerMeterY());
    clean.setColorSpace(bitmap.colorSpace());
    for (int y = 0; y < bitmap.height(); ++y)
        memcpy(clean.scanLine(y), bitmap.constScanLine(y), static_cast<size_t>(bitmap.bytesPerLine()));
    return clean;
}

// With no bound the picture keeps its own size. With a bound it shrinks to fit and is never
// enlarged, unless exact is set: then it takes the bound's size whatever its proportions.
Image DecodeWebP(const QByteArray& data, QString* error, QSize bound = {}, bool exact = false) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const auto size = static_cast<size_t>(data.size());
    WebPBitstreamFeatures features;
    // This reads just the header, so animated and oversized pictures are refused before their
    // pixels are allocated or decoded.
    if (WebPGetFeatures(bytes, size, &features) != VP8_STATUS_OK) {
        SetError(error, QString::fromUtf8(Settings::ImageUnreadableMessage));
        return {};
    }
    if (features.has_animation) {
        SetError(error, QString::fromUtf8(Settings::ImageAnimatedWebPMessage));
        return {};
    }
    // Four bytes a pixel, counted in 64 bits so the product does not overflow an int. 8000 x 6000
    // needs 192,000,000 bytes; a limit of 128 MB is 134,217,728, so it is refused. The full size
    // counts even when a small result is asked for.
    if (features.width <= 0 || features.height <= 0 ||
        qint64(features.width) * features.height * 4 > ImageCodec::MaxDecodedBytes()) {
        SetError(error, QString::fromUtf8(Settings::ImageTooLargeMessage));
        return {};
    }
    // A 4000 x 3000 picture in a 200 x 200 bound becomes 200 x 150. A very flat one, 10000 x 10 in
    // 100 x 100, would round to height 0, so each side is raised to at least 1.
    QSize target(features.width, features.height);
    if (exact && bound.isValid() && !bound.isEmpty())
        target = bound;
    else if (bound.isValid() && !bound.isEmpty() &&
             (target.width() > bound.width() || target.height() > bound.height()))
        target = target.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage bitmap(target, features.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (bitmap.isNull()) {
        SetError(error, QString::fromUtf8(Settings::ImageTooLargeMessage));
        return {};
    }
    if (target != QSize(features.width, features.height)) {
        // libwebp scales while it decodes, so a large picture is never held whole.
        WebPDecoderConfig config;
        if (!WebPInitDecoderConfig(&config)) return {};
        config.options.use_scaling = 1;
        config.options.scaled_width = target.width();
        config.options.scaled_height = target.height();
        config.output.colorspace = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? MODE_BGRA : MODE_ARGB;
        // The decoder writes straight into the bitmap's own memory, so no copy follows. The bitmap
        // must outlive the decode, and freeing the output buffer below leaves external memory
        // alone.
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = bitmap.bits();
        config.output.u.RGBA.stride = static_cast<int>(bitmap.bytesPerLine());
        config.output.u.RGBA.size = static_cast<size_t>(bitmap.sizeInBytes());
        const bool ok = WebPDecode(bytes, size, &config) == VP8_STATUS_OK;
        WebPFreeDecBuffer(&config.output);
        if (!ok) {
            SetError(error, QString::fromUtf8(Settings::ImageUnreadableMessage));
            return {};
        }
        return Image(std::move(bitmap));
    }
    // Qt's 32-bit formats hold 0xAARRGGBB words, so the byte order in memory follows the machine's.
    const auto stride = bitmap.bytesPerLine();
    const auto capacity = static_cast<size_t>(bitmap.sizeInBytes());
    const uint8_t* decoded = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                 ? WebPDecodeBGRAInto(bytes, size, bitmap.bits(), capacity, stride)
                                 : WebPDecodeARGBInto(bytes, size, bitmap.bits(), capacity, stride);
    if (!decoded) {
        SetError(error, QString::fromUtf8(Settings::ImageUnreadableMessage));
        return {};
    }
    return Image(std::move(bitmap));
}

} // namespace

bool ImageCodec::IsWebP(const QByteArray& data) {
    // A WebP file starts with RIFF, four bytes of length, then WEBP at offset 8, which makes 12
    // bytes the least that can match.
    return data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP";
}

// The limit is kept in megabytes by Qt; widening before the multiplication keeps large limits from
// overflowing.
qint64 ImageCodec::MaxDecodedBytes() { return qint64(QImageReader::allocationLimit()) * 1024 * 1024; }

Image ImageCodec::Decode(const QByteArray& data, QString* error) {
    if (data.isEmpty()) {
        SetError(error, QString::fromUtf8(Settings::ImageEmptyMessage));
        return {};
    }
    if (IsWebP(data)) return DecodeWebP(data, error);

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true); // the orientation recorded by cameras is applied here
    QImage bitmap = reader.read();
    if (bitmap.isNull()) {
        SetError(error, reader.errorString());
        return {};
    }
    return Image(WithoutTexts(std::move(bitmap)));
}

Image ImageCodec::DecodeThumbnail(const QByteArray& data, QSize bound, QString* error) {
    if (data.isEmpty()) {
        SetError(error, QString::fromUtf8(Settings::ImageEmptyMessage));
        return {};
    }
    if (IsWebP(data)) return DecodeWebP(data, error, bound);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size comes from the header without decoding. When the format cannot tell it, no scaling
    // is set and the picture is decoded whole.
    const QSize full = reader.size();
    if (full.isValid() && bound.isValid() && (full.width() > bound.width() || full.height() > bound.height())) {
        // The bound applies to the picture as shown, which a recorded quarter turn may swap.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shown = turned ? full.transposed() : full;
        const QSize fitted = shown.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        // The reader scales before it applies the turn. A file of 4000 x 3000 with a quarter turn
        // is shown as 3000 x 4000; in a 200 x 200 bound that fits as 150 x 200, so 200 x 150 is
        // asked for.
        reader.setScaledSize(turned ? fitted.transposed() : fitted);
    }
    QImage bitmap = reader.read();
    if (bitmap.isNull()) {
        SetError(error, reader.errorString());
        return {};
    }
    return Image(WithoutTexts(std::move(bitmap)));
}

Image ImageCodec::DecodeScaled(const QByteArray& data, QSize size, QString* error) {
    if (data.isEmpty()) {
        SetError(error, QString::fromUtf8(Settings::ImageEmptyMessage));
        return {};
    }
    if (size.isEmpty()) {
        SetError(error, QString::fromUtf8(Settings::ImageTooLargeMessage));
        return {};
    }
    if (IsWebP(data)) return DecodeWebP(data, error, size, true);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size is that of the picture as shown; a recorded quarter turn swaps it for the decoder.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    reader.setScaledSize(turned ? size.transposed() : size);
    reader.setQuality(Settings::ImageScaledDecodeQuality); // smooth scaling and the accurate transform
    QImage bitmap = reader.read();
    if (bitmap.isNull()) {
        SetError(error, reader.errorString());
        return {};
    }
    // The comparison comes after the recorded turn was applied, so both sizes are those of the
    // picture as shown.
    if (bitmap.size() != size) // a decoder that cannot scale gives the picture whole
        bitmap = bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Image(WithoutTexts(std::move(bitmap)));
}

// The pixels are turned first because the overload for plain bitmaps knows nothing of the
// orientation flag.
QByteArray ImageCodec::Encode(const Image& image) { return Encode(image.UprightBitmap()); }

QByteArray ImageCodec::Encode(const QImage& source) {
    if (source.isNull()) return {};
    QImage bitmap;
    if (source.hasAlphaChannel()) {
        bitmap = QImage(source.size(), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QImage flat = source;
        // A bitmap with ratio 2 would be painted at half its pixel size and leave the rest white:
        // 800 x 600 would cover just 400 x 300.
        flat.setDevicePixelRatio(1.0);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, flat);
    } else {
        // Qt's JPEG writer stores a bitmap's texts as comments, so they have to go before writing.
        bitmap = WithoutTexts(source);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Settings::ImageEncoderFormat);
    writer.setQuality(Settings::ImageEncoderQuality);
    // A failed write drops whatever was already buffered; callers see empty bytes, as for a null
    // image.
    if (!writer.write(bitmap)) return {};
    return bytes;
}

} // namespace Jobvane::Platform
