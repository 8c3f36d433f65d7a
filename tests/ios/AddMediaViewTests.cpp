/*
 * Drives the add-media pop-up as a user would, with clicks on its buttons and on the picker's
 * grid, and checks what reaches the host. The fixture plays that host: its two callbacks record
 * each picture or close and then dismiss the overlay. A click on the gallery button presents an
 * ImagePicker on Root, and the picked image travels from the picker through the pop-up into
 * Picked. Pictures, saved photos and settings live in one temporary folder. The double-tap guard
 * outlives a single pop-up, so tests that need a pick to count wait until it has run out.
 */
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Views/AddMediaView.h"
#include "platform/AlertController.h"
#include "platform/ImagePicker.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "tests/platform/ImageTestFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Jobvane::Testing;
using Jobvane::iOS::Helpers::ImageFileHelpers;
using Jobvane::iOS::Helpers::UiHelper;
using Jobvane::iOS::Views::AddMediaView;
using Jobvane::Platform::Image;
using Jobvane::Platform::ImagePicker;
using Jobvane::Platform::PopUpOverlay;
using Jobvane::Platform::PopUpPresenter;

namespace {

// A host as the app's screens are: it shows the pop-up over a dimmed overlay, subscribes first, and
// takes the overlay away when either callback fires.
class AddMediaViewTest : public ::testing::Test {
protected:
    // The folders and pictures are set up before the pop-up and the picker exist, so that both
    // find them in place.
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Jobvane::Platform::SettingsStore::SetStandardPath(Folder.filePath("settings.ini"));
        QDir().mkpath(Library());
        ImagePicker::SetLibraryFolder(Library());
        // Documents is only named here and not created, so a test that saves a photo also shows
        // that the missing folder is no obstacle.
        ImageFileHelpers::SetDocumentsFolder(Documents());
        // Each picture has its own size, which lets a test tell by the bitmap which one arrived.
        ASSERT_TRUE(WriteFile(Library() + "/harbour.jpg", Encoded(QuadrantImage(64, 48), "JPEG")));
        ASSERT_TRUE(WriteFile(Library() + "/boiler.png", Encoded(QuadrantImage(40, 40), "PNG")));
        ASSERT_TRUE(WriteFile(Library() + "/roof.webp", EncodedWebP(QuadrantImage(30, 20))));
        // Plain text is enough here, as the test needs an entry with this name and never plays it.
        ASSERT_TRUE(WriteFile(Library() + "/walkthrough.mp4", QByteArray("not really a movie")));
        Root = new Jobvane::Platform::ViewController;
        TheWindow.SetRootViewController(Root);
        TheWindow.MakeKeyAndVisible();
        // A guard left by an earlier test runs out first.
        ASSERT_TRUE(WaitUntil([] { return !UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(3)));
        ShowPopUp();
    }
    // Lets go of the settings file before the Folder member deletes the directory it lies in.
    void TearDown() override { Jobvane::Platform::SettingsStore::SetStandardPath(QString()); }

    QString Library() const { return Folder.filePath("Pictures"); }
    QString Documents() const { return Folder.filePath("Documents"); }

    // May be called again after a pick. It then replaces PopUp and Overlay, while Picked and
    // Closes keep counting across pop-ups.
    void ShowPopUp() {
        PopUp = AddMediaView::Create();
        PopUp->ImagePicked = [this](AddMediaView* sender, const Image& image) {
            Picked.append({sender, image});
            // Reads the member when the callback fires, so it dismisses the overlay shown last.
            // The overlay may be gone by then, in which case the QPointer is null.
            if (Overlay) Overlay->Dismiss();
        };
        PopUp->Closed = [this](AddMediaView*) {
            ++Closes;
            if (Overlay) Overlay->Dismiss();
        };
        Overlay = PopUpPresenter::Show(PopUp);
    }
    // The click is handled before mouseClick returns, so the picker can be read at once. The
    // result is null if nothing, or something other than a picker, was presented.
    ImagePicker* OpenLibrary() {
        QTest::mouseClick(PopUp->findChild<QPushButton*>("GalleryButton"), Qt::LeftButton);
        return qobject_cast<ImagePicker*>(Root->PresentedViewController());
    }
    // Finds the picture by its tooltip, which holds the file name.
    void TapPicture(ImagePicker* picker, const QString& name) {
        auto* grid = picker->View()->findChild<QListWidget*>("ImagePickerGrid");
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->item(i)->toolTip() != name) continue;
            // The click position is relative to the visible area, so an item further down has to
            // be scrolled into view first.
            grid->scrollToItem(grid->item(i));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(i)).center());
            return;
        }
        // Without this, a misspelt name would let a test pass that expects no picture to be
        // picked.
        ADD_FAILURE() << "no picture " << name.toStdString();
    }
    // A folder that does not exist gives an empty list, the same as one with no files.
    QStringList DocumentFiles() const { return QDir(Documents()).entryList(QDir::Files); }

    // Declared first and so destroyed last, after the window and everything else that may use its
    // files.
    QTemporaryDir Folder;
    Jobvane::Platform::Window TheWindow;
    Jobvane::Platform::ViewController* Root = nullptr;
    // Becomes null when the pop-up is deleted, which is how the tests see that the host has taken
    // it away.
    QPointer<AddMediaView> PopUp;
    QPointer<PopUpOverlay> Overlay;
    // The sender is kept for comparison only; it may point to a deleted pop-up later on.
    QList<std::pair<AddMediaView*, Image>> Picked;
    int Closes = 0;
};

} // namespace

