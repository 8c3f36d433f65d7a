#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "tests/support/TestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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

TEST(PickerInputPanel, StandsInForTheKeyboardWhileTheFieldEdits) {
    QWidget window;
    window.resize(375, 667);
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    layout->addStretch();

    auto* picker = new PickerView;
    picker->SetModel(std::make_shared<TitlesModel>(field, QStringList{"Pick a facility", "Depot", "Main office"}));
    auto* done = new QPushButton("Done");
    int doneTaps = 0;
    QObject::connect(done, &QPushButton::clicked, [&] { ++doneTaps; });
    PickerInputPanel* panel = PickerInputPanel::For(field);
    panel->SetInputView(picker);
    panel->SetInputAccessoryView(done);
    EXPECT_EQ(PickerInputPanel::For(field), panel);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return !panel->IsShowing(); }));

    field->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return panel->IsShowing(); }));
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_EQ(panel->geometry().bottom(), window.rect().bottom());
    EXPECT_EQ(panel->width(), window.width());

    // Typing does nothing; the arrow keys turn the wheel; clicking a row picks it.
    QTest::keyClicks(field, "typed");
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), "Depot");
    auto* rows = picker->findChild<QListWidget*>();
    const QRect third = rows->visualItemRect(rows->item(2));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(field->text(), "Main office");
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(doneTaps, 1);
    EXPECT_TRUE(field->hasFocus()) << "taps on the panel keep the field editing";
    EXPECT_TRUE(panel->IsShowing());

    other->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return !panel->IsShowing(); }));
}

TEST(PickerInputPanel, GoesWithItsField) {
    QPointer<PickerInputPanel> panel;
    QPointer<PickerView> picker = new PickerView;
    {
        QLineEdit field;
        panel = PickerInputPanel::For(&field);
        panel->SetInputView(picker);
    }
    ASSERT_TRUE(WaitUntil([&] { return panel.isNull() && picker.isNull(); }));
}
