#pragma once
// Fixed texts and settings of the app's screens.
namespace Jobvane::iOS::Settings {
inline constexpr const char* AppName = "Jobvane";
} // namespace Jobvane::iOS::Settings
