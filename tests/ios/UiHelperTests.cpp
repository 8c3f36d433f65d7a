// The shared UI helpers as screens use them: the double-tap guard, awaited alerts answered by a
// tap, the keyboard's Done bar and the state views' retry.
#include "ios/app/Helpers/UiHelper.h"
#include "platform/AlertController.h"
#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/Responder.h"
#include "platform/Toolbar.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Jobvane;
using iOS::Helpers::UiHelper;
using Platform::AlertController;
using Testing::AwaitTask;
using Testing::WaitUntil;

namespace {

// The guard is one state for the whole app: the call that passes sets it, and until it clears each
// call here reports a double tap, whichever interval it is given.
TEST(DoubleTapGuardTest, ASecondTapWithinTheIntervalIsIgnoredAnywhereInTheApp) {
    // A guard still set by an earlier test in the same process would make the first call below
    // count as a second tap.
    ASSERT_TRUE(WaitUntil([] { return !UiHelper::IsDoubleTapGuardSet(); }));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(UiHelper::PreventDoubleTap(350)) << "first tap passes";
    EXPECT_TRUE(UiHelper::PreventDoubleTap(350)) << "second tap, same control";
    EXPECT_TRUE(UiHelper::PreventDoubleTap(1000)) << "another screen's tap within the interval";
    ASSERT_TRUE(WaitUntil([] { return !UiHelper::IsDoubleTapGuardSet(); }));
    // Only a lower bound is checked, with 10 ms of slack under the 350 ms the first tap asked for.
    EXPECT_GE(clock.elapsed(), 340);
    EXPECT_FALSE(UiHelper::PreventDoubleTap(350)) << "after the interval taps pass again";
    // The passing call just above set the guard again; waiting here keeps it from leaking into the
    // next test.
    ASSERT_TRUE(WaitUntil([] { return !UiHelper::IsDoubleTapGuardSet(); }));
}

class AlertTest : public ::testing::Test {
protected:
    // The helpers present on a screen, so it must be the root of a shown window first. GoogleTest
    // builds a new fixture per test, which gives each its own window and screen.
    void SetUp() override {
        Screen = new Platform::ViewController;
        TheWindow.SetRootViewController(Screen);
        TheWindow.MakeKeyAndVisible();
    }
    // Waits for the alert, checks its buttons, taps one, and yields what the flow got.
    bool Answer(QCoro::Task<bool> task, const QStringList& buttons, const QString& tap, const QString& message) {
        // A QCoro task starts running when it is called, so the flow is already under way when it
        // arrives here as an argument; the alert may still take a few event-loop turns to appear.
        EXPECT_TRUE(WaitUntil([] { return AlertController::Topmost() != nullptr; }));
        AlertController* alert = AlertController::Topmost();
        // ASSERT macros need a void function, so this method records the failure with EXPECT and
        // returns before the null alert is used.
        if (!alert) return false;
        EXPECT_EQ(alert->Title(), "Jobvane");
        EXPECT_EQ(alert->Message(), message);
        EXPECT_EQ(alert->ActionTitles(), buttons);
        // The button is looked up by its title: "Cancel" in {"OK", "Cancel"} is index 1.
        QTest::mouseClick(alert->ActionButton(alert->ActionTitles().indexOf(tap)), Qt::LeftButton);
        // The task is awaited only after the tap, as nothing else would complete it. It can only
        // be moved, not copied.
        return AwaitTask(std::move(task));
    }
    Platform::Window TheWindow;
    Platform::ViewController* Screen = nullptr;
};

TEST_F(AlertTest, EachAlertCompletesWithTheValueOfTheTappedButton) {
    EXPECT_TRUE(Answer(UiHelper::ShowAlertAsync("Saved", Screen), {"OK"}, "OK", "Saved"));
    EXPECT_TRUE(Answer(UiHelper::ShowFixedAlertAsync(Screen), {"OK"}, "OK", "Something went wrong. Please try again."));
    EXPECT_TRUE(Answer(UiHelper::ShowConfirmAsync("Sure?", Screen), {"OK", "Cancel"}, "OK", "Sure?"));
    EXPECT_FALSE(Answer(UiHelper::ShowConfirmAsync("Sure?", Screen), {"OK", "Cancel"}, "Cancel", "Sure?"));
    // For a choice, true stands for the first title passed and false for the second: Camera gives
    // true, Library false.
    EXPECT_TRUE(Answer(UiHelper::ShowChoiceAsync("Which?", Screen, "Camera", "Library"), {"Camera", "Library"},
                       "Camera", "Which?"));
    EXPECT_FALSE(Answer(UiHelper::ShowChoiceAsync("Which?", Screen, "Camera", "Library"), {"Camera", "Library"},
                        "Library", "Which?"));
}

TEST_F(AlertTest, TheFlowWaitsUntilTheUserTaps) {
    auto task = UiHelper::ShowAlertAsync("Wait", Screen);
    ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() != nullptr; }));
    // The event loop runs for these 50 ms, so a flow that finished without a tap would have the
    // chance to show it.
    QTest::qWait(50);
    EXPECT_FALSE(task.isReady());
    AlertController::Topmost()->TapAction("OK");
    EXPECT_TRUE(AwaitTask(std::move(task)));
}

