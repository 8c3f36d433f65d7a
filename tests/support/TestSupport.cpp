#include "tests/support/TestSupport.h"

#include "core/api/ApiClientFactory.h"
#include "core/api/TokenStore.h"
#include "core/helpers/BusyGuard.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) { *out << ::testing::PrintToString(text.toStdString()); }
void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << ::testing::PrintToString(bytes.toStdString()); }
QT_END_NAMESPACE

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

bool WaitForBusyWindowToClose() {
    if (!WaitUntil([] { return !Core::BusyGuard::IsBusy(1); })) return false;
    // The window just opened ends on a 1 ms timer; a timer due after it fires after it, however
    // long a loaded machine keeps this process waiting in between.
    bool closed = false;
    QTimer::singleShot(std::chrono::milliseconds(2), Qt::PreciseTimer, [&closed] { closed = true; });
    return WaitUntil([&closed] { return closed; });
}

namespace {
std::vector<std::function<bool()>>& SettleConditions() {
    static std::vector<std::function<bool()>> conditions;
    return conditions;
}
} // namespace

void AddSettleCondition(std::function<bool()> condition) { SettleConditions().push_back(std::move(condition)); }

bool SettleAfterTest(std::chrono::milliseconds bound) {
    // Completions posted by what the test tore down (an alert's answer, a deferred delete) run on
    // the next turns, whatever the conditions say.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return WaitUntil(
        [] {
            for (const auto& condition : SettleConditions())
                if (!condition()) return false;
            return true;
        },
        bound);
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
