// The rows of the work-order list: texts, badge colours and the closed-on part, filled into reused
// rows of both tabs; a page of rows with very long texts.
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"
#include "ios/TableSource/JobvaneAssignedToMeTableSource.h"
#include "ios/Views/ElidedLabel.h"
#include "ios/Views/JobvaneAssignedToAllTableViewCell.h"
#include "ios/Views/JobvaneAssignedToMeTableViewCell.h"
#include "tests/ios/JobvaneListTestSupport.h"

#include <QHelpEvent>
#include <QTimeZone>
#include <QToolTip>

#include <algorithm>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::TableSource::JobvaneAssignedToAllTableSource;
using iOS::TableSource::JobvaneAssignedToMeTableSource;
using iOS::Views::JobvaneAssignedToAllTableViewCell;
using iOS::Views::JobvaneAssignedToMeTableViewCell;

namespace {

// Fills work orders into the list's rows through the static Fill of the two table sources and
// reads back texts, colours and constraint constants. The first tests do so on bare cells with no
// screen around them, and fill one cell several times, so a check also catches what an earlier
// fill left behind. The last test runs the whole list screen in three window sizes and measures
// its laid-out rows; its pages must be served before ShowList, which launches the app and loads
// them. The expected colours are written out as numbers here, so a changed palette in the app
// shows up as a failure.
const QColor Red(236, 74, 94), RedBack(250, 231, 234), Orange(245, 163, 84), OrangeBack(254, 244, 235),
    Green(87, 177, 92), GreenBack(237, 247, 238), Blue("#007aff");

class JobvaneListRowsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A fixed offset without daylight saving, so 10:30 UTC reads 12:30 PM whatever the date or
        // the machine's own zone.
        Settings().SetTimeZone("UTC+02:00");
    }
    // The id is fixed at 7, from which SampleJobvane makes the title "Work order 7" and the unit
    // "Room 107" (100 + 7) that the tests expect.
    static Core::JobvaneListItem Item(int status, int priority, std::optional<QDateTime> closedOn = std::nullopt) {
        Core::JobvaneListItem item = SampleJobvane(7, status, priority);
        item.ClosedOn = closedOn;
        return item;
    }
};

// Inputs first, then what the row must show. ClosedOnShown is separate from HasClosedOn because
// the date shows only when there is one and the status is 4.
struct RowCase {
    const char* Name;
    int Status;
    int Priority;
    bool HasClosedOn;
    QString StatusText;
    // Expected for both the text and the border of the status badge.
    QColor StatusColour;
    QString PriorityText;
    QColor PriorityText_, PriorityBack;
    bool ClosedOnShown;
};

// The same two cells pass through all cases in order, so the order matters: the closed row without
// a date comes right after the one with a date and must collapse what that one opened.
TEST_F(JobvaneListRowsTest, StatusPriorityAndClosedOnDecideTextsColoursAndHeight) {
    const QDateTime closed(QDate(2025, 3, 5), QTime(10, 30), Qt::UTC);
    const RowCase cases[] = {
        {"open, low", 1, 1, false, "Open", Red, "Low", Green, GreenBack, false},
        {"in progress, medium", 2, 2, false, "In Progress", Blue, "Medium", Orange, OrangeBack, false},
        {"on hold, high", 3, 3, false, "On Hold", Orange, "High", Red, RedBack, false},
        {"closed with its date", 4, 1, true, "Closed", Green, "Low", Green, GreenBack, true},
        {"closed without a date", 4, 2, false, "Closed", Green, "Medium", Orange, OrangeBack, false},
        {"a date on an open work order", 1, 2, true, "Open", Red, "Medium", Orange, OrangeBack, false},
    };
    JobvaneAssignedToMeTableViewCell me;
    JobvaneAssignedToAllTableViewCell all;
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto item = Item(c.Status, c.Priority, c.HasClosedOn ? std::optional(closed) : std::nullopt);
        JobvaneAssignedToMeTableSource::Fill(&me, item);
        JobvaneAssignedToAllTableSource::Fill(&all, item);
        // The casts give both list entries one type; a braced list of two different pointer types
        // cannot be looped over.
        for (iOS::Views::JobvaneListTableViewCell* cell : {static_cast<iOS::Views::JobvaneListTableViewCell*>(&me),
                                                           static_cast<iOS::Views::JobvaneListTableViewCell*>(&all)}) {
            EXPECT_EQ(cell->IdText(), "7");
            EXPECT_EQ(cell->NameText(), "Work order 7");
            EXPECT_EQ(cell->FacilityText(), "North Campus");
            EXPECT_EQ(cell->LocationText(), "Room 107");
            EXPECT_EQ(cell->StatusText(), c.StatusText);
            EXPECT_EQ(cell->StatusTextColor(), c.StatusColour);
            EXPECT_EQ(cell->StatusBorderColor(), c.StatusColour);
            EXPECT_EQ(cell->StatusLabel()->BorderWidth(), 1);
            EXPECT_EQ(cell->PriorityText(), c.PriorityText);
            EXPECT_EQ(cell->PriorityTextColor(), c.PriorityText_);
            EXPECT_EQ(cell->PriorityBackgroundColor(), c.PriorityBack);
            EXPECT_EQ(cell->ClosedOnLabel()->isHidden(), !c.ClosedOnShown);
            // The hidden label must be emptied too, or a reused row would keep the date of the
            // work order it showed before.
            EXPECT_EQ(cell->ClosedOnValueLabel()->text(), c.ClosedOnShown ? "Mar 5, 2025 12:30 PM" : "")
                << "in the user's zone, two hours ahead";
            EXPECT_EQ(cell->ClosedOnLabelHeightConstraint()->Constant(), c.ClosedOnShown ? 14 : 0);
            EXPECT_EQ(cell->ClosedOnValueLabelHeightConstraint()->Constant(), c.ClosedOnShown ? 17 : 0);
        }
        // The two kinds of row make room for the date differently: this one opens a gap of 15
        // above it and an underline of 1, the other a gap of 18 below it.
        EXPECT_EQ(me.ClosedOnTopConstraint()->Constant(), c.ClosedOnShown ? 15 : 0);
        EXPECT_EQ(me.UnderlineView()->isHidden(), !c.ClosedOnShown);
        EXPECT_EQ(me.UnderlineViewHeightConstraint()->Constant(), c.ClosedOnShown ? 1 : 0);
        EXPECT_EQ(all.ClosedOnBottomConstraint()->Constant(), c.ClosedOnShown ? 18 : 0);
        EXPECT_EQ(all.AssigneeText(), "Sam Rivers");
        EXPECT_EQ(all.CreatedByText(), "Casey Jones");
    }
}

