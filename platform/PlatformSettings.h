#pragma once
// Fixed settings of the platform layer.
#include <QtGlobal>

#include <chrono>

namespace Jobvane::Platform::Settings {

// ---- Window, navigation, alerts, keyboard, settings and credential store, reachability ------
inline constexpr int DefaultWindowWidth = 375;
inline constexpr int DefaultWindowHeight = 667;

// ---- Image picker, crop support, remote image loader ----------------------------------------
// Image decoding and the app's photo encoding.
inline constexpr const char* ImageEncoderFormat = "jpeg";
inline constexpr int ImageEncoderQuality = 90;
inline constexpr const char* ImageEmptyMessage = "There is no image data.";
inline constexpr const char* ImageUnreadableMessage = "The image data could not be read.";
inline constexpr const char* ImageAnimatedWebPMessage = "Animated WebP images are not supported.";
inline constexpr const char* ImageTooLargeMessage = "The image is too large to open.";

// Picker views and the input panel that shows them in place of the keyboard.
inline constexpr int PickerPanelWidth = 375;
inline constexpr int PickerPanelHeight = 216;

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

// ---- Crash and usage reporting --------------------------------------------------------------

} // namespace Jobvane::Platform::Settings
