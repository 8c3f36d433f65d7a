#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Jobvane::Platform;
using namespace Jobvane::Testing;

namespace {

// Writes the picked row's title into the field, as the app's models do.
class TitlesModel : public PickerViewModel {
public:
    TitlesModel(QLineEdit* field, QStringList titles) : Field(field), Titles(std::move(titles)) {}
    int NumberOfComponents(PickerView*) override { return 1; }
    int NumberOfRowsInComponent(PickerView*, int) override { return static_cast<int>(Titles.size()); }
    QString TitleForRow(PickerView*, int row, int) override { return Titles.value(row); }
    void DidSelectRow(PickerView* picker, int, int) override {
        Field->setText(Titles.value(picker->SelectedRowInComponent(0)));
    }
    QLineEdit* Field;
    QStringList Titles;
};

} // namespace

TEST(PickerInputPanel, ThePickerStandsInForTheKeyboardWhileTheFieldEdits) {
    Window window;
    auto* root = new ViewController;
    window.SetRootViewController(root);
    auto* layout = new QVBoxLayout(root->View());
    auto* other = new QLineEdit;
    auto* field = new QLineEdit;
    layout->addWidget(other);
    layout->addWidget(field);
    layout->addStretch();

    auto* picker = new PickerView;
    picker->SetModel(std::make_shared<TitlesModel>(field, QStringList{"Pick a facility", "Depot", "Main office"}));
    auto* toolbar = new Toolbar;
    toolbar->AddFlexibleSpace();
    int doneTaps = 0;
    QPushButton* done = toolbar->AddButton("Done", [&] { ++doneTaps; });
    PickerInputPanel::Attach(field, picker, toolbar);
    EXPECT_EQ(InputViews::InputView(field), picker);
    EXPECT_EQ(InputViews::InputAccessoryView(field), toolbar);

    window.MakeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return Keyboard::Instance().IsVisible() && picker->isVisible(); }));

    // Typing does nothing; the arrow keys turn the wheel; clicking a row picks it.
    QTest::keyClicks(field, "typed");
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), "Depot");
    auto* rows = picker->findChild<QListView*>();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(2, 0)).center());
    EXPECT_EQ(field->text(), "Main office");
    // The mouse wheel spins it a row a notch.
    const QPointF inside = rows->viewport()->rect().center();
    QWheelEvent up(inside, rows->viewport()->mapToGlobal(inside), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows->viewport(), &up);
    EXPECT_EQ(field->text(), "Pick a facility");
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(doneTaps, 1);
    EXPECT_TRUE(field->hasFocus()) << "taps on the picker keep the field editing";

    other->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return other->hasFocus() && !Keyboard::Instance().IsVisible(); }));
    EXPECT_FALSE(picker->isVisible()) << "a plain field is typed into on the desktop's keyboard: the picker goes";
}

