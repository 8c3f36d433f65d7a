// A test of the screens counts as ended only once every flow it started has ended: a flow whose
// screen went away with the test still runs to its next step (the stand-in stopped, its timer
// fired, its alert was answered by going away) and stops there.
#include "ios/app/DetachedTask.h"
#include "tests/support/TestSupport.h"

namespace {
const bool Registered = [] {
    Jobvane::Testing::AddSettleCondition([] { return Jobvane::iOS::DetachedTask::Running() == 0; });
    return true;
}();
} // namespace
