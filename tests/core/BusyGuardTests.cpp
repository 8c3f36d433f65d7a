#include "core/helpers/BusyGuard.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>

using namespace Jobvane::Core;
using namespace Jobvane::Testing;
using namespace std::chrono_literals;

TEST(BusyGuard, BusyForTheWindowThenFreeAgain) {
    // The flag is app-wide: wait out any window an earlier test opened; the call that finds it
    // free opens the window under test.
    QElapsedTimer clock;
    ASSERT_TRUE(WaitUntil(
        [&] {
            clock.start();
            return !BusyGuard::IsBusy(1500);
        },
        3s));

    // Every tap inside the window is refused while the event loop keeps running.
    int refused = 0;
    WaitUntil(
        [&] {
            if (clock.elapsed() >= 1400) return true;
            EXPECT_TRUE(BusyGuard::IsBusy(1500)) << "at " << clock.elapsed() << " ms";
            ++refused;
            return false;
        },
        2s);
    EXPECT_GT(refused, 10);

    // The window closes on the timer, not before 1,500 ms, and the next tap opens a new one.
    ASSERT_TRUE(WaitUntil([] { return !BusyGuard::IsBusy(1500); }, 2s));
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_TRUE(BusyGuard::IsBusy(1500));
}

// The window is app-wide, so one a test leaves open would refuse the first tap of whichever test
// runs next: every test starts with it closed (these two run in this order unless shuffled).
TEST(BusyGuardAcrossTests, OneTestLeavesItsWindowOpen) { ASSERT_FALSE(BusyGuard::IsBusy(1500)); }

TEST(BusyGuardAcrossTests, TheNextStartsWithItClosed) { EXPECT_FALSE(BusyGuard::IsBusy(1)); }
