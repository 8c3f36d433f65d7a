// The create form filled with an organisation's facilities and categories from the stand-in back-end,
// 10,000 of each beside 25.
//
// Time: from the answers' arrival to the facility, category and priority drop-downs being ready,
// set beside decoding the same two answers into records (the floor: no form can use answers it has
// not read). What counts is the main thread's own time from the first answer's arrival until the
// pickers are ready, less the time while the second request is on its way: reading, decoding and
// filling the lists and pickers, and nothing of sending, serving or transferring. The goal is that
// the form costs at most 3 times the decode: its pickers make nothing for rows that are not on
// screen, and nothing it does per row grows faster than the rows.
//
// Memory: the app's peak resident size while the form loads, 10,000 rows of each beside 25, with
// the goal of the list's memory line: at most 1.5 times. Rows that each held views (a few kilobytes
// a row) would multiply it. The stand-in runs in a process of its own, so what it holds and sends
// counts for nothing. The list's goal is on the heap its screen holds; here the records and picker
// lists of 20,000 rows alone (some 250 bytes a row) take twice the heap of the whole form with 25,
// whatever the pickers make, so the form's heap is printed beside it without a goal.
#include "bench/ProcessMemory.h"
#include "bench/SideBySide.h"
#include "bench/form/FormLookups.h"
#include "core/api/ApiClientFactory.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/Json.h"
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/UserSettings.h"
#include "platform/NavigationController.h"
#include "platform/PickerView.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <qcoro/qcorotask.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace Jobvane;
namespace Lookups = Bench::FormLookups;
using Form = iOS::ViewControllers::JobvaneAddViewController;

