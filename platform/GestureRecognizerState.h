#pragma once

namespace Jobvane::Platform {

// Where a continuous gesture (a pan, a pinch) stands when its recognizer reports it.
enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

} // namespace Jobvane::Platform
