// From process start to the first frame of the first screen, timed to the line the first-frame
// probe prints (not to the program's exit), median of the launches. The goal is set beside a bare
// QWidget program showing one line of text: every real first screen draws text, so that program
// pays the start of the text system (font configuration, font database, one face) as the app
// does, and what is left is the app's own. Both run through the same probe, in the same
// environment, launched alternately, the app from fresh settings each time (a first launch: sign-in).
// Without a secret service (no session bus) and, where one runs (scripts/with-keyring.sh), with it.
// Two lines without a goal show where the time goes: the one-label program beside the empty window
// (the text system alone), and the app beside the empty window.
#include "bench/SideBySide.h"
#include "platform/PlatformSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace {

using namespace Jobvane;

// Starts the program and returns the nanoseconds until it announced its first frame; -1 if it
// never did. Its way out after the frame is not timed.
qint64 TimeToFirstFrame(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    QElapsedTimer clock;
    clock.start();
    process.start();
    QByteArray output;
    qint64 elapsed = -1;
    while (process.waitForReadyRead(30'000)) {
        output += process.readAllStandardOutput();
        if (output.contains(Platform::Settings::FirstFrameMarker)) {
            elapsed = clock.nsecsElapsed();
            break;
        }
    }
    if (!process.waitForFinished(30'000)) process.kill();
    return elapsed;
}

QProcessEnvironment Environment(const QTemporaryDir& folder, bool secretService) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromUtf8(Platform::Settings::FirstFrameProbeVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    // A runtime folder of its own: an app the user runs meanwhile holds the link channel of the
    // user's own, and a start that finds it ends at once.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QString::fromUtf8(Platform::Settings::SettingsPathVariable),
                       folder.filePath(QStringLiteral("settings.ini")));
    if (!secretService) environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

struct Program {
    const char* Path;
    QStringList Arguments;
};

const Program App{JOBVANE_APP_BINARY, {}};
const Program BareWindow{JOBVANE_BARE_WIDGET_BINARY, {}};
const Program OneLabel{JOBVANE_BARE_WIDGET_BINARY, {QStringLiteral("--one-label")}};

// Launches ours and the baseline alternately, each from fresh settings.
void Compare(benchmark::State& state, const std::string& name, const char* baselineName, double goal,
             bool secretService, const Program& ours, const Program& baseline) {
    QTemporaryDir folder;
    const QProcessEnvironment environment = Environment(folder, secretService);
    auto launch = [&](const Program& program) {
        const qint64 ns = TimeToFirstFrame(QString::fromUtf8(program.Path), program.Arguments, environment);
        QFile::remove(folder.filePath(QStringLiteral("settings.ini")));
        return ns;
    };
    if (!Bench::SideBySideMedians(
            state, name, baselineName, goal, [&] { return launch(ours); }, [&] { return launch(baseline); }))
        state.SkipWithError("a program drew no first frame");
}

void FirstFrame(benchmark::State& state, bool secretService) {
    const std::string name = secretService ? "FirstFrame/SecretService" : "FirstFrame/NoSecretService";
    // scripts/with-keyring.sh says so when it unlocked a keyring for this run.
    if (secretService && qEnvironmentVariable("JOBVANE_REQUIRE_KEYRING") != QLatin1String("1")) {
        state.SkipWithError("no secret service in this run (run inside scripts/with-keyring.sh)");
        for (auto _ : state) {
        }
        return;
    }
    Compare(state, name, "a QWidget program showing one label", 1.6, secretService, App, OneLabel);
}

void FirstFrameBesideBareWindow(benchmark::State& state) {
    Compare(state, "FirstFrame/BesideBareWindow", "a bare QWidget program", 0, false, App, BareWindow);
}

void FirstFrameOfOneLabel(benchmark::State& state) {
    Compare(state, "FirstFrameOfOneLabel", "a bare QWidget program", 0, false, OneLabel, BareWindow);
}

BENCHMARK_CAPTURE(FirstFrame, NoSecretService, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK_CAPTURE(FirstFrame, SecretService, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(FirstFrameBesideBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(FirstFrameOfOneLabel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return Bench::RunAll(argc, argv);
}
