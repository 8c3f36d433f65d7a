// The jobvane-standin program as the run command starts it: what it prints on its console is what
// a user copies from it.
#include "core/CoreSettings.h"
#include "core/api/ApiClientFactory.h"
#include "core/services/AccountService.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>
#include <sys/types.h>

using namespace Jobvane;
using namespace Jobvane::Testing;

namespace {
// The program's console so far, read as it comes.
QString ReadConsole(QProcess& program, QString& console) {
    console += QString::fromUtf8(program.readAllStandardOutput());
    return console;
}

// The port the program says it listens on, once it has said so; 0 when it did not.
int ListeningPort(QProcess& program) {
    QString console;
    const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    QRegularExpressionMatch port;
    WaitUntil([&] { return (port = listening.match(ReadConsole(program, console))).hasMatch(); });
    return port.hasMatch() ? port.captured(1).toInt() : 0;
}

bool TakesConnections(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    return socket.waitForConnected(2'000);
}
} // namespace

// The reset link a real back-end would e-mail is printed with the command that opens it: a command
// of this source tree (the README's), run from its root, given the link as one argument.
TEST(StandinProgram, PrintsTheResetLinkWithACommandThatExists) {
    QProcess standin;
    standin.start(QStringLiteral(JOBVANE_STANDIN_BINARY), {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(standin.waitForStarted());
    QString console;
    const QRegularExpression listening(QStringLiteral("listening on (\\S+)"));
    QRegularExpressionMatch address;
    ASSERT_TRUE(WaitUntil([&] { return (address = listening.match(ReadConsole(standin, console))).hasMatch(); }))
        << console.toStdString();
    Core::ApiClientFactory::SetBaseAddress(address.captured(1));

    const Core::AccountService account;
    ASSERT_TRUE(AwaitTask(account.ForgotPasswordAsync(QStringLiteral("alex.morgan@example.org"), nullptr)).IsSuccess());
    // The command names the port when it is not the run command's own, so the link reaches the
    // stand-in that printed it.
    const QRegularExpression printed(QStringLiteral("open it with: (\\S+) --port (\\d+) --open-url '([^' ]+)'"));
    QRegularExpressionMatch command;
    EXPECT_TRUE(WaitUntil([&] { return (command = printed.match(ReadConsole(standin, console))).hasMatch(); }))
        << console.toStdString();
    if (command.hasMatch()) {
        const QFileInfo program(QDir(QStringLiteral(JOBVANE_SOURCE_DIR)).filePath(command.captured(1)));
        EXPECT_TRUE(program.isFile() && program.isExecutable()) << command.captured(1).toStdString();
        EXPECT_EQ(command.captured(2).toInt(), QUrl(address.captured(1)).port());
        EXPECT_TRUE(command.captured(3).contains(QString::fromUtf8(Core::Settings::ResetLinkMarker)))
            << console.toStdString();
    }

    standin.terminate();
    ASSERT_TRUE(standin.waitForFinished(10'000));
    EXPECT_EQ(standin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(standin.exitCode(), 0);
}

// Started by the run command, it runs in the background, where the shell leaves Ctrl-C ignored:
// Ctrl-C in the terminal is the command's to handle (it ends the app first, then the stand-in), so
// the stand-in serves on. Started by hand in a terminal, Ctrl-C ends it. SIGTERM ends it either way.
TEST(StandinProgram, LeavesCtrlCToTheRunCommandAndEndsOnSigterm) {
    struct Case {
        const char* Name;
        bool InTheBackground;
    };
    for (const Case c : {Case{"started in the background", true}, Case{"started in a terminal", false}}) {
        SCOPED_TRACE(c.Name);
        QProcess standin;
        if (c.InTheBackground) standin.setChildProcessModifier([] { std::signal(SIGINT, SIG_IGN); });
        standin.start(QStringLiteral(JOBVANE_STANDIN_BINARY), {QStringLiteral("--port"), QStringLiteral("0")});
        const int port = ListeningPort(standin);
        ASSERT_NE(port, 0);
        const auto pid = static_cast<pid_t>(standin.processId());
        ASSERT_GT(pid, 0);
        ::kill(pid, SIGINT);
        if (c.InTheBackground) {
            EXPECT_FALSE(standin.waitForFinished(500)) << "Ctrl-C ended it";
            EXPECT_TRUE(TakesConnections(port));
            ::kill(pid, SIGTERM);
        }
        EXPECT_TRUE(standin.waitForFinished(10'000));
        EXPECT_EQ(standin.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(standin.exitCode(), 0);
        if (standin.state() != QProcess::NotRunning) {
            standin.kill();
            standin.waitForFinished();
        }
    }
}

// A port another program holds is said in a line, not with a crash.
TEST(StandinProgram, SaysWhenItsPortIsTaken) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    QProcess standin;
    standin.start(QStringLiteral(JOBVANE_STANDIN_BINARY),
                  {QStringLiteral("--port"), QString::number(other.serverPort())});
    ASSERT_TRUE(standin.waitForFinished(10'000));
    EXPECT_EQ(standin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(standin.exitCode(), 1);
    const QString said = QString::fromUtf8(standin.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("127.0.0.1:%1").arg(other.serverPort()))) << said.toStdString();
}

// A port that is not a number from 0 to 65535 is refused with a line saying what it takes, instead
// of being read as 0 (any free port) or as the digits it starts with.
TEST(StandinProgram, RefusesAPortThatIsNotOne) {
    const QStringList refused[] = {{QStringLiteral("--port"), QStringLiteral("abc")},
                                   {QStringLiteral("--port"), QStringLiteral("5090x")},
                                   {QStringLiteral("--port"), QStringLiteral("-1")},
                                   {QStringLiteral("--port"), QStringLiteral("65536")},
                                   {QStringLiteral("--port")}};
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess standin;
        standin.start(QStringLiteral(JOBVANE_STANDIN_BINARY), arguments);
        if (!standin.waitForFinished(10'000)) {
            ADD_FAILURE() << "it went on running";
            standin.kill();
            standin.waitForFinished();
            continue;
        }
        EXPECT_EQ(standin.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(standin.exitCode(), 2);
        const QString said = QString::fromUtf8(standin.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("--port"))) << said.toStdString();
    }
}
