/*
 * Exercises the image helpers in three areas: reading hex colours, resizing encoded pictures, and
 * moving pictures to and from the documents folder or an HTTP server. The resize tests draw a
 * picture with one colour in each quarter, so sampling a point in each quarter shows whether the
 * content was scaled along with the size. The save tests set the documents folder on the helper
 * class itself, a static setting, so each points it at a temporary folder before saving. The
 * remote tests get their result through a callback and therefore poll with WaitUntil before they
 * look at it.
 */
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/ImageResources.h"
#include "platform/ImageView.h"
#include "tests/platform/ImageTestFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Jobvane::iOS::Helpers;
using namespace Jobvane::Testing;
using Jobvane::Platform::Image;
using Jobvane::Standin::RecordedRequest;
using Jobvane::Standin::Response;

TEST(ImageFileHelpers, ColorFromHexReadsSixAndEightDigits) {
    struct Case {
        QString Text;
        QColor Expected;
    };
    // In eight digits the alpha comes last: 11223344 reads as red 0x11 = 17, green 34, blue 51 and
    // alpha 0x44 = 68. Six digits get alpha 255. Seven, three or no digits give a colour of all
    // zeros, but a bad pair zeroes only its own channel, so ZZ2227 keeps 34 and 39. The pair "-1"
    // must count as bad too, although a signed number parser would accept it.
    const Case cases[] = {
        {"C52227", QColor(197, 34, 39, 255)}, {"#c52227", QColor(197, 34, 39, 255)},
        {"11223344", QColor(17, 34, 51, 68)}, {"#11223344", QColor(17, 34, 51, 68)},
        {"C52227F", QColor(0, 0, 0, 0)},      {"", QColor(0, 0, 0, 0)},
        {"#FFF", QColor(0, 0, 0, 0)},         {"ZZ2227", QColor(0, 34, 39, 255)},
        {"-12227", QColor(0, 34, 39, 255)},
    };
    for (const Case& c : cases) {
        const QColor color = ImageFileHelpers::ColorFromHex(c.Text);
        EXPECT_EQ(color.rgba(), c.Expected.rgba()) << c.Text.toStdString();
    }
}

TEST(ImageFileHelpers, ResizingToEightHundredWideKeepsTheAspectRatio) {
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QSize Source;
    };
    const Case cases[] = {
        {"jpeg", Encoded(QuadrantImage(1600, 1200), "JPEG"), {1600, 1200}},
        {"png portrait", Encoded(QuadrantImage(300, 500), "PNG"), {300, 500}},
        {"webp", EncodedWebP(QuadrantImage(1000, 750)), {1000, 750}},
    };
    for (const Case& c : cases) {
        // As the upload flows compute it: 800 wide, 800 x height / width high, in single precision.
        const float height = 800.0f * static_cast<float>(c.Source.height()) / static_cast<float>(c.Source.width());
        const QByteArray resized = ImageFileHelpers::ResizeImageData(c.Bytes, 800, height);
        const Image image = ImageFileHelpers::ImageFromData(resized);
        ASSERT_FALSE(image.IsNull()) << c.Name;
        EXPECT_EQ(image.Bitmap().width(), 800) << c.Name;
        // The portrait case is the one with a fraction: 800 x 500 / 300 is 1333.33, which must
        // come out as 1333 rows. The other two both give exactly 600.
        EXPECT_EQ(image.Bitmap().height(), static_cast<int>(height)) << c.Name;
        const int w = image.Bitmap().width(), h = image.Bitmap().height();
        // The points lie in the middle of each quarter, (200, 150) for the first one at 800 x 600,
        // well away from the seams where scaling blends colours. Near allows for the small shifts
        // of lossy encoding.
        EXPECT_TRUE(Near(image.Bitmap().pixelColor(w / 4, h / 4), QuadrantTopLeft)) << c.Name;
        EXPECT_TRUE(Near(image.Bitmap().pixelColor(3 * w / 4, h / 4), QuadrantTopRight)) << c.Name;
        EXPECT_TRUE(Near(image.Bitmap().pixelColor(w / 4, 3 * h / 4), QuadrantBottomLeft)) << c.Name;
        EXPECT_TRUE(Near(image.Bitmap().pixelColor(3 * w / 4, 3 * h / 4), QuadrantBottomRight)) << c.Name;
    }
}

TEST(ImageFileHelpers, ResizeCutsTheSizeToWholePixelsAndStretches) {
    // 10.9 x 5.2 is cut, not rounded, to 10 x 5. The source is square, so a resize that kept the
    // ratio would give another size here.
    const Image resized = ImageFileHelpers::ResizeImage(Image(QuadrantImage(40, 40)), 10.9f, 5.2f);
    EXPECT_EQ(resized.Bitmap().size(), QSize(10, 5));
    EXPECT_TRUE(Near(resized.Bitmap().pixelColor(1, 1), QuadrantTopLeft));
    EXPECT_TRUE(Near(resized.Bitmap().pixelColor(8, 4), QuadrantBottomRight));
    // A width of 0.5 is cut to 0, and a picture without columns is reported as a null image.
    EXPECT_TRUE(ImageFileHelpers::ResizeImage(Image(QuadrantImage(4, 4)), 0.5f, 10).IsNull());
    EXPECT_TRUE(ImageFileHelpers::ResizeImageData(QByteArray("no picture"), 800, 600).isEmpty());
    EXPECT_TRUE(ImageFileHelpers::ImageFromData(QByteArray()).IsNull());
}

