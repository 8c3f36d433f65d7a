// The desktop keyboard in the platform layer: pop-ups, alerts, presented screens and pickers keep
// the keyboard as they keep the mouse, and give it back where it was when they go.
#include "ShellTestScreen.h"
#include "platform/AlertController.h"
#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/KeyboardNavigation.h"
#include "platform/ModalFocus.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/TableView.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace Jobvane::Platform;
using Jobvane::Testing::ShellTestScreen;
using Jobvane::Testing::WaitUntil;

namespace {

bool Inside(const QWidget* widget, const QWidget* layer) {
    return widget && layer && (widget == layer || layer->isAncestorOf(widget));
}

// A card like the app's pop-ups: a close button marked as its cancel, a text field and a button.
QWidget* Card(QPushButton** close) {
    auto* card = new QWidget;
    card->resize(260, 180);
    auto* layout = new QVBoxLayout(card);
    *close = new QPushButton("Close", card);
    ModalFocus::MarkCancel(*close);
    layout->addWidget(*close);
    layout->addWidget(new QLineEdit(card));
    layout->addWidget(new QPushButton("Add", card));
    return card;
}

class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = new ShellTestScreen("root");
        TheWindow.SetRootViewController(Screen);
        auto* layout = new QVBoxLayout(Screen->View());
        Behind = new QPushButton("E-mail", Screen->View());
        layout->addWidget(Behind);
        layout->addStretch();
        QObject::connect(Behind, &QPushButton::clicked, [this] { ++BehindClicks; });
        TheWindow.MakeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&TheWindow));
        Behind->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitUntil([this] { return Behind->hasFocus(); }));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // A test that stopped early leaves its alerts up: each is answered here, so the flows awaiting
    // them end while what they write into is still there.
    void TearDown() override {
        for (AlertController* alert = AlertController::Topmost(); alert && alert->TapAction(0);
             alert = AlertController::Topmost()) {
        }
        WaitUntil([this] {
            return std::all_of(Flows.begin(), Flows.end(), [](const QCoro::Task<>& flow) { return flow.isReady(); });
        });
    }

    Window TheWindow;
    ShellTestScreen* Screen = nullptr;
    QPushButton* Behind = nullptr;
    int BehindClicks = 0;
    // Flows awaiting the alerts, kept to their end, and what they answer.
    std::vector<QCoro::Task<int>> Answers;
    std::vector<QCoro::Task<>> Flows;
    std::optional<int> LowerAnswer;
    std::optional<int> UpperAnswer;
};

