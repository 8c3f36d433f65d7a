// Decoding a 12-megapixel camera photo and shrinking it to 800 points wide (12 MP JPEG to an
// 800 x 600 JPEG), as every photo upload does, beside the plain Qt route (decode, QImage::scaled,
// encode) of the same photo.
#include "bench/SideBySide.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "platform/ImageCodec.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using Jobvane::iOS::Helpers::ImageFileHelpers;

namespace {

constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
constexpr float TargetWidth = 800;
// Keeps the photo's shape: 800 * 3000 / 4000 = 600.
constexpr float TargetHeight = TargetWidth * PhotoHeight / PhotoWidth;

// A photo-like picture: gradients, shapes and fine noise, so the encoder has real detail to keep.
const QByteArray& CameraPhoto() {
    // Built on the first call and kept, so later calls cost nothing.
    static const QByteArray bytes = [] {
        QImage photo(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 0, PhotoHeight);
        sky.setColorAt(0, QColor(90, 140, 210));
        sky.setColorAt(1, QColor(230, 210, 170));
        painter.fillRect(photo.rect(), sky);
        // A fixed seed, so repeated runs of one build measure the same photo.
        QRandomGenerator random(7);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromRgb(random.generate() | 0xff000000));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPoint(random.bounded(PhotoWidth), random.bounded(PhotoHeight)),
                                random.bounded(20, 300), random.bounded(20, 300));
        }
        // The painter lets go of the image before its pixels are written directly below.
        painter.end();
        // Noise goes on every third pixel of every second row, about 2 million of the 12 million.
        // The mask flips only the low four bits of red, green and blue, so a channel moves by at
        // most 15 (0x8c stays within 0x80 to 0x8f) and the top byte is untouched.
        for (int y = 0; y < PhotoHeight; y += 2) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < PhotoWidth; x += 3)
                line[x] ^= random.generate() & 0x000f0f0f;
        }
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 92);
        return encoded;
    }();
    return bytes;
}

// Ignoring the aspect ratio distorts nothing here, since 800 x 600 and 4000 x 3000 are both 4:3.
QByteArray PlainQtRoute(const QByteArray& photo) {
    const QImage decoded = QImage::fromData(photo);
    const QImage scaled =
        decoded.scaled(int(TargetWidth), int(TargetHeight), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPEG", 90);
    return encoded;
}

void ResizeImageData(benchmark::State& state) {
    // Fetched before the loop, so drawing and encoding the photo is not timed. The goal of 0
    // passed below means that the ratio is printed without one.
    const QByteArray& photo = CameraPhoto();
    Jobvane::Bench::SideBySide(
        state, "ResizeImageData", "QImage::fromData + scaled + save", 0,
        [&] { benchmark::DoNotOptimize(ImageFileHelpers::ResizeImageData(photo, TargetWidth, TargetHeight)); },
        [&] { benchmark::DoNotOptimize(PlainQtRoute(photo)); });
}
BENCHMARK(ResizeImageData)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is made, which is when Qt picks its platform
    // plugin. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return Jobvane::Bench::RunAll(argc, argv);
}
