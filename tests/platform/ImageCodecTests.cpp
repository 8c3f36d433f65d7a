/*
 * Sends small pictures made in memory through ImageCodec and Image, then reads back sizes, single
 * pixels and metadata. One parameterised test runs the same four-quadrant picture through each
 * format, with a colour tolerance chosen per format. The remaining tests cover transparency, input
 * that cannot be decoded, the JPEG output of Encode, and how scale and orientation combine into a
 * size. No test depends on another or on files on disk.
 */
#include "platform/ImageCodec.h"
#include "tests/platform/ImageTestFixtures.h"

#include <gtest/gtest.h>

using namespace Jobvane::Platform;
using namespace Jobvane::Testing;

namespace {

// PrintTo is a friend so that GoogleTest finds it by argument lookup and prints the name in a
// failure instead of raw bytes.
struct FormatCase {
    const char* Name;
    QByteArray (*Encode)(const QImage&);
    // Largest difference allowed per colour channel: 0 for the lossless formats, 24 for JPEG.
    int Tolerance;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.Name; }
};

QByteArray AsPng(const QImage& image) { return Encoded(image, "PNG"); }
QByteArray AsJpeg(const QImage& image) { return Encoded(image, "JPEG"); }

} // namespace

class ImageCodecFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ImageCodecFormats, DecodesEveryFormatUpright) {
    const QImage source = QuadrantImage(40, 30);
    QString error;
    const Image image = ImageCodec::Decode(GetParam().Encode(source), &error);
    ASSERT_FALSE(image.IsNull()) << error.toStdString();
    EXPECT_EQ(image.Bitmap().size(), QSize(40, 30));
    EXPECT_EQ(image.Size(), QSizeF(40, 30));
    EXPECT_EQ(image.ImageOrientation(), Image::Orientation::Up);
    const int t = GetParam().Tolerance;
    // The quadrants meet at x = 20 and y = 15, so all four samples lie well away from the edges,
    // where JPEG blends neighbouring colours.
    EXPECT_TRUE(Near(image.Bitmap().pixelColor(5, 5), QuadrantTopLeft, t));
    EXPECT_TRUE(Near(image.Bitmap().pixelColor(35, 5), QuadrantTopRight, t));
    EXPECT_TRUE(Near(image.Bitmap().pixelColor(5, 25), QuadrantBottomLeft, t));
    EXPECT_TRUE(Near(image.Bitmap().pixelColor(35, 25), QuadrantBottomRight, t));
}

INSTANTIATE_TEST_SUITE_P(All, ImageCodecFormats,
                         ::testing::Values(FormatCase{"Png", AsPng, 0}, FormatCase{"Jpeg", AsJpeg, 24},
                                           FormatCase{"WebP", EncodedWebP, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ImageCodec, WebPKeepsTransparency) {
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    source.setPixelColor(1, 1, QColor(10, 20, 30, 255));
    const Image image = ImageCodec::Decode(EncodedWebP(source));
    ASSERT_FALSE(image.IsNull());
    EXPECT_TRUE(image.Bitmap().hasAlphaChannel());
    EXPECT_EQ(image.Bitmap().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.Bitmap().pixelColor(1, 1), QColor(10, 20, 30, 255));
}

TEST(ImageCodec, RefusesWhatIsNoImage) {
    // Thirty bytes still begin as a WebP file does, but the pixel data breaks off.
    const QByteArray truncatedWebP = EncodedWebP(QuadrantImage(20, 20)).left(30);
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture at all"), truncatedWebP}) {
        QString error;
        EXPECT_TRUE(ImageCodec::Decode(bytes, &error).IsNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ImageCodec, EncodesPhotosAsJpegOnWhite) {
    QImage source(8, 8, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    const QByteArray bytes = ImageCodec::Encode(source);
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8")) << "JPEG start-of-image marker";
    const Image back = ImageCodec::Decode(bytes);
    EXPECT_TRUE(Near(back.Bitmap().pixelColor(4, 4), Qt::white, 4));
    EXPECT_TRUE(ImageCodec::Encode(QImage()).isEmpty());
}

TEST(ImageCodec, DropsTextsEmbeddedInTheSource) {
    QImage source = QuadrantImage(16, 16);
    source.setText("Comment", "/home/someone/private/path.jpg");
    const Image decoded = ImageCodec::Decode(Encoded(source, "PNG"));
    EXPECT_TRUE(decoded.Bitmap().textKeys().isEmpty());
    // Encode gets the source itself here, text included, so it has to drop the text without help
    // from Decode.
    EXPECT_FALSE(ImageCodec::Encode(source).contains("private/path"));
}

TEST(Image, QuarterTurnedOrientationsSwapTheSize) {
    // 40x20 pixels at scale 2 measure 20x10, and the quarter turn makes that 10x20. The upright
    // bitmap stays in pixels, hence 20x40.
    const Image right(QuadrantImage(40, 20), 2.0, Image::Orientation::Right);
    EXPECT_EQ(right.Size(), QSizeF(10, 20));
    const QImage upright = right.UprightBitmap();
    EXPECT_EQ(upright.size(), QSize(20, 40));
    // Turned clockwise, the bitmap's bottom-left quadrant ends at the top left.
    EXPECT_EQ(upright.pixelColor(2, 2), QuadrantBottomLeft);
}
