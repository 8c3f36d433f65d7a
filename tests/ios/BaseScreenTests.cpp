// The base screen as every screen uses it: a request behind the overlay that the user cancels,
// the overlay itself, fields kept above the keyboard, and the wiring the screens share (state
// views with their retries, one awaited request, outcomes, the badge).
#include "AppTestFixture.h"
#include "core/api/ApiHelper.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/AlertController.h"
#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::Helpers::LoadingOverlay;
using iOS::Helpers::UiHelper;
using iOS::ViewControllers::ApiOutcome;
using iOS::ViewControllers::BaseViewController;
using iOS::ViewControllers::StateView;

namespace {

// A screen with one network flow written the way every screen writes it.
class FlowScreen : public BaseViewController {
public:
    // Stays empty until the flow ends, so a test can tell a flow still waiting on its request or
    // alert from one that ended as "stopped", as "failed" or with the data.
    QString Outcome;
    int CancelledEvents = 0;

    // The path runs from overlay up, through the awaited request and overlay down, to one of three
    // ends: cancelled, failed after an alert, or data taken. The caller keeps the returned task
    // and waits for it, so the end has been reached before a test reads Outcome.
    QCoro::Task<> LoadAsync() {
        // The coroutine holds a plain this across each wait. The QPointer turns null if the screen
        // is destroyed meanwhile, so it is tested after each co_await and before a member is
        // touched.
        QPointer<FlowScreen> self(this);
        ShowLoader(true);
        // The source is read once, when the request starts. Cancel gives the screen another
        // source, but this request stays tied to the one it was given.
        auto result = co_await Core::ApiHelper::GetAsync<QString>("slow", std::nullopt, CancellationSource());
        if (!self) co_return;
        ShowLoader(false);
        // The cancel is tested before the result, so whatever the abandoned request came back with
        // is neither shown as an alert nor taken as data.
        if (IsOperationCancelled()) {
            SetCancellationSource(Core::MakeCancellationSource());
            // Cancel leaves the flag set for the flow to read. Clearing it here, after reading it,
            // keeps a later flow from taking this cancel for its own.
            SetIsOperationCancelled(false);
            Outcome = "stopped";
            co_return;
        }
        if (!result.IsSuccess()) {
            // Waiting for the alert keeps Outcome empty until the user closes it. The screen can
            // go during that time too, hence the second test of self.
            co_await UiHelper::ShowAlertAsync(result.Message(), this);
            if (!self) co_return;
            Outcome = "failed";
            co_return;
        }
        Outcome = result.DataOrDefault();
    }

protected:
    void ViewDidLoad() override {
        BaseViewController::ViewDidLoad();
        // With the screen as the context object, the connection ends when the screen does. One
        // press of Cancel must add exactly one here.
        connect(this, &BaseViewController::OperationCancelled, this, [this] { ++CancelledEvents; });
    }
};

// Puts the screen inside a navigation controller because the overlay attaches to that controller's
// view and not to the screen's own. The window is held by value, so it lasts until the fixture is
// destroyed, after TearDown.
class BaseScreenTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        Screen = new FlowScreen;
        auto* navigation = new Platform::NavigationController(Screen);
        navigation->SetNavigationBarHidden(true);
        TheWindow.SetRootViewController(navigation);
        TheWindow.MakeKeyAndVisible();
    }
    Platform::Window TheWindow;
    FlowScreen* Screen = nullptr;
};

TEST_F(BaseScreenTest, CancelOnTheOverlayAbandonsTheRequestAndTheFlowStopsSilently) {
    // The answer is held back for 3 seconds, which leaves time to press Cancel and makes an early
    // end of the flow measurable.
    Server.On("GET", "slow", Standin::Response{200, "\"late\"", "application/json", {}, std::chrono::seconds(3)});
    // A copy of the source is kept because the screen replaces its own on Cancel; without it there
    // would be nothing left to check for cancellation.
    auto firstSource = Screen->CancellationSource();
    QElapsedTimer clock;
    clock.start();
    auto flow = Screen->LoadAsync();
    // Cancel has to hit a request that is under way, so the test goes on only once the server has
    // counted it.
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 1; }));
    LoadingOverlay* overlay = Screen->Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(Screen->IsLoading());
    EXPECT_EQ(overlay->parentWidget(), Screen->GetNavigationController()->View()) << "covers the navigation bar too";

    // Everything checked up to the wait for the flow happens within the click itself: the old
    // source is cancelled, the flag set, the signal raised once and a fresh source put in place.
    // The flag still reads true because the flow has not yet resumed to clear it.
    QTest::mouseClick(overlay->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(firstSource->IsCancellationRequested());
    EXPECT_TRUE(Screen->IsOperationCancelled());
    EXPECT_EQ(Screen->CancelledEvents, 1);
    EXPECT_NE(Screen->CancellationSource(), firstSource);
    EXPECT_FALSE(Screen->CancellationSource()->IsCancellationRequested());

    AwaitTask(std::move(flow));
    // 2500 ms lies half a second below the server's 3000 ms delay, so a flow that had waited for
    // the answer would go over it.
    EXPECT_LT(clock.elapsed(), 2500) << "the request ended with the cancel, not with the answer";
    EXPECT_EQ(Screen->Outcome, "stopped");
    EXPECT_FALSE(Screen->IsOperationCancelled());
    EXPECT_FALSE(Screen->IsLoading());
    EXPECT_EQ(Platform::AlertController::Topmost(), nullptr) << "no message after a cancel";
    // Waits instead of checking once, since an overlay is hidden first and deleted a little later.
    EXPECT_TRUE(WaitUntil([&] { return Screen->Overlay() == nullptr; }));
}