// Every kind of layer: opened over a screen whose button has the keyboard, Tab and Shift+Tab stay
// inside it, a key that still reaches the button behind presses nothing, Escape closes it the way
// its own cancel does, and the button behind has the keyboard again.
TEST_F(KeyboardFocusTest, ALayerKeepsTheKeyboardUntilEscapeClosesItAndGivesItBack) {
    struct Case {
        const char* What;
        // Opens the layer; answers the layer and whether it is still up.
        std::function<std::pair<QPointer<QWidget>, std::function<bool()>>()> Open;
    };
    const Case cases[] = {
        {"pop-up over the window",
         [] {
             QPushButton* close = nullptr;
             PopUpOverlay* overlay = PopUpPresenter::Show(Card(&close));
             QObject::connect(close, &QPushButton::clicked, overlay, &PopUpOverlay::Dismiss);
             QPointer<PopUpOverlay> layer(overlay);
             return std::pair{QPointer<QWidget>(overlay),
                              std::function<bool()>([layer] { return layer && !layer->IsDismissed(); })};
         }},
        {"pop-up over the screen's view",
         [this] {
             QPushButton* close = nullptr;
             PopUpOverlay* overlay = PopUpPresenter::Show(Card(&close), Screen->View());
             QObject::connect(close, &QPushButton::clicked, overlay, &PopUpOverlay::Dismiss);
             QPointer<PopUpOverlay> layer(overlay);
             return std::pair{QPointer<QWidget>(overlay),
                              std::function<bool()>([layer] { return layer && !layer->IsDismissed(); })};
         }},
        {"alert",
         [this] {
             auto* alert = new AlertController("Title", "Message");
             alert->AddAction({"OK", AlertActionStyle::Default, {}});
             alert->AddAction({"Cancel", AlertActionStyle::Cancel, {}});
             Answers.push_back(alert->PresentAsync(Screen));
             return std::pair{QPointer<QWidget>(alert->View()),
                              std::function<bool()>([] { return AlertController::Topmost() != nullptr; })};
         }},
        {"presented screen",
         [this] {
             auto* presented = new ShellTestScreen("presented");
             auto* layout = new QVBoxLayout(presented->View());
             auto* cancel = new QPushButton("Cancel", presented->View());
             ModalFocus::MarkCancel(cancel);
             layout->addWidget(cancel);
             layout->addWidget(new QPushButton("Done", presented->View()));
             QObject::connect(cancel, &QPushButton::clicked, presented,
                              [presented] { presented->DismissViewController(false); });
             Screen->PresentViewController(presented, false);
             QPointer<ShellTestScreen> screen(Screen);
             return std::pair{QPointer<QWidget>(presented->View()),
                              std::function<bool()>([screen] { return screen && screen->PresentedViewController(); })};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BehindClicks = 0;
        auto [layer, isUp] = c.Open();
        ASSERT_TRUE(layer);
        ASSERT_TRUE(WaitUntil([&] { return Inside(Focused(), layer); })) << "showing the layer takes the keyboard";
        const QList<QWidget*> controls = ModalFocus::Of(layer)->Controls();
        ASSERT_GE(controls.size(), 2);
        QSet<QWidget*> reached;
        for (int i = 0; i < 2 * controls.size(); ++i) {
            Press(Qt::Key_Tab);
            EXPECT_TRUE(Inside(Focused(), layer)) << "Tab " << i;
            reached.insert(Focused());
        }
        EXPECT_EQ(reached.size(), controls.size()) << "Tab cycles through every control of the layer";
        for (int i = 0; i < controls.size(); ++i) {
            Press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_TRUE(Inside(Focused(), layer)) << "Shift+Tab " << i;
        }
        // A key that still finds the button behind does nothing there.
        QTest::keyClick(Behind, Qt::Key_Space);
        QTest::keyClick(Behind, Qt::Key_Return);
        EXPECT_EQ(BehindClicks, 0);
        EXPECT_TRUE(isUp());

        Press(Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !isUp(); })) << "Escape closes it as its cancel does";
        EXPECT_TRUE(WaitUntil([&] { return Behind->hasFocus(); })) << "the keyboard is back where it was";
        EXPECT_EQ(BehindClicks, 0);
    }
}

// An alert starts the keyboard on its preferred button; two alerts stacked: when the top one goes,
// the one below takes the keyboard, and Return answers it.
TEST_F(KeyboardFocusTest, TheLowerAlertTakesTheKeyboardWhenTheTopOneGoes) {
    auto ask = [this](std::vector<AlertAction> actions, std::optional<int>* answer, int preferred = -1) {
        auto* alert = new AlertController("Title", "Message");
        for (auto& action : actions)
            alert->AddAction(action);
        if (preferred >= 0) alert->SetPreferredAction(preferred);
        Flows.push_back([](AlertController* a, ViewController* p, std::optional<int>* out) -> QCoro::Task<> {
            *out = co_await a->PresentAsync(p);
        }(alert, Screen, answer));
        return alert;
    };
    std::optional<int>& lower = LowerAnswer;
    std::optional<int>& upper = UpperAnswer;
    // Delete, Cancel: a question whose first answer destroys prefers the safe one.
    AlertController* first =
        ask({{"Delete", AlertActionStyle::Default, {}}, {"Cancel", AlertActionStyle::Default, {}}}, &lower, 1);
    ASSERT_TRUE(WaitUntil([&] { return Focused() == first->ActionButton(1); }));
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), first->ActionButton(1)) << "Return's button is marked";
    AlertController* second = ask({{"OK", AlertActionStyle::Default, {}}}, &upper);
    ASSERT_TRUE(WaitUntil([&] { return Focused() == second->ActionButton(0); }));

    Press(Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return upper.has_value(); })) << "Escape closes a one-button alert";
    EXPECT_EQ(*upper, 0);
    ASSERT_TRUE(WaitUntil([&] { return Focused() == first->ActionButton(1); })) << "the alert below has the keyboard";
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return lower.has_value(); }));
    EXPECT_EQ(*lower, 1) << "Return answered the safe button";
    EXPECT_TRUE(WaitUntil([&] { return Behind->hasFocus(); }));
    EXPECT_EQ(BehindClicks, 0);
}