TEST(ImageFileHelpers, SavedPhotosAreReadBackWhole) {
    QTemporaryDir folder;
    ImageFileHelpers::SetDocumentsFolder(folder.filePath("Documents"));
    const QString path = ImageFileHelpers::SaveImageToDocuments(Image(QuadrantImage(64, 48)), "Photo_1.jpg");
    EXPECT_EQ(path, QDir(folder.filePath("Documents")).filePath("Photo_1.jpg"));
    const auto bytes = ImageFileHelpers::ReadAllBytes(path);
    ASSERT_TRUE(bytes.has_value());
    // Comparing with the size on disk shows that the read did not stop early, which decoding the
    // picture alone might not reveal.
    EXPECT_EQ(bytes->size(), QFileInfo(path).size());
    EXPECT_EQ(ImageFileHelpers::ImageFromData(*bytes).Bitmap().size(), QSize(64, 48));

    EXPECT_FALSE(ImageFileHelpers::ReadAllBytes(folder.filePath("missing.jpg")).has_value());
    EXPECT_FALSE(ImageFileHelpers::ReadAllBytes(QString()).has_value());
    // An empty file is read whole: no bytes.
    ASSERT_TRUE(WriteFile(folder.filePath("empty.bin"), QByteArray()));
    // Comparing the optional with an empty array passes only if it holds a value, so this keeps an
    // empty file apart from the missing ones above.
    EXPECT_EQ(ImageFileHelpers::ReadAllBytes(folder.filePath("empty.bin")), QByteArray());
}

TEST(ImageFileHelpers, SavingFailsWithNoPathAndWritesNothingOutside) {
    QTemporaryDir folder;
    ImageFileHelpers::SetDocumentsFolder(folder.filePath("Documents"));
    // Only a plain file name is accepted: a parent step, a subfolder, a bare ".." and a null name
    // are each refused with a null path.
    for (const QString& name : {QString("../escape.jpg"), QString("sub/dir.jpg"), QString(".."), QString()})
        EXPECT_TRUE(ImageFileHelpers::SaveImageToDocuments(Image(QuadrantImage(4, 4)), name).isNull())
            << name.toStdString();
    // From the Documents folder "../escape.jpg" would land here, so its absence shows that the
    // refusal came without a write.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("escape.jpg")));
    EXPECT_TRUE(ImageFileHelpers::SaveImageToDocuments(Image(), "Photo_2.jpg").isNull());

    // A documents folder that cannot be made (a file stands in its way).
    ASSERT_TRUE(WriteFile(folder.filePath("blocked"), QByteArray("x")));
    ImageFileHelpers::SetDocumentsFolder(folder.filePath("blocked/Documents"));
    EXPECT_TRUE(ImageFileHelpers::SaveImageToDocuments(Image(QuadrantImage(4, 4)), "Photo_3.jpg").isNull());
}

namespace {

class LoadRemoteImageTest : public StandinTest {
protected:
    // Qt's test mode redirects the standard locations for the whole process, so it is set once
    // before the suite's first test and files stored there stay apart from the user's own.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    QString Address(const std::string& path) const { return QString::fromStdString(Server.Origin() + path); }
};

} // namespace

TEST_F(LoadRemoteImageTest, AnAbsoluteAddressArrivesThroughTheLoaderAndItsCache) {
    Server.OnRaw("GET", "/photos/7.webp", [](const RecordedRequest&) {
        Response response;
        response.Body = EncodedWebP(QuadrantImage(24, 16)).toStdString();
        response.ContentType = "image/webp";
        return response;
    });
    QList<Image> arrived;
    // The callback writes into a local by reference, so the test has to wait for it before going
    // on.
    ImageFileHelpers::LoadRemoteImage(Address("/photos/7.webp"), [&](const Image& image) { arrived << image; });
    ASSERT_TRUE(WaitUntil([&] { return arrived.size() == 1; }));
    EXPECT_EQ(arrived[0].Bitmap().size(), QSize(24, 16));

    // With a view of its own: the view keeps the placeholder, the callback gets the photo.
    Jobvane::Platform::ImageView view;
    ImageFileHelpers::LoadRemoteImage(
        Address("/photos/7.webp"), [&](const Image& image) { arrived << image; }, &view);
    ASSERT_TRUE(WaitUntil([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived[1].Bitmap().size(), QSize(24, 16));
    EXPECT_EQ(view.CurrentImage(), ImageResources::Named("placeholder"));
    EXPECT_EQ(Server.RequestCount(), 1u) << "the second load came from the cache";
}

TEST_F(LoadRemoteImageTest, OtherTextsShowThePlaceholderAndNeverCallBack) {
    int calls = 0;
    // A relative path, an empty text and plain words are not absolute addresses. Each is tried
    // with a view and without one, as the callback must stay silent either way.
    for (const QString& text : {QString("photos/7.jpg"), QString(""), QString("not an address at all")}) {
        Jobvane::Platform::ImageView view;
        ImageFileHelpers::LoadRemoteImage(
            text, [&](const Image&) { ++calls; }, &view);
        EXPECT_EQ(view.CurrentImage(), ImageResources::Named("placeholder")) << text.toStdString();
        ImageFileHelpers::LoadRemoteImage(text, [&](const Image&) { ++calls; });
    }
    // The condition is never true, so this is a plain pause of 100 ms that gives a stray callback
    // or request time to show up before the zeros are checked.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Server.RequestCount(), 0u);

    // A failed download still answers, with no image.
    Server.OnRaw("GET", "/photos/gone.jpg", [](const RecordedRequest&) { return Response::Text("gone", 404); });
    QList<Image> arrived;
    ImageFileHelpers::LoadRemoteImage(Address("/photos/gone.jpg"), [&](const Image& image) { arrived << image; });
    ASSERT_TRUE(WaitUntil([&] { return arrived.size() == 1; }));
    // A caller learns of the 404 only through the null image, so the callback has to run on
    // failure as well.
    EXPECT_TRUE(arrived[0].IsNull());
}
