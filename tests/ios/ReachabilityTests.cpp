// The reachability check asked before every network action: it answers at once, sends nothing,
// and never hangs on a name that does not resolve.
#include "core/api/ApiClientFactory.h"
#include "ios/app/Helpers/Reachability.h"
#include "platform/NetworkReachability.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using Jobvane::iOS::Helpers::Reachability;
namespace Flag = Jobvane::Platform::ReachabilityFlag;

namespace {

// Reachable is required in every true case. ConnectionRequired turns the answer to false unless
// IsWWAN is set as well, and IsWWAN without Reachable is not enough.
TEST(ReachabilityTest, ReachableWithoutConnectionFollowsTheFlags) {
    struct Case {
        quint32 Flags;
        bool Expected;
    };
    const Case cases[] = {
        {0, false},
        {Flag::Reachable, true},
        {Flag::Reachable | Flag::ConnectionRequired, false},
        {Flag::Reachable | Flag::ConnectionRequired | Flag::IsWWAN, true},
        {Flag::ConnectionRequired | Flag::IsWWAN, false},
        {Flag::Reachable | Flag::IsDirect, true},
    };
    for (const auto& item : cases)
        EXPECT_EQ(Reachability::IsReachableWithoutConnection(item.Flags), item.Expected) << std::hex << item.Flags;
}

// Covers both a null and an empty string, which QString tells apart.
TEST(ReachabilityTest, NoHostIsNeverReachable) {
    EXPECT_FALSE(Reachability::IsHostReachable(QString()));
    EXPECT_FALSE(Reachability::IsHostReachable(QString("")));
}

// One host is given as an address and the other as a name, so both forms are covered without
// leaving the machine.
TEST(ReachabilityTest, TheLoopbackHostIsReachable) {
    EXPECT_TRUE(Reachability::IsHostReachable("127.0.0.1"));
    EXPECT_TRUE(Reachability::IsHostReachable("localhost"));
}

// The .invalid domain is reserved and never resolves, so the answer does not depend on the network
// the test runs in.
TEST(ReachabilityTest, ANameThatCannotResolveAnswersFalseWithinTheBound) {
    Jobvane::Platform::NetworkReachability::SetResolveTimeout(std::chrono::milliseconds(1500));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Reachability::IsHostReachable("no-such-host.invalid"));
    // Twice the 1500 millisecond limit set above, which leaves room for a slow machine but still
    // catches a check that ignores the limit.
    EXPECT_LT(clock.elapsed(), 3000);
    // The limit is static and shared by the whole process, so it is set back for the tests that
    // follow.
    Jobvane::Platform::NetworkReachability::SetResolveTimeout(std::chrono::milliseconds(2000));
}

// The check answers without running the event loop: no timer, reply or other flow runs inside
// the button handler that asked.
TEST(ReachabilityTest, AnsweringRunsNoEventLoop) {
    Jobvane::Platform::NetworkReachability::SetResolveTimeout(std::chrono::milliseconds(1500));
    struct Case {
        const char* Host;
        bool Reachable;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"localhost", true}, Case{"no-such-host.invalid", false}}) {
        bool ticked = false;
        // A zero timer fires on the next pass of the event loop, so ticked stays false for as long
        // as the check runs no loop.
        QTimer::singleShot(0, [&] { ticked = true; });
        EXPECT_EQ(Reachability::IsHostReachable(c.Host), c.Reachable) << c.Host;
        EXPECT_FALSE(ticked) << c.Host;
        // Shows that the timer was really pending, and runs it before ticked, which it holds by
        // reference, goes out of scope.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ticked) << c.Host;
    }
    Jobvane::Platform::NetworkReachability::SetResolveTimeout(std::chrono::milliseconds(2000));
}

TEST(ReachabilityTest, TheHostNameIsTheBackEndsHost) {
    // The base address is shared state too, so it is saved here and put back at the end.
    const QString saved = Jobvane::Core::ApiClientFactory::BaseAddress();
    Jobvane::Core::ApiClientFactory::SetBaseAddress("https://api.example.org:8443/api/");
    // Only the host is kept: the scheme, the port 8443 and the path are dropped.
    EXPECT_EQ(Reachability::HostName(), "api.example.org");
    Jobvane::Core::ApiClientFactory::SetBaseAddress(saved);
}

} // namespace
