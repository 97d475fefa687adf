// The as-of-then statistics (YansuanTmp) over the real draw history (4,288 draws): generated
// formulas scored over the draws before an issue, with the write-back of their five Tmp columns
// into table Gongshi, as of issue 2010001 and as of the issue after the newest draw, with the
// window over all draws and over 300. And, for 20 formulas, the database's way: every
// walk over "SELECT * FROM Lishi WHERE SQQH< issue" (bench/common/sql_way.h). Prints formulas per
// second for both, their ratio, and whether the two ways give the same figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/module1.h"
#include "calc/yansuan_tmp.h"
#include "common/sql_way.h"
#include "common/timing.h"
#include "verify/history_cache.h"

namespace {

constexpr int kSqlSubset = 20;
constexpr int32_t kPastIssue = 2010001;

// Argument 1: 0 for the issue after the newest draw, else the issue.
int32_t issueOf(int64_t arg, const verify::History& h)
{
    return arg != 0 ? int32_t(arg) : int32_t(*h.value(verify::SQQH, h.rowCount() - 1)) + 1;
}

// Arguments: number of formulas, issue (0: newest + 1), window.
void BM_AsOfThen(benchmark::State& state)
{
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    bench::prepareState(int(state.range(2)));
    const int32_t issue = issueOf(state.range(1), rh->history);
    const std::vector<verify::Formula> formulas = bench::generatedFormulas(int(state.range(0)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("as-of-then"));
        db.setDatabaseName(rh->file);
        db.open();
        bench::storeFormulas(db, formulas);   // the write-back finds them there
        verify::cachedHistory(db);   // the history in hand, as after the verification at start-up
        for (auto _ : state) {
            QString error;
            if (!calc::YansuanTmp(db, formulas, issue, &error)) state.SkipWithError(qPrintable(error));
        }
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM Gongshi"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("as-of-then"));
    verify::forgetHistory();
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The figures alone, without the write-back: 10,000 formulas as of the issue after the newest
// draw. Arguments: number of formulas, window.
void BM_AsOfThenFigures(benchmark::State& state)
{
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    bench::prepareState(int(state.range(1)));
    const int32_t issue = issueOf(0, rh->history);
    const std::vector<verify::Formula> formulas = bench::generatedFormulas(int(state.range(0)));
    const verify::Settings settings = verify::Settings::fromModule1();
    for (auto _ : state) {
        calc::AsOfThenRun run = calc::asOfThenStatistics(rh->history, formulas, issue, settings);
        benchmark::DoNotOptimize(run);
    }
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// How many formulas of the subset the two ways scored alike, per issue and window.
std::map<std::string, std::pair<int, int>> agreement;

std::string key(int64_t issueArg, int64_t window) { return std::to_string(issueArg) + "/" + std::to_string(window); }

// Arguments: issue (0: newest + 1), window.
void BM_AsOfThenDatabaseWay(benchmark::State& state)
{
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    bench::prepareState(int(state.range(1)));
    const int32_t issue = issueOf(state.range(0), rh->history);
    const app::Module1& m = app::m1();
    std::vector<verify::Formula> formulas;
    std::vector<QString> sql;
    for (const verify::Formula& f : bench::generatedFormulas(kSqlSubset * 2)) {
        if (auto s = bench::sqlOf(f.gongshi); s && int(formulas.size()) < kSqlSubset) {
            formulas.push_back(f);
            sql.push_back(*s);
        }
    }
    const bench::Sqlite db(rh->file);
    std::vector<std::optional<verify::GsStat>> stats(formulas.size());
    for (auto _ : state)
        for (size_t i = 0; i < formulas.size(); ++i) stats[i] = bench::verifyInDatabase(db, formulas[i], sql[i], m, issue);
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);

    // The two ways must score the formulas alike, or the comparison means nothing.
    const calc::AsOfThenRun run =
        calc::asOfThenStatistics(rh->history, formulas, issue, verify::Settings::fromModule1());
    int same = 0;
    for (size_t i = 0; i < formulas.size(); ++i) {
        const verify::GsStat& ours = run.entries[i].stat;
        const bool alike = stats[i] && bench::sameStatistics(*stats[i], ours) && bench::samePerNumber(*stats[i], ours);
        same += alike;
        if (!alike)
            std::fprintf(stderr, "scored differently: %s (category %d, kill %d): database %s, engine %s\n",
                         qPrintable(formulas[i].gongshi), formulas[i].maType, int(*formulas[i].bolKill),
                         stats[i] ? qPrintable(verify::rateText(*stats[i])) : "failed",
                         qPrintable(verify::rateText(ours)));
    }
    agreement[key(state.range(0), state.range(1))] = {same, int(formulas.size())};
}

}  // namespace

BENCHMARK(BM_AsOfThen)
    ->ArgsProduct({{1000, 10000}, {0, kPastIssue}, {0, 300}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AsOfThenFigures)->Args({10000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsOfThenDatabaseWay)
    ->ArgsProduct({{0, kPastIssue}, {0, 300}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    if (!QFile::exists(fixture::kRealHistoryFile)) {
        std::fprintf(stderr, "history file not found: %s\n", qPrintable(fixture::kRealHistoryFile));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench::RateReporter reporter("formulas_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const fixture::RealHistory* rh = bench::realHistory();
    std::printf("\nas-of-then statistics with the write-back over %d draws, formulas per second:\n",
                rh ? rh->history.rowCount() : 0);
    const auto rate = [&](const std::string& name) {
        auto it = reporter.rates.find(name);
        return it == reporter.rates.end() ? 0.0 : it->second;
    };
    for (const int64_t issueArg : {int64_t(0), int64_t(kPastIssue)}) {
        for (const int64_t window : {int64_t(0), int64_t(300)}) {
            const std::string args = std::to_string(issueArg) + "/" + std::to_string(window);
            const double ours1k = rate("BM_AsOfThen/1000/" + args + "/real_time");
            const double ours10k = rate("BM_AsOfThen/10000/" + args + "/real_time");
            const double theirs = rate("BM_AsOfThenDatabaseWay/" + args + "/iterations:1/real_time");
            std::printf("  as of %-9s %-10s  engine: 1,000 formulas %.0f/s, 10,000 formulas %.0f/s (%.3f s)",
                        issueArg == 0 ? "newest+1" : std::to_string(issueArg).c_str(),
                        window == 0 ? "all draws" : "window 300", ours1k, ours10k, ours10k > 0 ? 10000.0 / ours10k : 0.0);
            std::printf("; database way (%d formulas): %.1f/s", kSqlSubset, theirs);
            if (ours10k > 0 && theirs > 0) std::printf("; ratio %.0fx", ours10k / theirs);
            if (agreement.count(key(issueArg, window)))
                std::printf("; same figures %d of %d", agreement[key(issueArg, window)].first,
                            agreement[key(issueArg, window)].second);
            std::printf("\n");
        }
    }
    const double figures = rate("BM_AsOfThenFigures/10000/0/real_time");
    if (figures > 0)
        std::printf("  figures alone, 10,000 formulas as of newest+1, all draws: %.0f/s (%.3f s)\n", figures,
                    10000.0 / figures);
    return 0;
}
