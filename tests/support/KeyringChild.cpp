// A small program the credential-store tests run on a private session bus. It serves a secret
// service of its own that answers every call only after the store's time-out has passed (as an
// unlock prompt answered late would), lets a store read and write through it, and keeps running
// until every late answer has been delivered. It prints "late answers: N" and exits 0 when nothing
// went wrong; a late answer that touched freed memory ends it with a signal instead.
#include "platform/CredentialStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>
#include <memory>

using Jobvane::Platform::CredentialStore;
using namespace std::chrono_literals;

namespace {

constexpr auto StoreTimeout = 200ms;
constexpr auto AnswerDelay = 800ms;

class LateSecretService : public QDBusVirtualObject {
public:
    explicit LateSecretService(QDBusConnection connection) : Connection_(std::move(connection)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
            // The proxy's property load is answered at once: empty.
            Connection_.send(message.createReply(QVariant::fromValue(QVariantMap())));
            return true;
        }
        QDBusMessage call = message;
        call.setDelayedReply(true);
        ++Pending;
        QTimer::singleShot(AnswerDelay, [this, call] {
            QDBusMessage reply;
            if (call.member() == QLatin1String("SearchItems"))
                reply = call.createReply(
                    {QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QList<QDBusObjectPath>())});
            else
                reply = call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                              QStringLiteral("The user did not answer in time."));
            Connection_.send(reply);
            --Pending;
            ++Answered;
        });
        return true;
    }

    int Pending = 0;
    int Answered = 0;

private:
    QDBusConnection Connection_;
};

QCoro::Task<> UseTheStoreAsync(LateSecretService& service) {
    CredentialStore::SetTimeoutForTesting(StoreTimeout);
    {
        // A read that times out, then a write that times out, each on a store that is gone before
        // the answer comes.
        auto reader = std::make_unique<CredentialStore>(QStringLiteral("jobvane-late-answer"));
        const QStringList keys{QStringLiteral("token")};
        co_await reader->LoadAsync(keys);
        std::printf("read memory-only: %d\n", reader->IsMemoryOnly() ? 1 : 0);
    }
    {
        auto writer = std::make_unique<CredentialStore>(QStringLiteral("jobvane-late-answer"));
        writer->SetValue(QStringLiteral("token"), QStringLiteral("secret"));
        co_await writer->FlushAsync();
        std::printf("write memory-only: %d\n", writer->IsMemoryOnly() ? 1 : 0);
    }
    // Every late answer is delivered, then a little more time for the secret service's client to
    // hand them on.
    while (service.Answered == 0 || service.Pending > 0)
        co_await QCoro::sleepFor(50ms);
    co_await QCoro::sleepFor(500ms);
    std::printf("late answers: %d\n", service.Answered);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return 3;
    LateSecretService service(bus);
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &service, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets")))
        return 4;
    QCoro::waitFor(UseTheStoreAsync(service));
    std::fflush(stdout);
    return 0;
}