namespace {

// Rows drawn as views of their own (a label with the row's title), each counted while it lives.
class RowViewsModel : public TitlesModel {
public:
    using TitlesModel::TitlesModel;
    double RowHeightForComponent(PickerView*, int) override { return 80; }
    QWidget* ViewForRow(PickerView*, int row, int, QWidget*) override {
        auto* view = new QLabel(Titles.value(row));
        ++*Alive;
        QObject::connect(view, &QObject::destroyed, [alive = Alive] { --*alive; });
        return view;
    }
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

struct LongListCase {
    int Rows;
    bool DrawsViews;
    friend void PrintTo(const LongListCase& c, std::ostream* os) {
        *os << c.Rows << (c.DrawsViews ? " rows drawn as views" : " rows drawn as titles");
    }
};

class PickerWithManyRows : public ::testing::TestWithParam<LongListCase> {};

} // namespace

// However many rows there are, the picker picks, scrolls and reports its row as a short one does,
// and only the rows on screen have views.
TEST_P(PickerWithManyRows, SelectsScrollsAndReportsItsRowAsAShortOneDoes) {
    const int count = GetParam().Rows;
    const int last = count - 1;
    QStringList titles;
    for (int row = 0; row < count; ++row)
        titles.append(QStringLiteral("Row %1").arg(row));

    Window window;
    auto* root = new ViewController;
    window.SetRootViewController(root);
    auto* layout = new QVBoxLayout(root->View());
    auto* field = new QLineEdit;
    layout->addWidget(field);
    layout->addStretch();
    auto* picker = new PickerView;
    std::shared_ptr<int> alive;
    if (GetParam().DrawsViews) {
        auto model = std::make_shared<RowViewsModel>(field, titles);
        alive = model->Alive;
        picker->SetModel(model);
    } else {
        picker->SetModel(std::make_shared<TitlesModel>(field, titles));
    }
    PickerInputPanel::Attach(field, picker);
    window.MakeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Keyboard::Instance().IsVisible() && picker->isVisible(); }));

    auto* rows = picker->findChild<QListView*>();
    ASSERT_NE(rows, nullptr);
    const auto rect = [&](int row) { return rows->visualRect(rows->model()->index(row, 0)); };
    const auto onScreen = [&](int row) { return rows->viewport()->rect().intersects(rect(row)); };
    // A row on screen shows its own title: as the list's text, or in a view of its own in its place.
    const auto drawnInPlace = [&](int row) {
        const QString text = rows->model()->index(row, 0).data().toString();
        if (!GetParam().DrawsViews) return picker->ViewOfRow(row) == nullptr && text == titles[row];
        auto* view = qobject_cast<QLabel*>(picker->ViewOfRow(row));
        return view && view->isVisible() && rect(row).contains(view->geometry().center()) &&
               view->text() == titles[row] && text.isEmpty();
    };
    EXPECT_EQ(picker->NumberOfRowsInComponent(0), count);
    EXPECT_EQ(picker->SelectedRowInComponent(0), 0);
    EXPECT_TRUE(onScreen(0) && drawnInPlace(0));

    // From code: the last row is selected and brought into sight; the field is not told.
    picker->Select(last, 0, false);
    EXPECT_EQ(picker->SelectedRowInComponent(0), last);
    EXPECT_TRUE(onScreen(last) && drawnInPlace(last));
    EXPECT_FALSE(onScreen(0));
    EXPECT_TRUE(field->text().isEmpty());

    // The arrow keys and the wheel turn it a row a step, each step reported; the end holds.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), titles[last - 1]);
    const QPointF inside = rows->viewport()->rect().center();
    QWheelEvent down(inside, rows->viewport()->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows->viewport(), &down);
    EXPECT_EQ(field->text(), titles[last]);
    field->clear();
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(picker->SelectedRowInComponent(0), last);
    EXPECT_EQ(field->text(), titles[last]);

    // Home and End go to either end, Page Down and Page Up a page of the rows in sight at a time.
    QTest::keyClick(field, Qt::Key_Home);
    EXPECT_EQ(field->text(), titles[0]);
    EXPECT_TRUE(onScreen(0));
    QTest::keyClick(field, Qt::Key_PageDown);
    const int paged = picker->SelectedRowInComponent(0);
    EXPECT_EQ(paged, std::max(1, picker->RowsInSight() - 1));
    EXPECT_EQ(field->text(), titles[paged]);
    EXPECT_TRUE(onScreen(paged));
    QTest::keyClick(field, Qt::Key_PageUp);
    EXPECT_EQ(field->text(), titles[0]);
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(field->text(), titles[last]);
    EXPECT_TRUE(onScreen(last));
    QTest::keyClick(field, Qt::Key_PageDown);
    EXPECT_EQ(picker->SelectedRowInComponent(0), last) << "the end holds";

    // A click picks the row under it, in the middle of the list too.
    const int middle = count / 2;
    picker->Select(middle, 0, false);
    ASSERT_TRUE(onScreen(middle + 1));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rect(middle + 1).center());
    EXPECT_EQ(picker->SelectedRowInComponent(0), middle + 1);
    EXPECT_EQ(field->text(), titles[middle + 1]);
    EXPECT_TRUE(drawnInPlace(middle) && drawnInPlace(middle + 1));
    EXPECT_EQ(picker->ViewOfRow(last), nullptr) << "a row out of sight has no view";

    if (alive) {
        EXPECT_LE(*alive, rows->viewport()->height() / 80 + 2) << "only the rows on screen have views";
    }
}

INSTANTIATE_TEST_SUITE_P(All, PickerWithManyRows,
                         ::testing::Values(LongListCase{10, false}, LongListCase{10, true}, LongListCase{10'000, false},
                                           LongListCase{10'000, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.Rows) + (info.param.DrawsViews ? "Views" : "Titles");
                         });
