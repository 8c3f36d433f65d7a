#include "core/api/TokenStore.h"
#include "platform/ImageView.h"
#include "platform/RemoteImageLoader.h"
#include "tests/platform/ImageTestFixtures.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <atomic>

using namespace Jobvane::Platform;
using namespace Jobvane::Testing;
using Jobvane::Standin::RecordedRequest;
using Jobvane::Standin::Response;

namespace {

// The content type is sent as given and never checked against the bytes, so a test can label
// garbage as a PNG. The byte array's full length is copied, including any zero bytes inside the
// picture.
Response ImageResponse(const QByteArray& bytes, const char* type, std::chrono::milliseconds delay = {}) {
    Response response;
    response.Body = bytes.toStdString();
    response.ContentType = type;
    response.Delay = delay;
    return response;
}

class RemoteImageLoaderTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        // A fatal failure here skips the test body but still runs TearDown, where resetting a null
        // Loader is harmless.
        ASSERT_TRUE(CacheFolder.isValid());
        Loader = std::make_unique<RemoteImageLoader>(CacheFolder.path());
    }
    void TearDown() override {
        Loader.reset();
        StandinTest::TearDown();
    }
    QUrl ImageUrl(const std::string& path) const { return QUrl(QString::fromStdString(Server.Origin() + path)); }
    // The handler runs later, so it captures its arguments by value. Only the pointer of the type
    // is copied, which is enough for string literals.
    void Serve(const std::string& path, const QByteArray& bytes, const char* type = "image/png",
               std::chrono::milliseconds delay = {}) {
        Server.OnRaw("GET", path, [=](const RecordedRequest&) { return ImageResponse(bytes, type, delay); });
    }
    // Counts exact matches of the request target among the requests received so far. A load
    // answered from cache leaves the number unchanged.
    size_t RequestsFor(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Target == path) ++count;
        return count;
    }

    QTemporaryDir CacheFolder;
    std::unique_ptr<RemoteImageLoader> Loader;
};

} // namespace

TEST_F(RemoteImageLoaderTest, DecodesWebPAndServesTheSecondRequestFromItsCache) {
    Serve("/photos/a.webp", EncodedWebP(QuadrantImage(30, 20)), "image/webp");
    const auto first = AwaitTask(Loader->LoadAsync(ImageUrl("/photos/a.webp")));
    ASSERT_FALSE(first.LoadedImage.IsNull()) << first.Error.toStdString();
    EXPECT_FALSE(first.FromCache);
    EXPECT_EQ(first.LoadedImage.Bitmap().size(), QSize(30, 20));
    // In a 30 by 20 picture the quadrants meet at x 15 and y 10, so (25, 15) lies well inside the
    // bottom right one.
    EXPECT_EQ(first.LoadedImage.Bitmap().pixelColor(25, 15), QuadrantBottomRight);

    const auto second = AwaitTask(Loader->LoadAsync(ImageUrl("/photos/a.webp")));
    EXPECT_TRUE(second.FromCache);
    EXPECT_EQ(second.LoadedImage.Bitmap(), first.LoadedImage.Bitmap());
    EXPECT_EQ(RequestsFor("/photos/a.webp"), 1u);
}

TEST_F(RemoteImageLoaderTest, DiskCacheOutlivesTheLoader) {
    Serve("/photos/b.jpg", Encoded(QuadrantImage(24, 24), "JPEG"), "image/jpeg");
    ASSERT_FALSE(AwaitTask(Loader->LoadAsync(ImageUrl("/photos/b.jpg"))).LoadedImage.IsNull());
    // Asked straight after the awaited load, so the file has to be in place by the time the task
    // completes.
    EXPECT_TRUE(Loader->IsOnDisk(ImageUrl("/photos/b.jpg")));

    // The new loader is built before the assignment destroys the old one, so for a moment both
    // exist on the same folder.
    Loader = std::make_unique<RemoteImageLoader>(CacheFolder.path()); // a new launch: empty memory
    const auto again = AwaitTask(Loader->LoadAsync(ImageUrl("/photos/b.jpg")));
    EXPECT_TRUE(again.FromCache);
    // JPEG is lossy, so the colour is compared with a tolerance rather than exactly.
    EXPECT_TRUE(Near(again.LoadedImage.Bitmap().pixelColor(3, 3), QuadrantTopLeft));
    EXPECT_EQ(RequestsFor("/photos/b.jpg"), 1u);

    // Asked to refresh, it downloads again.
    AwaitTask(Loader->LoadAsync(ImageUrl("/photos/b.jpg"), RemoteImageLoader::RefreshCached));
    EXPECT_EQ(RequestsFor("/photos/b.jpg"), 2u);
}

