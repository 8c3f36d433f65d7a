#pragma once
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS {

// Starts a screen's flow from a button or a retry and lets it run on by itself. The flow reports
// its outcome on the screen; anything thrown inside it is logged here and goes no further.
class DetachedTask {
public:
    DetachedTask() = delete;
    static void Start(QCoro::Task<> task);
};

} // namespace Jobvane::iOS
