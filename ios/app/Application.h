#pragma once

#include <QString>

namespace Jobvane::iOS {

// The program entry: sets up the application, its window and its delegate, lets the delegate
// choose the first screen, and runs the event loop until the window closes.
//   --base-address URL  the back-end to talk to (https, or plain http to this machine only)
//   --open-url URL      a link of the app (a password-reset link), as if it reopened the app
class Application {
public:
    Application() = delete;
    static int Main(int argc, char** argv);

    // Whether an address may serve as the back-end's base address: https, or plain http to this
    // machine, ending with "/". The bearer token must never cross a network unencrypted.
    static bool IsAcceptableBaseAddress(const QString& address);
};

} // namespace Jobvane::iOS
