// The simulated keyboard and what hangs on it (notifications, input views, the first responder),
// and the layout constraints screens change later.
#include "ShellTestScreen.h"
#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/LayoutConstraint.h"
#include "platform/NotificationCenter.h"
#include "platform/Responder.h"
#include "platform/TaskCompletionSource.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Jobvane::Platform;
using Jobvane::Testing::ShellTestScreen;
using Jobvane::Testing::WaitUntil;

namespace {

// Puts two fields and a button in a window and records every keyboard notification in Heard, in
// order of arrival. The frames the tests expect rest on a window of 375x667.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = new ShellTestScreen("form");
        TheWindow.SetRootViewController(Screen);
        Field = new QLineEdit(Screen->View());
        Other = new QLineEdit(Screen->View());
        Button = new QPushButton("Go", Screen->View());
        // No layout places these widgets, so they are moved apart by hand to keep them from
        // covering each other.
        Other->move(0, 50);
        Button->move(0, 100);
        TheWindow.MakeKeyAndVisible();
        auto& center = NotificationCenter::Default();
        for (const QString& name : {Keyboard::WillShowNotification, Keyboard::DidShowNotification,
                                    Keyboard::WillHideNotification, Keyboard::DidHideNotification})
            Tokens << center.AddObserver(name, [this](const Notification& n) { Heard << n; });
    }
    // The keyboard is shared too, and one left up would carry over into the next test. It is
    // hidden while the observers still stand, since the fixture they write to is alive at this
    // point.
    void TearDown() override {
        Keyboard::Instance().Hide();
        for (int token : Tokens)
            NotificationCenter::Default().RemoveObserver(token);
    }
    QStringList Names() const {
        QStringList names;
        for (const auto& n : Heard)
            names << n.Name;
        return names;
    }
    Window TheWindow;
    ShellTestScreen* Screen = nullptr;
    QLineEdit* Field = nullptr;
    QLineEdit* Other = nullptr;
    QPushButton* Button = nullptr;
    QList<Notification> Heard;
    QList<int> Tokens;
};

TEST_F(KeyboardTest, APlainFieldShowsNoPanelAndAClickOnAButtonReachesItTheFirstTime) {
    int clicks = 0;
    QObject::connect(Button, &QPushButton::clicked, [&] { ++clicks; });
    ASSERT_TRUE(Responder::BecomeFirstResponder(Field));
    auto& keyboard = Keyboard::Instance();
    EXPECT_FALSE(keyboard.IsVisible()) << "the desktop's own keyboard types into a plain field";
    EXPECT_EQ(keyboard.Height(), 0);
    EXPECT_TRUE(Names().isEmpty()) << "nothing covers the window, so screens move nothing";
    const QWidget* layer = TheWindow.KeyboardLayer();
    EXPECT_TRUE(!layer || !layer->isVisible());

    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(KeyboardTest, AFieldWithAnInputViewBringsItUpAndAPlainFieldOrAButtonTakesItDown) {
    auto* picker = new QListWidget;
    InputViews::SetInputView(Field, picker);
    ASSERT_TRUE(Responder::BecomeFirstResponder(Field));
    auto& keyboard = Keyboard::Instance();
    EXPECT_TRUE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.Field(), Field);
    // 216 is the height used when the input view sets none, which puts the top edge at 667 - 216 =
    // 451.
    EXPECT_EQ(keyboard.Frame(), QRectF(0, 667 - 216, 375, 216)) << "an input view without a height of its own";
    ASSERT_EQ(Names(), (QStringList{Keyboard::WillShowNotification, Keyboard::DidShowNotification}));
    // The panel starts just below the window, at y = 667, and ends at 451. Screens can take the
    // distance to move from these two frames.
    EXPECT_EQ(Heard[0].UserInfo[Keyboard::FrameBeginUserInfoKey].toRectF(), QRectF(0, 667, 375, 216));
    EXPECT_EQ(Heard[0].UserInfo[Keyboard::FrameEndUserInfoKey].toRectF(), QRectF(0, 451, 375, 216));
    EXPECT_GT(Heard[0].UserInfo[Keyboard::AnimationDurationUserInfoKey].toDouble(), 0);
    EXPECT_TRUE(keyboard.Layer()->isVisible());
    EXPECT_EQ(keyboard.Layer()->geometry(), QRect(0, 451, 375, 216));

    Heard.clear();
    ASSERT_TRUE(Responder::BecomeFirstResponder(Other));
    EXPECT_FALSE(keyboard.IsVisible()) << "a plain field takes the picker down";
    ASSERT_EQ(Names(), (QStringList{Keyboard::WillHideNotification, Keyboard::DidHideNotification}));
    EXPECT_EQ(Heard[0].UserInfo[Keyboard::FrameBeginUserInfoKey].toRectF().height(), 216);

    ASSERT_TRUE(Responder::BecomeFirstResponder(Field));
    // Cleared only after the picker is up again, so that the show notifications do not mix with
    // the hide pair checked below.
    Heard.clear();
    QTest::mouseClick(Button, Qt::LeftButton);
    // The click by itself need not move the focus, as KeyboardFocusTest shows for buttons that
    // take it from Tab only. Setting it here makes sure the field loses it.
    Button->setFocus();
    EXPECT_FALSE(keyboard.IsVisible());
    ASSERT_EQ(Names(), (QStringList{Keyboard::WillHideNotification, Keyboard::DidHideNotification}));
    EXPECT_EQ(Heard[0].UserInfo[Keyboard::FrameBeginUserInfoKey].toRectF().height(), 216);
}

