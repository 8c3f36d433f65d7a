#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace Jobvane::Platform {
class Window;
}

namespace Jobvane::iOS {

// The program entry: sets up the application, its window and its delegate, lets the delegate
// choose the first screen, and runs the event loop until the window closes or the program is asked
// to end (SIGTERM, SIGINT, SIGHUP). Help and the version are answered without a display; anything
// else it cannot take (an unknown option, an argument of its own) is answered with the usage.
//   --base-address URL  the back-end to talk to (https, or plain http to this machine only)
//   --open-url URL      a link of the app (a password-reset link), as if it reopened the app
class Application {
public:
    Application() = delete;
    static int Main(int argc, char** argv);

    // Whether an address may serve as the back-end's base address: https, or plain http to this
    // machine, ending with "/". The bearer token must never cross a network unencrypted.
    static bool IsAcceptableBaseAddress(const QString& address);

    // Ends what still runs once the event loop has stopped: every request on its way is cancelled,
    // the window goes with its screens (an alert a flow waits for is answered by going away), and
    // the event loop runs until every flow has ended, so none is left suspended, holding its
    // memory, when the program returns. False when some flow was still running at the bound.
    static bool EndFlows(std::unique_ptr<Platform::Window> window,
                         std::chrono::milliseconds bound = std::chrono::seconds(5));
};

} // namespace Jobvane::iOS
