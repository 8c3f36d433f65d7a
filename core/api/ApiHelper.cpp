/*
 * Turns one request operation into an Exchange record that the templates in the header convert to
 * a result. JsonBodyAsync, BodylessAsync and UploadAsync each wrap their sending steps in a lambda
 * and hand it to Run, which awaits it and records either the answer or the failure. Address
 * building and client creation sit inside those lambdas, so an error there becomes a failed
 * exchange just as a broken transfer does. A 401 answer is also reported to TokenStore, with the
 * token read before the request started.
 */
#include "core/api/ApiHelper.h"

#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"

#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QUrl>

namespace Jobvane::Core {
namespace {

Q_LOGGING_CATEGORY(lcApi, "jobvane.api")

QUrl ParseAddress(const QString& address) {
    // Tolerant parsing repairs small slips, such as a space in the path, which becomes %20; what
    // still cannot be parsed throws, and Run records it.
    QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid()) throw std::invalid_argument("Not a valid address: " + url.errorString().toStdString());
    return url;
}

// The result is pure ASCII, so reading it back as Latin-1 loses nothing: "a&b" becomes "a%26b".
QByteArray Encode(const QString& text) { return QUrl::toPercentEncoding(text); }

// The work object lives in this coroutine's frame, but its captures refer to the caller's locals,
// as may the operation text. The caller must therefore await this task to its end, as the three
// callers below do.
template <class Work>
QCoro::Task<ApiHelper::Exchange> Run(const char* operation, bool logFailures, Work work) {
    ApiHelper::Exchange exchange;
    // The token the request's client is built with (work() builds it before its first wait).
    const QString token = TokenStore::SessionToken();
    try {
        exchange.Answer = co_await work();
        // The back-end no longer accepts the session's token: the session has ended.
        if (exchange.Answer->Status == 401) TokenStore::ReportRejectedToken(token);
    } catch (const HttpException& e) {
        // Caught ahead of std::exception, its base, to keep the kind: ToResult needs Unreachable
        // to answer with status 0.
        exchange.FailureKind = e.ErrorKind;
        exchange.FailureMessage = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        exchange.FailureKind = HttpException::Kind::Other;
        exchange.FailureMessage = QString::fromUtf8(e.what());
    }
    // An answer with an error status, such as 404, sets no FailureKind and so is not logged here.
    if (exchange.FailureKind && logFailures)
        qCWarning(lcApi) << operation << "failed:" << exchange.FailureMessage;
    co_return exchange;
}

} // namespace

QString ApiHelper::ReadFailureMessage(const char* readerMessage) {
    return QString::fromUtf8(Settings::JsonReadFailurePrefix) + QString::fromUtf8(readerMessage);
}
QString ApiHelper::ForbiddenMessage() { return QString::fromUtf8(Settings::ForbiddenMessage); }
QString ApiHelper::UnreachableMessage() { return QString::fromUtf8(Settings::UnreachableMessage); }

// Path and base address are joined as they are, with no slash added between them.
QString ApiHelper::BuildAddress(const QString& path, const QueryParts& query, bool bareKeys) {
    QString address = ApiClientFactory::BaseAddress() + path;
    // Only an absent query stops here; an empty list still gets the marker or separator appended.
    if (!query) return address;
    QStringList written;
    written.reserve(query->size());
    for (const auto& [key, value] : *query) {
        // Keys and values are percent-encoded: typed search text never changes the query's shape.
        if (bareKeys && value.isEmpty())
            written << QString::fromLatin1(Encode(key));
        else
            written << QString::fromLatin1(Encode(key)) + QLatin1String(Settings::QueryJoiner) +
                           QString::fromLatin1(Encode(value));
    }
    const QString joined = written.join(QLatin1String(Settings::QuerySeparator));
    // A path that already carries a query is continued with the separator, not given a second
    // marker.
    address += path.contains(QLatin1String(Settings::QueryMarker)) ? QLatin1String(Settings::QuerySeparator)
                                                                   : QLatin1String(Settings::QueryMarker);
    return address + joined;
}

QCoro::Task<ApiHelper::Exchange> ApiHelper::JsonBodyAsync(QByteArray method, QString path, QByteArray content,
                                                          CancellationSourcePtr source, bool logFailures) {
    co_return co_await Run(method.constData(), logFailures, [&]() -> QCoro::Task<HttpAnswer> {
        const QUrl url = ParseAddress(BuildAddress(path, std::nullopt, false));
        // The client must outlive the send, whose coroutine reads its members; as a local here it
        // lasts until the await is over.
        auto client = ApiClientFactory::Create();
        co_return co_await client->SendAsync(method, url, Settings::JsonMediaType, content, source);
    });
}

QCoro::Task<ApiHelper::Exchange> ApiHelper::BodylessAsync(QByteArray method, QString path, QueryParts query,
                                                          bool bareKeys, CancellationSourcePtr source) {
    // Doubles as the logging choice: a failed GET is logged, a failed DELETE is not.
    const bool isGet = method == "GET";
    co_return co_await Run(method.constData(), isGet, [&]() -> QCoro::Task<HttpAnswer> {
        const QUrl url = ParseAddress(BuildAddress(path, query, bareKeys));
        auto client = ApiClientFactory::Create();
        co_return co_await client->SendAsync(method, url, {}, {}, source);
    });
}

QCoro::Task<ApiHelper::Exchange> ApiHelper::UploadAsync(QString path, std::optional<QString> field,
                                                        std::optional<QByteArray> file,
                                                        CancellationSourcePtr source) {
    co_return co_await Run("POST (upload)", true, [&]() -> QCoro::Task<HttpAnswer> {
        auto client = ApiClientFactory::Create();
        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        // Thrown before anything is sent; the caller gets it as a result with status 500 and this
        // message.
        if (!file) throw std::invalid_argument("No file to upload.");
        // Presence decides, not content: an empty field text still adds its part, ahead of the
        // file part.
        if (field) {
            QHttpPart text;
            text.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain; charset=utf-8");
            text.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"") + Settings::UploadFieldPartName + '"');
            text.setBody(field->toUtf8());
            form->append(text);
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, Settings::UploadMediaType);
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + Settings::UploadPartName + "\"; filename=\"" +
                           Settings::UploadFileName + '"');
        part.setBody(*file);
        form->append(part);
        const QUrl url = ParseAddress(BuildAddress(path, std::nullopt, false));
        // Ownership of the form passes to the request; on an earlier throw the unique_ptr frees
        // it.
        co_return co_await client->SendMultipartAsync("POST", url, std::move(form), source);
    });
}

} // namespace Jobvane::Core
