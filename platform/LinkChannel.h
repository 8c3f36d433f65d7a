#pragma once
#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;

namespace Jobvane::Platform {

// Hands a link to the app that is already running, as the phone delivers a link to the running
// app instead of starting it twice. The running app listens on a local socket named for the user
// (in the user's own runtime folder, open to the user only); a second start connects, writes the
// link and ends. A link is one line of UTF-8 text, passed on exactly as it was given.
class LinkChannel : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Listening,         // this app listens now
        AnotherAppListens, // a running app answers on the channel: hand it the link and end
        Failed,            // no lock or no socket could be made: the app runs without the channel
    };

    // The channel of the user running this process.
    static QString DefaultName();

    explicit LinkChannel(QString name = DefaultName(), QObject* parent = nullptr);
    ~LinkChannel() override;

    // Claims the channel: a socket left behind by an app that is gone is taken over, a live one
    // never. Asking who listens, removing what was left and listening are one step under a lock
    // file beside the socket, so of two starts at the same moment exactly one listens.
    Claim Listen();
    bool IsListening() const;
    QString FullName() const;

    // While held, links handed over wait in the channel (an app still starting has nowhere to open
    // them yet); released, the waiting ones are delivered in the order they came, then each as it
    // comes. Not held unless asked.
    void SetHeld(bool held);

    // Sends the link to the app listening on the channel; false when none answers (bounded wait,
    // before the app has an event loop of its own).
    static bool SendToRunning(const QString& name, const QString& link, std::chrono::milliseconds timeout);

signals:
    void LinkReceived(const QString& link);

private:
    void Accept();

    QString Name_;
    QLocalServer* Server_ = nullptr;
    bool Held_ = false;
};

} // namespace Jobvane::Platform
