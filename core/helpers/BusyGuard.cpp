#include "core/helpers/BusyGuard.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace Jobvane::Core {

bool BusyGuard::Busy = false;

bool BusyGuard::IsBusy(int milliseconds) {
    if (Busy) return true;
    Busy = true;
    // A precise timer: a coarse one may end the window up to 5% early.
    QTimer::singleShot(std::chrono::milliseconds(std::max(milliseconds, 0)), Qt::PreciseTimer, [] { Busy = false; });
    return false;
}

} // namespace Jobvane::Core
