#pragma once
// Benchmarks that mean something on any machine: each goal is a ratio to a baseline measured in
// the same run, both routes timed alternately in every iteration so that a busy machine slows
// both alike. Every program prints one line per ratio after its table:
//   ratio  DecodeListPage/25  0.62 x QJsonDocument::fromJson  (goal <= 1.00)
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Jobvane::Bench {

struct RatioLine {
    double Ratio = 0;
    std::string Baseline;
    double Goal = 0; // 0: none
};

inline std::map<std::string, RatioLine>& Ratios() {
    static std::map<std::string, RatioLine> ratios;
    return ratios;
}

// Runs ours and baseline once per iteration and records ours / baseline under the given name.
template <class Ours, class Baseline>
void SideBySide(benchmark::State& state, const std::string& name, const char* baselineName, double goal, Ours ours,
                Baseline baseline) {
    qint64 oursNs = 0, baselineNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        ours();
        oursNs += clock.nsecsElapsed();
        clock.start();
        baseline();
        baselineNs += clock.nsecsElapsed();
    }
    const double ratio = baselineNs > 0 ? double(oursNs) / double(baselineNs) : 0;
    state.counters["ratio"] = ratio;
    const double iterations = state.iterations() > 0 ? double(state.iterations()) : 1;
    state.counters["ours_us"] = double(oursNs) / iterations / 1000;
    state.counters["baseline_us"] = double(baselineNs) / iterations / 1000;
    Ratios()[name] = RatioLine{ratio, baselineName, goal};
}

// As SideBySide, for runs that time themselves (a program launched and timed to a line it prints):
// each call returns its nanoseconds, or a negative number when it failed. The ratio is of the
// medians, so one launch delayed by the machine moves neither; the benchmark's own time is ours.
// False when a run failed.
template <class Ours, class Baseline>
bool SideBySideMedians(benchmark::State& state, const std::string& name, const char* baselineName, double goal,
                       Ours ours, Baseline baseline) {
    std::vector<qint64> oursNs, baselineNs;
    bool failed = false;
    for (auto _ : state) {
        const qint64 mine = ours();
        const qint64 theirs = baseline();
        failed = failed || mine < 0 || theirs < 0;
        oursNs.push_back(mine);
        baselineNs.push_back(theirs);
        state.SetIterationTime(double(std::max<qint64>(mine, 0)) / 1e9);
    }
    const auto median = [](std::vector<qint64> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? double(values[middle]) : (double(values[middle - 1]) + double(values[middle])) / 2;
    };
    const double oursMedian = median(oursNs), baselineMedian = median(baselineNs);
    const double ratio = !failed && baselineMedian > 0 ? oursMedian / baselineMedian : 0;
    state.counters["ratio"] = ratio;
    state.counters["ours_median_ms"] = oursMedian / 1e6;
    state.counters["baseline_median_ms"] = baselineMedian / 1e6;
    Ratios()[name] = RatioLine{ratio, baselineName, goal};
    return !failed;
}

inline int PrintRatios() {
    for (const auto& [name, line] : Ratios()) {
        std::printf("ratio  %-40s %6.2f x %s", name.c_str(), line.Ratio, line.Baseline.c_str());
        if (line.Goal > 0) std::printf("  (goal <= %.2f)", line.Goal);
        std::printf("\n");
    }
    std::fflush(stdout);
    return 0;
}

// The usual benchmark main, then the ratio lines.
inline int RunAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return PrintRatios();
}

} // namespace Jobvane::Bench
