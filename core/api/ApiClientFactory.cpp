#include "core/api/ApiClientFactory.h"

#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorosignal.h>

#include <utility>

namespace Jobvane::Core {
namespace {

std::optional<std::chrono::milliseconds> g_TestTimeout;

// What every request answers to besides its own source; replaced each time it is cancelled.
CancellationSourcePtr& EveryRequest() {
    static CancellationSourcePtr source = MakeCancellationSource();
    return source;
}

QString& BaseAddressValue() {
    static QString address = QString::fromUtf8(Settings::BaseAddress);
    return address;
}

// Refuses every cookie, so the shared transport never carries state from one request to the next.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

QPointer<QNetworkAccessManager>& CurrentTransport() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

constexpr char RetiredProperty[] = "jobvaneRetired";
constexpr char KeptProperty[] = "jobvaneTransport";

// Reset whenever a request ends: until it expires, Qt's network threads may still be tidying up.
QDeadlineTimer& Settled() {
    static QDeadlineTimer settled(0);
    return settled;
}
void NoteRequestEnded() { Settled().setRemainingTime(Settings::TransportSettleTime); }

void DeleteWhenSettled(QNetworkAccessManager* manager) {
    QTimer::singleShot(Settings::TransportSettleTime, manager, &QObject::deleteLater);
}

QNetworkAccessManager* Transport() {
    // One per application object; it goes when the application goes, or when it is retired.
    QPointer<QNetworkAccessManager>& manager = CurrentTransport();
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setProperty(KeptProperty, true);
        manager->setCookieJar(new NoCookieJar(manager));
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        manager->setAutoDeleteReplies(false);
    }
    return manager;
}

// A request abandoned while its answer still streams (refused, cancelled, timed out) can leave the
// transport reading that connection on its own thread, into memory, for as long as the server
// sends: it does not always close it. Deleting the transport is what surely closes it. So the
// transport is retired, later requests get a fresh one, and the retired one goes as soon as its
// last request has ended (its replies are its children, so not before).
void RetireTransport(QNetworkAccessManager* manager) {
    if (CurrentTransport() == manager) CurrentTransport() = nullptr;
    manager->setProperty(RetiredProperty, true);
}

// Held for the life of one request's reply: releases a retired transport once it serves nothing.
class TransportLease {
public:
    explicit TransportLease(QNetworkAccessManager* manager) : Manager_(manager) {}
    TransportLease(const TransportLease&) = delete;
    TransportLease& operator=(const TransportLease&) = delete;
    ~TransportLease() {
        NoteRequestEnded();
        if (Manager_ && Manager_->property(RetiredProperty).toBool() &&
            Manager_->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).isEmpty())
            DeleteWhenSettled(Manager_);
    }

private:
    QPointer<QNetworkAccessManager> Manager_;
};

