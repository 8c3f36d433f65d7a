// Pop-ups over the dimmed window, and alerts that a flow awaits until the user taps a button.
#include "ShellTestScreen.h"
#include "platform/AlertController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace Jobvane::Platform;
using Jobvane::Testing::ShellTestScreen;
using Jobvane::Testing::WaitUntil;

namespace {

class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = new ShellTestScreen("root");
        TheWindow.SetRootViewController(Screen);
        TheWindow.MakeKeyAndVisible();
    }
    Window TheWindow;
    ShellTestScreen* Screen = nullptr;
};

TEST_F(PopUpTest, APopUpIsCentredOverADimmedLayerThatTakesTheTouches) {
    auto* popUp = new QWidget;
    popUp->resize(300, 200);
    PopUpOverlay* overlay = PopUpPresenter::Show(popUp);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 375, 667));
    EXPECT_EQ(popUp->geometry(), QRect(37, 233, 300, 200));
    EXPECT_EQ(PopUpPresenter::Visible(), QList<PopUpOverlay*>{overlay});

    int backgroundTaps = 0;
    QObject::connect(overlay, &PopUpOverlay::BackgroundTapped, [&] { ++backgroundTaps; });
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(180, 300));
    EXPECT_EQ(backgroundTaps, 1);

    int dismissed = 0;
    QObject::connect(overlay, &PopUpOverlay::Dismissed, [&] { ++dismissed; });
    QPointer<QWidget> content = popUp;
    overlay->Dismiss();
    overlay->Dismiss();
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(PopUpPresenter::Visible().isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return content.isNull(); })) << "the pop-up goes with its overlay";
}

QCoro::Task<int> AskAsync(ViewController* presenter, QStringList titles, QStringList* tapped) {
    auto* alert = new AlertController("Title", "Message");
    for (const auto& title : titles)
        alert->AddAction({title, AlertActionStyle::Default, [=] { *tapped << title; }});
    co_return co_await alert->PresentAsync(presenter);
}

QCoro::Task<> AskIntoAsync(ViewController* presenter, QStringList titles, QStringList* tapped,
                           std::optional<int>* answer) {
    *answer = co_await AskAsync(presenter, std::move(titles), tapped);
}

TEST_F(PopUpTest, AnAwaitedAlertCompletesOnlyWhenTapped) {
    QStringList handled;
    std::optional<int> answer;
    auto task = AskIntoAsync(Screen, QStringList{"OK", "Cancel"}, &handled, &answer);

    ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() != nullptr; }));
    AlertController* alert = AlertController::Topmost();
    EXPECT_EQ(alert->Title(), "Title");
    EXPECT_EQ(alert->Message(), "Message");
    EXPECT_EQ(alert->ActionTitles(), (QStringList{"OK", "Cancel"}));
    EXPECT_TRUE(alert->View()->isVisible());
    EXPECT_EQ(Screen->Calls.count("didDisappear"), 0) << "an alert leaves its presenter in view";
    QTest::qWait(20);
    EXPECT_FALSE(answer.has_value()) << "the flow waits for the user";

    QTest::mouseClick(alert->ActionButton(1), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, 1);
    EXPECT_EQ(handled, QStringList{"Cancel"});
    EXPECT_EQ(AlertController::Topmost(), nullptr);
}

TEST_F(PopUpTest, AnAlertClosedWithItsPresenterEndsTheWaitUntapped) {
    std::optional<int> answer;
    QStringList handled;
    auto task = AskIntoAsync(Screen, QStringList{"OK"}, &handled, &answer);
    ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() != nullptr; }));
    TheWindow.SetRootViewController(new ShellTestScreen("next"));
    EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, -1);
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(PopUpTest, TappingTwiceAnswersOnce) {
    QStringList handled;
    auto* alert = new AlertController("", "Once");
    alert->AddAction({"OK", AlertActionStyle::Default, [&] { handled << "OK"; }});
    auto task = alert->PresentAsync(Screen);
    EXPECT_TRUE(alert->TapAction("OK"));
    EXPECT_FALSE(alert->TapAction("OK"));
    EXPECT_EQ(handled, QStringList{"OK"});
    EXPECT_EQ(Jobvane::Testing::AwaitTask(std::move(task)), 0);
}

} // namespace
