// Pop-ups over the dimmed window, and alerts that a flow awaits until the user taps a button.
#include "ShellTestScreen.h"
#include "platform/AlertController.h"
#include "platform/PlatformSettings.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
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

// The layer lives exactly as long as its pop-up shows on it, however the pop-up stops showing; a
// screen that merely goes out of view keeps it.
TEST_F(PopUpTest, ALayerLivesExactlyAsLongAsItsPopUpShowsOnIt) {
    struct Case {
        const char* Name;
        std::function<void(QWidget* popUp)> Leave;
        bool ContentSurvives;
    };
    auto* home = new QWidget(Screen->View());
    const Case cases[] = {
        // Left on its layer, the pop-up goes with it.
        {"hidden for keeps", [](QWidget* popUp) { popUp->hide(); }, false},
        {"kept for later on the screen",
         [home](QWidget* popUp) {
             popUp->hide();
             popUp->setParent(home);
         },
         true},
        {"moved off without hiding", [home](QWidget* popUp) { popUp->setParent(home); }, true},
        {"deleted", [](QWidget* popUp) { delete popUp; }, false},
        {"deleted later", [](QWidget* popUp) { popUp->deleteLater(); }, false},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> popUp = new QWidget;
        popUp->resize(200, 100);
        QPointer<PopUpOverlay> overlay = PopUpPresenter::Show(popUp, Screen->View());
        ASSERT_NE(overlay, nullptr) << c.Name;
        int dismissed = 0;
        QObject::connect(overlay, &PopUpOverlay::Dismissed, [&] { ++dismissed; });
        c.Leave(popUp);
        EXPECT_TRUE(WaitUntil([&] { return overlay.isNull(); })) << c.Name << ": no empty layer is left";
        EXPECT_EQ(dismissed, 1) << c.Name;
        EXPECT_TRUE(PopUpPresenter::Visible(Screen->View()).isEmpty()) << c.Name;
        EXPECT_EQ(!popUp.isNull(), c.ContentSurvives) << c.Name;
        delete popUp.data();
    }

    // A screen that leaves the window (another tab) keeps its pop-up and layer for its return.
    auto* popUp = new QWidget;
    popUp->resize(200, 100);
    QPointer<PopUpOverlay> overlay = PopUpPresenter::Show(popUp, Screen->View());
    Screen->View()->hide();
    Screen->View()->show();
    QTest::qWait(20);
    ASSERT_FALSE(overlay.isNull());
    EXPECT_FALSE(overlay->IsDismissed());
    EXPECT_TRUE(popUp->isVisible());

    // Shown again while up, it keeps its one layer.
    EXPECT_EQ(PopUpPresenter::Show(popUp, Screen->View()), overlay.data());
    EXPECT_EQ(Screen->View()->findChildren<PopUpOverlay*>().size(), 1);
    EXPECT_EQ(PopUpPresenter::Visible(Screen->View()), QList<PopUpOverlay*>{overlay.data()});
    // On another host it moves to a new layer and the old one goes.
    auto* other = new QWidget(Screen->View());
    other->resize(Screen->View()->size());
    other->show();
    QPointer<PopUpOverlay> moved = PopUpPresenter::Show(popUp, other);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved.data(), overlay.data());
    EXPECT_TRUE(WaitUntil([&] { return overlay.isNull(); }));
    EXPECT_EQ(moved->Content(), popUp);
    moved->Dismiss();
}

