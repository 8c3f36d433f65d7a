// The table view: sections and rows placed from the source, cells reused as the user scrolls,
// WillDisplay for rows coming into view, taps, self-sizing rows and the header and footer views.
#include "platform/TableView.h"
#include "tests/support/TestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <map>

using namespace Jobvane::Platform;

namespace {

// Shows a real TableView and checks its frames, cell counts, scroll offset and the calls its
// source hears. A test fills the public fields of a source, hands the source to the table and,
// after changing those fields, asks for a reload or an update so that the table reads them again.
// The sources get their cells from the table's pool by key, so the key has to be registered before
// the source is set. Rows are 50 high in a table of 375 by 667 unless a test says otherwise, and
// the expected numbers follow from that.
const QString TextCellKey = "Text";

class TextCell : public TableViewCell {
public:
    TextCell() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(15, 10, 15, 10);
        Label = new QLabel;
        Label->setWordWrap(true);
        Button = new QPushButton("Go");
        layout->addWidget(Label);
        layout->addWidget(Button);
    }
    // The count lets a test tell a recycled cell from a new one. With the label cleared, a text
    // seen after reuse can only be one set for the new row.
    void PrepareForReuse() override {
        ++Reuses;
        Label->clear();
    }
    QLabel* Label;
    QPushButton* Button;
    int Reuses = 0;
};

class TextSource : public TableViewSource {
public:
    std::vector<QStringList> Sections{QStringList{}};
    std::optional<double> RowHeight = 50; // nullopt: self-sizing
    std::map<IndexPath, double> RowHeights;
    std::vector<QString> Headers;
    QList<IndexPath> Displayed;
    QList<IndexPath> Selected;

    int NumberOfSections(TableView*) override { return int(Sections.size()); }
    int RowsInSection(TableView*, int section) override { return int(Sections[size_t(section)].size()); }
    // The cast relies on TextCellKey being registered with a factory that makes TextCell. Every
    // row uses this one key, so a cell freed by one row can serve another.
    TableViewCell* GetCell(TableView* table, IndexPath path) override {
        auto* cell = static_cast<TextCell*>(table->DequeueReusableCell(TextCellKey));
        cell->Label->setText(Sections[size_t(path.Section)][path.Row]);
        return cell;
    }
    // A height set for a single row wins over the common one, and zero counts as a height. With
    // RowHeight reset, rows missing from the map answer AutomaticDimension and are sized by their
    // cells.
    double GetHeightForRow(TableView*, IndexPath path) override {
        if (auto found = RowHeights.find(path); found != RowHeights.end()) return found->second;
        return RowHeight.value_or(TableView::AutomaticDimension);
    }
    void WillDisplay(TableView*, TableViewCell*, IndexPath path) override { Displayed.append(path); }
    void RowSelected(TableView*, IndexPath path) override { Selected.append(path); }
    // Makes a new label each time it is asked and keeps no pointer to it. Headers may be shorter
    // than Sections: a section past its end gets no view, and GetHeightForHeader answers 0 for it.
    QWidget* GetViewForHeader(TableView*, int section) override {
        return size_t(section) < Headers.size() ? new QLabel(Headers[size_t(section)]) : nullptr;
    }
    double GetHeightForHeader(TableView*, int section) override { return size_t(section) < Headers.size() ? 30 : 0; }
};

// A row laid out as the app's rows are: a body whose row holds a column of two texts and a button;
// a done row hides its button, which gives its text more width.
class NestedCell : public TableViewCell {
public:
    NestedCell() {
        auto* body = Body = new QWidget(this);
        Label = new QLabel(body);
        Label->setWordWrap(true);
        Unit = new QLabel(body);
        Button = new QPushButton("Edit", body);
        auto* texts = new QVBoxLayout;
        texts->addWidget(Label);
        texts->addWidget(Unit);
        auto* row = new QHBoxLayout(body);
        // The stretch of 1 gives the texts all the width the button leaves. A hidden widget takes
        // no room in a Qt layout, so the label widens, and may need fewer lines, once the button
        // is hidden.
        row->addLayout(texts, 1);
        row->addWidget(Button, 0, Qt::AlignTop);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 2, 0, 2);
        outer->addWidget(body);
    }
    // Measured through its layouts, as the app's rows are: the two around its texts and button
    // are asked again, the ones further in answer from what they keep.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        Body->layout()->invalidate();
        layout()->invalidate();
        return layout()->heightForWidth(width);
    }
    struct Item {
        QString Text;
        bool Done = false;
    };
    // Sets the button's visibility both ways, because a reused cell may come from a done row whose
    // button was hidden.
    void Fill(const Item& item) {
        Label->setText(item.Text);
        Unit->setText(item.Done ? "done" : "open");
        Button->setVisible(!item.Done);
    }
    QWidget* Body;
    QLabel* Label;
    QLabel* Unit;
    QPushButton* Button;
};

