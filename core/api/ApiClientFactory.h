#pragma once
#include "core/api/CancellationSource.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace Jobvane::Core {

// A failure of the exchange itself (no answer, cancelled, too slow, too large).
class HttpException : public std::runtime_error {
public:
    enum class Kind { Unreachable, Cancelled, TimedOut, TooLarge, Other };
    HttpException(Kind kind, const std::string& message) : std::runtime_error(message), ErrorKind(kind) {}
    Kind ErrorKind;
};

struct HttpAnswer {
    int Status = 0;
    QByteArray Body;
};

// One client per request. It carries the settings every request shares and the authorization
// read from the session token when it was built. The transport beneath is shared, but it keeps
// no cookies and no credentials, so nothing of one request is seen by the next.
class HttpClient {
public:
    HttpClient(qint64 maxResponseBytes, std::chrono::milliseconds timeout, std::optional<QByteArray> authorization);

    qint64 MaxResponseBytes() const { return MaxResponseBytes_; }
    std::chrono::milliseconds Timeout() const { return Timeout_; }
    const std::optional<QByteArray>& Authorization() const { return Authorization_; }

    // Sends one request and yields its answer, whatever its status. Throws HttpException when no
    // answer arrives. The multipart form, when given, is owned by the call from then on.
    QCoro::Task<HttpAnswer> SendAsync(QByteArray method, QUrl url, QByteArray contentType, QByteArray body,
                                      CancellationSourcePtr source);
    QCoro::Task<HttpAnswer> SendMultipartAsync(QByteArray method, QUrl url, std::unique_ptr<QHttpMultiPart> form,
                                               CancellationSourcePtr source);

private:
    QCoro::Task<HttpAnswer> SendRequestAsync(QByteArray method, QNetworkRequest request, QByteArray body,
                                             std::unique_ptr<QHttpMultiPart> form, CancellationSourcePtr source);
    QNetworkRequest MakeRequest(const QUrl& url) const;

    qint64 MaxResponseBytes_;
    std::chrono::milliseconds Timeout_;
    std::optional<QByteArray> Authorization_;
};

// A transport of a caller's own, for requests that must not share the common one. Declared before
// its replies, it ends after them, and is deleted only once Qt's network thread has settled after
// its last request (see ApiClientFactory::DeleteTransportWhenSettled).
class OwnTransport {
public:
    OwnTransport();
    ~OwnTransport();
    OwnTransport(const OwnTransport&) = delete;
    OwnTransport& operator=(const OwnTransport&) = delete;
    QNetworkAccessManager* operator->() const { return Manager_.get(); }
    QNetworkAccessManager* get() const { return Manager_.get(); }

private:
    std::unique_ptr<QNetworkAccessManager> Manager_;
};

class ApiClientFactory {
public:
    ApiClientFactory() = default;
    static std::unique_ptr<HttpClient> Create();

    // The back-end's base address: the build's setting unless replaced at start-up (the stand-in
    // back-end of the tests listens on a port of its own).
    static const QString& BaseAddress();
    static void SetBaseAddress(QString address);

    // For tests: a shorter total time-out than the minute every request gets.
    static void SetTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout);

    // Cancels every request on its way, whatever source it was given (a null one included), as a
    // Cancel would: each ends at once as cancelled. Requests started afterwards go out as usual.
    static void CancelAllRequests();

    // Deletes a transport of its own that a caller is done with (its replies gone), once Qt's
    // network thread has had the moment it needs to tidy up after its last request.
    static void DeleteTransportWhenSettled(std::unique_ptr<QNetworkAccessManager> manager);
    // Before the application object goes: waits out that moment for the last request to end, then
    // deletes every transport still kept, the shared one included.
    static void EndTransports();
};

} // namespace Jobvane::Core
