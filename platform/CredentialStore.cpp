#include "platform/CredentialStore.h"

#include "platform/PlatformSettings.h"

#include "platform/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>
#include <qt6keychain/keychain.h>

namespace Jobvane::Platform {

Q_LOGGING_CATEGORY(LogCredentials, "jobvane.platform.credentials")

namespace {
std::unique_ptr<CredentialStore>& SharedStore() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

QString ConfiguredService() {
    const QString configured = qEnvironmentVariable(Settings::CredentialServiceVariable);
    return configured.isEmpty() ? QString::fromUtf8(Settings::CredentialService) : configured;
}

bool IsAnswer(QKeychain::Error error) { return error == QKeychain::NoError || error == QKeychain::EntryNotFound; }

std::optional<std::chrono::milliseconds>& TestTimeout() {
    static std::optional<std::chrono::milliseconds> timeout;
    return timeout;
}

// Whether a session bus is there to be reached. Without one, the D-Bus libraries would start a bus
// (and the secret service a keyring daemon) of their own that outlive the app.
bool SessionBusNamed() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address != Settings::NoSessionBusAddress;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// What one job answered, copied out of it while it still lived.
struct JobOutcome {
    bool Finished = false;
    QKeychain::Error Error = QKeychain::OtherError;
    QString ErrorString;
    QString Text;
};

// Runs one job to its end, or until the bound passes. The job is deleted only once it has
// answered, whenever that is: the secret service keeps a pointer to it until then, so an answer
// that comes after the time-out (an unlock prompt answered late) finds it alive, writes into
// shared state and ends a wait that nobody holds any more. A job that never answers is never freed.
QCoro::Task<JobOutcome> RunJobAsync(QKeychain::Job* job) {
    job->setAutoDelete(false);
    const TaskCompletionSource<JobOutcome> done;
    QObject::connect(job, &QKeychain::Job::finished, job, [done, job] {
        JobOutcome outcome;
        outcome.Finished = true;
        outcome.Error = job->error();
        outcome.ErrorString = job->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job)) outcome.Text = read->textData();
        done.TrySetResult(std::move(outcome));
        job->deleteLater();
    });
    QTimer::singleShot(TestTimeout().value_or(Settings::CredentialStoreTimeout), QCoreApplication::instance(),
                       [done] { done.TrySetResult(JobOutcome{}); });
    job->start();
    co_return co_await done.Task();
}
} // namespace

CredentialStore::CredentialStore(QString service, QObject* parent) : QObject(parent), Service_(std::move(service)) {
    if (!HasSessionBus()) BecomeMemoryOnly(QStringLiteral("(no session bus)"));
}

bool CredentialStore::HasSessionBus() { return SessionBusNamed(); }

void CredentialStore::SetTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout) {
    TestTimeout() = timeout;
}

CredentialStore::~CredentialStore() = default;

CredentialStore& CredentialStore::Shared() {
    auto& store = SharedStore();
    if (!store) store = std::make_unique<CredentialStore>(ConfiguredService());
    return *store;
}

void CredentialStore::SetSharedService(const QString& service) {
    SharedStore() = std::make_unique<CredentialStore>(service);
}

QString CredentialStore::Value(const QString& key) const { return Values_.value(key); }

void CredentialStore::SetValue(const QString& key, const QString& value) {
    if (value.isNull())
        Values_.remove(key);
    else
        Values_.insert(key, value);
    if (IsMemoryOnly()) return;
    Pending_.push_back(Operation{key, value});
    if (!Draining_) DrainAsync();
}

void CredentialStore::BecomeMemoryOnly(const QString& reason) {
    if (IsMemoryOnly()) return;
    Persistent_ = false;
    Pending_.clear();
    static bool logged = false;
    if (!logged) {
        logged = true;
        // The reason comes from the secret service's error; no value is ever logged.
        qCWarning(LogCredentials).noquote() << Settings::CredentialStoreUnavailableLog << reason;
    }
}

void CredentialStore::NoteAnswered() {
    if (!Persistent_) Persistent_ = true;
}

QCoro::Task<std::optional<QString>> CredentialStore::ReadOneAsync(QString key) {
    auto* read = new QKeychain::ReadPasswordJob(Service_);
    read->setInsecureFallback(false);
    read->setKey(key);
    QPointer<CredentialStore> self(this);
    const JobOutcome outcome = co_await RunJobAsync(read);
    // The store may have gone while the secret service was answering.
    if (!self) co_return std::nullopt;
    if (!outcome.Finished) {
        BecomeMemoryOnly(QStringLiteral("(no answer in time)"));
        co_return std::nullopt;
    }
    if (!IsAnswer(outcome.Error)) {
        BecomeMemoryOnly(outcome.ErrorString);
        co_return std::nullopt;
    }
    NoteAnswered();
    if (outcome.Error == QKeychain::EntryNotFound) co_return QString();
    co_return outcome.Text;
}

QCoro::Task<bool> CredentialStore::WriteOneAsync(Operation operation) {
    QKeychain::Job* job = nullptr;
    if (operation.Value.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(Service_);
    } else {
        auto* write = new QKeychain::WritePasswordJob(Service_);
        write->setTextData(operation.Value);
        job = write;
    }
    job->setInsecureFallback(false);
    job->setKey(operation.Key);
    QPointer<CredentialStore> self(this);
    const JobOutcome outcome = co_await RunJobAsync(job);
    if (!self) co_return false;
    if (!outcome.Finished) {
        BecomeMemoryOnly(QStringLiteral("(no answer in time)"));
        co_return false;
    }
    if (!IsAnswer(outcome.Error)) {
        BecomeMemoryOnly(outcome.ErrorString);
        co_return false;
    }
    NoteAnswered();
    co_return true;
}

QCoro::Task<> CredentialStore::DrainAsync() {
    Draining_ = true;
    QPointer<CredentialStore> self(this);
    try {
        while (!Pending_.empty()) {
            Operation operation = Pending_.front();
            Pending_.pop_front();
            co_await WriteOneAsync(operation);
            if (!self) co_return;
        }
    } catch (...) {
        if (self) BecomeMemoryOnly(QStringLiteral("(unexpected failure)"));
    }
    if (!self) co_return;
    Draining_ = false;
    emit Flushed();
}

QCoro::Task<bool> CredentialStore::LoadAsync(QStringList keys) {
    QPointer<CredentialStore> self(this);
    for (const QString& key : keys) {
        if (IsMemoryOnly()) break;
        std::optional<QString> value;
        try {
            value = co_await ReadOneAsync(key);
        } catch (...) {
            value = std::nullopt;
        }
        if (!self) co_return false;
        // A value written while the read was under way is newer than what was read.
        if (value && !value->isEmpty() && !Values_.contains(key)) Values_.insert(key, *value);
    }
    if (!self) co_return false;
    Loaded_ = true;
    co_return IsPersistent();
}

QCoro::Task<> CredentialStore::FlushAsync() {
    // Polled rather than waited on the store's own signal: a store replaced while this waits takes
    // its connections with it, and the wait would never end.
    QPointer<CredentialStore> self(this);
    QElapsedTimer clock;
    clock.start();
    while (self && Draining_ && clock.elapsed() < Settings::CredentialStoreTimeout.count())
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
}

} // namespace Jobvane::Platform
