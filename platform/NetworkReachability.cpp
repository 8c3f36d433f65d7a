/*
 * Finds out whether an address or a named host has a route, along two paths that both end in
 * FlagsForAddress: TryGetFlags answers its caller directly, while Poll runs off a timer and
 * reports changes to the callback. An empty Host_ means that Address_ is probed, and a Host_ that
 * is an address in text form skips the resolver. For a resolved name, the first address with a
 * route decides. LastFlags_ and HasLastFlags_ belong to polling; TryGetFlags leaves them alone.
 */
#include "platform/NetworkReachability.h"

#include "platform/PlatformSettings.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Jobvane::Platform {

namespace {
// One value for all probes of the process; SetResolveTimeout writes through the returned
// reference.
std::chrono::milliseconds& ResolveTimeout() {
    static std::chrono::milliseconds timeout = Settings::ResolveTimeout;
    return timeout;
}

// Asks the kernel for a route to the address: connecting a datagram socket picks a route and a
// source address and sends nothing.
bool HasRoute(const QHostAddress& address) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = 0;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* in = reinterpret_cast<sockaddr_in*>(&storage);
        in->sin_family = AF_INET;
        in->sin_port = htons(Settings::RouteCheckPort);
        in->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
        family = AF_INET;
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(Settings::RouteCheckPort);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, &bytes, sizeof(bytes));
        in6->sin6_scope_id = address.scopeId().toUInt();
        length = sizeof(sockaddr_in6);
        family = AF_INET6;
    } else {
        // A null address has neither protocol and ends here, as having no route.
        return false;
    }
    const int socket = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool routed = ::connect(socket, reinterpret_cast<sockaddr*>(&storage), length) == 0;
    ::close(socket);
    return routed;
}

bool IsOnLocalNetwork(const QHostAddress& address) {
    if (address.isLoopback() || address.isLinkLocal()) return true;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.prefixLength() > 0 && address.isInSubnet(entry.ip(), entry.prefixLength())) return true;
    }
    return false;
}

// A host may have an IPv6 address without a route and an IPv4 address with one; the search goes on
// past the first and returns the second's flags. An empty list gives 0.
quint32 FlagsForAddresses(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses) {
        const quint32 flags = NetworkReachability::FlagsForAddress(address);
        if (flags & ReachabilityFlag::Reachable) return flags;
    }
    return 0;
}
} // namespace

NetworkReachability::NetworkReachability(QString host, QHostAddress address)
    : Host_(std::move(host)), Address_(std::move(address)) {
    // Sets the interval without starting the timer; that is left to ScheduleWithRunLoop.
    PollTimer_.setInterval(Settings::ReachabilityPollInterval);
    connect(&PollTimer_, &QTimer::timeout, this, &NetworkReachability::Poll);
}

std::unique_ptr<NetworkReachability> NetworkReachability::CreateWithName(const QString& host) {
    return std::unique_ptr<NetworkReachability>(new NetworkReachability(host, QHostAddress()));
}

std::unique_ptr<NetworkReachability> NetworkReachability::CreateWithAddress(const QHostAddress& address) {
    return std::unique_ptr<NetworkReachability>(new NetworkReachability(QString(), address));
}

void NetworkReachability::SetResolveTimeout(std::chrono::milliseconds timeout) { ResolveTimeout() = timeout; }

quint32 NetworkReachability::FlagsForAddress(const QHostAddress& address) {
    QHostAddress target = address;
    bool anyNetwork = false;
    if (address == QHostAddress::AnyIPv4 || address == QHostAddress(QHostAddress::Any)) {
        // "Any network" is reachable when a default route exists.
        target = QHostAddress(QString::fromLatin1(Settings::DefaultRouteProbeAddress));
        anyNetwork = true;
    }
    if (!HasRoute(target)) return 0;
    quint32 flags = ReachabilityFlag::Reachable;
    // The address probed for "any network" is not the caller's own, so whether it is local would
    // say nothing. A routed local address gives 0x2 | 0x20000 = 0x20002.
    if (!anyNetwork && IsOnLocalNetwork(target)) flags |= ReachabilityFlag::IsDirect;
    return flags;
}