TEST_F(RemoteImageLoaderTest, CallersOfOneAddressShareOneDownload) {
    // The delay keeps the first download open while the other two calls are made, so they have
    // something to join.
    Serve("/photos/c.png", Encoded(QuadrantImage(10, 10), "PNG"), "image/png", std::chrono::milliseconds(150));
    int done = 0;
    for (int i = 0; i < 3; ++i)
        Loader->SetImage(nullptr, ImageUrl("/photos/c.png"), {}, {},
                         [&](const Image& image, const QString&, const QUrl&) {
                             // Only real images are counted, so a failed load ends in a timeout
                             // instead of passing as a finished one.
                             if (!image.IsNull()) ++done;
                         });
    ASSERT_TRUE(WaitUntil([&] { return done == 3; }));
    EXPECT_EQ(RequestsFor("/photos/c.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, ImageHostsNeverSeeTheSessionToken) {
    Jobvane::Core::TokenStore::SetSessionToken(QStringLiteral("secret-session-token"));
    Server.OnRaw("GET", "/photos/d.png", [](const RecordedRequest&) {
        Response response = ImageResponse(Encoded(QuadrantImage(4, 4), "PNG"), "image/png");
        // The path covers the whole host, so a client that kept cookies would send this one back
        // with the second request.
        response.Headers.emplace("Set-Cookie", "tracker=1; Path=/");
        return response;
    });
    AwaitTask(Loader->LoadAsync(ImageUrl("/photos/d.png")));
    AwaitTask(Loader->LoadAsync(ImageUrl("/photos/d.png"), RemoteImageLoader::RefreshCached));
    // The cookie check needs a request made after the cookie was offered. With a single request
    // the loop below would prove nothing about it.
    ASSERT_EQ(RequestsFor("/photos/d.png"), 2u);
    for (const auto& request : Server.Requests()) {
        EXPECT_EQ(request.Method, "GET");
        EXPECT_FALSE(request.HasHeader("authorization"));
        EXPECT_FALSE(request.HasHeader("cookie"));
    }
}

TEST_F(RemoteImageLoaderTest, FailuresGiveNoImageAndAreNotCached) {
    Server.OnRaw("GET", "/photos/missing.png", [](const RecordedRequest&) { return Response::Text("gone", 404); });
    Serve("/photos/garbage.png", QByteArray("this is no picture"), "image/png");
    // 4096 bytes exceed the limit of 1024, while the 18 bytes of garbage stay under it and fail as
    // a picture instead.
    Serve("/photos/huge.png", QByteArray(4096, 'x'), "image/png");
    Loader->SetMaxDownloadBytes(1024);

    struct Case {
        std::string Path;
        // An empty part is contained in every string, so for that case only the check for a
        // non-empty error says anything.
        const char* ErrorPart;
    };
    for (const Case& c :
         {Case{"/photos/missing.png", "404"}, Case{"/photos/garbage.png", ""}, Case{"/photos/huge.png", "larger"}}) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const auto result = AwaitTask(Loader->LoadAsync(ImageUrl(c.Path)));
            EXPECT_TRUE(result.LoadedImage.IsNull()) << c.Path;
            EXPECT_TRUE(result.Error.contains(QString::fromUtf8(c.ErrorPart))) << result.Error.toStdString();
            EXPECT_FALSE(result.Error.isEmpty());
        }
        // Two attempts must give two requests. A remembered failure would leave the count at 1.
        EXPECT_EQ(RequestsFor(c.Path), 2u) << c.Path;
        EXPECT_FALSE(Loader->IsOnDisk(ImageUrl(c.Path)));
    }
}