TEST_F(BaseScreenTest, AFailedRequestShowsAnAlertThatTheFlowAwaits) {
    Server.On("GET", "slow", Standin::Response::Text("broken", 500));
    auto flow = Screen->LoadAsync();
    ASSERT_TRUE(WaitUntil([] { return Platform::AlertController::Topmost() != nullptr; }));
    EXPECT_EQ(Platform::AlertController::Topmost()->Message(), "broken");
    // The alert is up and Outcome is still empty, which shows the flow is suspended in the alert
    // and has not run past it. It becomes "failed" only after OK is tapped.
    EXPECT_TRUE(Screen->Outcome.isEmpty());
    EXPECT_TRUE(Platform::AlertController::Topmost()->TapAction("OK"));
    AwaitTask(std::move(flow));
    EXPECT_EQ(Screen->Outcome, "failed");
}

TEST_F(BaseScreenTest, ShowingTheOverlayTwiceLeavesNoneBehindAfterHiding) {
    Screen->ShowLoader(true);
    // QPointers follow the deletion of each overlay. A second show makes a new overlay, so one
    // hide has to account for both.
    QPointer<LoadingOverlay> first = Screen->Overlay();
    Screen->ShowLoader(true);
    QPointer<LoadingOverlay> second = Screen->Overlay();
    EXPECT_NE(first, second);
    Screen->ShowLoader(false);
    EXPECT_TRUE(WaitUntil([&] { return first.isNull() && second.isNull(); }));
    // Searches the navigation controller's view, the overlay's parent, so an overlay that nothing
    // points to any more would be found as well.
    EXPECT_TRUE(Screen->GetNavigationController()->View()->findChildren<LoadingOverlay*>().isEmpty());
}

TEST(LoadingOverlayTest, LaysOutTheBoxOnAPhoneScreen) {
    LoadingOverlay overlay(QRectF(0, 0, 375, 667), QString());
    // The box is centred: (375 - 280) / 2 = 47.5 and (667 - 180) / 2 = 243.5, and both halves
    // round up.
    EXPECT_EQ(overlay.Box()->geometry(), QRect(48, 244, 280, 180)) << "(47.5, 243.5) to the nearest point";
    EXPECT_EQ(overlay.Separator()->geometry().top(), 395);
    // Cancel shares the box's left edge and width and starts one point below the separator's top,
    // 395 + 1 = 396.
    EXPECT_EQ(overlay.CancelButton()->geometry(), QRect(48, 396, 280, 44));
    EXPECT_EQ(overlay.Veil()->geometry(), QRect(0, 0, 375, 667));
    EXPECT_TRUE(overlay.ActivityIndicator()->IsAnimating());
    // The middle of the screen is (187.5, 333.5); QRect::center() works in whole points, hence 187
    // and 333.
    EXPECT_EQ(overlay.ActivityIndicator()->geometry().center(), QPoint(187, 333));
}

TEST(LoadingOverlayTest, BlankMessagesShowTheDefault) {
    // A null message and one of spaces only both count as blank, so a caller with nothing to say
    // still gets a text; any other message is shown as given.
    for (const QString& message : {QString(), QString(""), QString("   ")}) {
        LoadingOverlay overlay(QRectF(0, 0, 375, 667), message);
        EXPECT_EQ(overlay.MessageLabel()->text(), "Loading...") << message.toStdString();
    }
    LoadingOverlay overlay(QRectF(0, 0, 375, 667), "Signing in");
    EXPECT_EQ(overlay.MessageLabel()->text(), "Signing in");
}

