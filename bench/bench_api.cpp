// One request round trip through the API client beside the same request through a bare
// QNetworkAccessManager, against the in-process stand-in back-end: the ratio is the client's cost.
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

struct Row {
    int JobvaneId = 0;
    QString Title;
    static auto JsonFields() {
        return std::make_tuple(Jobvane::Core::Json::Field("JobvaneId", &Row::JobvaneId),
                               Jobvane::Core::Json::Field("Title", &Row::Title));
    }
};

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

void ApiHelperRoundTrip(benchmark::State& state) {
    Server();
    for (auto _ : state) {
        auto result = QCoro::waitFor(
            Jobvane::Core::ApiHelper::GetAsync<QList<Row>>("rows", std::nullopt, nullptr));
        if (!result.IsSuccess()) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ApiHelperRoundTrip)->Unit(benchmark::kMicrosecond);

void BareNetworkAccessManagerRoundTrip(benchmark::State& state) {
    const QUrl url(QString::fromStdString(Server().BaseAddress() + "rows"));
    QNetworkAccessManager manager;
    for (auto _ : state) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
        QCoro::waitFor(qCoro(reply.get(), &QNetworkReply::finished));
        auto body = reply->readAll();
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BareNetworkAccessManagerRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Server().Stop();
    return 0;
}
