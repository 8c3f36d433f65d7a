/*
 * Exercises the static builders for photo thumbnails and the full-size photo overlay, comparing
 * exact sizes and positions and then clicking the buttons. Child widgets are looked up by object
 * name, so those names are part of what the builders must keep. The handlers record their
 * arguments in local lists, which shows which widget and which image each click reports.
 */
#include "ios/app/Helpers/PhotoThumbnailBuilders.h"
#include "platform/ImageView.h"
#include "platform/Window.h"
#include "tests/platform/ImageTestFixtures.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Jobvane::iOS::Helpers;
using namespace Jobvane::Testing;
using Jobvane::Platform::Image;

TEST(PhotoThumbnailBuilders, FullImageSizeFitsThePhotoOnTheScreen) {
    struct Case {
        QSizeF Screen, Photo, Expected;
    };
    // The expected values leave 80 points of the screen's width and 200 of its height free: 375 x
    // 667 gives room for 295 x 467. Height is limited first, then width, each time keeping the
    // photo's proportions. For 460 x 470 the height limit gives 467 * 460 / 470 = 457.06 wide, so
    // the width limit decides: 295 x 301.41.
    const Case cases[] = {
        {{375, 667}, {400, 300}, {295, 221.25}},
        {{375, 667}, {1000, 3000}, {467 * 1000.0 / 3000, 467}},
        {{375, 667}, {460, 470}, {295, 295 * 470.0 / 460}}, // step 1 gives 457.06 wide: too wide, so step 2
        {{320, 568}, {2000, 500}, {240, 60}},
        {{375, 667}, {100, 50}, {100, 50}}, // small photos keep their size
    };
    for (const Case& c : cases) {
        const QSizeF size = PhotoThumbnailBuilders::FullImageSize(c.Screen, c.Photo);
        EXPECT_NEAR(size.width(), c.Expected.width(), 1e-9) << c.Photo.width() << "x" << c.Photo.height();
        EXPECT_NEAR(size.height(), c.Expected.height(), 1e-9) << c.Photo.width() << "x" << c.Photo.height();
    }
}

TEST(PhotoThumbnailBuilders, DeletableThumbnailReportsDeleteAndTap) {
    const Image photo(QuadrantImage(60, 40));
    QList<std::pair<Image, QWidget*>> deleted;
    QList<QWidget*> tapped;
    // The builder returns a widget without an owner here, so the unique_ptr deletes it, and its
    // buttons with it.
    std::unique_ptr<QWidget> thumbnail(PhotoThumbnailBuilders::CreateDeletableThumbnail(
        photo,
        [&](const Image& image, QWidget* view) {
            deleted.append({image, view});
        },
        [&](QWidget* sender) { tapped << sender; }));
    thumbnail->show();
    EXPECT_EQ(thumbnail->size(), QSize(120, 100));
    auto* button = thumbnail->findChild<QPushButton*>("PhotoButton");
    auto* remove = thumbnail->findChild<QPushButton*>("DeleteButton");
    ASSERT_TRUE(button && remove);
    EXPECT_EQ(button->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(remove->geometry(), QRect(90, 0, 20, 20)); // centred on the photo's top-right corner

    QTest::mouseClick(button, Qt::LeftButton);
    // A tap reports the inner button, while a delete reports the whole thumbnail, the widget a
    // caller would take out of its layout.
    EXPECT_EQ(tapped, QList<QWidget*>{button});
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0].first, photo);
    EXPECT_EQ(deleted[0].second, thumbnail.get());

    // Without a tap handler a tap does nothing.
    std::unique_ptr<QWidget> plain(PhotoThumbnailBuilders::CreateDeletableThumbnail(photo, {}, {}));
    plain->show();
    // Neither handler is set, so both clicks must pass without one being called; there is no
    // result to compare afterwards.
    QTest::mouseClick(plain->findChild<QPushButton*>("PhotoButton"), Qt::LeftButton);
    QTest::mouseClick(plain->findChild<QPushButton*>("DeleteButton"), Qt::LeftButton);
}

TEST(PhotoThumbnailBuilders, ThumbnailHandsItsImageToTheTapHandler) {
    const Image photo(QuadrantImage(30, 30));
    QList<std::pair<QWidget*, Image>> taps;
    std::unique_ptr<QWidget> thumbnail(
        PhotoThumbnailBuilders::CreateThumbnail(photo, [&](QWidget* sender, const Image& image) {
            taps.append({sender, image});
        }));
    thumbnail->show();
    // The width stays 120 although there is no delete button, so both kinds of thumbnail take the
    // same room.
    EXPECT_EQ(thumbnail->size(), QSize(120, 100));
    EXPECT_EQ(thumbnail->findChild<QPushButton*>("DeleteButton"), nullptr);
    auto* button = thumbnail->findChild<QPushButton*>("PhotoButton");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0].first, button);
    EXPECT_EQ(taps[0].second, photo);
}

TEST(PhotoThumbnailBuilders, FullImageIsCentredOnTheScreenWithItsCloseButton) {
    Jobvane::Platform::Window window;
    window.MakeKeyAndVisible();
    const Image photo(QuadrantImage(400, 300));
    QList<std::pair<Image, QWidget*>> closed;
    QWidget* overlay = PhotoThumbnailBuilders::ShowFullImage(photo, [&](const Image& image, QWidget* view) {
        closed.append({image, view});
    });
    EXPECT_EQ(overlay->parentWidget(), nullptr) << "the caller places it";
    // The window now owns the overlay and deletes it at the end of the test. Setting a parent
    // hides a widget, so show() has to come after it.
    overlay->setParent(&window);
    overlay->show();
    EXPECT_EQ(overlay->size(), QSize(375, 667));
    auto* view = overlay->findChild<Jobvane::Platform::ImageView*>("FullImageView");
    auto* close = overlay->findChild<QPushButton*>("CloseButton");
    ASSERT_TRUE(view && close);
    // 295 x 221.25, centred.
    EXPECT_EQ(view->geometry(), QRectF(40, 222.875, 295, 221.25).toRect());
    // The photo's right edge is at 40 + 295 = 335 and its top at (667 - 221.25) / 2 = 222.875. The
    // button reaches 8 points past both, which puts it at x 323 and, rounded, y 215.
    EXPECT_EQ(close->geometry(), QRectF(335 + 8 - 20, 222.875 - 8, 20, 20).toRect());
    EXPECT_EQ(view->CurrentImage(), photo);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0].first, photo);
    EXPECT_EQ(closed[0].second, overlay);
}