// A field a picker fills: reached by Tab it holds the picker back (passing through a form opens
// nothing); Space opens it; while it is up Tab goes nowhere else; Escape presses Done and leaves
// the keyboard on the field with the picker down; Return opens it again and presses Done.
TEST_F(KeyboardFocusTest, APickerOpensFromTheKeyboardAndClosesAsItsDoneDoes) {
    auto* field = new QLineEdit(Screen->View());
    Screen->View()->layout()->addWidget(field);
    field->show();
    auto* picker = new PickerView;
    auto* bar = new Toolbar;
    int done = 0;
    bar->AddButton("Done", [&] {
        ++done;
        field->clearFocus(); // as the app's Done handlers end editing
    });
    PickerInputPanel::Attach(field, picker, bar);
    auto& keyboard = Keyboard::Instance();

    Press(Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
    EXPECT_FALSE(keyboard.IsVisible()) << "Tab reaching the field opens nothing";
    EXPECT_TRUE(keyboard.IsHeldBack(field));
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), field);

    Press(Qt::Key_Space);
    ASSERT_TRUE(WaitUntil([&] { return keyboard.IsVisible() && picker->isVisible(); }));
    Press(Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus()) << "the picker keeps the keyboard while it is up";
    EXPECT_TRUE(keyboard.IsVisible());

    Press(Qt::Key_Escape);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(WaitUntil([&] { return !keyboard.IsVisible(); }));
    EXPECT_TRUE(field->hasFocus());

    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return keyboard.IsVisible(); }));
    Press(Qt::Key_Return);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(WaitUntil([&] { return !keyboard.IsVisible() && field->hasFocus(); }));

    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(WaitUntil([&] { return Behind->hasFocus(); })) << "with the picker down Tab moves on";
    EXPECT_EQ(BehindClicks, 0);
}

// Buttons take the focus from Tab, not from a click, so the ring marks only what the keyboard
// reached; Return presses the focused button as Space does.
TEST_F(KeyboardFocusTest, ButtonsAreReachedByTabAndPressedByReturnOrSpace) {
    auto* field = new QLineEdit(Screen->View());
    Screen->View()->layout()->addWidget(field);
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
    EXPECT_EQ(Behind->focusPolicy(), Qt::TabFocus);
    QTest::mouseClick(Behind, Qt::LeftButton);
    EXPECT_EQ(BehindClicks, 1);
    EXPECT_TRUE(field->hasFocus()) << "a click presses the button without taking the focus";
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), nullptr);

    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Behind->hasFocus());
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), Behind);
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    EXPECT_EQ(BehindClicks, 3);
}

// A click that takes away the control the keyboard had (Back closing the screen it was on) moves
// the focus on without the ring: the ring follows the keyboard, not focus Qt passes on.
TEST_F(KeyboardFocusTest, FocusPassedOnAfterAClickShowsNoRing) {
    auto* panel = new QWidget(Screen->View());
    auto* layout = new QVBoxLayout(panel);
    auto* reached = new QPushButton("+ Add", panel);
    auto* close = new QPushButton("Back", panel);
    layout->addWidget(reached);
    layout->addWidget(close);
    Screen->View()->layout()->addWidget(panel);
    panel->show();
    QObject::connect(close, &QPushButton::clicked, reached, &QWidget::hide);
    Press(Qt::Key_Tab);
    ASSERT_TRUE(reached->hasFocus());
    ASSERT_EQ(KeyboardNavigation::Instance().RingedWidget(), reached);

    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(reached->isHidden());
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), nullptr) << Focused()->metaObject()->className();
    EXPECT_FALSE(Focused()->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        << "the style draws its own focus frame on the control";

    Press(Qt::Key_Tab);
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), Focused()) << "the keyboard brings the ring back";
}

