#pragma once
// The crash and usage reporting client. Started once at launch, it writes a report when the
// process dies of a fatal signal or an uncaught exception, uploads the reports of earlier runs
// when an upload endpoint is configured, and records usage events on the device.
#include <QFlags>
#include <QString>

#include <optional>

namespace Jobvane::Platform {

class CrashReporter {
public:
    enum class Module {
        UsageAnalytics = 0x1,
        CrashReports = 0x2,
    };
    Q_DECLARE_FLAGS(Modules, Module)

    struct Options {
        // Where reports and usage events are kept; empty: the app's data folder.
        QString DataFolder;
        // Where pending reports are posted; unset: the build's endpoint; empty: reports stay local.
        std::optional<QString> Endpoint;
        // Recorded in each report; empty: the application object's version.
        QString AppVersion;
    };

    CrashReporter() = delete;

    // Starts the client with the application key and the modules to run. With crash reports on,
    // it installs the handlers and starts uploading the reports of earlier runs in the background
    // (only when an endpoint is configured). With usage analytics on, it records the app's start.
    // Returns false when the client is already running.
    static bool Start(QString appKey, Modules modules, Options options = {});
    // Puts back the handlers that were there before Start; the client records nothing afterwards.
    static void Stop();
    static bool IsStarted();

    // Records a usage event under a fixed name of the app's (never user input); a no-op unless
    // usage analytics runs.
    static void TrackEvent(QString name);

    // True while reports of earlier runs are being uploaded.
    static bool IsUploading();
};

} // namespace Jobvane::Platform

Q_DECLARE_OPERATORS_FOR_FLAGS(Jobvane::Platform::CrashReporter::Modules)
