// A small program the crash-reporting tests start and let die: it starts the reporting client on
// the folder it is given and then fails the way it is told to.
#include "core/api/TokenStore.h"
#include "platform/CrashReporter.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/mman.h>
#include <sys/resource.h>

using Jobvane::Platform::CrashReporter;

namespace {

// Deep enough to overflow any thread's stack; the depth can never come back to -1 in practice.
int Recurse(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == -1) return 0;
    return Recurse(depth + 1) + frame[0];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER APP-KEY SECRET segv|overflow|abort|exception\n", argv[0]);
        return 2;
    }
    // No core files from a crash that is meant to happen.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    const QString secret = QString::fromLocal8Bit(argv[3]);
    // The session holds a secret that must not reach the report.
    Jobvane::Core::TokenStore::SetSessionToken(secret);
    CrashReporter::Options options;
    options.DataFolder = QString::fromLocal8Bit(argv[1]);
    options.Endpoint = QString();
    CrashReporter::Start(QString::fromLocal8Bit(argv[2]),
                         CrashReporter::Module::UsageAnalytics | CrashReporter::Module::CrashReports, options);

    const char* mode = argv[4];
    if (std::strcmp(mode, "segv") == 0) {
        // A real fault: a store to a page nobody may touch. Its address goes to the test first.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return 4;
        std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(page)));
        std::fflush(stdout);
        *static_cast<volatile int*>(page) = 1;
    } else if (std::strcmp(mode, "overflow") == 0) {
        return Recurse(0);
    } else if (std::strcmp(mode, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(mode, "exception") == 0) {
        throw std::runtime_error(secret.toStdString());
    }
    return 3;
}