// True with flags 0 means a definite "not reachable", which includes a lookup that failed in time.
// False means no answer: the lookup outlasted the time-out, or there is neither a host nor an
// address.
bool NetworkReachability::TryGetFlags(quint32& flags) {
    flags = 0;
    if (Host_.isEmpty()) {
        if (Address_.isNull()) return false;
        flags = FlagsForAddress(Address_);
        return true;
    }
    if (QHostAddress literal; literal.setAddress(Host_)) {
        flags = FlagsForAddress(literal);
        return true;
    }
    // Resolve with a bound on a worker thread; this thread only waits for its answer. No event loop
    // runs meanwhile, so no timer, network continuation or other flow runs inside the caller (a
    // button handler). A lookup that outlives the bound finishes on its own and is dropped.
    struct Lookup {
        std::mutex Mutex;
        std::condition_variable Answered;
        bool Done = false;
        QList<QHostAddress> Addresses;
    };
    // Owned jointly with the worker, which may still write its answer after this call has timed
    // out and returned.
    auto lookup = std::make_shared<Lookup>();
    QThreadPool::globalInstance()->start([lookup, host = Host_] {
        const QHostInfo info = QHostInfo::fromName(host);
        std::lock_guard lock(lookup->Mutex);
        lookup->Done = true;
        if (info.error() == QHostInfo::NoError) lookup->Addresses = info.addresses();
        lookup->Answered.notify_all();
    });
    QList<QHostAddress> addresses;
    {
        std::unique_lock lock(lookup->Mutex);
        // The Done test covers both an answer that came before the wait began and a wake-up
        // without one. Time spent queueing for a pool thread counts against the bound as well.
        if (!lookup->Answered.wait_for(lock, ResolveTimeout(), [&] { return lookup->Done; })) return false;
        addresses = lookup->Addresses;
    }
    flags = FlagsForAddresses(addresses);
    return true;
}

void NetworkReachability::SetCallback(std::function<void(quint32)> callback) { Callback_ = std::move(callback); }

// Starting a running timer would restart its interval, so repeated calls could keep putting the
// next probe off.
void NetworkReachability::ScheduleWithRunLoop() {
    if (!PollTimer_.isActive()) PollTimer_.start();
}

// LastFlags_ is kept, so after scheduling again the first probe is compared with the state seen
// before the pause.
void NetworkReachability::Unschedule() { PollTimer_.stop(); }

void NetworkReachability::Poll() {
    auto report = [this](quint32 flags) {
        // The first look only learns the starting state; changes from it are reported.
        const bool changed = HasLastFlags_ && flags != LastFlags_;
        LastFlags_ = flags;
        HasLastFlags_ = true;
        if (changed && Callback_) Callback_(flags);
    };
    if (Host_.isEmpty()) {
        report(FlagsForAddress(Address_));
        return;
    }
    if (QHostAddress literal; literal.setAddress(Host_)) {
        report(FlagsForAddress(literal));
        return;
    }
    // Scheduled probes never block: the answer comes back through the event loop.
    if (Polling_) return;
    // A lookup slower than the poll interval makes later ticks return above instead of piling up
    // further lookups.
    Polling_ = true;
    QPointer<NetworkReachability> self(this);
    QHostInfo::lookupHost(Host_, this, [self, report](const QHostInfo& info) {
        // `report` holds a plain `this`, so it may run only after this check.
        if (!self) return;
        self->Polling_ = false;
        // A failed lookup counts as unreachable: after 0x2, it calls the callback with 0.
        report(info.error() == QHostInfo::NoError ? FlagsForAddresses(info.addresses()) : 0);
    });
}

} // namespace Jobvane::Platform
