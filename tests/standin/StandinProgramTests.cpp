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

using namespace Jobvane;
using namespace Jobvane::Testing;

namespace {
// The program's console so far, read as it comes.
QString ReadConsole(QProcess& program, QString& console) {
    console += QString::fromUtf8(program.readAllStandardOutput());
    return console;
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
    const QRegularExpression printed(QStringLiteral("open it with: (\\S+) --open-url '([^' ]+)'"));
    QRegularExpressionMatch command;
    EXPECT_TRUE(WaitUntil([&] { return (command = printed.match(ReadConsole(standin, console))).hasMatch(); }))
        << console.toStdString();
    if (command.hasMatch()) {
        const QFileInfo program(QDir(QStringLiteral(JOBVANE_SOURCE_DIR)).filePath(command.captured(1)));
        EXPECT_TRUE(program.isFile() && program.isExecutable()) << command.captured(1).toStdString();
        EXPECT_TRUE(command.captured(2).contains(QString::fromUtf8(Core::Settings::ResetLinkMarker)))
            << console.toStdString();
    }

    standin.terminate();
    ASSERT_TRUE(standin.waitForFinished(10'000));
    EXPECT_EQ(standin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(standin.exitCode(), 0);
}
