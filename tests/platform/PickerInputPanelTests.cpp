#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QListWidget>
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
    auto* rows = picker->findChild<QListWidget*>();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(2)).center());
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
