// The work-order list holding 1,000 loaded rows beside 25: the list screen's table bound to the
// all-work-orders source and scrolled from the first row to the last. Time per pass, and the heap
// the screen, table, rows and records hold at their peak (counted from before the screen was
// made). Only the rows in view hold widgets, so the goal is that 1,000 rows cost at most 1.5 times
// the memory of 25; the ratio is printed at the end as a ratio line.
//
// Then 25 rows whose titles and descriptions run to 16 KB each, bound and scrolled through beside
// the same rows with texts of 1 KB: both are more than a row shows (a few lines), so the rows cost
// what they show and the goal is that the long texts take at most 1.5 times the time.
#include "bench/ProcessMemory.h"
#include "bench/SideBySide.h"
#include "core/models/JobvaneListItem.h"
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "platform/TableView.h"

#include <QApplication>
#include <QTimeZone>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

using namespace Jobvane;

namespace {

std::map<int, double> PeakHeapKilobytes;
std::map<int, double> PeakRssKilobytes;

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
    double peakRss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Bench::ResetPeakRss();
        const size_t before = Bench::HeapInUse();
        size_t most = before;
        // The screen's view on its own, phone-sized: no appearance, so no loads of its own.
        auto* screen = new iOS::ViewControllers::JobvaneViewController;
        QWidget* view = screen->View();
        view->resize(375, 618);
        view->show();
        // As the screen's binding leaves a tab with rows: the table shown, the empty note hidden.
        Platform::TableView* table = screen->JobvaneTableView();
        table->setHidden(false);
        screen->EmptyListLabel()->setHidden(true);
        QList<Core::JobvaneListItem> rows = Rows(count);
        state.ResumeTiming();

        auto* source = new iOS::TableSource::JobvaneAssignedToAllTableSource(rows, screen);
        table->SetSource(source);
        for (int row = 0; row < count; ++row) {
            table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Bottom, false);
            // What the event loop does between two scroll steps: layout, painting, deferred deletes.
            QCoreApplication::processEvents();
            if (row % 5 == 0) {
                state.PauseTiming();
                most = std::max(most, Bench::HeapInUse());
                state.ResumeTiming();
            }
        }
        benchmark::DoNotOptimize(table->VisibleCells().size());

        state.PauseTiming();
        most = std::max(most, Bench::HeapInUse());
        peak = std::max(peak, most - before);
        peakRss = std::max(peakRss, Bench::ReadPeakRss());
        state.counters["cells"] = table->CellCount();
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["peak_heap_kb"] = double(peak) / 1024.0;
    state.counters["peak_rss_kb"] = peakRss;
    PeakHeapKilobytes[count] = double(peak) / 1024.0;
    PeakRssKilobytes[count] = peakRss;
}
BENCHMARK(BM_BindAndScrollList)->Arg(25)->Arg(1000)->Unit(benchmark::kMillisecond);

// The rows with their title and description made `length` characters long, of words.
QList<Core::JobvaneListItem> RowsOfText(int count, int length) {
    QList<Core::JobvaneListItem> rows = Rows(count);
    for (Core::JobvaneListItem& item : rows) {
        item.Title = (item.Title + QLatin1Char(' ')).repeated(length / int(item.Title.size() + 1) + 1).left(length);
        item.Description =
            (item.Description + QLatin1Char(' ')).repeated(length / int(item.Description.size() + 1) + 1).left(length);
    }
    return rows;
}

// A list screen of its own, phone-sized, whose table a pass binds to new rows and scrolls through.
class ListScreen {
public:
    ListScreen() : Screen_(new iOS::ViewControllers::JobvaneViewController) {
        Screen_->View()->resize(375, 618);
        Screen_->View()->show();
        Screen_->JobvaneTableView()->setHidden(false);
        Screen_->EmptyListLabel()->setHidden(true);
    }
    ~ListScreen() {
        delete Screen_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void BindAndScroll(const QList<Core::JobvaneListItem>& rows) {
        Platform::TableView* table = Screen_->JobvaneTableView();
        Platform::TableViewSource* before = table->Source();
        table->SetContentOffset(QPointF(0, 0));
        table->SetSource(new iOS::TableSource::JobvaneAssignedToAllTableSource(rows, Screen_));
        delete before;
        for (int row = 0; row < rows.size(); ++row) {
            table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Bottom, false);
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(table->VisibleCells().size());
    }

private:
    iOS::ViewControllers::JobvaneViewController* Screen_;
};

void BM_ScrollRowsOfLongTexts(benchmark::State& state) {
    const QList<Core::JobvaneListItem> longRows = RowsOfText(25, 16 * 1024), shortRows = RowsOfText(25, 1024);
    ListScreen ours, baseline;
    Bench::SideBySide(
        state, "LongTextRows/16KB", "the same rows with 1 KB texts", 1.5, [&] { ours.BindAndScroll(longRows); },
        [&] { baseline.BindAndScroll(shortRows); });
}
BENCHMARK(BM_ScrollRowsOfLongTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // One pass before measuring, so fonts and other caches made once per process count in neither case.
    {
        auto* screen = new iOS::ViewControllers::JobvaneViewController;
        screen->View()->resize(375, 618);
        screen->View()->show();
        screen->JobvaneTableView()->setHidden(false);
        screen->EmptyListLabel()->setHidden(true);
        screen->JobvaneTableView()->SetSource(new iOS::TableSource::JobvaneAssignedToAllTableSource(Rows(25), screen));
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench::Ratios()["ListMemory/1000Rows"] =
        Bench::MemoryLine(PeakHeapKilobytes, 25, 1000, "the screen's peak heap", 1.5);
    // The whole process's peak, libraries and all: information beside the screen's own heap.
    Bench::Ratios()["ListMemory/1000Rows/ProcessPeak"] =
        Bench::MemoryLine(PeakRssKilobytes, 25, 1000, "the process's peak resident size", 0);
    return Bench::PrintRatios();
}
