/*
 * Checks the helpers that pick a file icon, convert dates and build two small widgets, the
 * attachment tile and the Done toolbar. The widgets are driven by real clicks, and their callbacks
 * write into locals of the test, which therefore have to outlive the widgets.
 */
#include "ios/app/Helpers/DateAttachmentHelpers.h"
#include "ios/app/Helpers/ImageResources.h"
#include "platform/ImageView.h"
#include "platform/Toolbar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Jobvane::iOS::Helpers;
using Jobvane::Platform::Image;

TEST(DateAttachmentHelpers, FileIconsFollowTheExactExtension) {
    const Image pdf = ImageResources::Named("file-pdf");
    const Image picture = ImageResources::Named("file-picture");
    const Image document = ImageResources::Named("file-document");
    ASSERT_FALSE(pdf.IsNull() || picture.IsNull() || document.IsNull());
    struct Case {
        const char* Extension;
        Image Expected;
    };
    // The match needs the dot and the lower case: ".pdf" finds its icon, while "pdf", ".PDF" and
    // an unlisted ".txt" give the null image.
    for (const Case& c : {Case{".pdf", pdf}, Case{".jpg", picture}, Case{".jpeg", picture}, Case{".png", picture},
                          Case{".doc", document}, Case{".docx", document}, Case{".PDF", {}}, Case{".Jpg", {}},
                          Case{"pdf", {}}, Case{".txt", {}}, Case{"", {}}})
        EXPECT_EQ(DateAttachmentHelpers::FileIconFor(c.Extension), c.Expected) << c.Extension;
}

TEST(DateAttachmentHelpers, DatesKeepTheirInstant) {
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 30)); // made from a date and a time: local
    const QDateTime markedLocal(QDate(2024, 3, 5), QTime(14, 30), Qt::LocalTime);
    EXPECT_EQ(DateAttachmentHelpers::ToNSDate(local), DateAttachmentHelpers::ToNSDate(markedLocal));
    EXPECT_EQ(DateAttachmentHelpers::ToNSDate(local).timeSpec(), Qt::UTC);
    const QDateTime back = DateAttachmentHelpers::ToDateTime(DateAttachmentHelpers::ToNSDate(local));
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    // QDateTime's == compares instants whatever the time spec, so the spec and the wall-clock time
    // are checked on their own lines.
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.time(), QTime(14, 30));
}

TEST(DateAttachmentHelpers, AttachmentTileShowsIconAndNameAndReportsItsAddress) {
    QList<std::pair<QWidget*, QString>> taps;
    // The tile is made without a parent, so the test owns it.
    std::unique_ptr<QWidget> tile(DateAttachmentHelpers::CreateAttachmentView(
        "https://files.example/lease.pdf", "A lease agreement with a long name", ".pdf",
        [&](QWidget* sender, const QString& address) {
            taps.append({sender, address});
        }));
    tile->show();
    EXPECT_EQ(tile->size(), QSize(90, 110));
    auto* icon = tile->findChild<Jobvane::Platform::ImageView*>("AttachmentIcon");
    auto* name = tile->findChild<QLabel*>("AttachmentName");
    ASSERT_TRUE(icon && name);
    EXPECT_EQ(icon->geometry(), QRect(0, 0, 80, 80));
    EXPECT_EQ(icon->CurrentImage(), ImageResources::Named("file-pdf"));
    EXPECT_EQ(name->text(), "A lease agreement with a long name");
    EXPECT_EQ(name->width(), 80);
    // QRect::bottom() is top + height - 1, so 109 puts the label's foot on the last row of the 110
    // high tile.
    EXPECT_EQ(name->geometry().bottom(), 109);
    EXPECT_EQ(name->font().pixelSize(), 12);
    // A tap anywhere on the tile, the icon included, is the tile's.
    QTest::mouseClick(tile.get(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(taps.size(), 1);
    // The callback gets the tile itself as the sender, with the address given at its creation.
    EXPECT_EQ(taps[0].first, tile.get());
    EXPECT_EQ(taps[0].second, "https://files.example/lease.pdf");
}

TEST(DateAttachmentHelpers, DoneToolbarIsAsWideAsItsHost) {
    QWidget host;
    host.resize(350, 300);
    int taps = 0;
    // Declared after host and so destroyed before it: a child widget deleted first leaves its
    // parent's list and is not deleted twice.
    std::unique_ptr<Jobvane::Platform::Toolbar> toolbar(
        DateAttachmentHelpers::CreateDoneToolbar("Done", nullptr, &host, [&] { ++taps; }));
    // The width comes from the host's 350 pixels; its height of 300 plays no part in the toolbar's
    // 44.
    EXPECT_EQ(toolbar->geometry(), QRect(0, 0, 350, 44));
    ASSERT_EQ(toolbar->Buttons().size(), 1);
    EXPECT_EQ(toolbar->Buttons()[0]->text(), "Done");
    toolbar->Buttons()[0]->click();
    EXPECT_EQ(taps, 1);
}