TEST_F(AddMediaViewTest, LibraryPicksReachTheHostWithTheirFilePath) {
    struct Case {
        const char* Name;
        QSize Size;
    };
    for (const Case& c : {Case{"harbour.jpg", {64, 48}}, Case{"boiler.png", {40, 40}}, Case{"roof.webp", {30, 20}}}) {
        SCOPED_TRACE(c.Name);
        // The first round uses the pop-up from SetUp. Each later one needs a new one, because the
        // pick before it ended the last.
        if (!PopUp) ShowPopUp();
        // The pick of the previous round set the guard, and a pick made while it is set would be
        // ignored.
        ASSERT_TRUE(WaitUntil([] { return !UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(3)));
        const int before = Picked.size();
        ImagePicker* picker = OpenLibrary();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(PopUp->Picker(), picker);
        TapPicture(picker, c.Name);
        ASSERT_EQ(Picked.size(), before + 1);
        const auto& [sender, image] = Picked.last();
        EXPECT_EQ(sender, PopUp.data());
        EXPECT_EQ(image.Bitmap().size(), c.Size);
        // Pixel (2, 2) lies well inside the top left quadrant. Near allows for the small colour
        // shifts of lossy formats.
        EXPECT_TRUE(Near(image.Bitmap().pixelColor(2, 2), QuadrantTopLeft));
        // A library picture has a file already: its path travels with it and nothing is written.
        EXPECT_EQ(image.AccessibilityIdentifier(), QFileInfo(Library() + "/" + c.Name).absoluteFilePath());
        EXPECT_TRUE(ImageFileHelpers::ReadAllBytes(image.AccessibilityIdentifier()).has_value());
        EXPECT_EQ(Root->PresentedViewController(), nullptr) << "the picker has gone";
        EXPECT_TRUE(DocumentFiles().isEmpty());
        // Deletion comes after the callback has returned, which is why the checks above can still
        // use PopUp. The wait also makes the next round start with a new pop-up.
        ASSERT_TRUE(WaitUntil([&] { return PopUp.isNull(); })) << "the host took the pop-up away";
    }
}

TEST_F(AddMediaViewTest, APhotoWithoutAFileIsSavedAndCarriesItsNewPath) {
    ImagePicker* picker = OpenLibrary();
    ASSERT_NE(picker, nullptr);
    // As a camera photo arrives: the picture, no file location.
    picker->FinishedPickingMedia(picker,
                                 {{ImagePicker::MediaTypeKey, ImagePicker::ImageMediaType},
                                  {ImagePicker::OriginalImageKey, QVariant::fromValue(Image(QuadrantImage(50, 30)))}});
    ASSERT_EQ(Picked.size(), 1);
    const QStringList files = DocumentFiles();
    ASSERT_EQ(files.size(), 1);
    // The digits are the tick count explained in the last test, which has 18 digits for
    // present-day dates.
    EXPECT_TRUE(QRegularExpression("^Photo_\\d{18}\\.jpg$").match(files[0]).hasMatch()) << files[0].toStdString();
    const QString path = Picked[0].second.AccessibilityIdentifier();
    EXPECT_EQ(path, QDir(Documents()).filePath(files[0]));
    // Reading the file back and decoding it shows that a whole picture was written, not just a
    // file with the right name.
    EXPECT_EQ(ImageFileHelpers::ImageFromData(*ImageFileHelpers::ReadAllBytes(path)).Bitmap().size(), QSize(50, 30));
    EXPECT_EQ(PopUp->PickedImage(), Picked[0].second);
}

TEST_F(AddMediaViewTest, APhotoThatCannotBeSavedIsNotHandedOnAndTheUserIsTold) {
    // A plain file stands where the parent folder would have to be, so creating Documents beneath
    // it fails whatever rights the test runs with.
    ASSERT_TRUE(WriteFile(Folder.filePath("blocked"), QByteArray("x")));
    ImageFileHelpers::SetDocumentsFolder(Folder.filePath("blocked/Documents"));
    ImagePicker* picker = OpenLibrary();
    picker->FinishedPickingMedia(picker,
                                 {{ImagePicker::MediaTypeKey, ImagePicker::ImageMediaType},
                                  {ImagePicker::OriginalImageKey, QVariant::fromValue(Image(QuadrantImage(8, 8)))}});
    EXPECT_TRUE(Picked.isEmpty());
    auto* alert = Jobvane::Platform::AlertController::Topmost();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->Message().contains("could not be saved"));
    EXPECT_TRUE(alert->TapAction(0));
    EXPECT_FALSE(PopUp.isNull()) << "the pop-up stays for another try";
}