TEST_F(AlertTest, TheDoneBarIsAsWideAsTheHostWithItsButtonAtTheRightEnd) {
    auto* field = new QLineEdit(Screen->View());
    field->setGeometry(10, 10, 200, 30);
    field->show();
    // The field has to hold the first responder here, or the check that creating the bar takes it
    // away would prove nothing.
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(field));
    int done = 0;
    Platform::Toolbar* toolbar = UiHelper::CreateDoneToolbar("Done", field, Screen->View(), [&] { ++done; });
    EXPECT_EQ(toolbar->geometry(), QRect(0, 0, 375, 44));
    EXPECT_FALSE(Platform::Responder::IsFirstResponder(field)) << "the field gives up the first responder";

    // The bar rides above a field's input view (a plain field shows no panel on the desktop).
    Platform::InputViews::SetInputView(field, new QWidget);
    Platform::InputViews::SetInputAccessoryView(field, toolbar);
    // Creating the bar made the field resign, so it must become first responder again to bring up
    // the keyboard with both views attached.
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(field));
    auto& keyboard = Platform::Keyboard::Instance();
    // The bar adds its 44 to the panel's 216: the frame starts at 667 - 260 = 407 and ends at the
    // bottom, 667.
    EXPECT_EQ(keyboard.Frame(), QRectF(0, 667 - 216 - 44, 375, 216 + 44));
    QPushButton* button = toolbar->Buttons().value(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Done");
    EXPECT_GT(button->geometry().left(), 375 / 2);
    // QRect::right() is the last column inside the button, so it must be 359 or more, leaving at
    // most 15 free columns.
    EXPECT_LE(375 - button->geometry().right(), 16);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(keyboard.IsVisible()) << "the bar's button does not take the focus from the field";
    // The keyboard is a shared instance that outlives this test, so it is put away before the test
    // ends.
    Platform::Responder::ResignFirstResponder(field);
    EXPECT_FALSE(keyboard.IsVisible());
}

TEST_F(AlertTest, TheNextButtonMovesToTheNextField) {
    auto* first = new QLineEdit(Screen->View());
    auto* second = new QLineEdit(Screen->View());
    first->show();
    second->show();
    Platform::InputViews::SetInputAccessoryView(first, UiHelper::CreateToolbar("Next", second, Screen->View()));
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(first));
    // The cast holds because the accessory view set above is the toolbar that CreateToolbar
    // returned.
    auto* bar = static_cast<Platform::Toolbar*>(Platform::InputViews::InputAccessoryView(first));
    QTest::mouseClick(bar->Buttons().value(0), Qt::LeftButton);
    EXPECT_TRUE(Platform::Responder::IsFirstResponder(second));
    Platform::Responder::ResignFirstResponder(second);
}

TEST(StateViewTest, RetryRunsOncePerTapAndTheTextsShow) {
    int errorRetries = 0;
    int noInternetRetries = 0;
    // The views get no parent, so the unique_ptrs own them. Declared after the counters, they are
    // destroyed first, while the references their callbacks hold are still valid.
    std::unique_ptr<QWidget> error(UiHelper::CreateErrorStateView([&] { ++errorRetries; }));
    std::unique_ptr<QWidget> offline(UiHelper::CreateNoInternetView([&] { ++noInternetRetries; }));
    error->resize(365, 657);
    offline->resize(365, 657);
    error->show();
    offline->show();
    QTest::mouseClick(error->findChild<QPushButton*>("RetryButton"), Qt::LeftButton);
    // A second click straight after the first must count too, hence the expected 2.
    QTest::mouseClick(error->findChild<QPushButton*>("RetryButton"), Qt::LeftButton);
    QTest::mouseClick(offline->findChild<QPushButton*>("RetryButton"), Qt::LeftButton);
    EXPECT_EQ(errorRetries, 2);
    EXPECT_EQ(noInternetRetries, 1);

    auto* message = error->findChild<QLabel*>("StateMessage");
    EXPECT_EQ(message->text(), "Something went wrong.");
    // Integer division gives 182, which is also the centre of a label spanning columns 0 to 364.
    EXPECT_EQ(message->geometry().center().x(), 365 / 2);
    auto* retry = error->findChild<QPushButton*>("RetryButton");
    EXPECT_EQ(retry->size(), QSize(100, 40));
    EXPECT_EQ(retry->y(), message->y() + 40);
    EXPECT_EQ(offline->findChild<QLabel*>("StateTitle")->text(), "No internet connection");
    EXPECT_EQ(offline->findChild<QPushButton*>("RetryButton")->size(), QSize(100, 35));
}

TEST(ThemeTest, ColoursAndFonts) {
    EXPECT_EQ(UiHelper::BrandRedColor(), QColor(197, 34, 39));
    EXPECT_EQ(UiHelper::NeutralGrayColor(), QColor(98, 115, 125));
    EXPECT_EQ(UiHelper::FontFace2(17).pixelSize(), 17);
    EXPECT_EQ(UiHelper::FontFace1(12).family(), "DejaVu Sans");
}

} // namespace
