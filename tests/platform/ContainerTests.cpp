// The window, the navigation and tab containers, modal presentation and the storyboard registry:
// what the screens rely on when they open one another.
#include "ShellTestScreen.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TabBarButton.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace Jobvane::Platform;
using Jobvane::Testing::ShellTestScreen;
using Jobvane::Testing::WaitUntil;

namespace {

// Both lists are compared with the tail of a screen's call log, as in Calls.mid(3) once load,
// willAppear and didAppear are logged. The comparison covers order and length, so a swapped,
// repeated or extra call fails.
const QStringList AppearCalls{"willAppear", "didAppear"};
const QStringList DisappearCalls{"willDisappear", "didDisappear"};

TEST(WindowTest, HasThePhoneSizeAndReplacesItsRootWithTheLifeCycleInOrder) {
    Window window;
    EXPECT_EQ(window.size(), QSize(375, 667));
    auto* first = new ShellTestScreen("first");
    window.SetRootViewController(first);
    EXPECT_EQ(first->Calls, QStringList{"load"}) << "nothing appears before the window shows";
    window.show();
    EXPECT_EQ(first->Calls, (QStringList{"load", "willAppear", "didAppear"}));
    EXPECT_EQ(first->View()->geometry(), QRect(0, 0, 375, 667));

    // A raw pointer could not show when the old root dies, but a QPointer turns null at that
    // moment. The log is still read through it after the swap, which works only because the
    // deletion is deferred.
    QPointer<ShellTestScreen> old = first;
    auto* second = new ShellTestScreen("second");
    window.SetRootViewController(second);
    EXPECT_EQ(old->Calls.mid(3), DisappearCalls);
    EXPECT_EQ(second->Calls, (QStringList{"load", "willAppear", "didAppear"}));
    EXPECT_EQ(window.RootViewController(), second);
    EXPECT_TRUE(old) << "the old root is deleted later, never under a running flow";
    EXPECT_TRUE(WaitUntil([&] { return old.isNull(); }));
}

TEST(WindowTest, SizeIsConfigurable) {
    // Both dimensions differ from the default 375 by 667, so a size fixed anywhere in the layout
    // would show up here.
    Window window(QSize(414, 896));
    auto* screen = new ShellTestScreen;
    window.SetRootViewController(screen);
    window.show();
    EXPECT_EQ(screen->View()->size(), QSize(414, 896));
}

TEST(NavigationControllerTest, PushAndPopMoveTheLifeCycleAndDeleteThePoppedScreen) {
    Window window;
    auto* root = new ShellTestScreen("root");
    auto* navigation = new NavigationController(root);
    // A bar left visible would take 44 of the height, as the next test shows, and the full-window
    // geometry checked below would not hold.
    navigation->SetNavigationBarHidden(true);
    window.SetRootViewController(navigation);
    window.show();
    EXPECT_EQ(root->Calls, (QStringList{"load", "willAppear", "didAppear"}));
    EXPECT_EQ(root->View()->geometry(), QRect(0, 0, 375, 667)) << "a hidden bar leaves the whole window";
    EXPECT_EQ(root->GetNavigationController(), navigation);

    auto* pushed = new ShellTestScreen("pushed");
    navigation->PushViewController(pushed, false);
    EXPECT_EQ(navigation->TopViewController(), pushed);
    EXPECT_EQ(root->Calls.mid(3), DisappearCalls);
    EXPECT_EQ(pushed->Calls, (QStringList{"load", "willAppear", "didAppear"}));
    EXPECT_TRUE(pushed->View()->isVisible());
    EXPECT_FALSE(root->View()->isVisible());

    // The popped screen is returned while still alive, so its log can be read below. Holding it in
    // a QPointer lets the last line wait for the controller to delete it.
    QPointer<ViewController> popped = navigation->PopViewController(false);
    EXPECT_EQ(popped, pushed);
    EXPECT_EQ(pushed->Calls.mid(3), DisappearCalls);
    // Index 5 skips the three calls of the first appearance and the two made when the push covered
    // the root.
    EXPECT_EQ(root->Calls.mid(5), AppearCalls);
    EXPECT_EQ(navigation->ViewControllers(), QList<ViewController*>{root});
    // With one screen left a pop returns null and removes nothing, so callers must be ready for a
    // null result.
    EXPECT_EQ(navigation->PopViewController(false), nullptr) << "the root stays";
    EXPECT_TRUE(WaitUntil([&] { return popped.isNull(); }));
}

TEST(NavigationControllerTest, AVisibleBarSitsAboveTheScreen) {
    Window window;
    auto* root = new ShellTestScreen("root");
    auto* navigation = new NavigationController(root);
    window.SetRootViewController(navigation);
    window.show();
    // The position is mapped to the window because a view's own geometry is relative to its
    // parent. The bar takes 44 at the top, which leaves 667 - 44 = 623 for the screen.
    EXPECT_EQ(root->View()->mapTo(&window, QPoint(0, 0)), QPoint(0, 44));
    EXPECT_EQ(root->View()->size(), QSize(375, 623));
    EXPECT_TRUE(navigation->NavigationBar()->isVisible());
}

TEST(TabBarControllerTest, SelectingATabSwitchesScreensAndBadgesShow) {
    Window window;
    auto* tabs = new TabBarController;
    QList<ViewController*> screens;
    for (int i = 0; i < 4; ++i)
        screens.append(new ShellTestScreen(QStringLiteral("tab%1").arg(i)));
    tabs->SetViewControllers(screens);
    // The choice is made before the window shows, so the third screen is the one that appears
    // first and its log holds a single appearance.
    tabs->SetSelectedIndex(2);
    window.SetRootViewController(tabs);
    window.show();
    // The list holds base pointers. The cast is valid because the loop above filled it with
    // ShellTestScreen objects.
    auto* third = static_cast<ShellTestScreen*>(screens[2]);
    EXPECT_EQ(third->Calls, (QStringList{"load", "willAppear", "didAppear"}));
    EXPECT_FALSE(static_cast<ShellTestScreen*>(screens[1])->Calls.contains("willAppear"));
    EXPECT_EQ(third->View()->height(), 667 - 49);
    EXPECT_EQ(screens[3]->GetTabBarController(), tabs);

    // The badge is set through the screen's item and read back through the button, which proves
    // that the button follows the screen's own item.
    screens[3]->GetTabBarItem()->SetBadgeValue(QStringLiteral("5"));
    EXPECT_EQ(tabs->TabButton(3)->Item()->BadgeValue(), "5");
    // A mouse click takes the user's route through the button, where the earlier selection called
    // the controller directly.
    QTest::mouseClick(tabs->TabButton(0), Qt::LeftButton);
    EXPECT_EQ(tabs->SelectedIndex(), 0);
    EXPECT_EQ(third->Calls.mid(3), DisappearCalls);
    EXPECT_TRUE(screens[0]->View()->isVisible());

    // Four tabs make 0 to 3 the valid range. An index of 9 is ignored rather than clamped to 3,
    // and the earlier selection stays.
    tabs->SetSelectedIndex(9);
    EXPECT_EQ(tabs->SelectedIndex(), 0) << "an index out of range changes nothing";
}

TEST(PresentationTest, FullScreenHidesThePresenterAndDismissBringsItBack) {
    Window window;
    auto* root = new ShellTestScreen("root");
    window.SetRootViewController(root);
    window.show();
    auto* modal = new ShellTestScreen("modal");
    // No style is set on the modal, so this covers the default presentation, which takes the
    // presenter out of view.
    root->PresentViewController(modal, true);
    EXPECT_EQ(root->PresentedViewController(), modal);
    EXPECT_EQ(modal->PresentingViewController(), root);
    EXPECT_EQ(root->Calls.mid(3), DisappearCalls);
    EXPECT_EQ(modal->Calls, (QStringList{"load", "willAppear", "didAppear"}));
    EXPECT_EQ(modal->View()->geometry(), QRect(0, 0, 375, 667));

    QPointer<ShellTestScreen> gone = modal;
    // Here the modal dismisses itself, while the next test dismisses through the presenter. Either
    // way the presenter is the one that stays.
    modal->DismissViewController(true);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    EXPECT_EQ(root->Calls.mid(5), AppearCalls);
    EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); }));
}

