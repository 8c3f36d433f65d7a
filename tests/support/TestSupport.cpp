#include "tests/support/TestSupport.h"

#include "core/api/ApiClientFactory.h"
#include "core/api/TokenStore.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace Jobvane::Testing {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > bound.count()) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void StandinTest::SetUp() {
    Server.Start();
    Core::ApiClientFactory::SetBaseAddress(QString::fromStdString(Server.BaseAddress()));
    Core::TokenStore::SetSessionToken(QString());
}

void StandinTest::TearDown() {
    Server.Stop();
    Core::ApiClientFactory::SetTimeoutForTesting(std::nullopt);
    Core::TokenStore::SetSessionToken(QString());
}

} // namespace Jobvane::Testing
