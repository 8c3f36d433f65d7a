#include "ios/app/DetachedTask.h"

#include <QDebug>

#include <exception>

namespace Jobvane::iOS {

namespace {
QCoro::Task<> Run(QCoro::Task<> task) {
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

} // namespace Jobvane::iOS
