// The detail header in narrow and wide windows, against the stand-in: the "Created by NAME" row
// keeps the date whole and gives way in the name, which ends in an ellipsis and shows whole in its
// tooltip; the badges stay whole inside the card; the header is as tall as what it shows, however
// the window got to its width.
#include "ios/Views/ElidedLabel.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "tests/ios/JobvaneDetailTestSupport.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace Jobvane::Testing {
namespace {

using iOS::Views::ElidedLabel;

class DetailHeaderFitTest : public JobvaneDetailTest {
protected:
    // Where the label shows in the header.
    static QRect Shown(QWidget* label, QWidget* header) { return QRect(label->mapTo(header, QPoint()), label->size()); }

    // The window at the size, once the header has taken the table's new width.
    void ResizeWindow(QSize size, iOS::ViewControllers::JobvaneDetailViewController* screen) {
        TheWindow->resize(size);
        Platform::TableView* table = screen->JobvaneSubtaskTableView();
        WaitUntil([&] {
            return screen->HeaderView() && table->viewport()->width() <= size.width() &&
                   screen->HeaderView()->width() == table->viewport()->width();
        });
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
};

TEST_F(DetailHeaderFitTest, CreatedByRowKeepsTheDateWholeAndCutsTheNameWithAnEllipsis) {
    struct Case {
        int Width;
        const char* Name;
        bool Long; // far more than the row holds
    };
    const Case cases[] = {
        {375, "Alex Moore", false},
        {320, "Alex Moore", false},
        {375, "Alexandra Konstantinopoulou-Whitfield", true},
        {320, "Alexandra Konstantinopoulou-Whitfield", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 wide, %2").arg(c.Width).arg(QString::fromUtf8(c.Name)).toStdString());
        Core::JobvaneDetail detail = SampleDetail();
        detail.CreatedBy = QString::fromUtf8(c.Name);
        Serve(detail);
        auto* screen = Open();
        ASSERT_NE(screen, nullptr);
        TheWindow->resize(c.Width, 667);
        ASSERT_TRUE(WaitUntil([&] { return screen->HeaderView() != nullptr; }));
        iOS::Views::JobvaneDetailHeaderView* header = screen->HeaderView();
        auto* name = header->findChild<QLabel*>(QStringLiteral("createdByLabel"));
        auto* date = header->findChild<QLabel*>(QStringLiteral("createdOnDateLabel"));
        auto* caption = header->findChild<QLabel*>(QStringLiteral("createdByCaption"));
        ASSERT_TRUE(name && date && caption);
        ASSERT_TRUE(WaitUntil([&] { return header->width() <= c.Width; }));
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));

        const QRect nameShown = Shown(name, header), dateShown = Shown(date, header);
        EXPECT_GE(date->contentsRect().width(), date->fontMetrics().horizontalAdvance(date->text()))
            << "the date is cut";
        EXPECT_LE(dateShown.right(), header->width() - iOS::Settings::HeaderSideMargin - 1)
            << "the date leaves the card";
        EXPECT_LT(nameShown.right() + 1, dateShown.left()) << "the name touches the date";
        EXPECT_LE(Shown(caption, header).right(), nameShown.left()) << "the name runs into its caption";
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << "the caption is cut";

        auto* elided = qobject_cast<ElidedLabel*>(name);
        if (!elided) {
            ADD_FAILURE() << "a name that needs more room has no ellipsis to end in";
            continue;
        }
        EXPECT_EQ(elided->text(), QString::fromUtf8(c.Name)) << "the name itself stays whole";
        if (c.Long) {
            EXPECT_TRUE(elided->IsElided());
        }
        if (!elided->IsElided()) {
            EXPECT_GE(elided->contentsRect().width(), elided->fontMetrics().horizontalAdvance(elided->text()));
            continue;
        }
        EXPECT_TRUE(elided->ShownText().endsWith(QChar(0x2026))) << elided->ShownText().toStdString();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), elided->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(elided, &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.Name)) << "the whole name in the tooltip";
        QToolTip::hideText();
    }
}

