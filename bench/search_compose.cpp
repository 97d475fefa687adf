// Composing candidate formulas from the search vocabulary, as every search tick does before it
// scores a candidate: 16-element formulas (the window's default element count) of random kinds,
// positions and draw-level entries, both texts. Prints candidates per second.
#include <benchmark/benchmark.h>

#include <random>

#include "search/vocabulary.h"

namespace {

void BM_ComposeCandidate(benchmark::State& state)
{
    std::array<QString, search::kDrawLevelEntries> expr, words;
    search::fillDrawLevel(false, false, expr, words);
    const int elements = static_cast<int>(state.range(0));
    std::mt19937 rng(7);
    std::vector<search::Term> terms(static_cast<size_t>(elements));
    for (auto _ : state) {
        for (auto& t : terms) {
            t.position = static_cast<int>(rng() % 8);
            t.kind = static_cast<int>(rng() % (t.position == 0 ? 20 : 16));
            t.letter = u'L';
        }
        const search::Composed c = search::compose(terms, static_cast<int>(rng() % 49), search::Order::Drawn,
                                                   search::TextForm::Header, QStringLiteral("特码"),
                                                   QStringLiteral("杀"), expr, words, false);
        benchmark::DoNotOptimize(c.gongshi.size() + c.gongshiCN.size());
    }
    state.counters["candidates/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeCandidate)->Arg(2)->Arg(16)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
