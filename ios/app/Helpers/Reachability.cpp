/*
 * Judges from the platform's reachability flags whether a route to a host or network exists.
 * IsHostReachable builds a throwaway probe for each call, while the other status queries share
 * three cached probes that are created on first use and then kept. A cached probe starts to report
 * changes only once a query has created it, and its callback discards the flags, so a listener to
 * Notifier() has to query again for the new state.
 */
#include "ios/app/Helpers/Reachability.h"

#include "core/api/ApiClientFactory.h"
#include "platform/NetworkReachability.h"

#include <QUrl>

#include <memory>

namespace Jobvane::iOS::Helpers {

using Platform::NetworkReachability;
namespace Flag = Platform::ReachabilityFlag;

namespace {
struct CachedProbes {
    std::unique_ptr<NetworkReachability> Host;
    std::unique_ptr<NetworkReachability> DefaultRoute;
    std::unique_ptr<NetworkReachability> LinkLocal;
};
CachedProbes& Probes() {
    static CachedProbes probes;
    return probes;
}

void RaiseChanged(quint32) { emit Reachability::Notifier().ReachabilityChanged(); }

// The host name is taken when the probe is created and stays with it from then on.
NetworkReachability& HostProbe() {
    auto& probe = Probes().Host;
    if (!probe) {
        probe = NetworkReachability::CreateWithName(Reachability::HostName());
        quint32 flags = 0;
        probe->TryGetFlags(flags);
        probe->SetCallback(RaiseChanged);
        probe->ScheduleWithRunLoop();
    }
    return *probe;
}

NetworkReachability& AddressProbe(std::unique_ptr<NetworkReachability>& probe, const QHostAddress& address) {
    if (!probe) {
        probe = NetworkReachability::CreateWithAddress(address);
        probe->SetCallback(RaiseChanged);
        probe->ScheduleWithRunLoop();
    }
    return *probe;
}
} // namespace

Reachability& Reachability::Notifier() {
    // Allocated once and never deleted, so a late probe callback still has an object to emit from.
    static Reachability* notifier = new Reachability;
    return *notifier;
}

QString Reachability::HostName() { return QUrl(Core::ApiClientFactory::BaseAddress()).host(); }

bool Reachability::IsReachableWithoutConnection(quint32 flags) {
    const bool reachable = flags & Flag::Reachable;
    const bool connectionRequired = flags & Flag::ConnectionRequired;
    // A route that must first be connected counts only over the cellular link: Reachable with
    // ConnectionRequired gives false, and adding IsWWAN gives true.
    return reachable && (!connectionRequired || (flags & Flag::IsWWAN));
}

bool Reachability::IsHostReachable(const QString& host) {
    if (host.isEmpty()) return false;
    auto probe = NetworkReachability::CreateWithName(host);
    quint32 flags = 0;
    if (!probe->TryGetFlags(flags)) return false;
    return IsReachableWithoutConnection(flags);
}

Reachability::NetworkStatus Reachability::GetRemoteHostStatus() {
    quint32 flags = 0;
    if (!HostProbe().TryGetFlags(flags) || !IsReachableWithoutConnection(flags)) return NetworkStatus::NotReachable;
    return (flags & Flag::IsWWAN) ? NetworkStatus::ViaCarrier : NetworkStatus::ViaWifi;
}

bool Reachability::IsNetworkAvailable(quint32& flags) {
    auto& probe = AddressProbe(Probes().DefaultRoute, QHostAddress(QHostAddress::AnyIPv4));
    return probe.TryGetFlags(flags) && IsReachableWithoutConnection(flags);
}

bool Reachability::IsAdHocWifiAvailable(quint32& flags) {
    auto& probe = AddressProbe(Probes().LinkLocal, QHostAddress(QStringLiteral("169.254.0.0")));
    return probe.TryGetFlags(flags) && IsReachableWithoutConnection(flags);
}

Reachability::NetworkStatus Reachability::GetInternetConnectionStatus() {
    quint32 flags = 0;
    const bool available = IsNetworkAvailable(flags);
    // A direct route uses no gateway, so it does not lead out to the internet.
    if (available && (flags & Flag::IsDirect)) return NetworkStatus::NotReachable;
    if (flags & Flag::IsWWAN) return NetworkStatus::ViaCarrier;
    if (flags == 0) return NetworkStatus::NotReachable;
    return NetworkStatus::ViaWifi;
}

Reachability::NetworkStatus Reachability::GetLocalWifiStatus() {
    quint32 flags = 0;
    if (IsAdHocWifiAvailable(flags) && (flags & Flag::IsDirect)) return NetworkStatus::ViaWifi;
    return NetworkStatus::NotReachable;
}

} // namespace Jobvane::iOS::Helpers
