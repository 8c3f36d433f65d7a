/*
 * Drives ImagePicker inside a real window, over a temporary folder filled with known files. The
 * fixture writes the files, presents the picker and collects what its callbacks report, while the
 * tests click grid items or call PickFile and then compare the collected results. Settings and
 * library folder must be redirected before a picker is presented, so that the tests work on the
 * temporary folders.
 */
#include "platform/AlertController.h"
#include "platform/ImagePicker.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "tests/platform/ImageTestFixtures.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Jobvane::Platform;
using namespace Jobvane::Testing;

namespace {

class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid() && Library.isValid());
        SettingsStore::SetStandardPath(Folder.filePath("settings.ini"));
        ImagePicker::SetLibraryFolder(Library.path());
        ASSERT_TRUE(WriteFile(Library.filePath("harbour.jpg"), Encoded(QuadrantImage(64, 48), "JPEG")));
        ASSERT_TRUE(WriteFile(Library.filePath("boiler.png"), Encoded(QuadrantImage(40, 40), "PNG")));
        ASSERT_TRUE(WriteFile(Library.filePath("roof.webp"), EncodedWebP(QuadrantImage(30, 20))));
        // The content is no movie on purpose: the tests expect this file to be listed and reported
        // as one all the same, while notes.txt must stay out of the grid.
        ASSERT_TRUE(WriteFile(Library.filePath("walkthrough.mp4"), QByteArray("not really a movie")));
        ASSERT_TRUE(WriteFile(Library.filePath("notes.txt"), QByteArray("not a picture")));
        Root = new ViewController;
        TheWindow.SetRootViewController(Root);
        TheWindow.MakeKeyAndVisible();
    }
    void TearDown() override { SettingsStore::SetStandardPath(QString()); }

    // Both callbacks are set before the picker is shown and write into the fixture, so a test can
    // click and then read Picks or Cancels directly.
    ImagePicker* Present() {
        auto* picker = new ImagePicker;
        picker->FinishedPickingMedia = [this](ImagePicker*, const QVariantMap& info) { Picks << info; };
        picker->Canceled = [this](ImagePicker*) { ++Cancels; };
        Root->PresentViewController(picker, true);
        return picker;
    }
    // Matches the whole tooltip, which holds the file name with its extension. Answers null when
    // no item has it.
    QListWidgetItem* ItemFor(ImagePicker* picker, const QString& name) {
        auto* grid = picker->View()->findChild<QListWidget*>("ImagePickerGrid");
        for (int i = 0; i < grid->count(); ++i)
            if (grid->item(i)->toolTip() == name) return grid->item(i);
        return nullptr;
    }
    // A failed ASSERT in here ends only this helper, so the calling test goes on and notices
    // through its own check of Picks.
    void Tap(ImagePicker* picker, const QString& name) {
        auto* grid = picker->View()->findChild<QListWidget*>("ImagePickerGrid");
        QListWidgetItem* item = ItemFor(picker, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // visualItemRect answers in viewport coordinates. Without the scroll, an item outside the
        // visible part would be clicked at a point the viewport does not show.
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    }

    QTemporaryDir Folder, Library;
    Window TheWindow;
    ViewController* Root = nullptr;
    QList<QVariantMap> Picks;
    int Cancels = 0;
};

} // namespace

TEST_F(ImagePickerTest, TheLibraryIsTheChosenFolderOfPictures) {
    EXPECT_TRUE(ImagePicker::IsSourceTypeAvailable(ImagePicker::SourceType::PhotoLibrary));
    EXPECT_FALSE(ImagePicker::IsSourceTypeAvailable(ImagePicker::SourceType::Camera));

    ImagePicker* picker = Present();
    QStringList names;
    for (const QString& path : picker->LibraryFiles())
        names << QFileInfo(path).fileName();
    // Sorted so that the test does not depend on the order in which the picker lists its files.
    names.sort();
    EXPECT_EQ(names, (QStringList{"boiler.png", "harbour.jpg", "roof.webp", "walkthrough.mp4"}));
    auto* grid = picker->View()->findChild<QListWidget*>("ImagePickerGrid");
    EXPECT_EQ(grid->count(), 4);
    EXPECT_TRUE(grid->isVisible());

    // Without a chosen folder the library is the user's Pictures folder.
    ImagePicker::SetLibraryFolder(QString());
    EXPECT_EQ(ImagePicker::LibraryFolder(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

TEST_F(ImagePickerTest, ATapReportsThePictureItsPathAndItsType) {
    ImagePicker* picker = Present();
    Tap(picker, "roof.webp");
    ASSERT_EQ(Picks.size(), 1);
    const QVariantMap& info = Picks.first();
    EXPECT_EQ(info.value(ImagePicker::MediaTypeKey).toString(), ImagePicker::ImageMediaType);
    EXPECT_EQ(info.value(ImagePicker::ImageUrlKey).toString(),
              QFileInfo(Library.filePath("roof.webp")).absoluteFilePath());
    const Image image = info.value(ImagePicker::OriginalImageKey).value<Image>();
    ASSERT_EQ(image.Bitmap().size(), QSize(30, 20));
    // Compared exactly, without Near, because the WebP fixture is lossless.
    EXPECT_EQ(image.Bitmap().pixelColor(2, 2), QuadrantTopLeft);

    // The same picker takes a second tap, so a pick does not end it from its own side. A movie
    // comes without an original image.
    Tap(picker, "walkthrough.mp4");
    ASSERT_EQ(Picks.size(), 2);
    EXPECT_EQ(Picks.last().value(ImagePicker::MediaTypeKey).toString(), ImagePicker::MovieMediaType);
    EXPECT_FALSE(Picks.last().contains(ImagePicker::OriginalImageKey));

    QTest::mouseClick(picker->View()->findChild<QPushButton*>("ImagePickerCancel"), Qt::LeftButton);
    EXPECT_EQ(Cancels, 1);
}

TEST_F(ImagePickerTest, APictureThatCannotBeOpenedIsToldAndNotReported) {
    // Name and first two bytes both say JPEG, but what follows is plain text that cannot be
    // decoded.
    ASSERT_TRUE(WriteFile(Library.filePath("broken.jpg"), QByteArray("\xFF\xD8 truncated")));
    ImagePicker* picker = Present();
    EXPECT_FALSE(picker->PickFile(Library.filePath("broken.jpg")));
    EXPECT_TRUE(Picks.isEmpty());
    // Asked for without waiting, so the alert has to be up by the time PickFile returns.
    AlertController* alert = AlertController::Topmost();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->Message().contains("broken.jpg"));
    EXPECT_TRUE(alert->TapAction(0));
    EXPECT_EQ(Root->PresentedViewController(), picker) << "the picker stays for another choice";
}
