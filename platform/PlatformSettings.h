#pragma once
// Fixed settings of the platform layer.
namespace Jobvane::Platform::Settings {
inline constexpr int DefaultWindowWidth = 375;
inline constexpr int DefaultWindowHeight = 667;
} // namespace Jobvane::Platform::Settings
