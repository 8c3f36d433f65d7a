#pragma once
// Fixed settings of the platform layer.
#include <chrono>

namespace Jobvane::Platform::Settings {

// ---- Window, navigation, alerts, keyboard, settings and credential store, reachability ------
inline constexpr int DefaultWindowWidth = 375;
inline constexpr int DefaultWindowHeight = 667;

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
