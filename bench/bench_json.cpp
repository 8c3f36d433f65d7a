// The generic JSON reader and writer on a work-order list page. Decoding is set beside parsing
// the same bytes with QJsonDocument alone (no records built): the ratio is what a list screen pays
// for its records over Qt's own parse. Writing is set beside the former writer, nlohmann's
// ordered_json built member by member from the same field tables and dumped.
#include "bench/SideBySide.h"
#include "core/models/JobvaneListPage.h"

#include <QJsonDocument>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

namespace {

using namespace Jobvane::Core;

// Every value follows from the row number, so two calls with the same count give the same page and
// runs can be compared. The total claims four times the rows held, as a page of a longer list
// would: 25 rows give 100.
JobvaneListPage Page(int rows) {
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
        // Days stop at 28, so the date exists in every month. Row 30 gives 3 July 2024, 06:30:30
        // UTC.
        item.CreatedOn = QDateTime(QDate(2024, 1 + i % 12, 1 + i % 28), QTime(i % 24, i % 60, i % 60), Qt::UTC);
        item.Status = 1 + i % 4;
        item.Priority = 1 + i % 3;
        item.AssigneeName = QStringLiteral("Sam Okafor");
        // Status 4 falls on every fourth row (3, 7, 11 and so on); the others keep the field's
        // default, so the page mixes closed and open items.
        if (item.Status == 4) item.ClosedOn = item.CreatedOn.addDays(3);
        page.Items.push_back(item);
    }
    return page;
}

QByteArray PageBytes(int rows) { return Json::ToJsonText(Page(rows)); }

// The former writer: every member set on an nlohmann::ordered_json object in declared order (each
// set looks through the members already there), then the whole document dumped.
namespace Former {
using J = nlohmann::ordered_json;

// Declared ahead of Write because it calls them and they call it back. Argument-dependent lookup
// would not find them later: it searches the namespaces of the list or optional and its element
// type, not this one.
template <class T> J WriteOther(const std::optional<T>& v);
template <class T> J WriteOther(const QList<T>& v);

// The type picks one branch at compile time, and the others are discarded. Records recurse through
// their fields; whatever matches no branch must be an optional or a list, or it does not compile.
template <class T> J Write(const T& v) {
    if constexpr (std::is_same_v<T, QString>) {
        // A null string becomes JSON null, while an empty one that is not null becomes "".
        return v.isNull() ? J(nullptr) : J(v.toStdString());
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        // An invalid date is written as MinDateTime. The text is in UTC, in whole seconds and
        // without a zone suffix, such as 2024-07-03T06:30:30.
        const QDateTime d = v.isValid() ? v : Json::MinDateTime();
        return J(d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString());
    } else if constexpr (std::is_arithmetic_v<T>) {
        return J(v);
    } else if constexpr (std::is_same_v<T, Json::Value>) {
        // The two libraries share no value type, so the value crosses over as text and is parsed
        // again.
        return J::parse(Json::Dump(v));
    } else if constexpr (Json::Record<T>) {
        J o = J::object();
        std::apply(
            [&](const auto&... defs) {
                // A field definition either points to a member or carries a Get callable, and the
                // requires test tells which. The fold below visits them in declared order, which
                // ordered_json keeps in the output.
                auto one = [&](const auto& def) {
                    if constexpr (requires { def.Member; })
                        o[def.Name] = Write(v.*(def.Member));
                    else
                        o[def.Name] = Write(std::invoke(def.Get, v));
                };
                (one(defs), ...);
            },
            T::JsonFields());
        return o;
    } else {
        return WriteOther(v);
    }
}
template <class T> J WriteOther(const std::optional<T>& v) { return v ? Write(*v) : J(nullptr); }
template <class T> J WriteOther(const QList<T>& v) {
    // Starts as an array so that an empty list is written as [] and not as null.
    J a = J::array();
    for (const auto& e : v)
        a.push_back(Write(e));
    return a;
}

QByteArray ToJsonText(const JobvaneListPage& page) {
    // dump() without an indent gives compact text, which WriteListPage compares byte for byte with
    // the other writer's.
    const std::string text = Write(page).dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace Former

void DecodeListPage(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    // The row count is part of the name, so the runs with 25 and 1000 rows each keep their own
    // ratio line.
    Jobvane::Bench::SideBySide(
        state, "DecodeListPage/" + std::to_string(state.range(0)), "QJsonDocument::fromJson", 1.0,
        [&] { benchmark::DoNotOptimize(Json::FromJsonText<JobvaneListPage>(bytes)); },
        [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes)); });
    // Each iteration reads the page twice, once per route, so a page of 10,000 bytes counts as
    // 20,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size() * 2);
}

void WriteListPage(benchmark::State& state) {
    const JobvaneListPage page = Page(static_cast<int>(state.range(0)));
    // Checked before timing, since a ratio means little unless both writers produce the same
    // bytes. After an error the timing loop runs no iterations.
    if (Former::ToJsonText(page) != Json::ToJsonText(page)) state.SkipWithError("the writers disagree");
    Jobvane::Bench::SideBySide(
        state, "WriteListPage/" + std::to_string(state.range(0)), "the former nlohmann writer", 1.0,
        [&] { benchmark::DoNotOptimize(Json::ToJsonText(page)); },
        [&] { benchmark::DoNotOptimize(Former::ToJsonText(page)); });
}

// The parts on their own, to tell parsing from building records.
void ReaderOnly(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::FromJsonText<JobvaneListPage>(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

void QJsonDocumentOnly(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

// Reads the same bytes as ReaderOnly without naming a record type, so the two times can be set
// side by side. Like the two benchmarks above, it bypasses SideBySide and adds no ratio line.
void ParseOnly(benchmark::State& state) {
    const QByteArray bytes = PageBytes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::Parse(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

BENCHMARK(DecodeListPage)->Arg(25)->Arg(1000);
BENCHMARK(WriteListPage)->Arg(1000);
BENCHMARK(ReaderOnly)->Arg(25)->Arg(1000);
BENCHMARK(QJsonDocumentOnly)->Arg(25)->Arg(1000);
BENCHMARK(ParseOnly)->Arg(25)->Arg(1000);

} // namespace

// The exit status is 1 only for an unrecognised argument; a missed goal shows in the printed lines
// alone.
int main(int argc, char** argv) { return Jobvane::Bench::RunAll(argc, argv); }
