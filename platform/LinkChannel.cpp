#include "platform/LinkChannel.h"

#include "platform/PlatformSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

#include <unistd.h>

namespace Jobvane::Platform {

QString LinkChannel::DefaultName() {
    const QString name = QString::fromUtf8(Settings::LinkChannelPrefix) + QString::number(::getuid());
    // The runtime folder belongs to the user alone (Qt makes one with owner-only access where the
    // session has none), so no one else can put a socket of theirs under this name.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

LinkChannel::LinkChannel(QString name, QObject* parent) : QObject(parent), Name_(std::move(name)) {}

LinkChannel::~LinkChannel() = default;

LinkChannel::Claim LinkChannel::Listen() {
    if (IsListening()) return Claim::Listening;
    if (!Server_) {
        Server_ = new QLocalServer(this);
        Server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(Server_, &QLocalServer::newConnection, this, &LinkChannel::Accept);
    }
    // Two starts at the same moment would otherwise both find nobody answering and both listen, the
    // later one replacing the earlier one's socket. The lock is held only for these few steps; one
    // left by a start that died is taken over.
    const QString lockName = Name_ + QLatin1String(Settings::LinkChannelLockSuffix);
    QLockFile lock(QFileInfo(Name_).isAbsolute() ? lockName : QDir(QDir::tempPath()).filePath(lockName));
    if (!lock.tryLock(int(Settings::LinkChannelTimeout.count()))) return Claim::Failed;
    // Listening replaces whatever socket file stands under the name, so a live app is asked first;
    // only a socket nobody answers on (left by an app that is gone) is taken over.
    QLocalSocket probe;
    probe.connectToServer(Name_);
    if (probe.waitForConnected(int(Settings::LinkChannelTimeout.count()))) {
        probe.abort();
        return Claim::AnotherAppListens;
    }
    QLocalServer::removeServer(Name_);
    return Server_->listen(Name_) ? Claim::Listening : Claim::Failed;
}

bool LinkChannel::IsListening() const { return Server_ && Server_->isListening(); }

QString LinkChannel::FullName() const { return Server_ ? Server_->fullServerName() : QString(); }

void LinkChannel::SetHeld(bool held) {
    Held_ = held;
    if (!Held_ && Server_) Accept();
}

void LinkChannel::Accept() {
    // Held connections stay queued in the server until the channel is released.
    while (QLocalSocket* socket = Held_ ? nullptr : Server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The link ends at the first line break (or when the sender closes); anything longer than
        // a link can be is dropped with its connection. One link per connection.
        auto received = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        auto take = [this, socket, received, done](bool closing) {
            if (*done) return;
            received->append(socket->read(Settings::LinkChannelMaxBytes + 1 - received->size()));
            const qsizetype end = received->indexOf('\n');
            if (end < 0 && received->size() > Settings::LinkChannelMaxBytes) {
                *done = true;
                socket->abort();
                return;
            }
            if (end < 0 && !closing) return;
            *done = true;
            const QString link = QString::fromUtf8(received->left(end < 0 ? received->size() : end)).trimmed();
            socket->disconnectFromServer();
            if (!link.isEmpty()) emit LinkReceived(link);
        };
        connect(socket, &QLocalSocket::readyRead, socket, [take] { take(false); });
        connect(socket, &QLocalSocket::readChannelFinished, socket, [take] { take(true); });
        if (socket->bytesAvailable() > 0) take(false);
    }
}

bool LinkChannel::SendToRunning(const QString& name, const QString& link, std::chrono::milliseconds timeout) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(int(timeout.count()))) return false;
    socket.write(link.toUtf8() + '\n');
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(timeout.count()))) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(int(timeout.count()));
    return true;
}

} // namespace Jobvane::Platform
