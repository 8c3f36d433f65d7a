#include "core/api/TokenStore.h"

#include "core/CoreSettings.h"
#include "core/api/ApiClientFactory.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <qcoro/qcorosignal.h>

#include <memory>
#include <optional>

namespace Jobvane::Core {
namespace {
QString g_SessionToken;
std::function<void()> g_SessionEnded;
bool g_SessionEnding = false;
} // namespace

const QString& TokenStore::SessionToken() { return g_SessionToken; }
void TokenStore::SetSessionToken(QString token) {
    g_SessionToken = std::move(token);
    g_SessionEnding = false;
}
bool TokenStore::HasToken() { return !g_SessionToken.trimmed().isEmpty(); }

void TokenStore::ReportRejectedToken(const QString& token) {
    if (token.isEmpty() || token != g_SessionToken) return;
    g_SessionToken = QStringLiteral("");
    g_SessionEnding = true;
    // They would be refused as they answer; they end now instead, and their flows with them.
    ApiClientFactory::CancelAllRequests();
    // A copy: the handler may set a new one.
    if (const auto handler = g_SessionEnded) handler();
}

void TokenStore::SetSessionEndedHandler(std::function<void()> handler) { g_SessionEnded = std::move(handler); }

bool TokenStore::IsSessionEnding() { return g_SessionEnding; }
void TokenStore::SessionEndDone() { g_SessionEnding = false; }

QCoro::Task<bool> TokenStore::CheckConnectionAsync() {
    // Its own transport: the probe carries no token and must not wait behind real requests.
    const OwnTransport manager;
    QNetworkRequest request{QUrl(ApiClientFactory::BaseAddress())};
    request.setTransferTimeout(static_cast<int>(Settings::ConnectionProbeTimeout.count()));
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    // The answer's status is all the probe needs. The body is never read: the transport holds no
    // more of it than this, and the connection is closed as soon as the status has come, so an
    // answer that never ends costs nothing.
    reply->setReadBufferSize(Settings::ReadBufferBytes);
    std::optional<int> status;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&status, r = reply.get()] {
        const QVariant code = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A redirect is followed to the answer it leads to.
        if (!code.isValid() || (code.toInt() >= 300 && code.toInt() <= 399)) return;
        status = code.toInt();
        r->abort();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    timer.start(Settings::ConnectionProbeTimeout);
    if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
    if (!status && reply->error() == QNetworkReply::NoError)
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool answered = status && *status >= 200 && *status < 400;
    co_return answered;
}

const QString AccountEndpoints::PasswordChangeRequiredPath = QString::fromUtf8(Settings::PasswordChangeRequiredPath);
const QString AccountEndpoints::FirstPasswordPath = QString::fromUtf8(Settings::FirstPasswordPath);

} // namespace Jobvane::Core
