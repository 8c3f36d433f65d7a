// The detail header's "Created by NAME" row in a narrow window, against the stand-in: the date
// stays whole, the name gives way with an ellipsis and shows whole in its tooltip, and the two never
// touch.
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

} // namespace
} // namespace Jobvane::Testing
