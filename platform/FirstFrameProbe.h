#pragma once

class QWidget;

namespace Jobvane::Platform {

// Start-up measurement: when JOBVANE_FIRST_FRAME_PROBE is set, the first frame the window draws
// is announced on standard output and the application quits. Without the variable nothing is
// installed. The start-up benchmark runs the app and a bare widget program through the same probe.
class FirstFrameProbe {
public:
    FirstFrameProbe() = delete;
    static void InstallIfAsked(QWidget* window);
};

} // namespace Jobvane::Platform
