#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace Jobvane::Platform {

// Secrets (the access token) kept in the system's secret service through QtKeychain, never in a
// plain file. The secret service answers asynchronously, so the store keeps what it read at
// launch and what was written since in memory, and hands every write on to the secret service in
// order. Where no secret service answers (none running, locked, refused, or silent past the
// time-out), the store keeps its values in memory for this run only and says so once in the log.
// Without a session bus it is memory-only from the start and starts nothing (no bus, no daemon).
class CredentialStore : public QObject {
    Q_OBJECT
public:
    explicit CredentialStore(QString service, QObject* parent = nullptr);
    ~CredentialStore() override;

    // The app's store, under the configured service name (JOBVANE_CREDENTIAL_SERVICE overrides it).
    static CredentialStore& Shared();
    // Replaces the shared store with one under another service name (tests, a second profile).
    static void SetSharedService(const QString& service);

    QString Service() const { return Service_; }

    // Whether the environment names a session bus to reach the secret service on.
    static bool HasSessionBus();
    // For tests: a shorter bound than the one every keychain job gets.
    static void SetTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout);

    // Reads the keys from the secret service into memory; true when the secret service answered.
    // The launch awaits this before it reads any credential. Never takes longer than the time-out.
    QCoro::Task<bool> LoadAsync(QStringList keys);
    bool IsLoaded() const { return Loaded_; }
    // True once the secret service answered; false before that and in memory-only mode.
    bool IsPersistent() const { return Persistent_.value_or(false); }
    bool IsMemoryOnly() const { return Persistent_.has_value() && !*Persistent_; }

    // A null text when nothing is stored under the key.
    QString Value(const QString& key) const;
    // Stored at once in memory and handed on to the secret service; a null or empty value removes
    // the entry there.
    void SetValue(const QString& key, const QString& value);
    // Completes when every write handed on so far has been answered (or given up).
    QCoro::Task<> FlushAsync();

signals:
    void Flushed();

private:
    struct Operation {
        QString Key;
        QString Value;
    };
    QCoro::Task<> DrainAsync();
    QCoro::Task<std::optional<QString>> ReadOneAsync(QString key);
    QCoro::Task<bool> WriteOneAsync(Operation operation);
    void BecomeMemoryOnly(const QString& reason);
    void NoteAnswered();

    QString Service_;
    QHash<QString, QString> Values_;
    std::deque<Operation> Pending_;
    bool Draining_ = false;
    bool Loaded_ = false;
    std::optional<bool> Persistent_;
};

} // namespace Jobvane::Platform