// A late, in-progress work order of medium priority that the user created: the widest badge row
// there is (status, priority, delay and the notification button). However the window came to its
// width, each badge shows whole inside the card, and the header ends where what it shows ends: no
// blank band above the sub-tasks, nothing cut below.
TEST_F(DetailHeaderFitTest, BadgesStayInsideTheCardAndTheHeaderIsAsTallAsItsContentAcrossResizes) {
    struct Case {
        const char* What;
        std::vector<QSize> Sizes; // opened at the first, then resized through the others
    };
    const Case cases[] = {
        {"opened at 1000 x 900", {{1000, 900}}},
        {"opened at 320 x 480", {{320, 480}}},
        {"grown from 320 x 480 to 1000 x 900", {{320, 480}, {1000, 900}}},
        {"shrunk from 1000 x 900 to 320 x 480", {{1000, 900}, {320, 480}}},
        {"375, 320, then 1000", {{375, 667}, {320, 480}, {1000, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Core::JobvaneDetail detail = SampleDetail();
        detail.Status = 2;
        detail.Priority = 2;
        detail.CreatedById = "user-42";
        detail.DueDate = QDateTime::currentDateTimeUtc().addDays(-444);
        Serve(detail);
        SignIn();
        TheWindow->resize(c.Sizes.front());
        auto* screen = Push<iOS::ViewControllers::JobvaneDetailViewController>(
            iOS::Settings::JobvaneDetailViewControllerId, {{"JobvaneId", Id}});
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() > 0; }));
        WaitUntilIdle(screen);
        for (const QSize& size : c.Sizes)
            ResizeWindow(size, screen);
        iOS::Views::JobvaneDetailHeaderView* header = screen->HeaderView();
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(header->DelayLabel()->text(), "444d overdue");

        const int inner = header->width() - iOS::Settings::HeaderSideMargin;
        std::vector<QRect> taken;
        for (QWidget* badge :
             {static_cast<QWidget*>(header->CurrentStatusLabel()),
              static_cast<QWidget*>(header->JobvanePriorityLabel()), static_cast<QWidget*>(header->DelayLabel()),
              static_cast<QWidget*>(header->SetNotificationSettingButton())}) {
            SCOPED_TRACE(badge->objectName().toStdString());
            ASSERT_TRUE(badge->isVisible());
            const QRect at = Shown(badge, header);
            EXPECT_GE(at.left(), iOS::Settings::HeaderSideMargin);
            EXPECT_LE(at.right(), inner - 1) << "past the card's edge at " << header->width();
            if (qobject_cast<QLabel*>(badge)) {
                EXPECT_GE(at.width(), badge->sizeHint().width()) << "its text is cut";
                EXPECT_EQ(at.height(), header->CurrentStatusLabel()->height()) << "not as tall as the others";
            }
            for (const QRect& other : taken)
                EXPECT_FALSE(at.intersects(other)) << "badges overlap";
            taken.push_back(at);
        }

        auto* underline = header->findChild<QWidget*>(QStringLiteral("underline"));
        ASSERT_NE(underline, nullptr);
        const QRect count = Shown(header->SubtaskCountLabel(), header);
        EXPECT_LE(count.top() - Shown(underline, header).bottom() - 1, iOS::Settings::HeaderRuleGap + 2)
            << "a blank band above the sub-tasks";
        for (QWidget* bottom :
             {static_cast<QWidget*>(header->SubtaskCountLabel()), static_cast<QWidget*>(header->AddSubtaskButton())})
            EXPECT_LE(Shown(bottom, header).bottom(), header->height() - 1)
                << bottom->objectName().toStdString() << " is cut at the header's foot";
    }
}

} // namespace
} // namespace Jobvane::Testing
