// From process start to the first frame of the first screen: the app beside a bare QWidget
// program, both through the same first-frame probe and in the same environment, launched
// alternately. Fresh settings each launch, so the app starts as on a first launch (sign-in).
// Without a secret service (no session bus) and, where one runs (scripts/with-keyring.sh), with it.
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
// never did.
qint64 TimeToFirstFrame(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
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
    environment.insert(QString::fromUtf8(Platform::Settings::SettingsPathVariable),
                       folder.filePath(QStringLiteral("settings.ini")));
    if (!secretService) environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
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
    QTemporaryDir folder;
    const QProcessEnvironment environment = Environment(folder, secretService);
    bool failed = false;
    auto launch = [&](const char* program) {
        const qint64 ns = TimeToFirstFrame(QString::fromUtf8(program), environment);
        failed = failed || ns < 0;
        QFile::remove(folder.filePath(QStringLiteral("settings.ini")));
    };
    Bench::SideBySide(
        state, name, "a bare QWidget program", 1.3, [&] { launch(JOBVANE_APP_BINARY); },
        [&] { launch(JOBVANE_BARE_WIDGET_BINARY); });
    if (failed) state.SkipWithError("a program drew no first frame");
}

BENCHMARK_CAPTURE(FirstFrame, NoSecretService, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstFrame, SecretService, true)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return Bench::RunAll(argc, argv);
}