// Overrides neither the number of sections nor the row heights, so the base class answers for
// both.
class NestedSource : public TableViewSource {
public:
    QList<NestedCell::Item> Items;
    int RowsInSection(TableView*, int) override { return int(Items.size()); }
    TableViewCell* GetCell(TableView* table, IndexPath path) override {
        auto* cell = static_cast<NestedCell*>(table->DequeueReusableCell("Nested"));
        cell->Fill(Items[path.Row]);
        return cell;
    }
};

QStringList Numbered(int count, const QString& prefix = "Row ") {
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(prefix + QString::number(i));
    return rows;
}

class TableViewTest : public ::testing::Test {
protected:
    // The cell factory is registered here, ahead of any source. The window has to be active
    // because a widget in an inactive window does not get keyboard focus, which the last test
    // waits for.
    void SetUp() override {
        Table.resize(375, 667);
        Table.RegisterCellForReuse(TextCellKey, [] { return new TextCell; });
        Table.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Table));
    }
    // Fills the sections before the source is set. Whatever else the first layout should see, such
    // as Headers or an estimated height, must be in place before this call.
    void Load(std::vector<QStringList> sections) {
        Source.Sections = std::move(sections);
        Table.SetSource(&Source);
    }
    TextCell* Cell(IndexPath path) { return static_cast<TextCell*>(Table.CellForRow(path)); }

    TableView Table;
    TextSource Source;
};

TEST_F(TableViewTest, PlacesSectionHeadersRowsAndTheTableHeaderAndFooterByTheirFrames) {
    auto* header = new QWidget;
    header->resize(10, 100);
    Table.SetTableHeaderView(header);
    auto* footer = new QWidget;
    footer->setFixedHeight(40);
    Table.SetTableFooterView(footer);
    Source.Headers = {"First", "Second"};
    // The header ends at 100. The first section is 30 + 2 * 50 = 130 high, so its rows start at
    // 130 and the second section at 230. That one is 30 + 3 * 50 = 180 high, its last row starts
    // at 230 + 30 + 100 = 360, the footer at 410, and the content ends at 450.
    Load({Numbered(2), Numbered(3)});

    EXPECT_EQ(Table.NumberOfSections(), 2);
    EXPECT_EQ(Table.NumberOfRowsInSection(1), 3);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 375, 100)) << "the table's width, the frame's height";
    EXPECT_EQ(Table.RectForRow({0, 0}), QRect(0, 130, 375, 50));
    EXPECT_EQ(Table.RectForSection(1), QRect(0, 230, 375, 180));
    EXPECT_EQ(Table.RectForRow({1, 2}), QRect(0, 360, 375, 50));
    EXPECT_EQ(Table.ContentHeight(), 450);
    EXPECT_EQ(footer->geometry(), QRect(0, 410, 375, 40));
    EXPECT_EQ(Cell({1, 2})->geometry(), QRect(0, 360, 375, 50));

    // Resizing the installed view is enough: without a reload the rows have to move down by the 50
    // it grew.
    header->resize(375, 150);
    EXPECT_EQ(Table.RectForRow({1, 2}), QRect(0, 410, 375, 50)) << "rows follow the header's new height";
    EXPECT_EQ(Cell({1, 2})->geometry().top(), 410);
    // What remains is 150 + 130 + 180 = 460.
    footer->setFixedHeight(0);
    EXPECT_EQ(Table.ContentHeight(), 460);

    auto* unsized = new QLabel("A header nobody gave a height");
    Table.SetTableHeaderView(unsized);
    EXPECT_EQ(unsized->height(), unsized->sizeHint().height()) << "an unsized view takes the height it asks for";
    EXPECT_EQ(Table.RectForRow({0, 0}).top(), unsized->height() + 30);
}

