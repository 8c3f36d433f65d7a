#pragma once

namespace Jobvane::Core {

// One app-wide flag that turns a second submit within a short window into a no-op.
class BusyGuard {
public:
    BusyGuard() = default;

    // True while the window opened by an earlier call runs. Otherwise opens a window of the given
    // length and returns false. Call from the main thread: the window ends on a timer of that
    // thread's event loop, so the flag is never touched from another thread.
    static bool IsBusy(int milliseconds);

private:
    static bool Busy;
};

} // namespace Jobvane::Core
