#pragma once
// Fixed settings of the platform layer.
#include <QtGlobal>

#include <chrono>

namespace Jobvane::Platform::Settings {

// ---- Window, navigation, alerts, keyboard, settings and credential store, reachability ------
// The window stands for the phone's screen: screens read their size from it, never from the
// desktop's screen. JOBVANE_WINDOW_SIZE (for example "414x896") replaces it at start-up.
inline constexpr int DefaultWindowWidth = 375;
inline constexpr int DefaultWindowHeight = 667;
inline constexpr const char* WindowSizeVariable = "JOBVANE_WINDOW_SIZE";
inline constexpr const char* WindowTitle = "Jobvane";
inline constexpr int NavigationBarHeight = 44;
inline constexpr const char* NavigationBackTitle = "Back";
inline constexpr int TabBarHeight = 49;
inline constexpr int TabBadgeHeight = 18;
inline constexpr const char* TabBarColor = "#f7f7f7";
inline constexpr const char* TabBarTintColor = "#8e8e93";
inline constexpr const char* TabBadgeColor = "#ff3b30";
inline constexpr const char* ScreenBackgroundColor = "#ffffff";
// Pop-ups and alerts sit over the whole window, which this colour dims.
inline constexpr const char* DimmingColor = "#66000000";
inline constexpr int AlertWidth = 270;
inline constexpr int AlertButtonHeight = 44;
inline constexpr const char* AlertBackgroundColor = "#f2f2f2";
inline constexpr const char* AlertButtonColor = "#007aff";
// The simulated keyboard: its height, and the animation the notifications announce.
inline constexpr int KeyboardHeight = 216;
inline constexpr double KeyboardAnimationDuration = 0.25;
inline constexpr int KeyboardAnimationCurve = 7;
inline constexpr const char* KeyboardColor = "#d1d4d9";
inline constexpr int ToolbarHeight = 44;
inline constexpr const char* ToolbarColor = "#f7f7f7";
inline constexpr const char* ToolbarButtonColor = "#007aff";
// The settings store: one INI file under the user's configuration folder unless a path is given.
inline constexpr const char* SettingsOrganization = "Jobvane";
inline constexpr const char* SettingsApplication = "Jobvane";
inline constexpr const char* SettingsPathVariable = "JOBVANE_SETTINGS_PATH";
// The credential store: the service name under which the secret service keeps our entries, and
// how long to wait for it before keeping credentials in memory for the run.
inline constexpr const char* CredentialService = "Jobvane";
inline constexpr const char* CredentialServiceVariable = "JOBVANE_CREDENTIAL_SERVICE";
inline constexpr std::chrono::milliseconds CredentialStoreTimeout{5'000};
inline constexpr const char* CredentialStoreUnavailableLog =
    "No credential store answered; credentials are kept in memory for this run only.";
// Reachability: how long name resolution may take before the host counts as unreachable, the
// port the route check names (no packet is sent), how often cached probes look again, and the
// address whose route stands for "a default route exists" (documentation range, never contacted).
inline constexpr std::chrono::milliseconds ResolveTimeout{2'000};
inline constexpr quint16 RouteCheckPort = 443;
inline constexpr std::chrono::milliseconds ReachabilityPollInterval{5'000};
inline constexpr const char* DefaultRouteProbeAddress = "198.51.100.1";

// ---- Image picker, crop support, remote image loader ----------------------------------------

// ---- Crash and usage reporting --------------------------------------------------------------
// Reports and usage events live in the app's data folder (or the folder the caller names).
inline constexpr const char* CrashReportFilePrefix = "crash-";
inline constexpr const char* CrashReportFileSuffix = ".report";
// A report is written under this extra suffix and renamed when complete, so a half-written one
// is never taken for a pending report.
inline constexpr const char* CrashReportPartialSuffix = ".part";
inline constexpr std::chrono::minutes CrashReportPartialMaxAge{1};
inline constexpr unsigned CrashReportFormatVersion = 1;
inline constexpr int CrashReportMaxFrames = 64;
inline constexpr int CrashReportKeyCapacity = 256;
inline constexpr int CrashReportVersionCapacity = 64;
inline constexpr int CrashReportSystemCapacity = 128;
inline constexpr int CrashReportExceptionTypeCapacity = 256;
// Far above what the fields above can fill; a larger file in the folder is not one of ours.
inline constexpr int CrashReportMaxBytes = 16 * 1024;
inline constexpr int CrashSignalStackBytes = 64 * 1024;
inline constexpr const char* CrashReportContentType = "application/x-protobuf";
inline constexpr const char* CrashReportKeyHeader = "X-App-Key";
inline constexpr std::chrono::milliseconds CrashReportUploadTimeout{30'000};
inline constexpr const char* UsageEventsFileName = "usage-events.log";
inline constexpr const char* UsageAppStartedEvent = "AppStarted";
// Past this size the older half of the usage events is dropped at the next start.
inline constexpr long long UsageEventsMaxBytes = 256 * 1024;

} // namespace Jobvane::Platform::Settings