TEST_F(JobvaneListRowsTest, AClosedRowReusedForAnOpenOneCollapsesAndTurnsRed) {
    JobvaneAssignedToMeTableViewCell cell;
    JobvaneAssignedToMeTableSource::Fill(&cell, Item(1, 2));
    // The height of an open row is the baseline for both comparisons below, so all three are taken
    // at the same width of 375.
    const int openHeight = cell.heightForWidth(375);
    JobvaneAssignedToMeTableSource::Fill(&cell, Item(4, 2, QDateTime(QDate(2025, 1, 2), QTime(8, 0), Qt::UTC)));
    const int closedHeight = cell.heightForWidth(375);
    // Label 14, value 17, gap 15 and underline 1 make at least 47 more than the open row.
    EXPECT_GE(closedHeight - openHeight, 14 + 17 + 15 + 1) << "the closed-on part adds its heights";

    JobvaneAssignedToMeTableSource::Fill(&cell, Item(1, 2));
    // Back to exactly the first height: a single constant left over from the closed fill would
    // make the row taller.
    EXPECT_EQ(cell.heightForWidth(375), openHeight);
    EXPECT_TRUE(cell.ClosedOnValueLabel()->text().isEmpty());
    EXPECT_EQ(cell.StatusTextColor(), Red);
    EXPECT_EQ(cell.StatusBorderColor(), Red);
    EXPECT_EQ(cell.StatusLabel()->BorderWidth(), 1);
}

TEST_F(JobvaneListRowsTest, OutOfRangeValuesLeaveEmptyBadgesWithTheReusedColours) {
    JobvaneAssignedToAllTableViewCell cell;
    // Gives the cell known colours to keep: orange status text from status 3 and the red fill from
    // priority 3.
    JobvaneAssignedToAllTableSource::Fill(&cell, Item(3, 3));
    // The nearest values outside the ranges on either side: statuses run from 1 to 4, priorities
    // from 1 to 3.
    for (auto [status, priority] : {std::pair{0, 0}, std::pair{5, 4}}) {
        // The closing date is set on purpose: without status 4 it must still not show.
        Core::JobvaneListItem item = Item(status, priority, QDateTime::currentDateTimeUtc());
        item.Id = 0;
        item.Title.clear();
        JobvaneAssignedToAllTableSource::Fill(&cell, item);
        EXPECT_TRUE(cell.StatusText().isEmpty());
        EXPECT_TRUE(cell.PriorityText().isEmpty());
        EXPECT_EQ(cell.StatusTextColor(), Orange) << "kept from the reused row";
        EXPECT_EQ(cell.PriorityBackgroundColor(), RedBack);
        EXPECT_TRUE(cell.ClosedOnLabel()->isHidden());
        EXPECT_EQ(cell.IdText(), "0");
        // The cell itself is never shown, so isVisible would be false for its children;
        // isVisibleTo asks whether the label would show if the cell did.
        EXPECT_TRUE(cell.NameLabel()->isVisibleTo(&cell)) << "an empty title keeps its place";
    }
}

