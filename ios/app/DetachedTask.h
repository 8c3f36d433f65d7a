#pragma once
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS {

// Starts a screen's flow from a button or a retry and lets it run on by itself. The flow reports
// its outcome on the screen; anything thrown inside it is logged here and goes no further.
class DetachedTask {
public:
    DetachedTask() = delete;
    static void Start(QCoro::Task<> task);
    // Flows started here that have not ended yet. A flow whose screen has gone still runs to its
    // next step and stops there; whoever ends the event loop can wait for this to reach zero, so
    // no flow is left suspended (and its memory held) when the program exits.
    static int Running();
};

} // namespace Jobvane::iOS