TEST(PresentationTest, OverFullScreenLeavesThePresenterInView) {
    Window window;
    auto* root = new ShellTestScreen("root");
    window.SetRootViewController(root);
    window.show();
    auto* modal = new ShellTestScreen("modal");
    // The style is set before presenting, since it decides whether the presenter receives its
    // disappear calls.
    modal->SetModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    root->PresentViewController(modal, false);
    root->DismissViewController(false);
    // The root's log is the same after presenting and dismissing: a presenter that never left view
    // gets no second appearance either.
    EXPECT_EQ(root->Calls, (QStringList{"load", "willAppear", "didAppear"}));
}

TEST(StoryboardTest, InstantiatesByIdentifierAndInitial) {
    Storyboard::Register("TestBoard", "First", [] { return new ShellTestScreen("first"); });
    // The last argument marks the initial screen. It is given to the second entry, so a registry
    // that simply took the first one registered would fail below.
    Storyboard::Register(
        "TestBoard", "Second", [] { return new ShellTestScreen("second"); }, true);
    const auto board = Storyboard::FromName("TestBoard");
    // Nothing here adopts the new screens as a window or container would, so the test owns them
    // and frees them itself.
    std::unique_ptr<ShellTestScreen> first(board.InstantiateViewController<ShellTestScreen>("First"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "first");
    EXPECT_EQ(first->StoryboardIdentifier(), "First");
    std::unique_ptr<ViewController> initial(board.InstantiateInitialViewController());
    EXPECT_EQ(static_cast<ShellTestScreen*>(initial.get())->Name, "second");
    EXPECT_EQ(board.InstantiateViewController("Missing"), nullptr);
    EXPECT_EQ(Storyboard::FromName("NoBoard").InstantiateInitialViewController(), nullptr);
    // Registration is static and would outlast this test, so the board is removed to keep it from
    // reaching others.
    Storyboard::Unregister("TestBoard");
}

} // namespace
