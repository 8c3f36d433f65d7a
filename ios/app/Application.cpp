#include "ios/app/Application.h"

#include "core/api/ApiClientFactory.h"
#include "ios/app/AppDelegate.h"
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
#include <QHostAddress>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <cstdio>

namespace Jobvane::iOS {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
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
    // With no session bus to talk to, the D-Bus library would start one of its own (and a launcher)
    // the first time anything asks for it, and both would outlive the app: Qt's accessibility asks
    // as soon as the first control gets its text. No session bus means no accessibility bus either,
    // so D-Bus is told that none exists. Where a session bus runs, nothing changes.
    if (!Platform::CredentialStore::HasSessionBus())
        qputenv("DBUS_SESSION_BUS_ADDRESS", Platform::Settings::NoSessionBusAddress);

    QApplication app(argc, argv);
    QApplication::setApplicationName(Text(Settings::AppName));
    QApplication::setApplicationVersion(Text(Settings::AppVersion));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption openUrl(Text(Settings::OpenUrlOption), Text(Settings::OpenUrlDescription),
                                     Text(Settings::UrlValueName));
    const QCommandLineOption baseAddress(Text(Settings::BaseAddressOption), Text(Settings::BaseAddressDescription),
                                         Text(Settings::UrlValueName));
    parser.addOption(openUrl);
    parser.addOption(baseAddress);
    parser.process(app);

    if (parser.isSet(baseAddress)) {
        const QString address = parser.value(baseAddress);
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
        if (!parser.isSet(openUrl)) {
            std::fprintf(stderr, "%s\n", Settings::AlreadyRunningMessage);
            return 0;
        }
        if (Platform::LinkChannel::SendToRunning(Platform::LinkChannel::DefaultName(), parser.value(openUrl),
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
    Platform::Window window;
    AppDelegate delegate;
    delegate.SetWindow(&window);
    // Only a remembered session needs the stored token before the first screen is chosen; without
    // remember-me the launch shows sign-in at once and never waits for the secret service.
    if (AppDelegate::Settings().RememberMe()) QCoro::waitFor(AppDelegate::Settings().LoadAsync());
    delegate.FinishedLaunching(&app, {});
    Platform::FirstFrameProbe::InstallIfAsked(&window);
    window.MakeKeyAndVisible();

    // Later starts with a link hand it over here, as the phone delivers a link to the running app.
    QObject::connect(&links, &Platform::LinkChannel::LinkReceived, &delegate, [&](const QString& link) {
        window.raise();
        window.activateWindow();
        delegate.ContinueUserActivity(&app, AppDelegate::UserActivity{QUrl(link), link}, {});
    });
    // This start's own link first, then those handed over while it started, in the order they came.
    QTimer::singleShot(0, &delegate, [&] {
        if (parser.isSet(openUrl)) {
            const QString link = parser.value(openUrl);
            delegate.ContinueUserActivity(&app, AppDelegate::UserActivity{QUrl(link), link}, {});
        }
        links.SetHeld(false);
    });
    const int status = app.exec();
    // A token written just before quitting is still on its way to the credential store.
    QCoro::waitFor(Platform::CredentialStore::Shared().FlushAsync());
    return status;
}

} // namespace Jobvane::iOS