bool IsUnreachable(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

// The errors the transport raises for an answer's own status (400 and up), which are answers, not
// failures of the transfer.
bool IsStatusError(QNetworkReply::NetworkError error, int status) {
    if (status < 400) return false;
    switch (error) {
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

} // namespace

HttpClient::HttpClient(qint64 maxResponseBytes, std::chrono::milliseconds timeout,
                       std::optional<QByteArray> authorization)
    : MaxResponseBytes_(maxResponseBytes), Timeout_(timeout), Authorization_(std::move(authorization)) {}

QNetworkRequest HttpClient::MakeRequest(const QUrl& url) const {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The transport decompresses what it asked to be compressed, and then no longer knows the body's
    // declared length nor whether the compressed stream ended: a cut-off answer would pass as whole.
    // Asked for unencoded answers, every body is checked against its declared length and the size
    // limit counts the bytes that arrive.
    request.setRawHeader("Accept-Encoding", Settings::AcceptedEncoding);
    if (Authorization_) request.setRawHeader("Authorization", *Authorization_);
    return request;
}

QCoro::Task<HttpAnswer> HttpClient::SendAsync(QByteArray method, QUrl url, QByteArray contentType, QByteArray body,
                                              CancellationSourcePtr source) {
    QNetworkRequest request = MakeRequest(url);
    if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    co_return co_await SendRequestAsync(std::move(method), std::move(request), std::move(body), nullptr,
                                        std::move(source));
}

QCoro::Task<HttpAnswer> HttpClient::SendMultipartAsync(QByteArray method, QUrl url,
                                                       std::unique_ptr<QHttpMultiPart> form,
                                                       CancellationSourcePtr source) {
    co_return co_await SendRequestAsync(std::move(method), MakeRequest(url), {}, std::move(form), std::move(source));
}

QCoro::Task<HttpAnswer> HttpClient::SendRequestAsync(QByteArray method, QNetworkRequest request, QByteArray body,
                                                     std::unique_ptr<QHttpMultiPart> form,
                                                     CancellationSourcePtr source) {
    if (source && source->IsCancellationRequested())
        throw HttpException(HttpException::Kind::Cancelled, Settings::CancelledMessage);
    if (TokenStore::IsSessionEnding())
        throw HttpException(HttpException::Kind::Cancelled, Settings::SessionEndingRefusedMessage);

    // A write that the server redirects is not repeated elsewhere, and never turned into a GET:
    // the redirect answer itself ends the request as a failure.
    if (method != "GET")
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkAccessManager* manager = Transport();
    // Declared before the reply, so it ends after it.
    TransportLease lease(manager);
    QHttpMultiPart* rawForm = form.release();
    // A request without a body is sent without an upload device, so the transport starts it at once
    // and the read-buffer bound below reaches its connection; a request with one starts later (see
    // below).
    const bool bodiless = !rawForm && body.isEmpty() && (method == "GET" || method == "DELETE");
    std::unique_ptr<QNetworkReply> reply(rawForm    ? manager->sendCustomRequest(request, method, rawForm)
                                         : bodiless ? manager->sendCustomRequest(request, method)
                                                    : manager->sendCustomRequest(request, method, body));
    if (rawForm) rawForm->setParent(reply.get()); // the form lives exactly as long as its request
    // The transport holds at most this much before the body below takes it, so an endless answer
    // can never fill memory behind the limit's back.
    reply->setReadBufferSize(Settings::ReadBufferBytes);
    // A request with a body is started by the transport one event-loop turn later, and the bound set
    // above never reaches the connection that then opens: the whole answer would be buffered, however
    // long it runs. Set again once the transport has started, it does.
    if (!bodiless)
        QMetaObject::invokeMethod(
            reply.get(), [r = reply.get()] { r->setReadBufferSize(Settings::ReadBufferBytes); }, Qt::QueuedConnection);

    auto failure = std::optional<HttpException::Kind>();
    auto abortWith = [&failure, r = reply.get()](HttpException::Kind kind) {
        // The coroutine resumes one turn after the reply finished: an answer that already arrived
        // stands, whatever the timer or a Cancel does in between. An answer over the size limit does
        // not, however it ended.
        if (r->isFinished() && kind != HttpException::Kind::TooLarge) return;
        if (!failure) failure = kind;
        if (r->isFinished()) return;
        r->abort();
        if (QNetworkAccessManager* m = r->manager()) RetireTransport(m);
    };

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply.get(), [&] { abortWith(HttpException::Kind::TimedOut); });
    timer.start(Timeout_);

    const qint64 limit = MaxResponseBytes_;
    QByteArray received;
    auto take = [&] {
        while (!failure && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(Settings::ReadBufferBytes);
            if (chunk.isEmpty()) break;
            if (received.size() + chunk.size() > limit) {
                abortWith(HttpException::Kind::TooLarge);
                return;
            }
            received.append(chunk);
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    // A declared length over the limit is refused before any of the body is read.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) abortWith(HttpException::Kind::TooLarge);
    });

    CancellationRegistration registration(source, [&] { abortWith(HttpException::Kind::Cancelled); });
    CancellationRegistration everyRequest(EveryRequest(), [&] { abortWith(HttpException::Kind::Cancelled); });

    if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
    timer.stop();
    if (!failure) take();

    if (failure) {
        switch (*failure) {
        case HttpException::Kind::TimedOut:
            throw HttpException(*failure, Settings::TimedOutMessage);
        case HttpException::Kind::TooLarge:
            throw HttpException(*failure, Settings::TooLargeMessage);
        default:
            throw HttpException(*failure, Settings::CancelledMessage);
        }
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (!status.isValid()) {
        const auto kind = IsUnreachable(error) ? HttpException::Kind::Unreachable : HttpException::Kind::Other;
        throw HttpException(kind, reply->errorString().toStdString());
    }
    const int code = status.toInt();
    if (error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError ||
        (code >= 300 && code <= 399))
        throw HttpException(HttpException::Kind::Other, Settings::RedirectRefusedMessage);
    // Whatever status came first, a transfer that broke afterwards is a failure: a cut-off body may
    // still parse as something shorter than what was sent.
    if (error != QNetworkReply::NoError && !IsStatusError(error, code))
        throw HttpException(HttpException::Kind::Other,
                            Settings::TransferFailedPrefix + reply->errorString().toStdString());
    // Unencoded was asked for: a body in any other encoding cannot be read, nor told whole or cut off.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare(Settings::AcceptedEncoding, Qt::CaseInsensitive) != 0)
        throw HttpException(HttpException::Kind::Other,
                            std::string(Settings::TransferFailedPrefix) + Settings::UnaskedEncodingDetail);
    // The transport ends a body cut off by a closed connection as if it were whole; the declared
    // length says otherwise.
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && received.size() < declared.toLongLong())
        throw HttpException(HttpException::Kind::Other,
                            std::string(Settings::TransferFailedPrefix) + Settings::CutOffDetail);
    HttpAnswer answer;
    answer.Status = code;
    answer.Body = std::move(received);
    co_return answer;
}

std::unique_ptr<HttpClient> ApiClientFactory::Create() {
    const QString& token = TokenStore::SessionToken();
    std::optional<QByteArray> authorization;
    // A token of blanks still counts as set; only null or empty leaves the header out.
    if (!token.isEmpty()) authorization = QByteArray(Settings::AuthorizationScheme) + ' ' + token.toUtf8();
    return std::make_unique<HttpClient>(Settings::MaxResponseBytes, g_TestTimeout.value_or(Settings::RequestTimeout),
                                        std::move(authorization));
}

const QString& ApiClientFactory::BaseAddress() { return BaseAddressValue(); }
void ApiClientFactory::SetBaseAddress(QString address) { BaseAddressValue() = std::move(address); }

void ApiClientFactory::CancelAllRequests() {
    // Replaced before it is cancelled: what starts from here on goes out as usual.
    std::exchange(EveryRequest(), MakeCancellationSource())->Cancel();
}

void ApiClientFactory::DeleteTransportWhenSettled(std::unique_ptr<QNetworkAccessManager> manager) {
    if (!manager) return;
    NoteRequestEnded();
    // Kept by the application object meanwhile, so that one still waiting when the program ends
    // goes in EndTransports.
    QNetworkAccessManager* kept = manager.release();
    kept->setParent(QCoreApplication::instance());
    kept->setProperty(KeptProperty, true);
    DeleteWhenSettled(kept);
}

OwnTransport::OwnTransport() : Manager_(std::make_unique<QNetworkAccessManager>()) {}
OwnTransport::~OwnTransport() { ApiClientFactory::DeleteTransportWhenSettled(std::move(Manager_)); }

void ApiClientFactory::EndTransports() {
    while (!Settled().hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    CurrentTransport() = nullptr;
    if (QCoreApplication* app = QCoreApplication::instance())
        for (QNetworkAccessManager* manager :
             app->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly))
            // One still serving a reply goes with the application object, as it would have.
            if (manager->property(KeptProperty).toBool() &&
                manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).isEmpty())
                delete manager;
}

void ApiClientFactory::SetTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout) {
    g_TestTimeout = timeout;
}

} // namespace Jobvane::Core
