// The run command (scripts/run.sh) as a newcomer uses it, in a copy of the tree whose set-up and
// build tool only note that they ran, whose app only notes what happens to it, and whose stand-in
// is the real program: what the command answers before any set-up, which program it takes for the
// stand-in on its port, and that ending it ends everything it started.
#include "tests/support/RawHttpServer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace Jobvane::Testing;

namespace {
// An app that notes its start (with its arguments) and its end, and runs until a signal ends it (a
// quit signal the shell left ignored stays ignored, as it does for the real app). Its start is
// noted once it would note its end. Ending takes it a moment, as it takes the real app to end its
// flows; it then notes whether the back-end it was given still took connections.
constexpr const char* NotingApp = R"(#!/usr/bin/env bash
noted="$(dirname "$0")/../../../noted"
backEnd=""
for ((i = 1; i < $#; ++i)); do
  [ "${!i}" = --base-address ] && next=$((i + 1)) && backEnd="${!next}"
done
backEnd="${backEnd#http://}"
backEnd="${backEnd%%/*}"
end() {
  sleep 0.3
  if (exec 3<>"/dev/tcp/${backEnd%:*}/${backEnd#*:}") 2>/dev/null; then state=answering; else state=gone; fi
  echo "ended app, back-end $state" >> "$noted"
  exit 0
}
trap end TERM INT HUP
echo "started app $$ $*" >> "$noted"
while :; do sleep 0.05; done
)";

// The real stand-in, noted with its process id and arguments as it starts.
constexpr const char* NotedStandin = R"(#!/bin/sh
echo "started stand-in $$ $*" >> "$(dirname "$0")/../../../noted"
exec '%1' "$@"
)";

// A port of 127.0.0.1 that nothing listened on a moment ago.
int FreePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool TakesConnections(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    return socket.waitForConnected(2'000);
}

QString BaseAddress(int port) { return QStringLiteral("http://127.0.0.1:%1/api/").arg(port); }

class RunTree {
public:
    RunTree() {
        QDir(Folder.path()).mkpath(QStringLiteral("scripts"));
        QFile::copy(QStringLiteral(JOBVANE_SOURCE_DIR "/scripts/run.sh"), Path("scripts/run.sh"));
        Write("scripts/setup.sh", QStringLiteral("#!/bin/sh\necho set-up >> \"$(dirname \"$0\")/../noted\"\n"));
        Write("bin/cmake", QStringLiteral("#!/bin/sh\nexit 0\n"));
        // Under the build folder the command runs from.
        Write("build/bench/ios/jobvane", QString::fromUtf8(NotingApp));
        Write("build/bench/standin/jobvane-standin",
              QString::fromUtf8(NotedStandin).arg(QStringLiteral(JOBVANE_STANDIN_BINARY)));
    }
    // Whatever a failed case left running goes with the tree.
    ~RunTree() {
        for (const QString& line : Noted().split('\n'))
            if (const int pid = line.section(' ', 2, 2).toInt(); line.startsWith(QStringLiteral("started ")) && pid > 0)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    RunTree(const RunTree&) = delete;
    RunTree& operator=(const RunTree&) = delete;

    QString Noted() const {
        QFile file(Path("noted"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The command started in a process group of its own, as a terminal starts it.
    void Start(QProcess& command, const QStringList& arguments) const {
        QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
        values.insert(QStringLiteral("PATH"), Path("bin") + ':' + values.value(QStringLiteral("PATH")));
        command.setProcessEnvironment(values);
        command.setChildProcessModifier([] { ::setpgid(0, 0); });
        command.start(Path("scripts/run.sh"), arguments);
    }

private:
    QString Path(const QString& relative) const { return Folder.filePath(relative); }
    void Write(const QString& relative, const QString& text) const {
        QDir(Folder.path()).mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QTemporaryDir Folder;
};

// A signal to the command, or to its whole process group, while it runs (a process id of 0 would
// reach the test's own group).
void Signal(const QProcess& command, int signal, bool wholeGroup = false) {
    const auto pid = static_cast<pid_t>(command.processId());
    if (pid > 0) ::kill(wholeGroup ? -pid : pid, signal);
}

// Ends a command a failed case left running.
void EndCommand(QProcess& command) {
    if (command.state() == QProcess::NotRunning) return;
    Signal(command, SIGTERM);
    if (!command.waitForFinished(10'000)) {
        command.kill();
        command.waitForFinished();
    }
}
} // namespace

// Help, and the usage for what the command does not take, come at once: nothing is installed,
// built or started first.
TEST(RunCommand, AnswersItsArgumentsBeforeAnySetUp) {
    struct Case {
        QStringList Arguments;
        int Status;
    };
    const Case cases[] = {
        {{"--help"}, 0},           {{"-h"}, 0},
        {{"--no-such-option"}, 2}, {{"extra"}, 2},
        {{"--open-url"}, 2},       {{"--open-url", "https://jobvane.example.org/a", "extra"}, 2},
        {{"--port"}, 2},           {{"--port", "http"}, 2},
        {{"--port=0"}, 2},         {{"--port", "65536"}, 2},
        {{"--port", "-1"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const RunTree tree;
        QProcess command;
        tree.Start(command, c.Arguments);
        const bool ended = command.waitForFinished(5'000);
        EXPECT_TRUE(ended) << "the command went on";
        EndCommand(command);
        EXPECT_EQ(command.exitCode(), c.Status);
        const QString usage =
            QString::fromUtf8(c.Status == 0 ? command.readAllStandardOutput() : command.readAllStandardError());
        EXPECT_TRUE(usage.contains(QStringLiteral("usage: scripts/run.sh"))) << usage.toStdString();
        EXPECT_TRUE(usage.contains(QStringLiteral("--port N"))) << usage.toStdString();
        EXPECT_EQ(tree.Noted().toStdString(), "") << "set up or started something first";
    }
}

// A stand-in already answering on the port is used as it is, and left running; any other program
// there is not taken for one: the command says the port is taken and how to choose another, and
// starts nothing.
TEST(RunCommand, UsesTheStandinOnItsPortAndRefusesAnyOtherProgram) {
    // A stand-in of an earlier run, in another terminal.
    {
        const int port = FreePort();
        QProcess earlier;
        earlier.start(QStringLiteral(JOBVANE_STANDIN_BINARY), {QStringLiteral("--port"), QString::number(port)});
        ASSERT_TRUE(WaitUntil([&] { return TakesConnections(port); }));
        const RunTree tree;
        QProcess command;
        tree.Start(command, {QStringLiteral("--port"), QString::number(port)});
        EXPECT_TRUE(WaitUntil([&] { return tree.Noted().contains(QStringLiteral("started app")); }))
            << tree.Noted().toStdString();
        EXPECT_TRUE(tree.Noted().contains(QStringLiteral("--base-address ") + BaseAddress(port)))
            << tree.Noted().toStdString();
        EXPECT_FALSE(tree.Noted().contains(QStringLiteral("started stand-in"))) << tree.Noted().toStdString();
        Signal(command, SIGTERM);
        EXPECT_TRUE(command.waitForFinished(10'000));
        EndCommand(command);
        EXPECT_EQ(earlier.state(), QProcess::Running) << "the command ended a stand-in it did not start";
        EXPECT_TRUE(TakesConnections(port));
        earlier.terminate();
        earlier.waitForFinished(10'000);
    }

    struct Case {
        const char* Name;
        std::function<void(RawHttpServer&)> Behave;
    };
    const Case others[] = {
        {"a program that never answers", [](RawHttpServer& other) { other.HoldAnswers(); }},
        {"a web server",
         [](RawHttpServer& other) {
             other.AnswerWith("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\njobvane-standin is not here\n");
         }},
        {"a server that sends without end",
         [](RawHttpServer& other) {
             other.AnswerEndlessly("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n", "jobvane-standin?\n");
         }},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.Name);
        RawHttpServer other;
        c.Behave(other);
        const RunTree tree;
        QProcess command;
        tree.Start(command, {QStringLiteral("--port"), QString::number(other.Port())});
        EXPECT_TRUE(command.waitForFinished(20'000)) << "the command went on";
        EndCommand(command);
        EXPECT_EQ(command.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(command.exitCode(), 1);
        const QString said = QString::fromUtf8(command.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("127.0.0.1:%1").arg(other.Port()))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("taken"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("--port"))) << said.toStdString();
        EXPECT_FALSE(tree.Noted().contains(QStringLiteral("started"))) << tree.Noted().toStdString();
    }
}

// Ending the command ends the app and then the stand-in it started, however it is ended: SIGTERM to
// the command, Ctrl-C in its terminal (SIGINT to its whole process group, the stand-in included)
// or the terminal closed. The stand-in outlives the app, which may still talk to it as it ends.
TEST(RunCommand, EndingItEndsTheAppAndThenTheStandin) {
    struct Case {
        const char* Name;
        int Signal;
        bool WholeGroup;
    };
    for (const Case c :
         {Case{"SIGTERM", SIGTERM, false}, Case{"Ctrl-C", SIGINT, true}, Case{"SIGHUP", SIGHUP, false}}) {
        SCOPED_TRACE(c.Name);
        const int port = FreePort();
        const RunTree tree;
        QProcess command;
        tree.Start(command, {QStringLiteral("--port"), QString::number(port)});
        ASSERT_TRUE(WaitUntil([&] { return tree.Noted().contains(QStringLiteral("started app")); }))
            << tree.Noted().toStdString();
        EXPECT_TRUE(tree.Noted().contains(QStringLiteral("--port %1").arg(port))) << tree.Noted().toStdString();
        EXPECT_TRUE(tree.Noted().contains(QStringLiteral("--base-address ") + BaseAddress(port)))
            << tree.Noted().toStdString();
        EXPECT_TRUE(TakesConnections(port)) << "the app started before the stand-in listened";
        Signal(command, c.Signal, c.WholeGroup);
        EXPECT_TRUE(command.waitForFinished(10'000));
        EndCommand(command);
        EXPECT_TRUE(tree.Noted().contains(QStringLiteral("ended app, back-end answering")))
            << tree.Noted().toStdString();
        EXPECT_TRUE(WaitUntil([&] { return !TakesConnections(port); })) << "the stand-in still runs";
    }
}
