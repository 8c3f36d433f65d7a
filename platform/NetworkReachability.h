#pragma once
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace Jobvane::Platform {

// The flags a reachability probe reports, as a phone platform words them.
namespace ReachabilityFlag {
inline constexpr quint32 Reachable = 0x2;
inline constexpr quint32 ConnectionRequired = 0x4;
inline constexpr quint32 IsDirect = 0x20000;
inline constexpr quint32 IsWWAN = 0x40000;
} // namespace ReachabilityFlag

// Whether a host or an address could be reached over the current network, found without sending
// anything: the name is resolved (bounded by a time-out, so a closed network never hangs the
// caller), then the system is asked for a route to the address (a datagram socket connected to it
// sends no packet). Reachable is set when a route exists, IsDirect when the address is on a
// network of this machine (no gateway). A desktop has no cellular link: IsWWAN is never set.
class NetworkReachability : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<NetworkReachability> CreateWithName(const QString& host);
    // 0.0.0.0 stands for "any network": it answers whether a default route exists.
    static std::unique_ptr<NetworkReachability> CreateWithAddress(const QHostAddress& address);

    // Reads the flags now. False when they cannot be read (the name did not resolve in time).
    // A name resolves on a worker thread while this call waits, bounded; no event loop runs.
    bool TryGetFlags(quint32& flags);

    // Called with the new flags whenever a scheduled probe sees them change.
    void SetCallback(std::function<void(quint32)> callback);
    // Looks again at a fixed interval from the current event loop, without blocking it.
    void ScheduleWithRunLoop();
    void Unschedule();

    // How long name resolution may take (tests shorten it).
    static void SetResolveTimeout(std::chrono::milliseconds timeout);
    // The route check alone, for an address already known.
    static quint32 FlagsForAddress(const QHostAddress& address);

private:
    NetworkReachability(QString host, QHostAddress address);
    void Poll();

    QString Host_;
    QHostAddress Address_;
    std::function<void(quint32)> Callback_;
    QTimer PollTimer_;
    quint32 LastFlags_ = 0;
    bool HasLastFlags_ = false;
    bool Polling_ = false;
};

} // namespace Jobvane::Platform
