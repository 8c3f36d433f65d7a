// The run command (scripts/run.sh) as a newcomer uses it, in a copy of the tree whose set-up, build
// tool, stand-in and app only note what happens to them: what the command answers before any
// set-up, and that ending it ends everything it started.
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace Jobvane::Testing;

namespace {
// A program that notes its start and its end in the tree's "noted" file, and runs until a signal
// ends it (a quit signal the shell left ignored stays ignored, as it would for the real app). Its
// start is noted once it would note its end.
constexpr const char* NotingProgram = R"(#!/bin/sh
noted="$(dirname "$0")/%1/noted"
trap 'echo "ended %2" >> "$noted"; exit 0' TERM INT HUP
echo "started %2 $$" >> "$noted"
while :; do sleep 0.05; done
)";

class RunTree {
public:
    RunTree() {
        QDir(Folder.path()).mkpath(QStringLiteral("scripts"));
        QFile::copy(QStringLiteral(JOBVANE_SOURCE_DIR "/scripts/run.sh"), Path("scripts/run.sh"));
        Write("scripts/setup.sh", QStringLiteral("#!/bin/sh\necho set-up >> \"$(dirname \"$0\")/../noted\"\n"));
        Write("bin/cmake", QStringLiteral("#!/bin/sh\nexit 0\n"));
        // Under the build folder the command runs from.
        for (const char* build : {"build/bench"}) {
            Write(QString::fromUtf8(build) + "/ios/jobvane", QString::fromUtf8(NotingProgram).arg("../../..", "app"));
            Write(QString::fromUtf8(build) + "/standin/jobvane-standin", QString::fromUtf8(NotingProgram).arg("../../..", "stand-in"));
        }
    }
    // Whatever a failed case left running goes with the tree.
    ~RunTree() {
        for (const QString& line : Noted().split('\n'))
            if (line.startsWith(QStringLiteral("started ")))
                ::kill(static_cast<pid_t>(line.section(' ', 2).toInt()), SIGKILL);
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
} // namespace

// Help, and the usage for what the command does not take, come at once: nothing is installed,
// built or started first.
TEST(RunCommand, AnswersItsArgumentsBeforeAnySetUp) {
    struct Case {
        QStringList Arguments;
        int Status;
    };
    const Case cases[] = {
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"--no-such-option"}, 2},
        {{"extra"}, 2},
        {{"--open-url"}, 2},
        {{"--open-url", "https://jobvane.example.org/a", "extra"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const RunTree tree;
        QProcess command;
        tree.Start(command, c.Arguments);
        const bool ended = command.waitForFinished(5'000);
        EXPECT_TRUE(ended) << "the command went on";
        if (!ended) {
            command.kill();
            command.waitForFinished();
        }
        EXPECT_EQ(command.exitCode(), c.Status);
        const QString usage =
            QString::fromUtf8(c.Status == 0 ? command.readAllStandardOutput() : command.readAllStandardError());
        EXPECT_TRUE(usage.contains(QStringLiteral("usage: scripts/run.sh"))) << usage.toStdString();
        EXPECT_EQ(tree.Noted().toStdString(), "") << "set up or started something first";
    }
}

// Ending the command ends the app and the stand-in it started, however it is ended: SIGTERM to the
// command, Ctrl-C in its terminal (SIGINT to its whole process group) or the terminal closed.
TEST(RunCommand, EndingItEndsTheAppAndTheStandin) {
    struct Case {
        const char* Name;
        int Signal;
        bool WholeGroup;
    };
    for (const Case c : {Case{"SIGTERM", SIGTERM, false}, Case{"Ctrl-C", SIGINT, true}, Case{"SIGHUP", SIGHUP, false}}) {
        SCOPED_TRACE(c.Name);
        const RunTree tree;
        QProcess command;
        tree.Start(command, {});
        ASSERT_TRUE(WaitUntil([&] { return tree.Noted().contains(QStringLiteral("started app")); }))
            << tree.Noted().toStdString();
        const auto pid = static_cast<pid_t>(command.processId());
        ::kill(c.WholeGroup ? -pid : pid, c.Signal);
        EXPECT_TRUE(command.waitForFinished(10'000));
        EXPECT_TRUE(WaitUntil([&] { return tree.Noted().contains(QStringLiteral("ended app")); }))
            << tree.Noted().toStdString();
        // The port may be taken by a stand-in of an earlier run, which the command then leaves alone.
        if (tree.Noted().contains(QStringLiteral("started stand-in"))) {
            EXPECT_TRUE(WaitUntil([&] { return tree.Noted().contains(QStringLiteral("ended stand-in")); }))
                << tree.Noted().toStdString();
        }
    }
}
