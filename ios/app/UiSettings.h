#pragma once
// Fixed texts and settings of the app's screens: captions, messages, colours, fonts, storyboard
// identifiers and user-defaults keys.
namespace Jobvane::iOS::Settings {

inline constexpr const char* AppName = "Jobvane";

// ---- Stored settings, base screen, UI helper, overlay, reachability -------------------------

// ---- Pickers, photo capture, cropping, image helpers ----------------------------------------
// Picker rows.
inline constexpr double PickerRowHeight = 40;
inline constexpr double CategoryPickerRowHeight = 80;
inline constexpr const char* CategoryTypeCaption = "Type";
inline constexpr int CategoryTypeCaptionHeight = 20;
inline constexpr int CategoryTypeCaptionCornerRadius = 10;
inline constexpr const char* CategoryTypeCaptionBackground = "#E8EEF9";
inline constexpr const char* CategoryTypeCaptionColor = "#2F5FB3";

// ---- Start-up, shared fields, sign-in and password screens ----------------------------------

} // namespace Jobvane::iOS::Settings
