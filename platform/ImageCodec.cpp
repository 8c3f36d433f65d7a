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
    if (bitmap.textKeys().isEmpty()) return bitmap;
    QImage clean(bitmap.size(), bitmap.format());
    if (clean.isNull()) return {};
    clean.setColorTable(bitmap.colorTable());
    clean.setDevicePixelRatio(bitmap.devicePixelRatio());
    clean.setDotsPerMeterX(bitmap.dotsPerMeterX());
    clean.setDotsPerMeterY(bitmap.dotsPerMeterY());
    clean.setColorSpace(bitmap.colorSpace());
    for (int y = 0; y < bitmap.height(); ++y)
        memcpy(clean.scanLine(y), bitmap.constScanLine(y), static_cast<size_t>(bitmap.bytesPerLine()));
    return clean;
}

Image DecodeWebP(const QByteArray& data, QString* error) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const auto size = static_cast<size_t>(data.size());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes, size, &features) != VP8_STATUS_OK) {
        SetError(error, QString::fromUtf8(Settings::ImageUnreadableMessage));
        return {};
    }
    if (features.has_animation) {
        SetError(error, QString::fromUtf8(Settings::ImageAnimatedWebPMessage));
        return {};
    }
    if (features.width <= 0 || features.height <= 0 ||
        qint64(features.width) * features.height * 4 > ImageCodec::MaxDecodedBytes()) {
        SetError(error, QString::fromUtf8(Settings::ImageTooLargeMessage));
        return {};
    }
    QImage bitmap(features.width, features.height, features.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (bitmap.isNull()) {
        SetError(error, QString::fromUtf8(Settings::ImageTooLargeMessage));
        return {};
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
    return data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP";
}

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

QByteArray ImageCodec::Encode(const Image& image) { return Encode(image.UprightBitmap()); }

QByteArray ImageCodec::Encode(const QImage& source) {
    if (source.isNull()) return {};
    QImage bitmap;
    if (source.hasAlphaChannel()) {
        bitmap = QImage(source.size(), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QImage flat = source;
        flat.setDevicePixelRatio(1.0);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, flat);
    } else {
        bitmap = WithoutTexts(source);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Settings::ImageEncoderFormat);
    writer.setQuality(Settings::ImageEncoderQuality);
    if (!writer.write(bitmap)) return {};
    return bytes;
}

} // namespace Jobvane::Platform