TEST(LoadingOverlayTest, DraggingOffCancelRestoresTheColourAndRaisesNothing) {
    Platform::Window window;
    // Made on the heap with the window as parent because Hide() ends in the overlay's deletion.
    // The overlays on the stack in the other layout tests are never hidden.
    auto* overlay = new LoadingOverlay(QRectF(0, 0, 375, 667), QString(), &window);
    window.show();
    int raised = 0;
    QObject::connect(overlay, &LoadingOverlay::CancelClicked, [&] { ++raised; });
    QPushButton* cancel = overlay->CancelButton();
    QTest::mousePress(cancel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(overlay->CancelButtonBackground(), QColor(234, 234, 234));
    // The event is built by hand so that it reports the left button as still held while the
    // pointer is 100 points above the button. The first button argument is NoButton because a move
    // is caused by no button.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, -100), cancel->mapToGlobal(QPointF(10, -100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cancel, &move);
    EXPECT_EQ(overlay->CancelButtonBackground(), LoadingOverlay::BoxColor());
    // Released outside the button, the press does not count as a click, so the signal must not
    // have been raised.
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(10, -100));
    EXPECT_EQ(raised, 0);

    // A whole click after the abandoned drag shows that the drag left no pressed state behind: it
    // raises the signal once and the colour is the normal one again.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(overlay->CancelButtonBackground(), LoadingOverlay::BoxColor());

    QPointer<LoadingOverlay> gone(overlay);
    // Hiding takes effect at once but deletion needs the event loop, so visibility is checked
    // directly and the pointer is waited for.
    overlay->Hide();
    EXPECT_FALSE(overlay->isVisible()) << "hidden at once";
    EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); }));
}

// A form in a scroll view, the field far down, so the keyboard would cover it. Its fields pick
// their values from input views (a plain field shows no panel on the desktop).
class FormScreen : public BaseViewController {
public:
    Platform::ScrollView* Scroll = nullptr;
    QLineEdit* Field = nullptr;
    QLineEdit* TopField = nullptr;
    // A child of the screen's view and not of the scroll content, so no scroll view lies between
    // it and the screen.
    QLineEdit* OutsideField = nullptr;
    // Has no input view, so focusing it raises no panel. It serves to show what happens when the
    // focus moves between such a field and one with a panel.
    QLineEdit* PlainField = nullptr;
    // Scrolls by itself, so a field in one of its cells has two scrolling ancestors, of which only
    // Scroll may move.
    QTableWidget* Table = nullptr;

protected:
    void ViewDidLoad() override {
        BaseViewController::ViewDidLoad();
        Scroll = new Platform::ScrollView(View());
        Scroll->setGeometry(0, 0, 375, 600);
        auto* content = new QWidget;
        // 1200 points of content in a 600-point scroll view leave 600 to scroll, so the offsets
        // the tests use, 30 and 293, are both within reach.
        content->setMinimumHeight(1200);
        TopField = new QLineEdit(content);
        TopField->setGeometry(20, 40, 300, 30);
        Field = new QLineEdit(content);
        Field->setGeometry(20, 500, 300, 30);
        Table = new QTableWidget(2, 1, content);
        Table->setGeometry(20, 700, 300, 200);
        Table->setCellWidget(1, 0, new QLineEdit);
        Scroll->setWidget(content);
        OutsideField = new QLineEdit(View());
        OutsideField->setGeometry(20, 620, 300, 30);
        // The element type is spelled out because the list mixes QLineEdit pointers with the plain
        // QWidget pointer that cellWidget returns.
        for (QWidget* field : std::initializer_list<QWidget*>{TopField, Field, OutsideField, Table->cellWidget(1, 0)})
            Platform::InputViews::SetInputView(field, new QWidget);
        // Made after the loop, so it stays without an input view.
        PlainField = new QLineEdit(content);
        PlainField->setGeometry(20, 560, 300, 30);
    }
};

// Needs no server, only a shown window and a screen that listens to the keyboard. The screen's
// fields are null until its view has loaded, so the window is set up before a test reaches for
// them.
class KeyboardAvoidanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = new FormScreen;
        TheWindow.SetRootViewController(Screen);
        TheWindow.MakeKeyAndVisible();
        Screen->RegisterForKeyboardNotifications();
    }
    // The keyboard is a single shared instance. Left visible, it would carry over into the next
    // test, whose first focus change would then start from a raised keyboard.
    void TearDown() override { Platform::Keyboard::Instance().Hide(); }
    Platform::Window TheWindow;
    FormScreen* Screen = nullptr;
};

TEST_F(KeyboardAvoidanceTest, TheFieldMovesAboveTheKeyboardAndBackWhenItGoes) {
    // Starting at 30 instead of 0 lets the end of the test tell a restored offset from one that
    // was merely reset.
    Screen->Scroll->SetContentOffset(QPointF(0, 30));
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->Field));
    auto& keyboard = Platform::Keyboard::Instance();
    ASSERT_TRUE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.Height(), 216);
    EXPECT_EQ(Screen->Scroll->ContentInset().bottom(), 216);
    // visible = 600 - 216 = 384; offset = 500 + (384 - 30) / 2 - 384 = 293
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 293);
    EXPECT_EQ(Screen->ScrollOffsetBeforeKeyboard(), 30);
    // The field's lower edge is at 530 in the content, so at 530 - 293 = 237 in the scroll view,
    // well inside the 384 points left visible. Mapping to the window allows comparison with the
    // keyboard's frame.
    const int fieldBottom = Screen->Field->mapTo(&TheWindow, QPoint(0, Screen->Field->height())).y();
    EXPECT_LE(fieldBottom, keyboard.Frame().top()) << "the field is above the keyboard";

    // Losing the focus takes the panel away, and both changes must be undone: the inset back to
    // nothing and the offset back to the saved 30.
    Platform::Responder::ResignFirstResponder(Screen->Field);
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_EQ(Screen->Scroll->ContentInset(), QMarginsF());
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 30) << "back where it was before the keyboard";
}

