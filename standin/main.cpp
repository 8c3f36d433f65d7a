// jobvane-standin: the stand-in back-end the app runs against on this machine. It serves a sample
// organisation from memory and prints the reset links and e-mails a real back-end would send.
#include "standin/lib/SampleBackend.h"
#include "standin/lib/StandinServer.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>

namespace {
// The run command's port, where it looks for this program unless told another.
constexpr int RunCommandPort = 5080;
// The first line of what this program answers at its root address: the run command reads it to
// tell the stand-in from another program holding the port.
constexpr const char* Identity = "jobvane-standin";

// A port number as given: digits only, 0 (any free port) to 65535.
std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int port = std::stoi(text);
    if (port > 65535) return std::nullopt;
    return port;
}

} // namespace

int main(int argc, char** argv) {
    int port = RunCommandPort;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--port") continue;
        const std::optional<int> given = i + 1 < argc ? ParsePort(argv[i + 1]) : std::nullopt;
        if (!given) {
            std::cerr << "jobvane-standin: --port takes a port number from 0 (any free port) to 65535\n";
            return 2;
        }
        port = *given;
        ++i;
    }

    // SIGTERM ends the program, and so does Ctrl-C unless it was ignored when the program started:
    // started in the background by the run command, the command ends the app first and then this.
    // They are blocked before the server's threads exist, which inherit the mask, and waited for
    // below: a signal left to land on any thread could be taken by a server thread while the main
    // thread went on waiting for it.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGTERM);
    struct sigaction interrupt = {};
    if (sigaction(SIGINT, nullptr, &interrupt) == 0 && interrupt.sa_handler != SIG_IGN) sigaddset(&endSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    Jobvane::Standin::StandinServer server;
    Jobvane::Standin::SampleBackend backend(
        [&server](const std::string& email, const std::string& link) {
            // The command names this program's port when it is not the run command's, so that the
            // link reaches the stand-in that printed it.
            const std::string portOption =
                server.Port() == RunCommandPort ? std::string() : " --port " + std::to_string(server.Port());
            std::cout << "Reset link for " << email << " (open it with: scripts/run.sh" << portOption << " --open-url '"
                      << link << "')\n"
                      << std::flush;
        },
        [](const std::string& mail) { std::cout << "E-mail (not sent):\n  " << mail << "\n"
                                                << std::flush; });
    backend.Install(server);
    server.OnRaw("GET", "/", [](const Jobvane::Standin::RecordedRequest&) {
        return Jobvane::Standin::Response::Text(
            std::string(Identity) + "\nThe API is under " + Jobvane::Standin::StandinServer::ApiPrefix + "\n", 200);
    });
    try {
        server.Start(port);
    } catch (const std::exception&) {
        std::cerr << "jobvane-standin: cannot listen on 127.0.0.1:" << port
                  << "; another program may hold the port (choose another with --port N)\n";
        return 1;
    }
    std::cout << "jobvane-standin listening on " << server.BaseAddress() << "\nSample accounts:\n";
    // The first two accounts are the ones to sign in with; the colleagues share the password.
    const auto users = Jobvane::Standin::SampleBackend::DefaultUsers();
    for (size_t i = 0; i < users.size() && i < 2; ++i)
        std::cout << "  " << users[i].Email << "  password " << users[i].Password
                  << (users[i].PasswordChangeRequired ? "  (must set a new password at first sign-in)" : "") << "\n";
    std::cout << "  (and " << users.size() - 2 << " colleagues, e.g. " << users[2].Email << ", same password)\n";
    std::cout << std::flush;

    int received = 0;
    sigwait(&endSignals, &received);
    server.Stop();
    return 0;
}