TEST_F(TableViewTest, OnlyTheRowsInViewHoldCellsAndReusedCellsShowTheirNewRow) {
    Load({Numbered(5000)});
    // 667 / 50 gives 13 whole rows, and two more allow for one cut off at the top and one at the
    // bottom, 15 in all.
    const int screenful = 667 / 50 + 2;
    EXPECT_LE(Table.CellCount(), screenful);
    EXPECT_EQ(Table.ContentHeight(), 5000 * 50);
    // A step of 97 rows is far more than a screenful, so no row stays in view from one jump to the
    // next and each jump has to refill all the cells.
    for (int row = 0; row < 5000; row += 97)
        Table.ScrollToRow({0, row}, TableView::ScrollPosition::Top, false);
    Table.ScrollToRow({0, 4999}, TableView::ScrollPosition::Bottom, false);
    EXPECT_LE(Table.CellCount(), screenful + 1) << "scrolling through thousands of rows makes no more cells";
    EXPECT_EQ(Table.CellForRow({0, 0}), nullptr);
    TextCell* last = Cell({0, 4999});
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->Reuses, 0);
    EXPECT_EQ(last->Label->text(), "Row 4999");
    // A cell's geometry is in content coordinates, so the scroll offset is taken off to get its
    // place in the view. QRect::bottom() is the last row of pixels inside, hence the 1: 250000 -
    // 249333 = 667.
    EXPECT_EQ(last->geometry().bottom() + 1 - Table.verticalScrollBar()->value(), 667) << "at the bottom edge";
    for (auto* cell : Table.VisibleCells())
        EXPECT_TRUE(cell->isVisible());
}

TEST_F(TableViewTest, AContentInsetShortensTheViewAndLetsTheLastRowScrollAboveIt) {
    Load({Numbered(100)});
    Table.SetContentInset(QMarginsF(0, 0, 0, 216));
    Table.ScrollToRow({0, 99}, TableView::ScrollPosition::Bottom, false);
    // The inset leaves 451 of the 667 for rows, so the offset can reach 5000 - 451 = 4549, which
    // puts the end of the last row at 451, just above the inset.
    EXPECT_EQ(Table.verticalScrollBar()->maximum(), 5000 - (667 - 216));
    ASSERT_NE(Cell({0, 99}), nullptr);
    // The point (0, 50) lies just below the cell's last line of pixels, so this is the row's lower
    // edge as seen in the table.
    EXPECT_EQ(Cell({0, 99})->mapTo(&Table, QPoint(0, 50)).y(), 667 - 216);
    EXPECT_LE(Table.VisibleCells().size(), (667 - 216) / 50 + 2);
}

TEST_F(TableViewTest, WillDisplayRunsOnceForEachRowComingIntoView) {
    Load({Numbered(100)});
    // 667 / 50 is 13.34, so a fourteenth row shows in part and counts as displayed.
    EXPECT_EQ(Source.Displayed.size(), 14) << "the first screenful: rows 0 to 13";
    EXPECT_EQ(Source.Displayed.back(), (IndexPath{0, 13}));
    Source.Displayed.clear();

    // Row 20 ends at 1050, so the offset becomes 1050 - 667 = 383. The view then starts inside row
    // 7 (350 to 400), and rows 14 to 20 are the new ones.
    Table.ScrollToRow({0, 20}, TableView::ScrollPosition::Bottom, false);
    EXPECT_EQ(Source.Displayed, (QList<IndexPath>{{0, 14}, {0, 15}, {0, 16}, {0, 17}, {0, 18}, {0, 19}, {0, 20}}));
    Source.Displayed.clear();
    // None scrolls no further than needed. Rows 20 and 10 both lie whole between 383 and 1050, so
    // the offset stays and row 7 is still the first in view.
    Table.ScrollToRow({0, 20}, TableView::ScrollPosition::None, false);
    Table.ScrollToRow({0, 10}, TableView::ScrollPosition::None, false);
    EXPECT_TRUE(Source.Displayed.isEmpty()) << "rows already in view are not displayed again";
    EXPECT_EQ(Table.IndexPathsForVisibleRows().front(), (IndexPath{0, 7}));
}

TEST_F(TableViewTest, TapsSelectTheRowUnlessOnAControlOrWithSelectionOff) {
    Load({Numbered(100)});
    Table.TapRow({0, 60});
    EXPECT_EQ(Source.Selected, (QList<IndexPath>{{0, 60}}));
    EXPECT_EQ(Table.IndexPathForSelectedRow(), (IndexPath{0, 60}));
    ASSERT_NE(Cell({0, 60}), nullptr) << "the tapped row is scrolled into view";
    EXPECT_TRUE(Cell({0, 60})->IsSelected());

    Table.ScrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
    // A plain QLabel ignores mouse presses, so Qt passes the click on to its parents, while a
    // QPushButton accepts the click and it goes no further.
    QTest::mouseClick(Cell({0, 2})->Label, Qt::LeftButton);
    EXPECT_EQ(Source.Selected.back(), (IndexPath{0, 2})) << "a click on the cell's text taps the row";
    EXPECT_TRUE(Cell({0, 2})->IsSelected());
    QTest::mouseClick(Cell({0, 3})->Button, Qt::LeftButton);
    EXPECT_EQ(Source.Selected.size(), 2) << "a button inside the cell keeps its click";

    Table.DeselectRow({0, 2}, false);
    EXPECT_FALSE(Table.IndexPathForSelectedRow());
    EXPECT_FALSE(Cell({0, 2})->IsSelected());

    // With selection off, both ways to tap have to leave the source unasked: the count stays at
    // the two taps on rows 60 and 2.
    Table.SetAllowsSelection(false);
    Table.TapRow({0, 1});
    QTest::mouseClick(Cell({0, 1})->Label, Qt::LeftButton);
    EXPECT_EQ(Source.Selected.size(), 2);
}

