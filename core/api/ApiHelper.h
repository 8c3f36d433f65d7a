#pragma once
// The only way the app talks to its back-end. Every service operation calls exactly one request
// operation here with a relative path and its caller's cancellation source; the answer comes back
// as a result record, never as an exception.
#include "core/api/ApiClientFactory.h"
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/Json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <utility>

namespace Jobvane::Core {

class ApiHelper {
public:
    using QueryPart = std::pair<QString, QString>;
    using QueryParts = std::optional<QList<QueryPart>>;

    ApiHelper() = delete;

    // POST with a JSON body (a null body sends an empty body labelled as JSON).
    template <class T, class Body>
    static QCoro::Task<ApiResult<T>> PostAsync(QString path, Body body, CancellationSourcePtr source) {
        co_return co_await JsonRequestAsync<T>("POST", std::move(path), std::move(body), std::move(source), false);
    }
    // PUT with a JSON body.
    template <class T, class Body>
    static QCoro::Task<ApiResult<T>> PutAsync(QString path, Body body, CancellationSourcePtr source) {
        co_return co_await JsonRequestAsync<T>("PUT", std::move(path), std::move(body), std::move(source), false);
    }
    // PATCH with a JSON body; an unreachable server answers with status 0.
    template <class T, class Body>
    static QCoro::Task<ApiResult<T>> SendJsonAsync(QString path, Body body, CancellationSourcePtr source) {
        co_return co_await JsonRequestAsync<T>("PATCH", std::move(path), std::move(body), std::move(source), true);
    }
    // GET with the query parts appended; an unreachable server answers with status 0.
    template <class T>
    static QCoro::Task<ApiResult<T>> GetAsync(QString path, QueryParts query, CancellationSourcePtr source) {
        co_return ToResult<T>(co_await BodylessAsync("GET", std::move(path), std::move(query), false, std::move(source)),
                              true);
    }
    // As GetAsync, but a pair with a null or empty value is written as its key alone.
    template <class T>
    static QCoro::Task<ApiResult<T>> GetWithBareKeysAsync(QString path, QueryParts query, CancellationSourcePtr source) {
        co_return ToResult<T>(co_await BodylessAsync("GET", std::move(path), std::move(query), true, std::move(source)),
                              true);
    }
    template <class T>
    static QCoro::Task<ApiResult<T>> DeleteAsync(QString path, CancellationSourcePtr source) {
        co_return ToResult<T>(co_await BodylessAsync("DELETE", std::move(path), std::nullopt, false, std::move(source)),
                              false);
    }
    // POST of a multipart form with one file part.
    template <class T>
    static QCoro::Task<ApiResult<T>> UploadFileAsync(QString path, std::optional<QByteArray> file,
                                                     CancellationSourcePtr source) {
        co_return ToResult<T>(co_await UploadAsync(std::move(path), std::nullopt, std::move(file), std::move(source)),
                              false);
    }
    // POST of a multipart form with a text part and then the file part.
    template <class T>
    static QCoro::Task<ApiResult<T>> UploadFileWithFieldAsync(QString path, QString field,
                                                              std::optional<QByteArray> file,
                                                              CancellationSourcePtr source) {
        co_return ToResult<T>(co_await UploadAsync(std::move(path), std::move(field), std::move(file), std::move(source)),
                              false);
    }

    // The record of a success: the body read as JSON of T. An unreadable body still counts as a
    // success, with a message and no data.
    template <class T>
    static ApiResult<T> Success(const QByteArray& body) {
        ApiResult<T> result;
        result.SetStatusCode(200);
        try {
            result.SetData(Json::FromJsonText<T>(body));
        } catch (const std::exception& e) {
            result.SetMessage(ReadFailureMessage(e.what()));
        }
        return result;
    }

    template <class T>
    static ApiResult<T> Error(QString message, int status) {
        ApiResult<T> result;
        result.SetStatusCode(status);
        result.SetMessage(status == 403 ? ForbiddenMessage() : std::move(message));
        return result;
    }

    // The body's JSON text; null (nullptr, an empty optional or a null pointer) gives the empty text.
    template <class Body>
    static QByteArray ToJsonContent(const Body& body) {
        if constexpr (std::is_same_v<Body, std::nullptr_t>) {
            return {};
        } else if constexpr (IsOptional<Body>::value) {
            return body ? ToJsonContent(*body) : QByteArray();
        } else if constexpr (std::is_pointer_v<Body>) {
            return body ? ToJsonContent(*body) : QByteArray();
        } else {
            return Json::ToJsonText(body);
        }
    }

    // How a finished exchange turned out, before it becomes a record.
    struct Exchange {
        std::optional<HttpAnswer> Answer;
        std::optional<HttpException::Kind> FailureKind;
        QString FailureMessage;
    };

    template <class T>
    static ApiResult<T> ReadResult(const HttpAnswer& answer) {
        if (answer.Status >= 200 && answer.Status <= 299) return Success<T>(answer.Body);
        // The body as text: an empty body is the empty text, never a null one.
        QString message = QString::fromUtf8(answer.Body);
        if (message.isNull()) message = QStringLiteral("");
        return Error<T>(std::move(message), answer.Status);
    }

    // Builds the full address: base address, path and, when given, the query.
    static QString BuildAddress(const QString& path, const QueryParts& query, bool bareKeys);

private:
    template <class U>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {};

    static QString ReadFailureMessage(const char* readerMessage);
    static QString ForbiddenMessage();
    static QString UnreachableMessage();

    template <class T>
    static ApiResult<T> ToResult(const Exchange& exchange, bool unreachableIsStatusZero) {
        if (exchange.Answer) return ReadResult<T>(*exchange.Answer);
        if (unreachableIsStatusZero && exchange.FailureKind == HttpException::Kind::Unreachable)
            return Error<T>(UnreachableMessage(), 0);
        return Error<T>(exchange.FailureMessage, 500);
    }

    template <class T, class Body>
    static QCoro::Task<ApiResult<T>> JsonRequestAsync(QByteArray method, QString path, Body body,
                                                      CancellationSourcePtr source, bool unreachableIsStatusZero) {
        QByteArray content;
        try {
            content = ToJsonContent(body);
        } catch (const std::exception& e) {
            // A body that cannot be written is a failed request like any other.
            co_return Error<T>(QString::fromUtf8(e.what()), 500);
        }
        co_return ToResult<T>(co_await JsonBodyAsync(std::move(method), std::move(path), std::move(content),
                                                     std::move(source), unreachableIsStatusZero),
                              unreachableIsStatusZero);
    }

    static QCoro::Task<Exchange> JsonBodyAsync(QByteArray method, QString path, QByteArray content,
                                               CancellationSourcePtr source, bool logFailures);
    static QCoro::Task<Exchange> BodylessAsync(QByteArray method, QString path, QueryParts query, bool bareKeys,
                                               CancellationSourcePtr source);
    static QCoro::Task<Exchange> UploadAsync(QString path, std::optional<QString> field,
                                             std::optional<QByteArray> file, CancellationSourcePtr source);
};

} // namespace Jobvane::Core
