#pragma once
// Fixed settings of the platform layer.
#include <chrono>

namespace Jobvane::Platform::Settings {

// ---- Window, navigation, alerts, keyboard, settings and credential store, reachability ------
inline constexpr int DefaultWindowWidth = 375;
inline constexpr int DefaultWindowHeight = 667;

// ---- Image picker, crop support, remote image loader ----------------------------------------

// ---- Crash and usage reporting --------------------------------------------------------------

} // namespace Jobvane::Platform::Settings