TEST_F(TableViewTest, SelfSizingRowsTakeTheirCellsHeightAndEndUpdatesMeasuresAgain) {
    Source.RowHeight.reset();
    // Set before Load, so that the first layout already uses 70 for the rows it has not measured.
    Table.SetEstimatedRowHeight(70);
    QStringList rows = Numbered(200);
    rows[1] = QString("A long text that wraps over several lines of the row. ").repeated(6);
    Load({rows});

    const int shortHeight = Table.RectForRow({0, 0}).height();
    const int longHeight = Table.RectForRow({0, 1}).height();
    EXPECT_EQ(shortHeight, Cell({0, 0})->heightForWidth(375));
    // More than three extra text lines shows that the long text really wrapped and that its row
    // was measured at the table's width.
    EXPECT_GT(longHeight, shortHeight + 3 * Cell({0, 0})->Label->fontMetrics().height());
    EXPECT_EQ(Table.RectForRow({0, 199}).height(), 70) << "rows never shown keep the estimate";

    // The screen collapses a row's button and asks the table to measure again.
    Cell({0, 0})->Button->hide();
    const int belowBefore = Table.RectForRow({0, 2}).top();
    Table.BeginUpdates();
    // Changed between begin and end, so it is EndUpdates that has to ask the source for heights
    // again, as well as measure the cell whose button was hidden.
    Source.RowHeights[{0, 3}] = 0;
    Table.EndUpdates();
    EXPECT_LT(Table.RectForRow({0, 0}).height(), shortHeight);
    // Row 1 keeps its height, so row 2 moves up by just what row 0 lost. Row 3 lies below and has
    // no part in this.
    EXPECT_EQ(Table.RectForRow({0, 2}).top(), belowBefore - (shortHeight - Table.RectForRow({0, 0}).height()));
    EXPECT_EQ(Table.RectForRow({0, 3}).height(), 0);
    EXPECT_EQ(Cell({0, 2})->geometry().top(), Table.RectForRow({0, 2}).top());

    Table.resize(300, 667);
    EXPECT_GT(Table.RectForRow({0, 1}).height(), longHeight) << "a narrower table measures its rows again";
}

TEST_F(TableViewTest, ReloadDataFillsTheRowsInViewFromTheChangedSource) {
    Load({Numbered(30)});
    // Counted while a full screen of rows shows, so after the reload to three rows the same count
    // has to include the cells no longer in use.
    const int made = Table.CellCount();
    // Gives the reload a selection to clear. Displayed is emptied only after this tap, so the
    // later count of 3 belongs to the reload alone.
    Table.TapRow({0, 1});
    Source.Sections = {Numbered(3, "New ")};
    Source.Displayed.clear();
    Table.ReloadData();
    EXPECT_EQ(Table.NumberOfRowsInSection(0), 3);
    EXPECT_EQ(Table.VisibleCells().size(), 3);
    EXPECT_EQ(Cell({0, 2})->Label->text(), "New 2");
    EXPECT_GT(Cell({0, 2})->Reuses, 0);
    EXPECT_EQ(Table.CellCount(), made) << "surplus cells wait in the pool";
    EXPECT_EQ(Source.Displayed.size(), 3);
    EXPECT_FALSE(Table.IndexPathForSelectedRow()) << "a reload clears the selection";
    EXPECT_EQ(Table.ContentHeight(), 150);

    Source.Sections = {};
    Table.ReloadData();
    EXPECT_EQ(Table.NumberOfSections(), 0);
    EXPECT_TRUE(Table.VisibleCells().isEmpty());
}

