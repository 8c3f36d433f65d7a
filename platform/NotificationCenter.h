#pragma once
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>

namespace Jobvane::Platform {

struct Notification {
    QString Name;
    QVariantMap UserInfo;
};

// Named notifications delivered at once, on the main thread, to every observer of the name.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;
    using ObserverToken = int;

    static NotificationCenter& Default();

    // The token removes the observer again; adding the same handler twice delivers twice.
    ObserverToken AddObserver(const QString& name, Observer observer);
    void RemoveObserver(ObserverToken token);
    void Post(const Notification& notification);
    int ObserverCount(const QString& name) const;

private:
    struct Entry {
        QString Name;
        Observer Handler;
    };
    std::map<ObserverToken, Entry> Observers_;
    ObserverToken NextToken_ = 1;
};

} // namespace Jobvane::Platform