TEST_F(KeyboardAvoidanceTest, AnAccessoryBarAddsToTheKeyboardHeight) {
    Platform::InputViews::SetInputAccessoryView(
        Screen->Field, UiHelper::CreateDoneToolbar("Done", Screen->Field, Screen->View(), [] {}));
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->Field));
    // The bar sits on top of the panel, so the two heights add up to 260.
    EXPECT_EQ(Screen->Scroll->ContentInset().bottom(), 216 + 44);
}

TEST_F(KeyboardAvoidanceTest, APlainFieldMovesNothingAndLeavingItForAnInputViewMovesOnce) {
    Screen->Scroll->SetContentOffset(QPointF(0, 30));
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->PlainField));
    EXPECT_EQ(Screen->Scroll->ContentInset(), QMarginsF());
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 30) << "nothing covers a plain field on the desktop";

    // Going from a plain field to one with a panel gives the same 293 as a first focus, and the
    // offset saved is still 30.
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->Field));
    EXPECT_EQ(Screen->Scroll->ContentInset().bottom(), 216);
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 293);
    // The panel goes although a field still has the focus. An offset saved a second time, after
    // the move, would bring back 293 here and not 30.
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->PlainField));
    EXPECT_EQ(Screen->Scroll->ContentInset(), QMarginsF());
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 30) << "back where it was before the input view";
}

TEST_F(KeyboardAvoidanceTest, AFieldNearTheTopNeverScrollsBackwards) {
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->TopField));
    // The formula that gives 293 for the lower field gives 40 + (30 less than 384, halved: 177) -
    // 384 = -167 here, so the offset is held at 0. The inset is still added, which keeps the end
    // of the content reachable.
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 0);
    EXPECT_EQ(Screen->Scroll->ContentInset().bottom(), 216);
}

TEST_F(KeyboardAvoidanceTest, AFieldInATableMovesTheScrollViewAroundIt) {
    QWidget* cellField = Screen->Table->cellWidget(1, 0);
    // Read before the focus moves, to show afterwards that the table did not scroll itself.
    const int tableOffset = Screen->Table->verticalScrollBar()->value();
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(cellField));
    EXPECT_EQ(Screen->Scroll->ContentInset().bottom(), 216);
    // The table starts at 700, far below the 384 visible points, so the offset has to grow. No
    // exact value is expected because the row and header heights depend on the widget style.
    EXPECT_GT(Screen->Scroll->ContentOffset().y(), 0);
    EXPECT_EQ(Screen->Table->verticalScrollBar()->value(), tableOffset);
}

TEST_F(KeyboardAvoidanceTest, AFieldOutsideAnyScrollViewChangesNothing) {
    // This field does have an input view, so it is the missing scroll view, and not a missing
    // panel, that leaves inset and offset alone.
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->OutsideField));
    EXPECT_EQ(Screen->Scroll->ContentInset(), QMarginsF());
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 0);
}

TEST_F(KeyboardAvoidanceTest, AfterUnregisteringTheKeyboardMovesNothing) {
    Screen->UnregisterKeyboardNotifications();
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->Field));
    // While registered, the same focus moves the offset to 293; without the registration it stays
    // where it began.
    EXPECT_EQ(Screen->Scroll->ContentOffset().y(), 0);
}

TEST_F(KeyboardAvoidanceTest, TappingTheScreenDismissesTheKeyboard) {
    UiHelper::DismissKeyboardOnTap(Screen->View());
    ASSERT_TRUE(Platform::Responder::BecomeFirstResponder(Screen->Field));
    // (360, 650) lies below the scroll view, which ends at 600, and to the right of OutsideField,
    // which ends at x = 320, so the click lands on the screen's bare view.
    QTest::mouseClick(Screen->View(), Qt::LeftButton, {}, QPoint(360, 650));
    EXPECT_FALSE(Platform::Keyboard::Instance().IsVisible());
    QTest::mouseClick(Screen->OutsideField, Qt::LeftButton);
    EXPECT_TRUE(Platform::Responder::IsFirstResponder(Screen->OutsideField)) << "a tapped field still takes the focus";
}

TEST(BaseScreenTabTest, TheNotificationsItemIsTheFourthTabsItem) {
    Platform::Window window;
    auto* tabs = new Platform::TabBarController;
    QList<Platform::ViewController*> screens;
    for (int i = 0; i < 5; ++i)
        screens.append(new BaseViewController);
    tabs->SetViewControllers(screens);
    window.SetRootViewController(tabs);
    auto* screen = static_cast<BaseViewController*>(screens[0]);
    // Index 3 is the fourth tab. Asking from the first screen shows that the item is found through
    // the tab controller and is not the asking screen's own.
    EXPECT_EQ(screen->NotificationsTabItem(), screens[3]->GetTabBarItem());
    BaseViewController alone;
    // Outside a tab interface there is no such item, so callers must be ready for null.
    EXPECT_EQ(alone.NotificationsTabItem(), nullptr);
}