// The order is the reverse of the usual one: the field has the focus first and gets its input view
// afterwards. Taking the view away again must lower the panel without any change of focus.
TEST_F(KeyboardTest, AnInputViewGivenToTheFocusedFieldComesUpAtOnce) {
    ASSERT_TRUE(Responder::BecomeFirstResponder(Field));
    auto* picker = new QListWidget;
    InputViews::SetInputView(Field, picker);
    EXPECT_TRUE(Keyboard::Instance().IsVisible());
    EXPECT_TRUE(picker->isVisible());
    InputViews::SetInputView(Field, nullptr);
    EXPECT_FALSE(Keyboard::Instance().IsVisible());
}

TEST_F(KeyboardTest, AnInputViewTakesTheKeyboardsPlaceAndTouchingItKeepsItUp) {
    auto* picker = new QListWidget;
    picker->addItems({"Boiler room", "Roof"});
    picker->setFixedHeight(180);
    InputViews::SetInputView(Field, picker);
    auto* bar = new QWidget;
    bar->resize(375, 44);
    InputViews::SetInputAccessoryView(Field, bar);
    EXPECT_EQ(InputViews::InputView(Field), picker);

    ASSERT_TRUE(Responder::BecomeFirstResponder(Field));
    auto& keyboard = Keyboard::Instance();
    // The picker's 180 and the bar's 44 add up to 224, so the panel starts at 443. The bar sits at
    // that top edge and the picker below it at 487.
    EXPECT_EQ(keyboard.Frame(), QRectF(0, 667 - 224, 375, 224));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->mapTo(&TheWindow, QPoint(0, 0)), QPoint(0, 667 - 180));
    EXPECT_EQ(bar->mapTo(&TheWindow, QPoint(0, 0)), QPoint(0, 667 - 224));

    // The click goes to the viewport because the item rectangle is given in its coordinates.
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->visualItemRect(picker->item(1)).center());
    EXPECT_EQ(picker->currentRow(), 1);
    EXPECT_TRUE(keyboard.IsVisible()) << "the picker is part of the keyboard";

    Responder::ResignFirstResponder(picker);
    Responder::ResignFirstResponder(Field);
    // QPointer turns null once the picker is destroyed, and the wait allows for a deletion that
    // happens on a later turn of the event loop. Field dangles after the delete, so nothing
    // further down, TearDown included, may use it.
    QPointer<QListWidget> gone(picker);
    delete Field;
    EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); })) << "the field's input views go with it";
}

TEST_F(KeyboardTest, EndEditingOnlyActsInsideTheView) {
    ASSERT_TRUE(Responder::BecomeFirstResponder(Field));
    QWidget elsewhere;
    // True although nothing was resigned: the result does not tell whether the view held the first
    // responder, which is why the next line asks separately.
    EXPECT_TRUE(Responder::EndEditing(&elsewhere));
    EXPECT_TRUE(Responder::IsFirstResponder(Field));
    EXPECT_TRUE(Responder::EndEditing(Screen->View()));
    EXPECT_FALSE(Responder::IsFirstResponder(Field));
    EXPECT_FALSE(Keyboard::Instance().IsVisible());
}