TEST_F(AddMediaViewTest, TheCameraSaysItIsNotThere) {
    QTest::mouseClick(PopUp->findChild<QPushButton*>("CameraButton"), Qt::LeftButton);
    auto* alert = Jobvane::Platform::AlertController::Topmost();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->Message().contains("no camera"));
    // The missing camera is reported before any picker is made.
    EXPECT_EQ(PopUp->Picker(), nullptr);
    EXPECT_TRUE(alert->TapAction(0));
    EXPECT_TRUE(Picked.isEmpty());
    EXPECT_EQ(Closes, 0);
}

TEST_F(AddMediaViewTest, ASecondPickWithinASecondIsIgnored) {
    ImagePicker* first = OpenLibrary();
    TapPicture(first, "boiler.png");
    ASSERT_EQ(Picked.size(), 1);
    // A new pop-up right after the first pick: the guard is shared, so it holds for this one as
    // well.
    ShowPopUp();
    ImagePicker* second = OpenLibrary();
    ASSERT_NE(second, nullptr);
    TapPicture(second, "harbour.jpg");
    // The guard stops the pick, not the opening of the library, so the picker did appear but the
    // count stays at one.
    EXPECT_EQ(Picked.size(), 1);
    EXPECT_EQ(Root->PresentedViewController(), nullptr) << "the picker still goes";
}

TEST_F(AddMediaViewTest, MoviesAreIgnoredAfterThePickerHasGone) {
    ImagePicker* picker = OpenLibrary();
    TapPicture(picker, "walkthrough.mp4");
    EXPECT_TRUE(Picked.isEmpty());
    EXPECT_EQ(Root->PresentedViewController(), nullptr);
    EXPECT_FALSE(PopUp.isNull());
}

TEST_F(AddMediaViewTest, CancelClosesOnlyThePicker) {
    ImagePicker* picker = OpenLibrary();
    QTest::mouseClick(picker->View()->findChild<QPushButton*>("ImagePickerCancel"), Qt::LeftButton);
    EXPECT_EQ(Root->PresentedViewController(), nullptr);
    EXPECT_TRUE(Picked.isEmpty());
    EXPECT_EQ(Closes, 0);
    EXPECT_TRUE(PopUp->isVisible());
    // The pop-up's own overlay is still the only one, so the user can choose again.
    EXPECT_EQ(PopUpPresenter::Visible(), QList<PopUpOverlay*>{Overlay.data()});
}

TEST_F(AddMediaViewTest, CloseTellsTheHostOnce) {
    EXPECT_EQ(PopUp->size(), QSize(350, 300));
    QTest::mouseClick(PopUp->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    // The handler dismisses the overlay itself, and that must not report a second close.
    EXPECT_EQ(Closes, 1);
    ASSERT_TRUE(WaitUntil([&] { return PopUp.isNull(); }));
    EXPECT_TRUE(PopUpPresenter::Visible().isEmpty());
}

TEST(AddMediaView, PhotoNamesCountTicksSinceTheFirstDay) {
    // A tick is 100 nanoseconds. From 1 January of year 1 to this date there are 738885 days of
    // 864000000000 ticks each, which gives the number in the name.
    EXPECT_EQ(AddMediaView::PhotoFileName(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), "Photo_638396640000000000.jpg");
    // One second is 10000000 ticks and five milliseconds are 50000. The count is not padded with
    // zeros, so early dates give shorter names.
    EXPECT_EQ(AddMediaView::PhotoFileName(QDateTime(QDate(1, 1, 1), QTime(0, 0, 1, 5))), "Photo_10050000.jpg");
}