TEST_F(RemoteImageLoaderTest, LoadsOnlyWebAddresses) {
    QTemporaryDir folder;
    // The file exists and is a valid PNG, so its refusal can only come from the kind of address.
    const QString local = folder.filePath("local.png");
    ASSERT_TRUE(WriteFile(local, Encoded(QuadrantImage(4, 4), "PNG")));
    for (const QUrl& url :
         {QUrl::fromLocalFile(local), QUrl("relative/path.png"), QUrl("ftp://127.0.0.1/a.png"), QUrl()}) {
        const auto result = AwaitTask(Loader->LoadAsync(url));
        EXPECT_TRUE(result.LoadedImage.IsNull()) << url.toString().toStdString();
        EXPECT_FALSE(result.Error.isEmpty());
    }
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(RemoteImageLoaderTest, QueueBoundsParallelDownloads) {
    std::atomic<int> running{0}, peak{0};
    for (int i = 0; i < 5; ++i) {
        Server.OnRaw("GET", "/q/" + std::to_string(i) + ".png", [&](const RecordedRequest&) {
            const int now = ++running;
            int seen = peak.load();
            // Raises the peak without losing a higher value from another handler. A failed
            // exchange reloads seen, so the loop ends once the peak is at least now.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            // Holding each request open makes downloads overlap, so a third parallel one would
            // show in the peak.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            --running;
            return ImageResponse(Encoded(QuadrantImage(4, 4), "PNG"), "image/png");
        });
    }
    Loader->SetMaxConcurrentDownloads(2);
    int done = 0;
    for (int i = 0; i < 5; ++i)
        Loader->SetImage(nullptr, ImageUrl("/q/" + std::to_string(i) + ".png"), {}, {},
                         [&](const Image&, const QString&, const QUrl&) { ++done; });
    // Read before any waiting: five calls against a limit of two leave two active and three
    // queued.
    EXPECT_EQ(Loader->ActiveDownloads(), 2);
    EXPECT_EQ(Loader->QueuedDownloads(), 3);
    ASSERT_TRUE(WaitUntil([&] { return done == 5; }));
    // An upper bound only, since the server may happen to see fewer requests at once than the
    // loader allows.
    EXPECT_LE(peak.load(), 2);
    EXPECT_EQ(Loader->ActiveDownloads(), 0);
}

TEST_F(RemoteImageLoaderTest, FillsTheViewAfterThePlaceholder) {
    Serve("/v/photo.png", Encoded(QuadrantImage(12, 8), "PNG"), "image/png", std::chrono::milliseconds(50));
    const Image placeholder(QuadrantImage(2, 2));
    ImageView view;
    ImageView keepsPlaceholder;
    int calls = 0;
    Loader->SetImage(&view, ImageUrl("/v/photo.png"), placeholder, {},
                     [&](const Image&, const QString&, const QUrl&) { ++calls; });
    // With this flag the callback still receives the image, but the view keeps its placeholder.
    Loader->SetImage(&keepsPlaceholder, ImageUrl("/v/photo.png"), placeholder, RemoteImageLoader::AvoidAutoSetImage,
                     [&](const Image& image, const QString& e, const QUrl&) {
                         EXPECT_EQ(image.Bitmap().size(), QSize(12, 8)) << e.toStdString();
                         ++calls;
                     });
    // Checked before waiting, so the placeholder has to be set within the SetImage call itself.
    EXPECT_EQ(view.CurrentImage(), placeholder);
    ASSERT_TRUE(WaitUntil([&] { return calls == 2; }));
    EXPECT_EQ(view.CurrentImage().Bitmap().size(), QSize(12, 8));
    EXPECT_EQ(keepsPlaceholder.CurrentImage(), placeholder);
}

TEST_F(RemoteImageLoaderTest, AViewGivenANewAddressForgetsTheOldOne) {
    Serve("/v/slow.png", Encoded(QuadrantImage(30, 30), "PNG"), "image/png", std::chrono::milliseconds(200));
    Serve("/v/fast.png", Encoded(QuadrantImage(6, 6), "PNG"), "image/png");
    ImageView view;
    QStringList completed;
    auto note = [&](const Image&, const QString&, const QUrl& url) { completed << url.path(); };
    Loader->SetImage(&view, ImageUrl("/v/slow.png"), {}, {}, note);
    Loader->SetImage(&view, ImageUrl("/v/fast.png"), {}, {}, note);
    // Waits for the loader to be idle rather than for a callback, so a late completion of the slow
    // address would still be caught in the list.
    ASSERT_TRUE(WaitUntil([&] { return Loader->ActiveDownloads() == 0 && Loader->QueuedDownloads() == 0; }));
    EXPECT_EQ(completed, QStringList{"/v/fast.png"});
    EXPECT_EQ(view.CurrentImage().Bitmap().size(), QSize(6, 6));
}

TEST_F(RemoteImageLoaderTest, DestroyingTheLoaderEndsItsWaiters) {
    // The response takes 3 seconds but the wait below lasts 2, so the callback cannot come from a
    // finished download.
    Serve("/v/never.png", Encoded(QuadrantImage(4, 4), "PNG"), "image/png", std::chrono::milliseconds(3000));
    QString error;
    bool called = false;
    Loader->SetImage(nullptr, ImageUrl("/v/never.png"), {}, {}, [&](const Image& image, const QString& e, const QUrl&) {
        // Becomes true only for a null image, so a callback that carried a picture would not end
        // the wait.
        called = image.IsNull();
        error = e;
    });
    Loader.reset();
    ASSERT_TRUE(WaitUntil([&] { return called; }, std::chrono::seconds(2)));
    EXPECT_FALSE(error.isEmpty());
}