// A layer opened while no control had the keyboard (its opener clicked, the control before it
// gone) leaves the keyboard with none when it goes: Qt would pass it to the first control of the
// window, a tab that is not selected, ringed after the Return that closed the layer.
TEST_F(KeyboardFocusTest, ALayerOpenedWithNoFocusLeavesNoneWhenItGoes) {
    {
        auto* gone = new QPushButton("Delete", Screen->View());
        gone->show();
        gone->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitUntil([&] { return gone->hasFocus(); }));
        gone->clearFocus();
        delete gone;
    }
    ASSERT_EQ(Focused(), nullptr);
    auto* alert = new AlertController("Title", "Delete this?");
    alert->AddAction({"Delete", AlertActionStyle::Default, {}});
    alert->AddAction({"Cancel", AlertActionStyle::Cancel, {}});
    alert->SetPreferredAction(1);
    Answers.push_back(alert->PresentAsync(Screen));
    ASSERT_TRUE(WaitUntil([&] { return Focused() == alert->ActionButton(1); }));

    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() == nullptr; }));
    QTest::qWait(20);
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(KeyboardNavigation::Instance().RingedWidget(), nullptr);
}

// A one-line field not being edited shows the start of its text, whether the text was set (an
// e-mail's subject) or typed and left.
TEST_F(KeyboardFocusTest, AOneLineFieldNotBeingEditedShowsTheStartOfItsText) {
    auto* field = new QLineEdit(Screen->View());
    field->setFixedWidth(80);
    Screen->View()->layout()->addWidget(field);
    field->show();
    field->setText(QStringLiteral("Follow-up on the leaking radiator in room 12 of the east wing"));
    EXPECT_EQ(field->cursorPosition(), 0);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral(" today"));
    EXPECT_EQ(field->cursorPosition(), field->text().size()) << "while it is edited the caret stays";
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Behind->hasFocus());
    EXPECT_EQ(field->cursorPosition(), 0);

    // Filled before it was first shown, as a form fills its fields while it is built.
    auto* filled = new QLineEdit(QStringLiteral("Work order at Harbor View Apartments: Reseal bathtub"));
    filled->setFixedWidth(80);
    Screen->View()->layout()->addWidget(filled);
    filled->show();
    EXPECT_EQ(filled->cursorPosition(), 0);
}

// Rows of a table: Tab reaches the table, the arrows move the ring from row to row across
// sections, and Return taps the ringed row.
TEST_F(KeyboardFocusTest, TableRowsAreChosenWithTheArrowsAndOpenedWithReturn) {
    class Rows : public TableViewSource {
    public:
        int NumberOfSections(TableView*) override { return 2; }
        int RowsInSection(TableView*, int section) override { return section == 0 ? 2 : 1; }
        TableViewCell* GetCell(TableView*, IndexPath) override { return new TableViewCell; }
        void RowSelected(TableView*, IndexPath path) override { Tapped.append(path); }
        QList<IndexPath> Tapped;
    };
    auto* table = new TableView(Screen->View());
    Screen->View()->layout()->addWidget(table);
    auto* rows = new Rows;
    rows->setParent(table);
    table->SetSource(rows);
    table->show();
    Press(Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return table->hasFocus(); }));
    EXPECT_EQ(table->CurrentRow(), (IndexPath{0, 0}));
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Down);
    EXPECT_EQ(table->CurrentRow(), (IndexPath{1, 0})) << "the last row stays the last";
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(rows->Tapped, (QList<IndexPath>{{0, 1}}));
}

} // namespace