TEST(BaseScreenSearchTest, FindSuperviewOfTypeTestsTheStopViewAndStopsThere) {
    QWidget root;
    // The chain is root, scroll, inner, leaf, and the search climbs it from the leaf.
    auto* scroll = new Platform::ScrollView(&root);
    auto* inner = new QWidget(scroll);
    auto* leaf = new QWidget(inner);
    EXPECT_EQ(BaseViewController::FindSuperviewOfType(leaf, &root, Platform::ScrollView::staticMetaObject), scroll);
    // The search ends at inner, which is no scroll view, and never gets to the one above it.
    EXPECT_EQ(BaseViewController::FindSuperviewOfType(leaf, inner, Platform::ScrollView::staticMetaObject), nullptr);
    EXPECT_EQ(BaseViewController::FindSuperviewOfType(leaf, scroll, Platform::ScrollView::staticMetaObject), scroll);
    // The root is itself a QWidget, yet nothing is found: the search begins with the parent of the
    // view it is given, and the root has none.
    EXPECT_EQ(BaseViewController::FindSuperviewOfType(&root, &root, QWidget::staticMetaObject), nullptr);
}

// ---- The shared wiring: state views and their retries, one awaited request, outcomes, badge ----

// A screen that uses the shared wiring and counts what its retries were asked to do.
class WiringScreen : public BaseViewController {
public:
    int ErrorRetries = 0;
    int NoInternetRetries = 0;

    // Leaves overlay, cancellation and outdated answers to RequestAsync, which hands the source to
    // the lambda. An empty optional means there is nothing to act on; a failed request still comes
    // back as a result.
    QCoro::Task<std::optional<Core::ApiResult<QString>>> Request() {
        co_return co_await RequestAsync(
            [](auto source) { return Core::ApiHelper::GetAsync<QString>("slow", std::nullopt, source); });
    }
    // A button of the screen whose press sends the request, with nothing but the overlay to stop a
    // second press; Answers counts the answers the screen took.
    int Answers = 0;
    QPushButton* AddSendButton(const QRect& frame) {
        auto* button = new QPushButton(QStringLiteral("Send"), View());
        button->setGeometry(frame);
        // Qt keeps a child added to an already visible parent hidden until it is shown.
        button->show();
        // A click handler has nobody to wait for the task, so it is started detached; tests wait
        // for DetachedTask::Running() to reach zero instead.
        connect(button, &QPushButton::clicked, this, [this] { iOS::DetachedTask::Start(Send()); });
        return button;
    }

private:
    QCoro::Task<> Send() {
        const auto answer = co_await Request();
        // A cancelled or outdated request comes back empty and leaves the count alone, so Answers
        // tells apart the requests sent and the answers used.
        if (answer) ++Answers;
    }

protected:
    // The screen's own retries run when a state view is shown without a retry of its own. Each
    // counts in a separate field, so a call to the wrong one is noticed.
    QCoro::Task<> RetryAfterError() override {
        ++ErrorRetries;
        co_return;
    }
    QCoro::Task<> RetryAfterNoInternet() override {
        ++NoInternetRetries;
        co_return;
    }
};

// Takes the stored settings and back-end from AppTest but does not launch the app: it fills
// TheWindow itself and leaves Delegate empty. AppTest::TearDown then destroys the window.
class BaseWiringTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Screen = new WiringScreen;
        auto* navigation = new Platform::NavigationController(Screen);
        navigation->SetNavigationBarHidden(true);
        TheWindow = std::make_unique<Platform::Window>();
        TheWindow->SetRootViewController(navigation);
        TheWindow->MakeKeyAndVisible();
    }
    void TapRetry(QWidget* view) {
        // Both state views name their button "RetryButton", so the search starts from the view
        // given and not from the screen.
        QTest::mouseClick(view->findChild<QAbstractButton*>("RetryButton"), Qt::LeftButton);
    }
    WiringScreen* Screen = nullptr;
};

