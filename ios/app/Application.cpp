#include "ios/app/Application.h"

#include "core/api/ApiClientFactory.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/Storyboards.h"
#include "ios/app/UiSettings.h"
#include "platform/CredentialStore.h"
#include "platform/FirstFrameProbe.h"
#include "platform/LinkChannel.h"
#include "platform/PlatformSettings.h"
#include "platform/UrlOpener.h"
#include "platform/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Jobvane::iOS {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The program's options. One parser serves both readings: the first, before anything needs a
// display, only looks for help and the version; the second reads what the application object left
// after taking Qt's own options.
struct CommandLine {
    CommandLine() {
        for (const QCommandLineOption* option : {&Help, &Version, &OpenUrl, &BaseAddress})
            Parser.addOption(*option);
    }
    QCommandLineParser Parser;
    const QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, Text(Settings::HelpDescription)};
    const QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                                     Text(Settings::VersionDescription)};
    const QCommandLineOption OpenUrl{Text(Settings::OpenUrlOption), Text(Settings::OpenUrlDescription),
                                     Text(Settings::UrlValueName)};
    const QCommandLineOption BaseAddress{Text(Settings::BaseAddressOption), Text(Settings::BaseAddressDescription),
                                         Text(Settings::UrlValueName)};
};

// Status 2, as with any program given what it does not take.
int ShowUsage(const QCommandLineParser& parser, const QString& problem) {
    std::fprintf(stderr, "%s\n\n%s", qPrintable(problem), qPrintable(parser.helpText()));
    return 2;
}

// Qt ends a program whose display cannot be opened with a page of detail and an abort (status
// 134). While the application object is made, messages are held back: a fatal one becomes one line
// saying what the app needs, the others are passed on once it stands.
struct HeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};
std::vector<HeldMessage> g_HeldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", Settings::NeedsDisplayMessage);
        std::_Exit(1);
    }
    g_HeldMessages.push_back({type, QByteArray(context.file), context.line, QByteArray(context.function),
                              QByteArray(context.category), text});
}

void PassOnHeldMessages() {
    const auto text = [](const QByteArray& held) { return held.isNull() ? nullptr : held.constData(); };
    for (const HeldMessage& held : std::exchange(g_HeldMessages, {}))
        qt_message_output(held.Type,
                          QMessageLogContext(text(held.File), held.Line, text(held.Function), text(held.Category)),
                          held.Text);
}

// While the event loop runs, a request to end the program (SIGTERM from a script, Ctrl-C, a closed
// terminal) quits it as a closed window does, so the same orderly end follows. The handler only
// writes a byte for the event loop to read, and the signal is back to its default from then on: a
// second one ends the program at once. A signal ignored at start (a background job's Ctrl-C) stays
// ignored.
int g_QuitSignalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_QuitSignalPipe[1], &byte, 1);
}

class QuitSignals {
public:
    QuitSignals() {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_QuitSignalPipe) != 0) return;
        Notifier_ = std::make_unique<QSocketNotifier>(g_QuitSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(Notifier_.get(), &QSocketNotifier::activated, Notifier_.get(), [] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(g_QuitSignalPipe[0], &byte, 1);
            QCoreApplication::quit();
        });
        for (const int signalNumber : Signals) {
            struct sigaction action = {};
            if (sigaction(signalNumber, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
            action = {};
            action.sa_handler = &OnQuitSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART | SA_RESETHAND;
            if (sigaction(signalNumber, &action, nullptr) == 0) Handled_.push_back(signalNumber);
        }
    }
    // After the event loop, the end is under way: a signal ends the program as it would any other.
    ~QuitSignals() {
        for (const int signalNumber : Handled_)
            std::signal(signalNumber, SIG_DFL);
        Notifier_.reset();
        for (int& end : g_QuitSignalPipe)
            if (end >= 0) ::close(std::exchange(end, -1));
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
    std::unique_ptr<QSocketNotifier> Notifier_;
    std::vector<int> Handled_;
};
} // namespace

bool Application::IsAcceptableBaseAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !address.endsWith(QLatin1Char('/'))) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    if (url.scheme() != QLatin1String("http")) return false;
    const QString host = url.host();
    if (host == QLatin1String("localhost")) return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