// A reload inside begin and end updates that gives reused cells other rows (short for long, done
// for open): every row in view takes the height of its own content, its texts show whole where
// its content needs them, and the rows in view stay where they were.
TEST_F(TableViewTest, AReloadMeasuresAndLaysOutEveryReusedCellForItsNewRow) {
    const QString longText = QString("A long text that wraps over several lines of the row. ").repeated(3);
    // The row number at the end makes each text unique, so a cell still showing another row's text
    // cannot pass.
    const auto item = [&](bool isLong, bool done, int i) {
        return NestedCell::Item{(isLong ? longText : QString("Short ")) + QString::number(i), done};
    };
    struct Case {
        const char* Name;
        int Rows;
        std::function<NestedCell::Item(int)> Before, After;
        int ScrollTo; // -1: the rows stay under a table header, all in view
    };
    // In the first case row 1 turns from short to long and row 3 from long and done to short and
    // open, while row 0 stays as it was. In the second the two patterns cross: row 21 stays long
    // but gets its button back, row 25 goes from long to short, and row 20 only becomes done.
    const Case cases[] = {
        {"a few rows under a header, a long one done and two others swapped", 5,
         [&](int i) { return item(i == 0 || i == 3, i == 1 || i == 3, i); },
         [&](int i) { return item(i == 0 || i == 1, i == 1 || i == 2, i); }, -1},
        {"a long list scrolled half way", 40, [&](int i) { return item(i % 2, i % 3 == 0, i); },
         [&](int i) { return item(i % 3 == 0, i % 2 == 0, i); }, 20},
    };
    Table.RegisterCellForReuse("Nested", [] { return new NestedCell; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NestedSource source;
        for (int i = 0; i < c.Rows; ++i)
            source.Items.append(c.Before(i));
        auto* header = new QWidget;
        header->setFixedHeight(c.ScrollTo < 0 ? 250 : 0);
        Table.SetTableHeaderView(header);
        Table.SetSource(&source);
        if (c.ScrollTo >= 0) Table.ScrollToRow({0, c.ScrollTo}, TableView::ScrollPosition::Middle, false);
        // The condition is never true, so this waits out its 20 milliseconds and gives pending
        // layout work time to run.
        Jobvane::Testing::WaitUntil([] { return false; }, std::chrono::milliseconds(20));
        // The rows in view measured again as they show (a row opened in place does this).
        Table.BeginUpdates();
        Table.EndUpdates();
        // Taken only after the rows in view were measured again, so that a shift caused by real
        // heights replacing estimates is not mistaken for a jump of the reload.
        const int offset = Table.verticalScrollBar()->value();
        const IndexPath first = Table.IndexPathsForVisibleRows().front();
        // The user's last click left the focus on a button of a row in view.
        QPushButton* focused = nullptr;
        for (const IndexPath& path : Table.IndexPathsForVisibleRows())
            if (auto* cell = static_cast<NestedCell*>(Table.CellForRow(path)); !focused && !cell->Button->isHidden())
                focused = cell->Button;
        ASSERT_NE(focused, nullptr);
        // Qt moves the focus on when the focused widget is hidden, and a reload can hide this
        // button by giving its cell a done row. The offset has to hold through that too.
        focused->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(Jobvane::Testing::WaitUntil([&] { return focused->hasFocus(); }));

        for (int i = 0; i < c.Rows; ++i)
            source.Items[i] = c.After(i);
        Table.BeginUpdates();
        Table.ReloadData();
        Table.EndUpdates();
        Jobvane::Testing::WaitUntil([] { return false; }, std::chrono::milliseconds(20));

        EXPECT_EQ(Table.verticalScrollBar()->value(), offset) << "the page does not jump";
        EXPECT_EQ(Table.IndexPathsForVisibleRows().front(), first);
        for (const IndexPath& path : Table.IndexPathsForVisibleRows()) {
            SCOPED_TRACE(path.Row);
            auto* cell = static_cast<NestedCell*>(Table.CellForRow(path));
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(cell->Label->text(), source.Items[path.Row].Text);
            // Its height serves as the reference: with no earlier row, it has no old button state
            // or kept measurements to carry over.
            NestedCell fresh; // a cell that never showed another row
            fresh.Fill(source.Items[path.Row]);
            EXPECT_EQ(Table.RectForRow(path).height(), fresh.heightForWidth(375)) << "the row's own height";
            EXPECT_EQ(cell->geometry(), Table.RectForRow(path));
            // Compares at the width the label really got, so a cell still laid out for its earlier
            // row, with or without the button, shows up as cut lines.
            EXPECT_GE(cell->Label->height(), cell->Label->heightForWidth(cell->Label->width())) << "every line shows";
            EXPECT_GE(cell->Unit->geometry().top(), cell->Label->geometry().bottom()) << "the second text below";
            EXPECT_LE(cell->Unit->geometry().bottom(), cell->height()) << "and inside its row";
        }
        // The source lives only for this pass of the loop while the table lives on, so the table
        // has to let go of it first.
        Table.SetSource(nullptr);
    }
}

} // namespace
