// The profile picture change against the sample organisation: the square cut, the chooser, the
// crop screen, the upload with its owner id and 800 x 800 picture, the size limit, the returned
// picture shown, and the overlay after a failed upload.
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/CropImageController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Views/AddMediaView.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/PopUpPresenter.h"
#include "tests/ios/ProfileTestSupport.h"
#include "tests/platform/ImageTestFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::DetachedTask;
using iOS::Helpers::CropImageController;
using Platform::Image;

namespace {

class ProfilePictureTest : public ProfileTest {
protected:
    // The library is a folder inside the test's own one, made before the chooser is pointed at it.
    // Picks thus come from files the test wrote and not from the machine's pictures.
    void SetUp() override {
        ProfileTest::SetUp();
        QDir().mkpath(Library());
        Platform::ImagePicker::SetLibraryFolder(Library());
    }
    QString Library() const { return Folder.filePath(QStringLiteral("Pictures")); }

    // Bytes that cannot be decoded give a null image of size 0 x 0, so the size checks fail
    // instead of crashing.
    static QImage Decoded(const std::string& bytes) { return QImage::fromData(QByteArray::fromStdString(bytes)); }
    std::vector<Standin::RecordedRequest> Uploads() const {
        return RequestsTo("POST", Core::Settings::ProfilePhotoPath);
    }
    // Returns the first part of that name, or an empty string when there is none, so a missing
    // part fails a comparison just as an empty one does.
    static std::string Part(const Standin::RecordedRequest& request, const char* name) {
        for (const auto& part : request.Parts)
            if (part.Name == name) return part.Content;
        return {};
    }
    // A picture file of exactly `size` bytes: a small JPEG followed by padding its decoder skips.
    QString PaddedPicture(const QString& name, qint64 size) const {
        QByteArray bytes = Encoded(QuadrantImage(120, 120), "JPEG");
        // The padding is the difference between the two lengths, so the size asked for must not be
        // below that of the encoded JPEG.
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        const QString path = Folder.filePath(name);
        // A failed write gives an empty path, which the caller's check of the file size then
        // reports.
        return WriteFile(path, bytes) ? path : QString();
    }
};

} // namespace

TEST(ProfilePictureCropTest, CropToSquareCutsTheCentredSquareAtTheImagesScale) {
    struct Case {
        int Width;
        int Height;
        qreal Scale;
        int Side; // pixels
    };
    // For 3000 x 2000 each band is (3000 - 2000) / 2 = 500 pixels, so the square covers columns
    // 500 to 2499. The 600 x 400 case has scale 2, which makes it 300 x 200 points; the side must
    // still come out as 400 pixels, with the scale kept. For 800 x 800 the band is 0 and nothing
    // is painted.
    for (const Case& c :
         {Case{3000, 2000, 1, 2000}, Case{2000, 3000, 1, 2000}, Case{800, 800, 1, 800}, Case{600, 400, 2, 400}}) {
        // A band of another colour at each end of the long side: the square leaves both bands out.
        QImage bitmap(c.Width, c.Height, QImage::Format_RGB32);
        bitmap.fill(Qt::green);
        const bool wide = c.Width > c.Height;
        const int band = (std::max(c.Width, c.Height) - std::min(c.Width, c.Height)) / 2;
        QPainter painter(&bitmap);
        if (band > 0) {
            painter.fillRect(wide ? QRect(0, 0, band, c.Height) : QRect(0, 0, c.Width, band), Qt::red);
            painter.fillRect(wide ? QRect(c.Width - band, 0, band, c.Height) : QRect(0, c.Height - band, c.Width, band),
                             Qt::blue);
        }
        painter.end();
        const Image square = iOS::ViewControllers::ProfileViewController::CropToSquare(Image(bitmap, c.Scale));
        EXPECT_EQ(square.Bitmap().size(), QSize(c.Side, c.Side)) << c.Width << "x" << c.Height;
        EXPECT_EQ(square.Scale(), c.Scale);
        // Opposite corners catch a cut that is off by a single pixel: a shift to one side brings
        // in red at the first corner, a shift to the other brings in blue at the second.
        for (const QPoint corner : {QPoint(0, 0), QPoint(c.Side - 1, c.Side - 1), QPoint(c.Side / 2, c.Side / 2)})
            EXPECT_EQ(QColor(square.Bitmap().pixel(corner)), QColor(Qt::green)) << c.Width << "x" << c.Height;
    }
}