// However the window changes size, a pop-up is laid out for it: centred, at the size it asks for
// where the window has room and smaller only where it has not, never nearer an edge than the margin;
// and content that comes to ask for more room (a message shown) gets it.
TEST_F(PopUpTest, APopUpIsLaidOutForEverySizeOfTheWindow) {
    auto* sized = new QWidget; // sized as a phone's pop-up is
    sized->resize(350, 300);
    auto* card = new QWidget; // as large as its layout asks
    auto* column = new QVBoxLayout(card);
    auto* message = new QLabel(QStringLiteral("Please enter a note."), card);
    message->hide();
    column->addWidget(new QLabel(QString(60, QLatin1Char('W')), card)); // wider than the smallest window
    column->addWidget(message);
    ASSERT_NE(PopUpPresenter::Show(sized), nullptr);
    ASSERT_NE(PopUpPresenter::Show(card), nullptr);

    const int margin = Settings::PopUpWindowMargin;
    const auto fits = [&](QWidget* popUp) {
        const QRect shown(popUp->mapTo(&TheWindow, QPoint()), popUp->size());
        return TheWindow.rect().adjusted(margin, margin, -margin, -margin).contains(shown) &&
               std::abs(shown.center().x() - TheWindow.rect().center().x()) <= 1 &&
               std::abs(shown.center().y() - TheWindow.rect().center().y()) <= 1;
    };
    struct Case {
        QSize Window;
        QSize Sized;
    };
    const Case cases[] = {{{1000, 900}, {350, 300}}, {{320, 480}, {320 - 2 * margin, 300}}, {{375, 667}, {350, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Window.width());
        TheWindow.resize(c.Window);
        WaitUntil([&] { return sized->size() == c.Sized && fits(sized) && fits(card); },
                  std::chrono::milliseconds(500));
        EXPECT_EQ(sized->size(), c.Sized);
        EXPECT_TRUE(fits(sized));
        EXPECT_TRUE(fits(card));
    }

    const int before = card->height();
    message->show();
    EXPECT_TRUE(WaitUntil([&] { return card->height() > before; })) << "no room made for the message";
    EXPECT_TRUE(fits(card));
    PopUpPresenter::DismissAll();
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

// An alert's message wraps onto as many lines as it needs, at the smallest window as at a large
// one: none is cut or drawn over the title.
TEST_F(PopUpTest, AnAlertShowsItsWholeMessageAtAnySizeOfTheWindow) {
    for (const QSize window : {QSize(320, 480), QSize(1000, 900)}) {
        SCOPED_TRACE(window.width());
        TheWindow.resize(window);
        auto* alert =
            new AlertController("Jobvane", "The assignee and the follow-up assignee cannot be the same person");
        alert->AddAction({"OK", AlertActionStyle::Default, {}});
        auto task = alert->PresentAsync(Screen);
        ASSERT_TRUE(WaitUntil([&] { return alert->View()->isVisible(); }));
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        auto* box = alert->View()->findChild<QWidget*>(QStringLiteral("AlertBox"));
        auto* title = alert->View()->findChild<QLabel*>(QStringLiteral("AlertTitle"));
        auto* message = alert->View()->findChild<QLabel*>(QStringLiteral("AlertMessage"));
        ASSERT_TRUE(box && title && message);
        EXPECT_GE(message->height(), message->heightForWidth(message->width()));
        EXPECT_LE(title->geometry().bottom(), message->geometry().top());
        EXPECT_TRUE(box->rect().contains(message->geometry()));
        QTest::mouseClick(alert->ActionButton(0), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() == nullptr; }));
    }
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

AlertAction Act(const char* title, AlertActionStyle style = AlertActionStyle::Default) {
    return AlertAction{title, style, {}};
}

// An alert is modal on the desktop too: it takes the keyboard focus, Return is its default button,
// Escape its cancel button (a lone button is its cancel), Tab stays among its buttons, and no key
// reaches the button behind it.
TEST_F(PopUpTest, AnAlertTakesTheKeyboard) {
    auto* behind = new QPushButton("behind", Screen->View());
    behind->show();
    int behindClicks = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++behindClicks; });
    struct Case {
        QList<AlertAction> Actions;
        Qt::Key Key;
        int Expected;
    };
    const Case cases[] = {
        {{Act("OK")}, Qt::Key_Return, 0},
        {{Act("Cancel", AlertActionStyle::Cancel), Act("Delete", AlertActionStyle::Destructive), Act("OK")},
         Qt::Key_Enter,
         2},
        {{Act("Cancel", AlertActionStyle::Cancel), Act("OK")}, Qt::Key_Escape, 0},
    };
    for (const Case& c : cases) {
        behind->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return behind->hasFocus(); }));
        auto* alert = new AlertController("Title", "Message");
        for (const auto& action : c.Actions)
            alert->AddAction(action);
        std::optional<int> answer;
        auto task = [](AlertController* a, ViewController* p, std::optional<int>* out) -> QCoro::Task<> {
            *out = co_await a->PresentAsync(p);
        }(alert, Screen, &answer);
        ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() != nullptr; }));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(alert->View() == focused || alert->View()->isAncestorOf(focused));
        // Tab goes round the alert's buttons and back; the button behind is out of reach.
        for (qsizetype i = 0; i < c.Actions.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(alert->View()->isAncestorOf(QApplication::focusWidget()));
        }
        EXPECT_EQ(QApplication::focusWidget(), focused);
        QTest::keyClick(behind, Qt::Key_Space);
        EXPECT_FALSE(answer.has_value());
        QTest::keyClick(QApplication::focusWidget(), c.Key);
        ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.Expected);
    }
    // An alert of two answers without a cancel button stays up on Escape.
    auto* alert = new AlertController("Title", "Message");
    alert->AddAction(Act("OK"));
    alert->AddAction(Act("Later"));
    auto task = alert->PresentAsync(Screen);
    ASSERT_TRUE(WaitUntil([] { return AlertController::Topmost() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(AlertController::Topmost(), alert);
    alert->TapAction(0);
    EXPECT_EQ(behindClicks, 0);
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