TEST(NotificationCenterTest, AnObserverRemovedDuringDeliveryIsNotCalled) {
    auto& center = NotificationCenter::Default();
    int first = 0;
    int second = 0;
    // Declared ahead of the first observer, whose lambda captures it by reference and reads it
    // only on delivery, when the second registration has filled it in.
    NotificationCenter::ObserverToken secondToken = 0;
    const auto firstToken = center.AddObserver("Ping", [&](const Notification&) {
        ++first;
        center.RemoveObserver(secondToken);
    });
    secondToken = center.AddObserver("Ping", [&](const Notification&) { ++second; });
    // The first observer runs first and removes the second before its turn, so second stays 0. The
    // post named Other reaches neither, which leaves first at 1.
    center.Post({"Ping", {}});
    center.Post({"Other", {}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    center.RemoveObserver(firstToken);
    EXPECT_EQ(center.ObserverCount("Ping"), 0);
}

TEST(LayoutConstraintTest, AHeightCollapsedToZeroTakesNoRoomInALayout) {
    QWidget row;
    auto* layout = new QVBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* name = new QLabel("Plumbing");
    auto* caption = new QLabel("Type");
    layout->addWidget(name);
    layout->addWidget(caption);
    layout->addStretch(1);
    auto* height = LayoutConstraint::Size(caption, LayoutAttribute::Height, 20);
    row.resize(200, 80);
    row.show();
    EXPECT_EQ(caption->height(), 20);
    height->SetConstant(0);
    // Lets pending layout requests run before the layout is activated, so the height read next is
    // the settled one.
    QApplication::processEvents();
    layout->activate();
    EXPECT_EQ(caption->height(), 0);
    height->SetConstant(20.4);
    layout->activate();
    EXPECT_EQ(caption->height(), 20) << "computed in double, rounded when applied";
}

TEST(LayoutConstraintTest, PinnedEdgesFollowTheSuperview) {
    QWidget superview;
    superview.resize(375, 667);
    auto* state = new QWidget(&superview);
    superview.show();
    const auto pins = LayoutConstraint::PinEdges(state, 5);
    EXPECT_EQ(pins.size(), 4);
    // A margin of 5 on both sides leaves 375 - 10 = 365 by 667 - 10 = 657. After the resize the
    // same sum gives 404 by 886.
    EXPECT_EQ(state->geometry(), QRect(5, 5, 365, 657));
    superview.resize(414, 896);
    EXPECT_EQ(state->geometry(), QRect(5, 5, 404, 886));
    // Index 1 is the top edge. Moving it to 64 keeps the bottom margin of 5, so the height becomes
    // 896 - 64 - 5 = 827.
    pins[1]->SetConstant(64);
    EXPECT_EQ(state->geometry(), QRect(5, 64, 404, 827));
    pins[3]->SetActive(false);
    EXPECT_EQ(state->geometry().top(), 64);
}

// A free function: GCC 12 destroys the by-value parameters of coroutine lambdas twice.
QCoro::Task<int> AwaitCompletion(TaskCompletionSource<int> completion, bool* done) {
    // The completion source is a copy held in the coroutine's frame, and it shares its state with
    // the caller's, which is how a result set there arrives here. The done pointer is not owned
    // and must outlive the task.
    const int value = co_await completion.Task();
    *done = true;
    co_return value;
}

TEST(TaskCompletionSourceTest, TheAwaitingFlowResumesOnTheNextTurnNotInsideTheSetter) {
    TaskCompletionSource<int> source;
    bool resumed = false;
    // A QCoro task starts running at once, so the flow is already waiting at its co_await when the
    // result is set.
    auto task = AwaitCompletion(source, &resumed);
    EXPECT_TRUE(source.TrySetResult(7));
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(source.TrySetResult(8)) << "the first result wins";
    // AwaitTask lets the waiting flow go on to its end. The 7 also proves that the refused 8 did
    // not overwrite the first result.
    EXPECT_EQ(Jobvane::Testing::AwaitTask(std::move(task)), 7);
    EXPECT_TRUE(resumed);
}

} // namespace