TEST_F(BaseWiringTest, EachShowReplacesTheRetryAndTheViewGoesBeforeItRuns) {
    QStringList ran;
    Screen->ShowStateView(StateView::Error, [&]() -> QCoro::Task<> {
        ran.append("first");
        co_return;
    });
    Screen->ShowStateView(StateView::Error, [&]() -> QCoro::Task<> {
        // The entry records whether the view was still up when the retry ran, so the single
        // expected "second" proves both that the first retry was replaced and that the view was
        // hidden beforehand.
        ran.append(Screen->ErrorView()->isVisible() ? "second, view up" : "second");
        co_return;
    });
    ASSERT_TRUE(Screen->ErrorView()->isVisible());
    EXPECT_EQ(Screen->ErrorView()->geometry(), Screen->View()->rect().adjusted(5, 5, -5, -5));
    TapRetry(Screen->ErrorView());
    EXPECT_EQ(ran, QStringList{"second"});
    EXPECT_FALSE(Screen->ErrorView()->isVisible());

    QPointer<QWidget> view = Screen->ErrorView();
    // Shown without a retry, the view falls back to RetryAfterError. The list keeps its one entry,
    // so the earlier lambda was not kept.
    Screen->ShowErrorView();
    EXPECT_EQ(Screen->ErrorView(), view) << "made once and kept";
    TapRetry(Screen->ErrorView());
    EXPECT_EQ(Screen->ErrorRetries, 1) << "the screen's own retry";
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(BaseWiringTest, TheNoInternetRetryWaitsForTheHost) {
    // Also shortens the resolve time-out to 300 ms, so each check fails quickly; TearDown puts
    // back 2 seconds for the tests that follow.
    MakeHostUnreachable();
    EXPECT_FALSE(Screen->CheckReachable());
    ASSERT_TRUE(Screen->NoInternetView() && Screen->NoInternetView()->isVisible());
    // A tap while the host still does not resolve only checks again: no retry runs and the view
    // stays. After the host is back, the same tap hides the view and runs the retry once.
    TapRetry(Screen->NoInternetView());
    EXPECT_EQ(Screen->NoInternetRetries, 0);
    EXPECT_TRUE(Screen->NoInternetView()->isVisible());

    MakeHostReachable();
    TapRetry(Screen->NoInternetView());
    EXPECT_EQ(Screen->NoInternetRetries, 1);
    EXPECT_FALSE(Screen->NoInternetView()->isVisible());
    EXPECT_EQ(Screen->ErrorRetries, 0);
}

TEST_F(BaseWiringTest, ARequestCancelledOnTheOverlayAnswersEmptyWithAFreshSource) {
    Server.On("GET", "slow", Standin::Response{200, "\"late\"", "application/json", {}, std::chrono::seconds(3)});
    const auto firstSource = Screen->CancellationSource();
    auto request = Screen->Request();
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 1; }));
    ASSERT_NE(Screen->Overlay(), nullptr);
    QTest::mouseClick(Screen->Overlay()->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(Screen->IsLoading()) << "the overlay goes at once, not when the request has ended";
    // Passes whether the overlay is already deleted or only hidden and waiting for its deletion.
    EXPECT_FALSE(Screen->Overlay() && Screen->Overlay()->isVisible());
    // The flag and the source are checked after this wait, when the request has read the cancel
    // and cleared up after itself.
    EXPECT_FALSE(AwaitTask(std::move(request)).has_value());
    EXPECT_TRUE(firstSource->IsCancellationRequested());
    EXPECT_NE(Screen->CancellationSource(), firstSource);
    EXPECT_FALSE(Screen->CancellationSource()->IsCancellationRequested());
    EXPECT_FALSE(Screen->IsOperationCancelled());
    EXPECT_FALSE(Screen->IsLoading());
    ASSERT_TRUE(Screen->ErrorView() && Screen->ErrorView()->isVisible()) << "Cancel shows the error view";

    // Replaces the delayed answer for the same path, so the second request gets its data straight
    // away.
    Server.On("GET", "slow", Standin::Response::Json("\"soon\""));
    const auto next = AwaitTask(Screen->Request());
    ASSERT_TRUE(next.has_value()) << "the next request runs with the fresh source";
    EXPECT_EQ(next->DataOrDefault(), "soon");
}

// An answer of an older load generation (a newer load began, or the screen was left) is dropped
// without touching the newer load's overlay or a Cancel meant for the newer load.
TEST_F(BaseWiringTest, AStaleAnswerTouchesNothingOfTheNewerLoad) {
    // 300 ms is long enough for the newer load to begin and set up its overlay before the old
    // answer comes in.
    Server.On("GET", "slow",
              Standin::Response{200, "\"late\"", "application/json", {}, std::chrono::milliseconds(300)});
    auto stale = Screen->Request();
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 1; }));
    // From here on the request already sent belongs to an older generation, and its answer must be
    // dropped.
    const auto load = Screen->BeginLoad();
    Screen->ShowLoader(true); // the newer load's overlay
    // Set after BeginLoad, which would clear it. The outdated answer must neither use up this flag
    // nor take down the overlay just shown.
    Screen->SetIsOperationCancelled(true);
    EXPECT_FALSE(AwaitTask(std::move(stale)).has_value());
    EXPECT_TRUE(Screen->IsCurrentLoad(load));
    EXPECT_TRUE(Screen->IsLoading());
    EXPECT_TRUE(Screen->Overlay() && Screen->Overlay()->isVisible());
    EXPECT_TRUE(Screen->IsOperationCancelled()) << "the newer load's own cancel";
    Screen->ShowLoader(false);

    // A new generation clears a Cancel of the older one: nothing of the new load is dropped for it.
    Screen->BeginLoad();
    EXPECT_FALSE(Screen->IsOperationCancelled());
    Server.On("GET", "slow", Standin::Response::Json("\"now\""));
    const auto answer = AwaitTask(Screen->Request());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->DataOrDefault(), "now");
}

