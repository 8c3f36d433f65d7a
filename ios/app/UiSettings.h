#pragma once
// Fixed texts and settings of the app's screens: captions, messages, colours, fonts, storyboard
// identifiers and user-defaults keys.
namespace Jobvane::iOS::Settings {

inline constexpr const char* AppName = "Jobvane";

// ---- Stored settings, base screen, UI helper, overlay, reachability -------------------------

// ---- Pickers, photo capture, cropping, image helpers ----------------------------------------

// ---- Start-up, shared fields, sign-in and password screens ----------------------------------

} // namespace Jobvane::iOS::Settings
