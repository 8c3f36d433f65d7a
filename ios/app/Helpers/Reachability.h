#pragma once
#include <QObject>
#include <QString>

namespace Jobvane::iOS::Helpers {

// Whether the back-end's host can be reached, answered at once and without sending anything.
// Screens ask IsHostReachable(HostName()) before every network action and show their no-internet
// view when the answer is false.
class Reachability : public QObject {
    Q_OBJECT
public:
    enum class NetworkStatus { NotReachable = 0, ViaCarrier = 1, ViaWifi = 2 };

    // The host of the back-end's base address, as configured at this moment.
    static QString HostName();

    // Name resolution (bounded) and a route check; false for a null or empty host.
    static bool IsHostReachable(const QString& host);
    static bool IsReachableWithoutConnection(quint32 flags);

    static NetworkStatus GetRemoteHostStatus();
    static bool IsNetworkAvailable(quint32& flags);
    static bool IsAdHocWifiAvailable(quint32& flags);
    static NetworkStatus GetInternetConnectionStatus();
    static NetworkStatus GetLocalWifiStatus();

    // Raised when a cached probe (host, default route, link-local network) sees its flags change.
    static Reachability& Notifier();

signals:
    void ReachabilityChanged();

private:
    Reachability() = default;
};

} // namespace Jobvane::iOS::Helpers