// Mended fault: the overlay took the mouse but not the keys, so the control that started the
// request kept taking Return and Space (a second write) and Tab reached the controls behind. Now the
// keyboard is the overlay's while it is up: the keys that started the request press nothing, Tab
// and Shift+Tab reach only Cancel, Return and Escape press it, and the focus comes back to the
// screen when it goes.
TEST_F(BaseWiringTest, WhileTheOverlayIsUpOnlyItsCancelTakesKeysAndTheFocusComesBackAfter) {
    Server.On("GET", "slow",
              Standin::Response{200, "\"late\"", "application/json", {}, std::chrono::milliseconds(400)});
    QPushButton* send = Screen->AddSendButton(QRect(20, 20, 120, 40));
    QPushButton* other = Screen->AddSendButton(QRect(20, 80, 120, 40));
    ASSERT_TRUE(QTest::qWaitForWindowActive(TheWindow.get()));
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to whatever has the focus at that moment, as on a real keyboard, or to the
        // window if nothing has it.
        QTest::keyClick(focused() ? focused() : TheWindow.get(), code, modifiers);
    };
    for (Qt::Key cancelKey : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(cancelKey == Qt::Key_Return ? "Return on Cancel" : "Escape");
        // Starts each round from zero, so the count of 1 expected below holds for both keys.
        Server.ClearRequests();
        send->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        ASSERT_TRUE(Screen->Overlay() && Screen->Overlay()->isVisible());
        LoadingOverlay* overlay = Screen->Overlay();
        // Sent right after the press that started the request, as a held or repeated key would be.
        // They may neither send a second request nor cancel the first.
        for (Qt::Key again : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Return})
            key(again);
        EXPECT_TRUE(WaitUntil([&] { return Server.RequestCount() >= 1; }));
        // Waiting for the first request alone would miss a second one close behind it, so events
        // run for another 50 ms before the count is checked.
        WaitUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(Server.RequestCount(), 1u) << "the keys that started the request sent it once";
        EXPECT_TRUE(overlay->isVisible() && !Screen->IsOperationCancelled()) << "and never pressed Cancel";
        // The first Tab puts the focus on Cancel and the next two must leave it there, since there
        // is nothing else to go to.
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), overlay->CancelButton());
        }
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), overlay->CancelButton());
        EXPECT_FALSE(other->hasFocus());

        // Shift+Tab has just left the focus on Cancel, so the key goes there and this time ends
        // the load.
        key(cancelKey);
        EXPECT_FALSE(Screen->IsLoading());
        ASSERT_TRUE(Screen->ErrorView() && Screen->ErrorView()->isVisible()) << "Cancel shows the error view";
        // The view covers the button the keyboard came from: it comes back to the view's Retry.
        EXPECT_TRUE(WaitUntil([&] { return focused() && Screen->ErrorView()->isAncestorOf(focused()); }))
            << "the focus is back on the screen, on what shows";
        // The error view covers the Send button, so it is cleared before the next round puts the
        // focus there.
        Screen->HideStateViews();
    }
    // Both detached flows must have ended before a count of zero answers proves that neither was
    // taken.
    EXPECT_TRUE(WaitUntil([] { return iOS::DetachedTask::Running() == 0; }));
    EXPECT_EQ(Screen->Answers, 0);
}