TEST_F(ProfilePictureTest, PictureFromTheLibraryIsCroppedUploadedAt800AndShown) {
    // Written before the chooser opens. The picture is wider than high, so both the crop and the
    // scaling have work to do.
    ASSERT_TRUE(WriteFile(Library() + "/portrait.jpg", Encoded(QuadrantImage(1200, 900), "JPEG")));
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);

    Tap(profile->EditProfileButton());
    ASSERT_NE(profile->MediaPopUp(), nullptr);
    Tap(profile->MediaPopUp()->findChild<QPushButton*>(QStringLiteral("GalleryButton")));
    Platform::ImagePicker* picker = nullptr;
    // The chooser is presented by the root controller, whereas the crop screen further down is
    // presented by the profile. Each wait also stores the pointer it finds.
    ASSERT_TRUE(WaitUntil(
        [&] { return (picker = qobject_cast<Platform::ImagePicker*>(Root()->PresentedViewController())) != nullptr; }));
    // The chooser ignores a pick within a second of another guarded tap.
    ASSERT_TRUE(WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(3)));
    ASSERT_TRUE(picker->PickFile(Library() + "/portrait.jpg"));
    CropImageController* crop = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (crop = qobject_cast<CropImageController*>(profile->PresentedViewController())) != nullptr; }));
    EXPECT_EQ(profile->PopUpOverlay(), nullptr);
    crop->OnDoneTapped();

    ASSERT_TRUE(WaitUntil([&] { return !Uploads().empty(); }));
    // Copied on purpose: Uploads returns a temporary vector, and a reference into it would dangle
    // after this line.
    const auto upload = Uploads().front();
    EXPECT_EQ(Part(upload, Core::Settings::UploadFieldPartName), "u-1001");
    EXPECT_EQ(Decoded(Part(upload, Core::Settings::UploadPartName)).size(), QSize(800, 800));
    EXPECT_EQ(upload.Header("Authorization"), "Bearer " + Token.toStdString());

    // The returned address is fetched in a plain request and shown, and a reload keeps it.
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& r : Server.Requests())
            if (r.Method == "GET" && r.Path.find("files/") != std::string::npos) return true;
        return false;
    }));
    for (const auto& r : Server.Requests())
        if (r.Path.find("files/") != std::string::npos) {
            // The picture's address is fetched without the session token, unlike the upload just
            // before it.
            EXPECT_FALSE(r.HasHeader("Authorization"));
        }
    ASSERT_TRUE(WaitUntil([&] { return profile->MyprfileImage()->CurrentImage().Bitmap().size() == QSize(800, 800); }));
    EXPECT_TRUE(WaitUntilIdle(profile));
    EXPECT_FALSE(profile->UploadStarted());
    // False here means that the next bind keeps the uploaded picture; after a failed upload the
    // same flag is expected to be true.
    EXPECT_FALSE(profile->LoadPictureOnBind());
}

TEST_F(ProfilePictureTest, FilesUpToTheLimitAreUploadedAndLargerOnesRefusedWithAnAlert) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    struct Case {
        qint64 Size;
        bool Sent;
    };
    // The limit lies at 16 x 1024 x 1024 = 16,777,216 bytes: a file of exactly that size is
    // refused, and one byte less is sent.
    for (const Case& c : {Case{16'777'215, true}, Case{16'777'216, false}}) {
        Server.ClearRequests();
        Image picture(QuadrantImage(120, 120));
        // The identifier carries the path of the source file, and the limit is measured on that
        // file. The bitmap is 120 x 120 in both cases, so its own size cannot decide the outcome.
        picture.SetAccessibilityIdentifier(PaddedPicture(QStringLiteral("big-%1.jpg").arg(c.Size), c.Size));
        ASSERT_EQ(QFile(picture.AccessibilityIdentifier()).size(), c.Size);
        DetachedTask::Start(profile->UploadProfilePictureAsync(picture));
        if (c.Sent) {
            ASSERT_TRUE(WaitUntil([&] { return !Uploads().empty(); }));
            // The small picture is enlarged: what is sent is 800 x 800, not the padded file.
            EXPECT_EQ(Decoded(Part(Uploads().front(), Core::Settings::UploadPartName)).size(), QSize(800, 800));
            EXPECT_TRUE(WaitUntil([&] { return !profile->UploadStarted(); }));
        } else {
            EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::ProfilePictureTooLargeAlert));
            // The flag must drop after a refusal too. Waiting for it before looking at the uploads
            // gives the task time to finish, so an empty list means that nothing was sent.
            EXPECT_TRUE(WaitUntil([&] { return !profile->UploadStarted(); }));
            EXPECT_TRUE(Uploads().empty());
            EXPECT_FALSE(profile->IsLoading());
        }
    }
}

// Mended: a failed upload used to leave its flag set, so every later reload kept the overlay up.
TEST_F(ProfilePictureTest, FailedUploadLeavesTheStoredPictureAndLaterReloadsTakeTheOverlayAway) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    Server.On("POST", Core::Settings::ProfilePhotoPath, Standin::Response::Text("no", 500));
    DetachedTask::Start(profile->UploadProfilePictureAsync(Image(QuadrantImage(300, 300))));
    // The request is awaited first because the flag is also down before the upload begins; waiting
    // for the flag alone could succeed at once.
    ASSERT_TRUE(WaitUntil([&] { return !Uploads().empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return !profile->UploadStarted(); }));
    // The picture on the server is unchanged, so the next bind has to load it again.
    EXPECT_TRUE(profile->LoadPictureOnBind());

    profile->ReloadProfile();
    EXPECT_TRUE(WaitUntilIdle(profile));
    EXPECT_TRUE(WaitForProfile(profile));
}

TEST_F(ProfilePictureTest, UnreachableHostShowsNoInternetAndUploadsNothing) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    // Cut off after the profile has opened, since opening it needs the server.
    MakeHostUnreachable();
    DetachedTask::Start(profile->UploadProfilePictureAsync(Image(QuadrantImage(300, 300))));
    EXPECT_TRUE(WaitUntil([&] { return profile->NoInternetView() && profile->NoInternetView()->isVisible(); }));
    EXPECT_TRUE(Uploads().empty());
    EXPECT_FALSE(profile->UploadStarted());
}

TEST_F(ProfilePictureTest, ClosingTheChooserRemovesItsOverlayOnly) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    Tap(profile->EditProfileButton());
    // One pop-up is counted first, so the empty list below shows that closing removed it and not
    // that it was missing from the start.
    ASSERT_EQ(Platform::PopUpPresenter::Visible().size(), 1);
    Tap(profile->MediaPopUp()->findChild<QPushButton*>(QStringLiteral("CloseButton")));
    EXPECT_TRUE(WaitUntil([] { return Platform::PopUpPresenter::Visible().isEmpty(); }));
    EXPECT_EQ(profile->PresentedViewController(), nullptr);
    EXPECT_TRUE(Uploads().empty());
}
