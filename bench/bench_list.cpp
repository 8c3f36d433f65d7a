// The work-order list holding 1,000 loaded rows beside 25: the list screen's table bound to the
// all-work-orders source and scrolled from the first row to the last. Time per pass, and the heap
// the screen, table, rows and records hold at their peak (counted from before the screen was
// made). Only the rows in view hold widgets, so the goal is that 1,000 rows cost at most 1.5 times
// the memory of 25; the ratio is printed at the end.
#include "core/models/JobvaneListItem.h"
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "platform/TableView.h"

#include <QApplication>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Jobvane;

namespace {

std::map<int, double> PeakKilobytes;

size_t HeapInUse() { return mallinfo2().uordblks; }

QList<Core::JobvaneListItem> Rows(int count) {
    QList<Core::JobvaneListItem> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        Core::JobvaneListItem item;
        item.Id = 1000 + i;
        item.Title = QStringLiteral("Replace the filter of air handler %1").arg(i);
        item.Description =
            QStringLiteral("The filter is clogged and the unit is noisy; replace it and check the belt.");
        item.FacilityName = QStringLiteral("North Campus");
        item.UnitName = QStringLiteral("Room %1").arg(100 + i % 300);
        item.CreatedBy = QStringLiteral("Casey Jones");
        item.AssigneeName = QStringLiteral("Sam Rivers");
        item.Status = 1 + i % 4;
        item.Priority = 1 + i % 3;
        if (item.Status == 4) item.ClosedOn = QDateTime(QDate(2025, 3, 5), QTime(10, 30), Qt::UTC);
        rows.append(item);
    }
    return rows;
}

void BM_BindAndScrollList(benchmark::State& state) {
    const int count = int(state.range(0));
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const size_t before = HeapInUse();
        size_t most = before;
        // The screen's view on its own, phone-sized: no appearance, so no loads of its own.
        auto* screen = new iOS::ViewControllers::JobvaneViewController;
        QWidget* view = screen->View();
        view->resize(375, 618);
        view->show();
        Platform::TableView* table = screen->JobvaneTableView();
        table->setHidden(false);
        QList<Core::JobvaneListItem> rows = Rows(count);
        state.ResumeTiming();

        auto* source = new iOS::TableSource::JobvaneAssignedToAllTableSource(rows, screen);
        table->SetSource(source);
        for (int row = 0; row < count; ++row) {
            table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Bottom, false);
            if (row % 5 == 0) {
                state.PauseTiming();
                most = std::max(most, HeapInUse());
                state.ResumeTiming();
            }
        }
        benchmark::DoNotOptimize(table->VisibleCells().size());

        state.PauseTiming();
        most = std::max(most, HeapInUse());
        peak = std::max(peak, most - before);
        state.counters["cells"] = table->CellCount();
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["peak_heap_kb"] = double(peak) / 1024.0;
    PeakKilobytes[count] = double(peak) / 1024.0;
}
BENCHMARK(BM_BindAndScrollList)->Arg(25)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (PeakKilobytes.count(25) && PeakKilobytes.count(1000) && PeakKilobytes[25] > 0)
        std::printf("Peak heap, 1000 rows over 25 rows: %.2f (goal: at most 1.50)\n",
                    PeakKilobytes[1000] / PeakKilobytes[25]);
    return 0;
}