// Mended fault: the second half of a quick double click on a control that starts a request landed
// on the overlay's Cancel when Cancel came up under the pointer, and cancelled what the first half
// started.
TEST_F(BaseWiringTest, ADoubleClickThatStartsARequestNeverCancelsIt) {
    Server.On("GET", "slow",
              Standin::Response{200, "\"late\"", "application/json", {}, std::chrono::milliseconds(300)});
    // Built only to learn where Cancel will be, so that the Send button can be placed in exactly
    // that spot.
    const LoadingOverlay probe(TheWindow->rect(), QString());
    QPushButton* send = Screen->AddSendButton(probe.CancelButton()->geometry());
    const QPoint centre = send->mapTo(TheWindow.get(), send->rect().center());
    ASSERT_TRUE(QTest::qWaitForWindowActive(TheWindow.get()));
    // Sent to the native window and not to the button, so Qt looks up the widget under the pointer
    // for each half. Sent to the button, both halves would reach Send and the overlay would never
    // be hit.
    QTest::mouseDClick(TheWindow->windowHandle(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(Screen->Overlay());
    EXPECT_EQ(TheWindow->childAt(centre), Screen->Overlay()->CancelButton()) << "Cancel came up under the pointer";
    EXPECT_FALSE(Screen->IsOperationCancelled());
    EXPECT_TRUE(WaitUntil([&] { return Screen->Answers == 1; })) << "the request ran to its answer";
    EXPECT_EQ(Server.RequestCount(), 1u);
}

TEST(BaseWriteTest, AWriteRefusesASecondStartUntilItsFlowEndsAndOutlivesItsScreenSafely) {
    auto* screen = new BaseViewController;
    {
        // The write lasts as long as the object returned here, and while it does, a second start
        // under the same name gives back an empty one.
        auto first = screen->BeginWrite("status");
        ASSERT_TRUE(first);
        EXPECT_FALSE(screen->BeginWrite("status")) << "the same write is on its way";
        // The object returned is a temporary, so this write ends again with the statement.
        EXPECT_TRUE(screen->BeginWrite("priority")) << "another write is not held back";
        // Moving hands the write over without ending it; it ends when the new holder leaves the
        // block.
        auto moved = std::move(first);
        EXPECT_TRUE(screen->IsWriting("status"));
    }
    // Without a name, the question is whether any write is still under way.
    EXPECT_FALSE(screen->IsWriting());
    EXPECT_TRUE(screen->BeginWrite("status")) << "the write ended: it can start again";
    // A flow that outlives its screen (left while its request was on its way) ends cleanly.
    auto held = screen->BeginWrite("status");
    delete screen;
    // Ending the write after its screen is gone must not reach into the deleted screen.
    held.reset();
}

TEST(BaseOutcomeTest, OutcomesByStatusAndASuccessWithoutDataFails) {
    struct Case {
        int Status;
        // Empty for an answer without data. That alone turns a 200 into Failed when the request
        // was expected to return something.
        std::optional<QString> Data;
        ApiOutcome Expected;
    };
    const Case cases[] = {
        {200, QString("x"), ApiOutcome::Ok},        {200, std::nullopt, ApiOutcome::Failed},
        {400, std::nullopt, ApiOutcome::Rejected},  {404, std::nullopt, ApiOutcome::NotFound},
        {0, std::nullopt, ApiOutcome::Unreachable}, {500, std::nullopt, ApiOutcome::Failed},
        {401, std::nullopt, ApiOutcome::Failed},
    };
    // Succeeded must agree with OutcomeOf in each row, so it is true for the 200 with data and
    // false for the others. A 401 has no outcome of its own and counts as Failed.
    for (const auto& c : cases) {
        Core::ApiResult<QString> result;
        result.SetStatusCode(c.Status);
        result.SetData(c.Data);
        EXPECT_EQ(BaseViewController::OutcomeOf(result), c.Expected) << c.Status;
        EXPECT_EQ(BaseViewController::Succeeded(result), c.Expected == ApiOutcome::Ok) << c.Status;
    }
    // The result type without data has nothing to miss, so the status alone decides.
    Core::ApiResult<> noData;
    noData.SetStatusCode(200);
    EXPECT_EQ(BaseViewController::OutcomeOf(noData), ApiOutcome::Ok) << "a request that returns no data";

    // With the screen's own test of what it can use: readable but unusable data is a failed load.
    const auto named = [](const QString& text) { return !text.isEmpty(); };
    for (const auto& [data, expected] :
         {std::pair{QString("x"), ApiOutcome::Ok}, std::pair{QString(), ApiOutcome::Failed}}) {
        Core::ApiResult<QString> result;
        result.SetStatusCode(200);
        result.SetData(data);
        // The screen's test is applied to data that did arrive: "x" passes and stays Ok, while
        // text it turns down makes the same 200 Failed.
        EXPECT_EQ(BaseViewController::OutcomeOf(result, named), expected);
        EXPECT_EQ(BaseViewController::Succeeded(result, named), expected == ApiOutcome::Ok);
    }
    Core::ApiResult<QString> missing;
    missing.SetStatusCode(404);
    EXPECT_EQ(BaseViewController::OutcomeOf(missing, named), ApiOutcome::NotFound) << "a failure keeps its outcome";
}

TEST(BaseBadgeTest, TextsBelowAHundredShowAsReceivedAndOthersAsTheOverflowOrNotAtAll) {
    // One item goes through all the steps, so each expected badge can depend on the step before.
    Platform::TabBarItem item;
    // After "7", the texts "abc" and "" are not numbers and leave the 7 standing, while 100 and
    // 12345 are both past 99 and show "99+". The order matters: moved to the front, "abc" would
    // have no earlier badge to keep.
    const std::pair<const char*, const char*> steps[] = {
        {"0", "0"}, {"99", "99"}, {"100", "99+"}, {"7", "7"}, {"abc", "7"}, {"", "7"}, {"12345", "99+"},
    };
    for (const auto& [text, shown] : steps) {
        BaseViewController::SetNotificationBadge(&item, text);
        EXPECT_EQ(item.BadgeValue(), shown) << text;
    }
}

} // namespace
