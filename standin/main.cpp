// jobvane-standin: the stand-in back-end the app runs against on this machine.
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
    Jobvane::Standin::StandinServer server;
    server.Start(port);
    std::cout << "jobvane-standin listening on " << server.BaseAddress() << std::endl;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_Stop) pause();
    server.Stop();
    return 0;
}