namespace {

// The main thread's own time: a busy machine that keeps it waiting adds nothing to either side.
qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The stand-in of the benchmark, serving `count` rows of each lookup, in a process of its own.
// The benchmark takes the answers it decodes from it too, so it makes no lists of its own.
class LookupsServer {
public:
    explicit LookupsServer(int count) {
        Process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Process_.start(QStringLiteral(JOBVANE_FORM_LOOKUPS_SERVER), {QString::number(count)});
        QElapsedTimer bound;
        bound.start();
        while (!Process_.canReadLine() && Process_.state() != QProcess::NotRunning && bound.elapsed() < 30'000)
            Process_.waitForReadyRead(1'000);
        const QByteArray line = Process_.readLine().trimmed();
        if (!line.startsWith("BASE ")) return;
        Core::ApiClientFactory::SetBaseAddress(QString::fromUtf8(line.mid(5)));
        Listening_ = true;
    }
    ~LookupsServer() {
        Process_.closeWriteChannel();
        if (!Process_.waitForFinished(5'000)) Process_.kill();
    }
    bool IsListening() const { return Listening_; }
    // The answer of a lookup's path as the app receives it; empty when none came.
    static QByteArray Get(const std::string& path) {
        const QUrl address(Core::ApiClientFactory::BaseAddress() + QString::fromStdString(path));
        try {
            return QCoro::waitFor(Core::ApiClientFactory::Create()->SendAsync("GET", address, {}, {}, nullptr)).Body;
        } catch (const Core::HttpException&) {
            return {};
        }
    }

private:
    QProcess Process_;
    bool Listening_ = false;
};

// Counts the main thread's time from each answer's arrival (its reply has finished) until the
// next request goes out (a reply is the transport's child from then on), and ends at the first
// event after the form is ready: what the window draws afterwards is not the pickers' making.
class AnswerClock : public QObject {
public:
    explicit AnswerClock(std::function<bool()> ready) : Ready_(std::move(ready)) {
        for (QNetworkAccessManager* transport : qApp->findChildren<QNetworkAccessManager*>()) {
            Transports_.insert(transport);
            connect(transport, &QNetworkAccessManager::finished, this, &AnswerClock::Arrived);
        }
        qApp->installEventFilter(this);
    }
    ~AnswerClock() override { qApp->removeEventFilter(this); }
    // Negative when no answer arrived or the form was never ready.
    qint64 BusyNs() const { return Arrivals_ > 0 && Ended_ ? Busy_ : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (Ended_) return false;
        if (Ready_()) {
            Pause();
            Ended_ = true;
        } else if (event->type() == QEvent::ChildAdded && Transports_.contains(watched)) {
            Sent_.insert(static_cast<QChildEvent*>(event)->child());
            Pause();
        }
        return false;
    }

private:
    void Arrived(QNetworkReply* reply) {
        if (Ended_ || !Sent_.contains(reply)) return;
        ++Arrivals_;
        if (Since_ < 0) Since_ = ThreadCpuNs();
    }
    void Pause() {
        if (Since_ >= 0) Busy_ += ThreadCpuNs() - Since_;
        Since_ = -1;
    }

    std::function<bool()> Ready_;
    QSet<QObject*> Transports_;
    QSet<QObject*> Sent_;
    qint64 Busy_ = 0;
    qint64 Since_ = -1;
    int Arrivals_ = 0;
    bool Ended_ = false;
};

// Runs the event loop until the condition holds, waking at least every few milliseconds; false
// when it did not hold within the bound.
template <class Condition> bool RunUntil(Condition condition) {
    QElapsedTimer bound;
    bound.start();
    QTimer wake;
    wake.start(5);
    while (!condition()) {
        if (bound.elapsed() > 60'000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Each list with its placeholder row; the priorities come last.
bool PickersReady(Form* form, int facilities) {
    const auto rows = [](iOS::ViewControllers::FormDropDown& dropDown) {
        return dropDown.IsInstalled() ? dropDown.Picker()->NumberOfRowsInComponent(0) : -1;
    };
    return rows(form->FacilityPicker()) == facilities + 1 &&
           rows(form->CategoryPicker()) == form->Categories().size() + 1 && rows(form->PriorityPicker()) > 0;
}

struct Pass {
    qint64 FormNs = -1; // negative when the pickers were not ready in time
    size_t HeapHeld = 0;
};

// One form opened in a phone-sized window over a plain screen, its lookups answered, then closed
// once its start-up has ended (no flow is left waiting).
Pass OpenForm(int count) {
    Pass pass;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const size_t before = Bench::HeapInUse();
    {
        auto window = std::make_unique<Platform::Window>();
        auto* navigation = new Platform::NavigationController(new iOS::ViewControllers::BaseViewController);
        navigation->SetNavigationBarHidden(true);
        window->SetRootViewController(navigation);
        window->MakeKeyAndVisible();
        auto* form = new Form;
        AnswerClock clock([form, count] { return PickersReady(form, count); });
        navigation->PushViewController(form, false);
        const bool ready = RunUntil([&] { return PickersReady(form, count); });
        pass.HeapHeld = Bench::HeapInUse() - before;
        if (ready && RunUntil([&] { return form->NotificationsPopUp() != nullptr && !form->IsLoading(); }))
            pass.FormNs = clock.BusyNs();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pass;
}

std::map<int, double> PeakRssKilobytes;
std::map<int, double> HeapKilobytes;

void FillCreateForm(benchmark::State& state) {
    const int count = int(state.range(0));
    LookupsServer server(count);
    if (!server.IsListening()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const QByteArray facilityAnswer = LookupsServer::Get(Lookups::FacilitiesPath());
    const QByteArray categoryAnswer = LookupsServer::Get(Lookups::CategoriesPath());
    if (facilityAnswer.isEmpty() || categoryAnswer.isEmpty()) {
        state.SkipWithError("the stand-in did not answer");
        return;
    }
    // One pass of this size first: memory the system hands over on first touch is paid once.
    OpenForm(count);
    qint64 formNs = 0, decodeNs = 0;
    size_t heap = 0;
    double peakRss = 0;
    bool failed = false;
    for (auto _ : state) {
        Bench::ResetPeakRss();
        const Pass pass = OpenForm(count);
        peakRss = std::max(peakRss, Bench::ReadPeakRss());
        failed = failed || pass.FormNs < 0;
        formNs += std::max<qint64>(pass.FormNs, 0);
        heap = std::max(heap, pass.HeapHeld);

        const qint64 start = ThreadCpuNs();
        const auto facilities = Core::Json::FromJsonText<QList<Core::Facility>>(facilityAnswer);
        const auto categories = Core::Json::FromJsonText<QList<Core::Category>>(categoryAnswer);
        decodeNs += ThreadCpuNs() - start;
        benchmark::DoNotOptimize(facilities.size() + categories.size());
    }
    if (failed) {
        state.SkipWithError("the form's pickers were not ready in time");
        return;
    }
    const double ratio = decodeNs > 0 ? double(formNs) / double(decodeNs) : 0;
    const double iterations = state.iterations() > 0 ? double(state.iterations()) : 1;
    state.counters["ratio"] = ratio;
    state.counters["form_us"] = double(formNs) / iterations / 1000;
    state.counters["decode_us"] = double(decodeNs) / iterations / 1000;
    state.counters["peak_rss_kb"] = peakRss;
    state.counters["heap_kb"] = double(heap) / 1024.0;
    PeakRssKilobytes[count] = peakRss;
    HeapKilobytes[count] = double(heap) / 1024.0;
    if (count >= 10'000)
        Bench::Ratios()["FormLookups/" + std::to_string(count)] =
            Bench::RatioLine{ratio, "decoding the same answers", 3.0};
}
BENCHMARK(FillCreateForm)->Arg(25)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Freed memory stays with the process: pages handed back to the system and touched again cost
    // far more than the work done on them on some machines, and the two sides would pay them
    // unequally (the form keeps its records while it reads the second answer; the decode alone
    // gives its records back).
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QTemporaryDir folder;
    Platform::SettingsStore::SetStandardPath(folder.filePath(QStringLiteral("settings.ini")));
    iOS::AppDelegate::Settings().SetOrganizationId(QString::fromUtf8(Lookups::OrganizationId));
    {
        // One form before measuring, so fonts, the transport and other things made once per
        // process count in neither case.
        LookupsServer server(25);
        if (server.IsListening()) OpenForm(25);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench::Ratios()["FormMemory/10000Rows"] =
        Bench::MemoryLine(PeakRssKilobytes, 25, 10'000, "the app's peak resident size", 1.5);
    Bench::Ratios()["FormMemory/10000Rows/FormHeap"] =
        Bench::MemoryLine(HeapKilobytes, 25, 10'000, "the form's heap", 0);
    return Bench::PrintRatios();
}
