// The credential store where the secret service misbehaves: answers after the time-out, or is not
// there at all.
#include "platform/CredentialStore.h"
#include "platform/PlatformSettings.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using Jobvane::Platform::CredentialStore;
using namespace Jobvane::Testing;

// An unlock prompt answered after the time-out: the late answers reach a job that is still alive
// and a wait nobody holds any more, on a store that is already gone. Run in a program of its own
// on a private session bus whose secret service answers late; a late answer touching freed memory
// kills it with a signal.
TEST(CredentialStoreTest, AnAnswerAfterTheTimeOutIsHarmless) {
    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (runSession.isEmpty()) GTEST_SKIP() << "dbus-run-session is not installed";
    QProcess child;
    child.setProgram(runSession);
    child.setArguments({QStringLiteral("--"), QStringLiteral(JOBVANE_KEYRING_CHILD)});
    child.start();
    ASSERT_TRUE(child.waitForFinished(60'000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString() << child.readAllStandardError().toStdString();
    // The store gave up in time and kept its values in memory; the answers still came, later.
    EXPECT_TRUE(output.contains(QStringLiteral("read memory-only: 1"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("write memory-only: 1"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("late answers: [1-9]")))) << output.toStdString();
}

// Without a session bus nothing is asked of anyone (the D-Bus libraries would otherwise start a
// bus and a keyring daemon that outlive the app): memory-only from the start. No bus named, and the
// address that tells D-Bus there is none, are the same.
TEST(CredentialStoreTest, WithoutASessionBusTheStoreIsMemoryOnlyAndAsksNoOne) {
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray("/nonexistent-runtime-dir"));
    for (const char* address : {static_cast<const char*>(nullptr), Jobvane::Platform::Settings::NoSessionBusAddress}) {
        SCOPED_TRACE(address ? address : "none");
        if (address)
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_FALSE(CredentialStore::HasSessionBus());
        CredentialStore store(QStringLiteral("jobvane-no-bus"));
        EXPECT_TRUE(store.IsMemoryOnly());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(AwaitTask(store.LoadAsync({QStringLiteral("token")})));
        store.SetValue(QStringLiteral("token"), QStringLiteral("kept"));
        AwaitTask(store.FlushAsync());
        // No job was started, so nothing waited for the time-out.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(store.Value(QStringLiteral("token")), QStringLiteral("kept"));
    }
    if (bus.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}
