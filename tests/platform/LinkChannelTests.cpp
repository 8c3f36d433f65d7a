/*
 * Exercises the hand-over of links between starts of the app over a local socket. One LinkChannel
 * claims a name with Listen, the static SendToRunning passes text to whoever listens under that
 * name, and the listener emits LinkReceived. Both roles are played inside this one process, on
 * socket paths in a temporary folder, so a copy of the app that the user has open is not
 * disturbed. A successful send does not mean the signal has fired yet, which is why the tests
 * connect first, send, and then wait before comparing.
 */
#include "platform/LinkChannel.h"
#include "platform/PlatformSettings.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

using namespace Jobvane;
using namespace Jobvane::Platform;
using Jobvane::Testing::WaitUntil;

namespace {

class LinkChannelTest : public ::testing::Test {
protected:
    QTemporaryDir Folder;
    // Only a path: nothing exists there until a channel listens or a test binds a socket to it.
    QString Name() const { return Folder.filePath(QStringLiteral("links")); }
};

constexpr std::chrono::milliseconds Bound{2'000};

} // namespace

TEST_F(LinkChannelTest, ALinkReachesTheRunningAppExactlyAsGiven) {
    LinkChannel running(Name());
    ASSERT_EQ(running.Listen(), LinkChannel::Claim::Listening);
    QStringList received;
    QObject::connect(&running, &LinkChannel::LinkReceived, [&](const QString& link) { received.append(link); });

    // Escapes stay as they were typed: the reset screen splits the link text itself.
    const QString links[] = {QStringLiteral("https://app.example.org/reset?v1=a%7Eb&v2=c%2fd"),
                             QStringLiteral("https://app.example.org/reset?v1=%C3%A9")};
    for (const QString& link : links)
        EXPECT_TRUE(LinkChannel::SendToRunning(Name(), link, Bound));
    // Waiting for both links first lets the comparison below check their order as well as their
    // text.
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, QStringList(std::begin(links), std::end(links)));
}

TEST_F(LinkChannelTest, WithNoAppRunningTheLinkIsNotTakenAndTheStartGoesOn) {
    EXPECT_FALSE(LinkChannel::SendToRunning(Name(), QStringLiteral("https://a.example/"), Bound));

    // A socket left behind by an app that crashed answers nobody: the next app takes its place.
    const QByteArray path = QFile::encodeName(Name());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison leaves one byte of the fixed array for the terminating zero, which the
    // zeroed address already holds. An overlong temporary path stops the test here instead of
    // overrunning the array in the copy.
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Binding creates the socket file and closing does not remove it, so the file stays with no
    // process behind it, as after a crash.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(left);
    ASSERT_TRUE(QFileInfo::exists(Name()));
    EXPECT_FALSE(LinkChannel::SendToRunning(Name(), QStringLiteral("https://a.example/"), Bound));

    LinkChannel next(Name());
    EXPECT_EQ(next.Listen(), LinkChannel::Claim::Listening);
    QString received;
    QObject::connect(&next, &LinkChannel::LinkReceived, [&](const QString& link) { received = link; });
    EXPECT_TRUE(LinkChannel::SendToRunning(Name(), QStringLiteral("https://a.example/x"), Bound));
    EXPECT_TRUE(WaitUntil([&] { return received == QStringLiteral("https://a.example/x"); }));
}

TEST_F(LinkChannelTest, ASecondAppNeverTakesTheChannelOfARunningOne) {
    LinkChannel running(Name());
    ASSERT_EQ(running.Listen(), LinkChannel::Claim::Listening);
    LinkChannel second(Name());
    // The socket file exists here just as in the crash case above, so its presence alone cannot
    // decide the claim: what differs is that somebody answers.
    EXPECT_EQ(second.Listen(), LinkChannel::Claim::AnotherAppListens);
    QString received;
    QObject::connect(&running, &LinkChannel::LinkReceived, [&](const QString& link) { received = link; });
    // Sent after the refused claim and while the second channel still exists, this shows that the
    // attempt left the first one's socket in place.
    EXPECT_TRUE(LinkChannel::SendToRunning(Name(), QStringLiteral("https://a.example/y"), Bound));
    EXPECT_TRUE(WaitUntil([&] { return received == QStringLiteral("https://a.example/y"); }));
}

TEST_F(LinkChannelTest, TheChannelIsTheUsersAlone) {
    // The default name is only inspected, never listened on, as a real app may be using it.
    const QString name = LinkChannel::DefaultName();
    EXPECT_TRUE(QFileInfo(name).fileName().endsWith(QString::number(::getuid())));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QString::fromUtf8(Settings::LinkChannelPrefix)));

    LinkChannel running(Name());
    ASSERT_EQ(running.Listen(), LinkChannel::Claim::Listening);
    const QFileInfo socket(running.FullName());
    ASSERT_TRUE(socket.exists());
    EXPECT_EQ(socket.ownerId(), ::getuid());
    // One shared bit is enough to fail: mode 0700 leaves nothing under this mask, while 0750
    // leaves group read and execute.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(socket.permissions() & others) << "no one else may hand the app a link, or read one";
}

