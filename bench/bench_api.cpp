// One request round trip through the API client beside the same request through a bare
// QNetworkAccessManager, against the in-process stand-in back-end: the ratio is the client's cost.
#include "bench/SideBySide.h"
#include "core/api/ApiClientFactory.h"
#include "core/api/ApiHelper.h"
#include "standin/lib/StandinServer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace {

// JsonFields pairs each key with its member, which lets GetAsync turn the served array into a
// QList<Row>.
struct Row {
    int JobvaneId = 0;
    QString Title;
    static auto JsonFields() {
        return std::make_tuple(Jobvane::Core::Json::Field("JobvaneId", &Row::JobvaneId),
                               Jobvane::Core::Json::Field("Title", &Row::Title));
    }
};

// The first call registers the route, starts the server and hands its address to ApiClientFactory;
// later calls only return the same server, because both statics are initialised once. The address
// is read after Start.
Jobvane::Standin::StandinServer& Server() {
    static Jobvane::Standin::StandinServer server;
    static const bool started = [] {
        server.On("GET", "rows", Jobvane::Standin::Response::Json(R"([{"JobvaneId":1,"Title":"Leaking tap"}])"));
        server.Start();
        Jobvane::Core::ApiClientFactory::SetBaseAddress(QString::fromStdString(server.BaseAddress()));
        return true;
    }();
    (void)started;
    return server;
}

// The caller owns the reply that get returns, so the unique_ptr frees it once the body is read.
// waitFor keeps the event loop turning until finished is emitted.
QByteArray BareRoundTrip(QNetworkAccessManager& manager, const QUrl& url) {
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QCoro::waitFor(qCoro(reply.get(), &QNetworkReply::finished));
    return reply->readAll();
}

void ApiRoundTrip(benchmark::State& state) {
    // Calling Server() here starts it before any timing, so neither route pays for the start. The
    // goal of 1.2 allows, for example, 240 us for the client against 200 us for the bare request.
    const QUrl url(QString::fromStdString(Server().BaseAddress() + "rows"));
    QNetworkAccessManager manager;
    bool failed = false;
    Jobvane::Bench::SideBySide(
        state, "ApiRoundTrip", "a bare QNetworkAccessManager request", 1.2,
        [&] {
            auto result = QCoro::waitFor(Jobvane::Core::ApiHelper::GetAsync<QList<Row>>("rows", std::nullopt, nullptr));
            // One failed pass marks the whole run, and the error is reported once the loop has
            // ended.
            failed = failed || !result.IsSuccess();
            benchmark::DoNotOptimize(result);
        },
        [&] { benchmark::DoNotOptimize(BareRoundTrip(manager, url)); });
    if (failed) state.SkipWithError("request failed");
}
BENCHMARK(ApiRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = Jobvane::Bench::RunAll(argc, argv);
    // Stopped while the application object still exists.
    Server().Stop();
    return status;
}
