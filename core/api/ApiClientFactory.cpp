#include "core/api/ApiClientFactory.h"

#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace Jobvane::Core {
namespace {

std::optional<std::chrono::milliseconds> g_TestTimeout;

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

QNetworkAccessManager* Transport() {
    // One per application object; it goes when the application goes.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setCookieJar(new NoCookieJar(manager));
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        manager->setAutoDeleteReplies(false);
    }
    return manager;
}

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
        throw HttpException(HttpException::Kind::Cancelled, "The operation was canceled.");

    QNetworkAccessManager* manager = Transport();
    QHttpMultiPart* rawForm = form.release();
    std::unique_ptr<QNetworkReply> reply(rawForm ? manager->sendCustomRequest(request, method, rawForm)
                                                 : manager->sendCustomRequest(request, method, body));
    if (rawForm) rawForm->setParent(reply.get()); // the form lives exactly as long as its request

    auto failure = std::optional<HttpException::Kind>();
    auto abortWith = [&failure, r = reply.get()](HttpException::Kind kind) {
        // The coroutine resumes one turn after the reply finished: an answer that already arrived
        // stands, whatever the timer or a Cancel does in between.
        if (r->isFinished()) return;
        if (!failure) failure = kind;
        r->abort();
    };

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply.get(), [&] { abortWith(HttpException::Kind::TimedOut); });
    timer.start(Timeout_);

    const qint64 limit = MaxResponseBytes_;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&, limit](qint64 received, qint64 total) {
        if (received > limit || total > limit) abortWith(HttpException::Kind::TooLarge);
    });

    CancellationRegistration registration(source, [&] { abortWith(HttpException::Kind::Cancelled); });

    if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
    timer.stop();

    if (failure) {
        switch (*failure) {
        case HttpException::Kind::TimedOut:
            throw HttpException(*failure, "The request timed out.");
        case HttpException::Kind::TooLarge:
            throw HttpException(*failure, "The answer is larger than the client accepts.");
        default:
            throw HttpException(*failure, "The operation was canceled.");
        }
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        const auto kind = IsUnreachable(reply->error()) ? HttpException::Kind::Unreachable : HttpException::Kind::Other;
        throw HttpException(kind, reply->errorString().toStdString());
    }
    HttpAnswer answer;
    answer.Status = status.toInt();
    answer.Body = reply->readAll();
    if (answer.Body.size() > limit)
        throw HttpException(HttpException::Kind::TooLarge, "The answer is larger than the client accepts.");
    co_return answer;
}

std::unique_ptr<HttpClient> ApiClientFactory::Create() {
    const QString& token = TokenStore::SessionToken();
    std::optional<QByteArray> authorization;
    // A token of blanks still counts as set; only null or empty leaves the header out.
    if (!token.isEmpty())
        authorization = QByteArray(Settings::AuthorizationScheme) + ' ' + token.toUtf8();
    return std::make_unique<HttpClient>(Settings::MaxResponseBytes, g_TestTimeout.value_or(Settings::RequestTimeout),
                                        std::move(authorization));
}

const QString& ApiClientFactory::BaseAddress() { return BaseAddressValue(); }
void ApiClientFactory::SetBaseAddress(QString address) { BaseAddressValue() = std::move(address); }

void ApiClientFactory::SetTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout) {
    g_TestTimeout = timeout;
}

} // namespace Jobvane::Core
