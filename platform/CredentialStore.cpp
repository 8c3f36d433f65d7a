#include "platform/CredentialStore.h"

#include "platform/PlatformSettings.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <memory>
#include <QPointer>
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

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};
using JobPtr = std::unique_ptr<QKeychain::Job, DeleteLater>;

// Runs one job to its end, or until the bound passes. The job is ours, not self-deleting: a job
// that finished (even inside start(), as it does without a session bus) and deleted itself before
// the wait began would leave the wait with nothing to end it.
QCoro::Task<bool> RunJobAsync(QKeychain::Job* job) {
    job->setAutoDelete(false);
    // Shared, because a late answer may still arrive after a time-out ended this wait.
    auto done = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [done] { *done = true; });
    job->start();
    if (!*done) co_await qCoro(job, &QKeychain::Job::finished, Settings::CredentialStoreTimeout);
    const bool finished = *done;
    co_return finished;
}
} // namespace

CredentialStore::CredentialStore(QString service, QObject* parent) : QObject(parent), Service_(std::move(service)) {}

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
    JobPtr job(read);
    read->setInsecureFallback(false);
    read->setKey(key);
    QPointer<CredentialStore> self(this);
    const bool finished = co_await RunJobAsync(read);
    // The store may have gone while the secret service was answering.
    if (!self) co_return std::nullopt;
    if (!finished) {
        BecomeMemoryOnly(QStringLiteral("(no answer in time)"));
        co_return std::nullopt;
    }
    if (!IsAnswer(read->error())) {
        BecomeMemoryOnly(read->errorString());
        co_return std::nullopt;
    }
    NoteAnswered();
    if (read->error() == QKeychain::EntryNotFound) co_return QString();
    QString value = read->textData();
    co_return value;
}

QCoro::Task<bool> CredentialStore::WriteOneAsync(Operation operation) {
    JobPtr job;
    if (operation.Value.isEmpty()) {
        job.reset(new QKeychain::DeletePasswordJob(Service_));
    } else {
        auto* write = new QKeychain::WritePasswordJob(Service_);
        write->setTextData(operation.Value);
        job.reset(write);
    }
    job->setInsecureFallback(false);
    job->setKey(operation.Key);
    QPointer<CredentialStore> self(this);
    const bool finished = co_await RunJobAsync(job.get());
    if (!self) co_return false;
    if (!finished) {
        BecomeMemoryOnly(QStringLiteral("(no answer in time)"));
        co_return false;
    }
    if (!IsAnswer(job->error())) {
        BecomeMemoryOnly(job->errorString());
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
