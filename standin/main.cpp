// jobvane-standin: the stand-in back-end the app runs against on this machine. It serves a sample
// organisation from memory and prints the reset links and e-mails a real back-end would send.
#include "standin/lib/SampleBackend.h"
#include "standin/lib/StandinServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_Stop = 0;
void OnSignal(int) { g_Stop = 1; }
} // namespace

int main(int argc, char** argv) {
    int port = 5080;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--port") port = std::atoi(argv[i + 1]);

    Jobvane::Standin::SampleBackend backend(
        [](const std::string& email, const std::string& link) {
            std::cout << "Reset link for " << email << " (open it with: scripts/run.sh --open-url '" << link << "')\n"
                      << std::flush;
        },
        [](const std::string& mail) { std::cout << "E-mail (not sent):\n  " << mail << "\n"
                                                << std::flush; });
    Jobvane::Standin::StandinServer server;
    backend.Install(server);
    server.Start(port);
    std::cout << "jobvane-standin listening on " << server.BaseAddress() << "\nSample accounts:\n";
    // The first two accounts are the ones to sign in with; the colleagues share the password.
    const auto users = Jobvane::Standin::SampleBackend::DefaultUsers();
    for (size_t i = 0; i < users.size() && i < 2; ++i)
        std::cout << "  " << users[i].Email << "  password " << users[i].Password
                  << (users[i].PasswordChangeRequired ? "  (must set a new password at first sign-in)" : "") << "\n";
    std::cout << "  (and " << users.size() - 2 << " colleagues, e.g. " << users[2].Email << ", same password)\n";
    std::cout << std::flush;

    // Started in the background by the run command, it leaves Ctrl-C ignored as it was given: the
    // command ends the app first and then this.
    if (std::signal(SIGINT, OnSignal) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, OnSignal);
    while (!g_Stop)
        pause();
    server.Stop();
    return 0;
}
