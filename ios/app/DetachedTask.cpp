/*
 * Keeps a coroutine going after its caller has returned: Start wraps it in Run, which counts it,
 * awaits it and catches what it throws.
 */
#include "ios/app/DetachedTask.h"

#include <QDebug>

#include <exception>

namespace Jobvane::iOS {

namespace {
// A plain int without a lock, so flows have to start and end on one thread.
int g_Running = 0;

// Counts by scope, so the number falls however Run ends. A copy would decrement without having
// incremented, hence the deleted copy operations.
struct RunningFlow {
    RunningFlow() { ++g_Running; }
    ~RunningFlow() { --g_Running; }
    RunningFlow(const RunningFlow&) = delete;
    RunningFlow& operator=(const RunningFlow&) = delete;
};

QCoro::Task<> Run(QCoro::Task<> task) {
    const RunningFlow running;
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning() << "A screen's flow ended with an error:" << error.what();
    } catch (...) {
        qWarning() << "A screen's flow ended with an unknown error";
    }
}
} // namespace

void DetachedTask::Start(QCoro::Task<> task) {
    // The runner lives on by itself until the flow ends.
    auto runner = Run(std::move(task));
    Q_UNUSED(runner);
}

int DetachedTask::Running() { return g_Running; }

} // namespace Jobvane::iOS