int Application::Main(int argc, char** argv) {
    QCoreApplication::setApplicationName(Text(Settings::AppName));
    QCoreApplication::setApplicationVersion(Text(Settings::AppVersion));
    CommandLine options;
    QStringList given;
    for (int k = 0; k < argc; ++k)
        given << QString::fromLocal8Bit(argv[k]);
    // Help and the version need no display: they are answered before the window's application
    // object, which needs one, is made.
    // Qt's own options are still among them (-reverse, -stylesheet): a word after one dash is read
    // whole, or its letters would be taken for -v and -h.
    options.Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options.Parser.parse(given);
    options.Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    if (options.Parser.isSet(options.Help) || options.Parser.isSet(options.Version)) {
        const QCoreApplication core(argc, argv);
        if (options.Parser.isSet(options.Help))
            std::fputs(qPrintable(options.Parser.helpText()), stdout);
        else
            std::printf("%s %s\n", Settings::AppName, Settings::AppVersion);
        return 0;
    }

    // With no session bus to talk to, the D-Bus library would start one of its own (and a launcher)
    // the first time anything asks for it, and both would outlive the app: Qt's accessibility asks
    // as soon as the first control gets its text. No session bus means no accessibility bus either,
    // so D-Bus is told that none exists. Where a session bus runs, nothing changes.
    if (!Platform::CredentialStore::HasSessionBus())
        qputenv("DBUS_SESSION_BUS_ADDRESS", Platform::Settings::NoSessionBusAddress);

    const QtMessageHandler previousHandler = qInstallMessageHandler(&HoldMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    PassOnHeldMessages();

    QCommandLineParser& parser = options.Parser;
    if (!parser.parse(QCoreApplication::arguments())) return ShowUsage(parser, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return ShowUsage(parser, Text(Settings::UnexpectedArgumentMessage) + parser.positionalArguments().constFirst());

    if (parser.isSet(options.BaseAddress)) {
        const QString address = parser.value(options.BaseAddress);
        if (!IsAcceptableBaseAddress(address)) {
            std::fprintf(stderr, "%s%s\n", Settings::BaseAddressRefusedMessage, qPrintable(address));
            return 2;
        }
        Core::ApiClientFactory::SetBaseAddress(address);
    }

    // The one running app is decided first, before anything that takes time (the wait for the
    // secret service, the first screen): a start during that time finds this app and hands its link
    // here, to wait until the first screen is chosen. A start that finds another app hands its link
    // to it and ends.
    Platform::LinkChannel links;
    links.SetHeld(true);
    switch (links.Listen()) {
    case Platform::LinkChannel::Claim::AnotherAppListens:
        if (!parser.isSet(options.OpenUrl)) {
            std::fprintf(stderr, "%s\n", Settings::AlreadyRunningMessage);
            return 0;
        }
        if (Platform::LinkChannel::SendToRunning(Platform::LinkChannel::DefaultName(), parser.value(options.OpenUrl),
                                                 Platform::Settings::LinkChannelTimeout))
            return 0;
        std::fprintf(stderr, "%s\n", Settings::LinkNotHandedMessage);
        return 1;
    case Platform::LinkChannel::Claim::Failed:
        // Links cannot reach this app, but it runs.
        std::fprintf(stderr, "%s\n", Settings::LinkChannelFailedMessage);
        break;
    case Platform::LinkChannel::Claim::Listening:
        break;
    }

    Storyboards::RegisterAll();
    // Addresses screens open go to the desktop's handlers; tests install a recording opener instead.
    Platform::UrlOpener::Install(std::make_shared<Platform::SystemUrlOpener>());
    auto window = std::make_unique<Platform::Window>();
    AppDelegate delegate;
    delegate.SetWindow(window.get());
    // Only a remembered session needs the stored token before the first screen is chosen; without
    // remember-me the launch shows sign-in at once and never waits for the secret service.
    if (AppDelegate::Settings().RememberMe()) QCoro::waitFor(AppDelegate::Settings().LoadAsync());
    delegate.FinishedLaunching(&app, {});
    Platform::FirstFrameProbe::InstallIfAsked(window.get());
    window->MakeKeyAndVisible();

    // Later starts with a link hand it over here, as the phone delivers a link to the running app;
    // once the window has gone, there is nowhere to open one.
    QObject::connect(&links, &Platform::LinkChannel::LinkReceived, window.get(),
                     [&app, &delegate, shown = window.get()](const QString& link) {
                         shown->raise();
                         shown->activateWindow();
                         delegate.ContinueUserActivity(&app, AppDelegate::UserActivity{QUrl(link), link}, {});
                     });
    // This start's own link first, then those handed over while it started, in the order they came.
    QTimer::singleShot(0, &delegate, [&] {
        if (parser.isSet(options.OpenUrl)) {
            const QString link = parser.value(options.OpenUrl);
            delegate.ContinueUserActivity(&app, AppDelegate::UserActivity{QUrl(link), link}, {});
        }
        links.SetHeld(false);
    });
    int status = 0;
    {
        const QuitSignals quitSignals;
        status = app.exec();
    }
    EndFlows(std::move(window));
    // A token written just before quitting is still on its way to the credential store.
    QCoro::waitFor(Platform::CredentialStore::Shared().FlushAsync());
    Core::ApiClientFactory::EndTransports();
    return status;
}

bool Application::EndFlows(std::unique_ptr<Platform::Window> window, std::chrono::milliseconds bound) {
    // The screens go first: a flow that wakes up finds its screen gone and stops at that step.
    window.reset();
    QElapsedTimer clock;
    clock.start();
    while (DetachedTask::Running() > 0 && clock.elapsed() < bound.count()) {
        // Every turn, so that a request a waking flow starts on its way out is cancelled too.
        Core::ApiClientFactory::CancelAllRequests();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return DetachedTask::Running() == 0;
}

} // namespace Jobvane::iOS
