// Verification of generated formulas over the real draw history (4,288 draws), with the look-back
// window over all draws and over 300 draws: our way (compile, evaluate in memory, judge, count)
// and, on a subset, the database's way (bench/common/sql_way.h). Prints formulas per
// second for both and their ratio. Also times the write-back of 10,000 formulas' figures into
// table Gongshi.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/module1.h"
#include "common/sql_way.h"
#include "common/timing.h"
#include "verify/formula_generator.h"
#include "verify/gongshi_table.h"
#include "verify/history.h"
#include "verify/real_history.h"
#include "verify/verification.h"

namespace {

// Number of formulas the database way scores per run. main prints it beside that way's rate, and
// BM_VerifyDatabaseWay draws twice as many generated formulas to find that many it can turn into
// SQL.
constexpr int kSqlSubset = 20;

using bench::generatedFormulas;
using bench::prepareState;
using bench::realHistory;

// ---------------------------------------------------------------------------------------------
// Our way

void BM_Verify(benchmark::State& state)
{
    // Without the real history there is nothing to verify, so the run reports an error instead of
    // a rate.
    const fixture::RealHistory* rh = realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    // range(1) is the look-back window (0 meaning all draws) and range(0) the formula count. All
    // set-up runs outside the timed loop, so the rate covers verification alone.
    prepareState(int(state.range(1)));
    const std::vector<verify::Formula> formulas = generatedFormulas(int(state.range(0)));
    const verify::Settings settings = verify::Settings::fromModule1();
    for (auto _ : state) {
        // Each iteration verifies every formula over the whole history. DoNotOptimize keeps the
        // result from being dropped as unused.
        verify::VerificationRun run = verify::verifyFormulas(rh->history, formulas, settings);
        benchmark::DoNotOptimize(run);
    }
    // kIsIterationInvariantRate multiplies the formula count by the iterations and divides by the
    // elapsed real time: 10,000 formulas over 5 iterations in 2 s give 25,000 per second.
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The write-back of a run's figures: 10,000 formulas into table Gongshi in one transaction.
void BM_WriteStatistics(benchmark::State& state)
{
    const fixture::RealHistory* rh = realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    // The window here is always 300 draws. The figures come from one verification made before
    // timing, so only the write-back is measured.
    prepareState(300);
    const std::vector<verify::Formula> formulas = generatedFormulas(int(state.range(0)));
    const verify::VerificationRun run = verify::verifyFormulas(rh->history, formulas, verify::Settings::fromModule1());
    std::vector<verify::Entry> entries;
    // Each result becomes one Entry of formula, figures and last value, in the order of
    // run.results.
    for (const verify::FormulaResult& r : run.results) entries.push_back(verify::Entry{r.formula, r.stat, r.lastValue});
    {
        // This is a named connection of its own. The enclosing block ends before removeDatabase,
        // so no QSqlDatabase copy of the connection is still alive when it is removed, as Qt
        // requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("write-back"));
        db.setDatabaseName(rh->file);
        db.open();
        // storeFormulas runs once, outside the timed loop. Every iteration then writes the same
        // entries again.
        bench::storeFormulas(db, formulas);
        for (auto _ : state)
            if (!verify::writeStatistics(db, entries)) state.SkipWithError("write-back failed");
        // After timing, Gongshi is emptied so the file keeps none of the benchmark's rows.
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM Gongshi"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("write-back"));
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// ---------------------------------------------------------------------------------------------
// The database's way

// How many formulas of the subset the two ways scored alike, per window.
std::map<int, std::pair<int, int>> agreement;

void BM_VerifyDatabaseWay(benchmark::State& state)
{
    const fixture::RealHistory* rh = realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    const int window = int(state.range(0));
    prepareState(window);
    const app::Module1& m = app::m1();
    std::vector<verify::Formula> formulas;
    std::vector<QString> sql;
    // Asks for twice the subset and keeps, in order, the first kSqlSubset formulas that sqlOf can
    // express. A formula without SQL is passed over, so fewer than kSqlSubset remain if too few
    // translate.
    for (const verify::Formula& f : generatedFormulas(kSqlSubset * 2)) {
        if (auto s = bench::sqlOf(f.gongshi); s && int(formulas.size()) < kSqlSubset) {
            formulas.push_back(f);
            sql.push_back(*s);
        }
    }
    const bench::Sqlite db(rh->file);
    // There is one slot per kept formula. An empty optional marks a formula the database did not
    // score; it is printed as "failed" below.
    std::vector<std::optional<verify::GsStat>> stats(formulas.size());
    for (auto _ : state) {
        // Iterations(1) runs this loop once, so the database scores each formula exactly once.
        for (size_t i = 0; i < formulas.size(); ++i) stats[i] = bench::verifyInDatabase(db, formulas[i], sql[i], m);
    }
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);

    // The two ways must score the formulas alike, or the comparison means nothing.
    const verify::VerificationRun run = verify::verifyFormulas(rh->history, formulas, verify::Settings::fromModule1());
    // The engine's run over the same formulas, made after timing, is the reference; run.results[i]
    // is read as the result of formulas[i]. A formula counts as alike only when the database gave
    // figures and sameStatistics finds them equal.
    int same = 0;
    for (size_t i = 0; i < formulas.size(); ++i) {
        const bool alike = stats[i] && bench::sameStatistics(*stats[i], run.results[i].stat);
        same += alike;
        // Each mismatch is printed with its formula, category, kill flag, both rates and its SQL.
        if (!alike)
            std::fprintf(stderr, "scored differently: %s (category %d, kill %d): database %s, engine %s; SQL %s\n",
                         qPrintable(formulas[i].gongshi), formulas[i].maType, int(*formulas[i].bolKill),
                         stats[i] ? qPrintable(verify::rateText(*stats[i])) : "failed",
                         qPrintable(verify::rateText(run.results[i].stat)), qPrintable(sql[i]));
    }
    // Kept per window for main, which prints it after every benchmark has run.
    agreement[window] = {same, int(formulas.size())};
}

}  // namespace

// Arguments: number of formulas, window (0 = all draws).
BENCHMARK(BM_Verify)->Args({1000, 0})->Args({10000, 0})->Args({1000, 300})->Args({10000, 300})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteStatistics)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifyDatabaseWay)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // Without the history file the program stops with exit code 1 before any benchmark runs.
    if (!QFile::exists(fixture::kRealHistoryFile)) {
        std::fprintf(stderr, "history file not found: %s\n", qPrintable(fixture::kRealHistoryFile));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // The reporter collects each run's formulas_per_second by run name; main reads the rates back
    // below.
    bench::RateReporter reporter("formulas_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // realHistory() can be null, in which case the draw count prints as 0.
    std::printf("\nverification over %d draws, formulas per second:\n",
                realHistory() ? realHistory()->history.rowCount() : 0);
    for (int window : {0, 300}) {
        const QString w = window == 0 ? QStringLiteral("all draws") : QStringLiteral("window %1").arg(window);
        // A run that left no rate, such as one filtered out, reads as 0.
        const auto rate = [&](const std::string& name) {
            auto it = reporter.rates.find(name);
            return it == reporter.rates.end() ? 0.0 : it->second;
        };
        // Run names follow Google Benchmark's format: the arguments joined by slashes, then
        // /iterations:1 for a fixed count and /real_time for UseRealTime, e.g.
        // BM_Verify/10000/300/real_time.
        const double ours1k = rate("BM_Verify/1000/" + std::to_string(window) + "/real_time");
        const double ours10k = rate("BM_Verify/10000/" + std::to_string(window) + "/real_time");
        const double theirs = rate("BM_VerifyDatabaseWay/" + std::to_string(window) + "/iterations:1/real_time");
        // Seconds for 10,000 formulas is 10,000 over the rate: 50,000 per second gives 0.200 s. A
        // rate of 0 prints 0 rather than dividing by zero.
        std::printf("  %-10s  engine: 1,000 formulas %.0f/s, 10,000 formulas %.0f/s (%.3f s)", qPrintable(w),
                    ours1k, ours10k, ours10k > 0 ? 10000.0 / ours10k : 0.0);
        std::printf("; database way (%d formulas): %.1f/s", kSqlSubset, theirs);
        // The ratio needs both rates: 50,000 against 25 per second prints 2000x.
        if (ours10k > 0 && theirs > 0) std::printf("; ratio %.0fx", ours10k / theirs);
        // count() guards the lookup, since operator[] would add an empty entry for a window the
        // database way never ran.
        if (agreement.count(window))
            std::printf("; same figures %d of %d", agreement[window].first, agreement[window].second);
        std::printf("\n");
    }
    return 0;
}