TEST_F(LinkChannelTest, SomethingLongerThanALinkIsDropped) {
    LinkChannel running(Name());
    ASSERT_EQ(running.Listen(), LinkChannel::Claim::Listening);
    QStringList received;
    QObject::connect(&running, &LinkChannel::LinkReceived, [&](const QString& link) { received.append(link); });
    // The result is ignored because only what arrives matters. Each letter is one byte in UTF-8,
    // so the text is ten bytes over the limit.
    LinkChannel::SendToRunning(Name(), QString(Settings::LinkChannelMaxBytes + 10, QLatin1Char('a')), Bound);
    // This link doubles as a marker: it is sent second, so the wait ends on it, and the exact
    // comparison then shows that nothing of the long text came before it.
    EXPECT_TRUE(LinkChannel::SendToRunning(Name(), QStringLiteral("https://a.example/z"), Bound));
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("https://a.example/z")});
}

// Two starts released at the same moment: exactly one of them listens, the other finds it.
TEST_F(LinkChannelTest, OfTwoStartsAtOnceExactlyOneListens) {
    // A race may not show in a single try, hence the repeats. All rounds use the same name, so
    // each also has to claim it after the previous round's listener has gone.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::atomic<int> ready{0}, claimed{0};
        LinkChannel::Claim claims[2];
        auto start = [&](int i) {
            LinkChannel channel(Name());
            ++ready;
            // Both channels are built before either thread passes this point, leaving only the
            // Listen calls to race.
            while (ready.load() < 2) {
            }
            claims[i] = channel.Listen();
            // Both apps keep running until both have claimed.
            ++claimed;
            // Without this wait the first thread could destroy its channel before the second calls
            // Listen; both would then report Listening, and the count below would be 2.
            while (claimed.load() < 2) {
            }
        };
        // Threads of Qt's own: the channel's socket needs an event dispatcher where it lives.
        std::unique_ptr<QThread> first(QThread::create(start, 0));
        std::unique_ptr<QThread> second(QThread::create(start, 1));
        first->start();
        second->start();
        // Joining both threads makes their slots in claims readable without a lock, and a QThread
        // must not be destroyed while it still runs.
        first->wait();
        second->wait();
        const int listening =
            int(claims[0] == LinkChannel::Claim::Listening) + int(claims[1] == LinkChannel::Claim::Listening);
        // Counted separately because a Failed claim adds to neither sum: Listening with Failed
        // gives 1 and 0, which the first assertion alone would let through.
        const int found = int(claims[0] == LinkChannel::Claim::AnotherAppListens) +
                          int(claims[1] == LinkChannel::Claim::AnotherAppListens);
        ASSERT_EQ(listening, 1);
        ASSERT_EQ(found, 1);
    }
}

// A channel that cannot be made (its folder is gone) is neither claimed nor taken for a running app.
TEST_F(LinkChannelTest, AChannelThatCannotBeMadeIsAFailedClaim) {
    LinkChannel channel(Folder.filePath(QStringLiteral("missing/links")));
    EXPECT_EQ(channel.Listen(), LinkChannel::Claim::Failed);
}

// Links handed to an app still starting wait, and come in the order they were sent once it is ready.
TEST_F(LinkChannelTest, LinksWaitWhileTheChannelIsHeld) {
    LinkChannel running(Name());
    // Held before listening, so no link can slip through between the two calls.
    running.SetHeld(true);
    ASSERT_EQ(running.Listen(), LinkChannel::Claim::Listening);
    QStringList received;
    QObject::connect(&running, &LinkChannel::LinkReceived, [&](const QString& link) { received.append(link); });
    const QStringList links{QStringLiteral("https://a.example/1"), QStringLiteral("https://a.example/2")};
    for (const QString& link : links)
        EXPECT_TRUE(LinkChannel::SendToRunning(Name(), link, Bound));
    // The condition is never true, so the full 200 ms pass, giving a link that is wrongly let
    // through time to show up.
    WaitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(received.isEmpty());

    running.SetHeld(false);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, links);
    // Once released, the channel delivers new links without another call to SetHeld.
    EXPECT_TRUE(LinkChannel::SendToRunning(Name(), QStringLiteral("https://a.example/3"), Bound));
    EXPECT_TRUE(WaitUntil([&] { return received.size() == 3; }));
}