TEST_F(JobvaneListRowsTest, WithoutAStoredZoneTheDateShowsInUtc) {
    // Clears the zone that SetUp stored; with it the same date would read 12:30 PM.
    Settings().SetTimeZone(QString());
    EXPECT_EQ(
        iOS::TableSource::JobvaneListTableSource::ClosedOnText(QDateTime(QDate(2025, 3, 5), QTime(10, 30), Qt::UTC)),
        "Mar 5, 2025 10:30 AM");
    // A stored text that names no zone falls back to UTC just as an empty one does.
    Settings().SetTimeZone("not a zone");
    EXPECT_EQ(
        iOS::TableSource::JobvaneListTableSource::ClosedOnText(QDateTime(QDate(2025, 3, 5), QTime(10, 30), Qt::UTC)),
        "Mar 5, 2025 10:30 AM");
}

} // namespace

namespace {
// Gives the page test a suite name of its own on top of the list fixture's session, server answers
// and launch helpers.
class JobvaneListPageTest : public JobvaneListTest {};
} // namespace

// Titles and descriptions of several kilobytes, as the back-end may send them: in any window each
// row keeps them to a few lines, ending in an ellipsis with the whole text in the tooltip, and the
// rows lie one under the other, none over the next, as the list scrolls.
TEST_F(JobvaneListPageTest, RowsWithTextsOfSeveralKilobytesKeepToTheirLinesAndNeverOverlap) {
    // 46 characters repeated 120 times make 5520, and the description's 47 make 5640.
    const QString title = QStringLiteral("Replace the corroded valve on the third floor ").repeated(120);
    const QString description = QStringLiteral("The tenant reports water under the sink again; ").repeated(120);
    ASSERT_GT(title.size(), 5000);
    // 25 items out of a total of 25, so row 24 is the last one of the list.
    Core::JobvaneListPage page = SamplePage(25, 25);
    for (Core::JobvaneListItem& item : page.Items) {
        item.Title = title;
        item.Description = description;
    }
    // Both tabs get the same page, so the test does not depend on which of them the launch
    // selects.
    ServePages(page, page);
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    Platform::TableView* table = screen->JobvaneTableView();
    for (const QSize size : {QSize(375, 667), QSize(320, 480), QSize(1000, 900)}) {
        TheWindow->resize(size);
        for (const int row : {0, 12, 24}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, row %3").arg(size.width()).arg(size.height()).arg(row).toStdString());
            table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Middle, false);
            // The condition is never true, so this just runs the event loop for 30 ms and lets the
            // resize and the scroll settle before anything is measured.
            WaitUntil([] { return false; }, std::chrono::milliseconds(30));
            QList<Platform::TableViewCell*> cells = table->VisibleCells();
            EXPECT_GE(cells.size(), 2) << "a row takes the whole list";
            // Sorted from top to bottom so that each cell is compared with its real neighbour; the
            // order of VisibleCells is not relied on.
            std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
            // QRect::bottom is the last row of pixels inside the rectangle: a cell at 0 with
            // height 100 has bottom 99, and the next may start at 100.
            for (qsizetype i = 1; i < cells.size(); ++i)
                EXPECT_LE(cells[i - 1]->geometry().bottom(), cells[i]->geometry().top() - 1) << "rows overlap";
            for (Platform::TableViewCell* cell : cells) {
                auto* row = qobject_cast<iOS::Views::JobvaneListTableViewCell*>(cell);
                ASSERT_NE(row, nullptr);
                for (QLabel* label : {row->NameLabel(), row->DescriptionLabel()}) {
                    SCOPED_TRACE(label->objectName().toStdString());
                    EXPECT_TRUE(cell->rect().contains(label->geometry())) << "the text runs out of its row";
                    EXPECT_LE(label->height(), 4 * label->fontMetrics().lineSpacing()) << "more than a few lines";
                    auto* elided = qobject_cast<iOS::Views::ElidedLabel*>(label);
                    if (!elided) {
                        // Recorded without ending the test, so the remaining labels and rows are
                        // still checked; the cast result must not be used past this point.
                        ADD_FAILURE() << "the text has no ellipsis to end in";
                        continue;
                    }
                    // The label keeps the whole text in text(), and only ShownText carries the cut
                    // one.
                    EXPECT_EQ(elided->text(), label == row->NameLabel() ? title : description);
                    EXPECT_TRUE(elided->ShownText().endsWith(QChar(0x2026)));
                    // No wrap flag is passed, so only line breaks inside ShownText itself count as
                    // new lines in the measured height.
                    const QRect painted = label->fontMetrics().boundingRect(
                        QRect(0, 0, label->width(), 10000), Qt::AlignLeft | Qt::AlignTop, elided->ShownText());
                    EXPECT_GE(label->contentsRect().height(), painted.height()) << "the last line's foot is cut";
                }
            }
        }
    }
    // The whole title in the tooltip of a row's cut one.
    QLabel* name = qobject_cast<iOS::Views::JobvaneListTableViewCell*>(table->VisibleCells().first())->NameLabel();
    // Sent directly, so the test needs neither a real pointer nor the hover delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), name->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(name, &help);
    EXPECT_EQ(QToolTip::text(), title);
    // The tooltip belongs to the whole application and would otherwise stay up after this test.
    QToolTip::hideText();
}
