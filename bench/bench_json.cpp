// The cost of the generic JSON reader on a work-order list page, beside parsing the same bytes
// with QJsonDocument alone (no records built) and with the underlying parser alone: the ratio
// between the first two is what the record layer costs a list screen.
#include "core/models/JobvaneListPage.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

using namespace Jobvane::Core;

QByteArray PageBytes(int rows) {
    JobvaneListPage page;
    page.TotalCount = rows * 4;
    for (int i = 0; i < rows; ++i) {
        JobvaneListItem item;
        item.Id = 10'000 + i;
        item.UnitName = QStringLiteral("Unit %1, second floor").arg(i % 40);
        item.FacilityName = QStringLiteral("Harbour View Apartments %1").arg(i % 7);
        item.Title = QStringLiteral("Leaking tap in the kitchen of unit %1").arg(i);
        item.Description =
            QStringLiteral("Water drips from the mixer tap even when closed; the tenant has put a bucket "
                           "under it. Please replace the cartridge. Ticket %1.")
                .arg(i);
        item.CreatedBy = QStringLiteral("Morgan Ellis");
        item.CreatedOn = QDateTime(QDate(2024, 1 + i % 12, 1 + i % 28), QTime(i % 24, i % 60, i % 60), Qt::UTC);
        item.Status = 1 + i % 4;
        item.Priority = 1 + i % 3;
        item.AssigneeName = QStringLiteral("Sam Okafor");
        if (item.Status == 4) item.ClosedOn = item.CreatedOn.addDays(3);
        page.Items.push_back(item);
    }
    return Json::ToJsonText(page);
}

void GenericReader(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto page = Json::FromJsonText<JobvaneListPage>(bytes);
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

void QJsonDocumentOnly(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

// The parse step of the generic reader on its own, to tell parsing from building records.
void ParseOnly(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto value = Json::Parse(bytes);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

BENCHMARK(GenericReader)->Arg(25)->Arg(1000);
BENCHMARK(QJsonDocumentOnly)->Arg(25)->Arg(1000);
BENCHMARK(ParseOnly)->Arg(25)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
