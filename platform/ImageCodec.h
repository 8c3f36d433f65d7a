#pragma once
// Turns encoded image bytes into images and back. WebP goes through libwebp; every other format
// through Qt's image readers. Images come out upright and without embedded texts, so nothing a
// source file carried (comments, descriptions) travels on when a photo is encoded again.
#include "platform/Image.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace Jobvane::Platform {

class ImageCodec {
public:
    ImageCodec() = delete;

    static bool IsWebP(const QByteArray& data);

    // A null image when the bytes are empty or cannot be decoded; the reason goes to error.
    static Image Decode(const QByteArray& data, QString* error = nullptr);

    // A picture file, shrunk while decoding to fit within the bound when one is given (thumbnails
    // of large photos without decoding them whole).
    static Image DecodeThumbnail(const QByteArray& data, QSize bound, QString* error = nullptr);

    // The picture stretched to exactly the given size. Decoders that can shrink while decoding
    // (JPEG, WebP) do, so a large photo is never held whole when a small one is wanted.
    static Image DecodeScaled(const QByteArray& data, QSize size, QString* error = nullptr);

    // The app's encoding for photos it stores and uploads (JPEG). Transparent parts are laid on
    // white, since the encoding has no alpha. Empty bytes for a null image.
    static QByteArray Encode(const Image& image);
    static QByteArray Encode(const QImage& bitmap);

    // Largest bitmap the decoder makes, in bytes; larger images are refused rather than allocated.
    static qint64 MaxDecodedBytes();
};

} // namespace Jobvane::Platform
