/*
 * Hands out one event object for the whole app, created on first use and never deleted, and counts
 * the handlers connected to its reset signal.
 */
#include "ios/Views/FilterEvents.h"

namespace Jobvane::iOS::Views {

FilterEvents& FilterEvents::Instance() {
    static FilterEvents* events = new FilterEvents;
    return *events;
}

int FilterEvents::ResetHandlerCount() const { return receivers(SIGNAL(FilterReset(QObject*))); }

} // namespace Jobvane::iOS::Views
