#include "platform/NotificationCenter.h"

#include <vector>

namespace Jobvane::Platform {

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverToken NotificationCenter::AddObserver(const QString& name, Observer observer) {
    const ObserverToken token = NextToken_++;
    Observers_.emplace(token, Entry{name, std::move(observer)});
    return token;
}

void NotificationCenter::RemoveObserver(ObserverToken token) { Observers_.erase(token); }

void NotificationCenter::Post(const Notification& notification) {
    // Observers may add or remove observers while they run: deliver to those present now that
    // are still present when their turn comes.
    std::vector<ObserverToken> tokens;
    for (const auto& [token, entry] : Observers_)
        if (entry.Name == notification.Name) tokens.push_back(token);
    for (ObserverToken token : tokens) {
        auto it = Observers_.find(token);
        if (it == Observers_.end()) continue;
        Observer handler = it->second.Handler;
        handler(notification);
    }
}

int NotificationCenter::ObserverCount(const QString& name) const {
    int count = 0;
    for (const auto& [token, entry] : Observers_)
        if (entry.Name == name) ++count;
    return count;
}

} // namespace Jobvane::Platform
