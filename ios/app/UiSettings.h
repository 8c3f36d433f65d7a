#pragma once
// Fixed texts and settings of the app's screens: captions, messages, colours, fonts, storyboard
// identifiers and user-defaults keys.
namespace Jobvane::iOS::Settings {

inline constexpr const char* AppName = "Jobvane";

// ---- Stored settings, base screen, UI helper, overlay, reachability -------------------------
// User-defaults keys, one per stored value. The access token lives in the credential store
// under its key, never in the settings file.
inline constexpr const char* AccessTokenKey = "AccessToken";
inline constexpr const char* RememberMeKey = "RememberMe";
inline constexpr const char* OrganizationIdKey = "OrganizationId";
inline constexpr const char* UserDisplayNameKey = "UserDisplayName";
inline constexpr const char* ThirdClaimKey = "ThirdClaim";
inline constexpr const char* UserIdKey = "UserId";
inline constexpr const char* FifthClaimKey = "FifthClaim";
inline constexpr const char* TimeZoneKey = "TimeZone";
// The four font faces, as "family:style".
inline constexpr const char* FontFace1Name = "DejaVu Sans:Book";
inline constexpr const char* FontFace2Name = "DejaVu Sans:Bold";
inline constexpr const char* FontFace3Name = "DejaVu Serif:Book";
inline constexpr const char* FontFace4Name = "DejaVu Sans Mono:Book";
// Alerts.
inline constexpr const char* AlertTitle = "Jobvane";
inline constexpr const char* OkButtonTitle = "OK";
inline constexpr const char* CancelButtonTitle = "Cancel";
inline constexpr const char* FixedAlertMessage = "Something went wrong. Please try again.";
// The error and no-internet views.
inline constexpr const char* RetryButtonTitle = "Retry";
inline constexpr const char* ErrorViewMessage = "Something went wrong.";
inline constexpr const char* NoInternetTitle = "No internet connection";
inline constexpr const char* NoInternetMessage = "Check your connection and try again.";
inline constexpr const char* StateButtonColor = "#7291ae"; // RGB(114, 145, 174)
// The loading overlay: the default message, and its role colours (platform black, white and
// light grey). The Cancel button's title is the alerts' Cancel title.
inline constexpr const char* LoadingDefaultMessage = "Loading...";
inline constexpr const char* OverlayVeilColor = "#000000";
inline constexpr const char* OverlayBoxColor = "#ffffff";
inline constexpr const char* OverlaySeparatorColor = "#aaaaaa";
inline constexpr const char* OverlayCancelTitleColor = "#007aff";   // RGB(0, 122, 255)
inline constexpr const char* OverlayCancelPressedColor = "#eaeaea"; // RGB(234, 234, 234)
// The keyboard avoidance's animation block.
inline constexpr const char* KeyboardAnimationIdentifier = "KeyboardAvoidance";
// The double-tap guard's usual interval and the photo pop-up's.
inline constexpr int DoubleTapInterval = 350;
inline constexpr int PhotoDoubleTapInterval = 1000;

// ---- Pickers, photo capture, cropping, image helpers ----------------------------------------

// ---- Start-up, shared fields, sign-in and password screens ----------------------------------

} // namespace Jobvane::iOS::Settings
