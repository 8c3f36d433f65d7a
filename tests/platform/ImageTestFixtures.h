#pragma once
// Small fixture pictures for the image tests, made in memory: four coloured quadrants, so a
// crop, a turn or a stretch shows in a few pixel reads.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <webp/encode.h>

#include <cstdlib>

namespace Jobvane::Testing {

inline const QColor QuadrantTopLeft{220, 20, 20};
inline const QColor QuadrantTopRight{20, 200, 20};
inline const QColor QuadrantBottomLeft{20, 20, 220};
inline const QColor QuadrantBottomRight{240, 240, 240};

inline QImage QuadrantImage(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    QPainter painter(&image);
    const int w2 = width / 2, h2 = height / 2;
    painter.fillRect(0, 0, w2, h2, QuadrantTopLeft);
    painter.fillRect(w2, 0, width - w2, h2, QuadrantTopRight);
    painter.fillRect(0, h2, w2, height - h2, QuadrantBottomLeft);
    painter.fillRect(w2, h2, width - w2, height - h2, QuadrantBottomRight);
    return image;
}

inline QByteArray Encoded(const QImage& image, const char* format, int quality = 95) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Lossless, so every pixel comes back as it went in.
inline QByteArray EncodedWebP(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessBGRA(image.constBits(), image.width(), image.height(),
                                               static_cast<int>(image.bytesPerLine()), &output);
    QByteArray bytes(reinterpret_cast<const char*>(output), static_cast<qsizetype>(size));
    WebPFree(output);
    return bytes;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Colours survive lossy encoding within this distance.
inline bool Near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace Jobvane::Testing
