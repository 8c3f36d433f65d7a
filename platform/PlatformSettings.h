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
// The window opens at the configured size and the user may resize it down to this, with no upper
// bound: every screen lays itself out for the window's size.
inline constexpr int MinimumWindowWidth = 320;
inline constexpr int MinimumWindowHeight = 480;
// Text that no screen sizes itself: the size every widget starts with, in points of the window.
inline constexpr double DefaultFontSize = 12;
inline constexpr int NavigationBarHeight = 44;
inline constexpr double NavigationTitleFontSize = 17;
inline constexpr double NavigationButtonFontSize = 17;
inline constexpr const char* NavigationBackTitle = "Back";
inline constexpr int TabBarHeight = 49;
inline constexpr int TabBadgeHeight = 18;
inline constexpr const char* TabBarColor = "#f7f7f7";
inline constexpr const char* TabBarTintColor = "#6c6c70"; // 4.5:1 on the bar, as every text colour
inline constexpr const char* TabBadgeColor = "#d70015"; // white numbers on it reach 4.5:1
// Tab titles and badge numbers, in points of the window like every other font. A title too wide
// for its tab takes a smaller size, down to the minimum, before it ends in an ellipsis.
inline constexpr double TabTitleFontSize = 10;
inline constexpr double TabTitleMinimumFontSize = 8;
inline constexpr int TabTitleSideMargin = 2;
inline constexpr const char* ScreenBackgroundColor = "#ffffff";
// Pop-ups and alerts sit over the whole window, which this colour dims. However a pop-up's size
// follows the window's, it keeps this far from each edge of the layer it sits on.
inline constexpr const char* DimmingColor = "#66000000";
inline constexpr int PopUpWindowMargin = 10;
inline constexpr int AlertWidth = 270;
inline constexpr int AlertButtonHeight = 44;
inline constexpr const char* AlertBackgroundColor = "#f2f2f2";
inline constexpr const char* AlertButtonColor = "#0062cc";
// The red of a button that deletes or throws work away, darkened from the platform's red to read
// at 4.5:1 on the alert.
inline constexpr const char* AlertDestructiveButtonColor = "#d80b00";
inline constexpr const char* AlertSeparatorColor = "#c8c7cc";
inline constexpr double AlertTitleFontSize = 17;
inline constexpr double AlertMessageFontSize = 13;
inline constexpr double AlertButtonFontSize = 17;
// The ring around the control the keyboard reached (never around one merely clicked).
inline constexpr const char* FocusRingColor = "#0062cc";
inline constexpr double FocusRingWidth = 2;
inline constexpr double FocusRingRadius = 4;
inline constexpr int FocusRingGap = 3;
// The keyboard's place: the height an input view takes unless it has its own, and the animation the
// notifications announce.
inline constexpr int KeyboardHeight = 216;
inline constexpr double KeyboardAnimationDuration = 0.25;
inline constexpr int KeyboardAnimationCurve = 7;
// The background of a panel standing in the keyboard's place (a date wheel).
inline constexpr const char* KeyboardColor = "#d1d4d9";
inline constexpr int ToolbarHeight = 44;
inline constexpr const char* ToolbarColor = "#f7f7f7";
inline constexpr const char* ToolbarButtonColor = "#0062cc";
inline constexpr double ToolbarButtonFontSize = 17;
// The settings store: one INI file under the user's configuration folder unless a path is given.
inline constexpr const char* SettingsOrganization = "Jobvane";
inline constexpr const char* SettingsApplication = "Jobvane";
inline constexpr const char* SettingsPathVariable = "JOBVANE_SETTINGS_PATH";
// The credential store: the service name under which the secret service keeps our entries, and
// how long to wait for it before keeping credentials in memory for the run.
inline constexpr const char* CredentialService = "Jobvane";
inline constexpr const char* CredentialServiceVariable = "JOBVANE_CREDENTIAL_SERVICE";
inline constexpr std::chrono::milliseconds CredentialStoreTimeout{5'000};
// The session bus address that tells D-Bus there is no session bus (so it starts none of its own).
inline constexpr const char* NoSessionBusAddress = "disabled:";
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
// Image decoding and the app's photo encoding.
inline constexpr const char* ImageEncoderFormat = "jpeg";
inline constexpr int ImageEncoderQuality = 90;
inline constexpr int ImageScaledDecodeQuality = 90;
inline constexpr const char* ImageEmptyMessage = "There is no image data.";
inline constexpr const char* ImageUnreadableMessage = "The image data could not be read.";
inline constexpr const char* ImageAnimatedWebPMessage = "Animated WebP images are not supported.";
inline constexpr const char* ImageTooLargeMessage = "The image is too large to open.";

// Picker views and the input panel that shows them in place of the keyboard.
inline constexpr int PickerPanelWidth = 375;
inline constexpr int PickerPanelHeight = 216;

// The image picker: its library is a folder of pictures, a value of the settings store.
inline constexpr const char* ImageLibraryFolderKey = "ImageLibraryFolder";
inline constexpr const char* ImagePickerPictureSuffixes[] = {"jpg", "jpeg", "png", "webp", "gif", "bmp"};
inline constexpr const char* ImagePickerMovieSuffixes[] = {"mp4", "mov", "m4v"};
inline constexpr const char* ImagePickerTitle = "Photos";
inline constexpr double ImagePickerBarFontSize = 17;
inline constexpr const char* ImagePickerCancelTitle = "Cancel";
inline constexpr const char* ImagePickerFolderButtonTitle = "Folder";
inline constexpr const char* ImagePickerFolderTitle = "Choose the folder of your photos";
inline constexpr const char* ImagePickerEmptyMessage = "There are no pictures in this folder.";
inline constexpr const char* CameraUnavailableMessage = "This device has no camera.";
inline constexpr const char* ImagePickerUnreadableTitle = "Cannot open picture";
inline constexpr const char* ImagePickerUnreadableMessage = "%1 could not be opened as a picture.";
inline constexpr const char* ImagePickerOkTitle = "OK";
inline constexpr int ImagePickerThumbnailSide = 88;
inline constexpr int ImagePickerThumbnailsPerTurn = 4;

// Pan and pinch on the desktop: how far a drag goes before it is a pan, and the wheel's pinch.
inline constexpr double PanStartDistance = 4;
inline constexpr double PinchWheelStep = 1.1;
inline constexpr std::chrono::milliseconds PinchRestInterval{300};

// The crop screen of the platform.
inline constexpr const char* CropMaskColor = "#99000000";
inline constexpr const char* CropCancelTitle = "Cancel";
inline constexpr const char* CropDoneTitle = "Done";
inline constexpr int CropMinimumSide = 40;

// Remote image loader.
inline constexpr int RemoteImageMaxConcurrentDownloads = 4;
inline constexpr std::chrono::milliseconds RemoteImageTimeout{60'000};
inline constexpr qint64 RemoteImageMaxBytes = 25'600'000;
inline constexpr int RemoteImageMaxRedirects = 5;
inline constexpr qint64 RemoteImageMemoryCacheBytes = 64LL * 1024 * 1024;
inline constexpr qint64 RemoteImageDiskCacheBytes = 200LL * 1024 * 1024;
inline constexpr std::chrono::seconds RemoteImageDiskCacheMaxAge{7 * 24 * 60 * 60};
inline constexpr const char* RemoteImageCacheFolderName = "images";
inline constexpr const char* RemoteImageAcceptHeader = "image/webp,image/*;q=0.9,*/*;q=0.5";
inline constexpr const char* RemoteImageBadAddressMessage = "The image address is not a web address.";
inline constexpr const char* RemoteImageTimedOutMessage = "The image download timed out.";
inline constexpr const char* RemoteImageTooLargeMessage = "The image is larger than the app accepts.";
inline constexpr const char* RemoteImageCancelledMessage = "The image download was cancelled.";
inline constexpr const char* RemoteImageStatusMessage = "The image host answered with status %1.";

// ---- Work-order form controls: switches ------------------------------------------------------
inline constexpr int SwitchWidth = 51;
inline constexpr int SwitchHeight = 31;
inline constexpr const char* SwitchOnColor = "#34c759";
inline constexpr const char* SwitchOffColor = "#e5e5ea";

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

// ---- Table views, rich-text labels, HTML views, URL opener ----------------------------------
// Rows: the separator below each row (inset from the left like the phone's), the highlight of a
// selected row, and how far one wheel step or arrow press scrolls.
inline constexpr const char* TableSeparatorColor = "#c8c7cc";
inline constexpr int TableSeparatorInset = 15;
inline constexpr const char* TableSelectedRowColor = "#d9d9d9";
inline constexpr const char* TableBackgroundColor = "#ffffff";
inline constexpr int TableScrollStep = 20;
// Re-measuring rows that shift the layout can repeat; past this many rounds a layout stands.
inline constexpr int TableMaxLayoutPasses = 64;

// ---- First-frame probe (start-up benchmark) -------------------------------------------------
// With this variable set, a program that installs the probe writes the marker line to standard
// output once its window has drawn its first frame, then quits.
inline constexpr const char* FirstFrameProbeVariable = "JOBVANE_FIRST_FRAME_PROBE";
inline constexpr const char* FirstFrameMarker = "first-frame";

// ---- Links handed to the running app ------------------------------------------------------
// The local socket the running app listens on, named for the user (their numeric id follows the
// prefix) and kept in the user's own runtime folder; how long a second start waits for it; and
// the most a link may take.
inline constexpr const char* LinkChannelPrefix = "jobvane-links-";
inline constexpr std::chrono::milliseconds LinkChannelTimeout{2'000};
// The lock file beside the socket under which a start claims the channel.
inline constexpr const char* LinkChannelLockSuffix = ".lock";
inline constexpr int LinkChannelMaxBytes = 64 * 1024;

} // namespace Jobvane::Platform::Settings
