// The rows of the calculation-steps window: the step text and value of a formula on every draw of
// a history the size of the real one (4,288 draws, values drawn at random), for a formula the term
// rule reads whole, one whose step text falls back to the expression with its columns' values,
// and the draw-number texts of the two number columns. Prints draws per second.
#include <benchmark/benchmark.h>

#include <random>

#include "tools/calc_steps.h"
#include "verify/formula_engine.h"
#include "verify/history.h"

namespace {

constexpr int kDraws = 4288;

const verify::History& history()
{
    static const verify::History h = [] {
        verify::History out;
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> small(0, 49);
        for (int r = 0; r < kDraws; ++r) {
            out.appendRow();
            for (int c = 0; c < verify::kColumnCount; ++c) out.setValue(c, r, small(rng));
            out.setValue(verify::SQQH, r, 1993001 + r);
            out.setValue(verify::QQH, r, 1993002 + r);
        }
        return out;
    }();
    return h;
}

void rows(benchmark::State& state, const QString& gongshi)
{
    const verify::History& h = history();
    const std::optional<verify::Program> p = verify::Program::compile(gongshi);
    for (auto _ : state) {
        for (int r = 0; r < h.rowCount(); ++r) {
            tools::StepRow s = tools::stepRow(gongshi, p ? &*p : nullptr, h, r);
            benchmark::DoNotOptimize(s);
        }
    }
    state.counters["draws/s"] = benchmark::Counter(double(state.iterations()) * h.rowCount(), benchmark::Counter::kIsRate);
}

void BM_TermRule(benchmark::State& state) { rows(state, QStringLiteral("L1A+D2B+(QQH MOD 1000)+L7F+PHW+7")); }
void BM_Expression(benchmark::State& state) { rows(state, QStringLiteral("(L1A-D2B)*3+(QQH MOD 1000)-L7F\\2+7")); }

void BM_NumberTexts(benchmark::State& state)
{
    const verify::History& h = history();
    for (auto _ : state) {
        for (int r = 0; r < h.rowCount(); ++r) {
            QString a = tools::drawNumbersText(h, r, false), b = tools::drawNumbersText(h, r, true);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        }
    }
    state.counters["draws/s"] = benchmark::Counter(double(state.iterations()) * h.rowCount(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TermRule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expression)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberTexts)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
