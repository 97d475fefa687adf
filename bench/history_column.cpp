// Texts and colours of the history grid's formula columns: one column per formula over the whole
// history, as a page of the paging run needs them (up to 500 columns).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "app/lookup.h"
#include "app/module1.h"
#include "verify/history_column.h"

namespace {

struct Fixture {
    std::vector<verify::ShownValue> draws;
    std::vector<std::optional<bool>> verdicts;
};

// A history of n draws with values spread over the categories' ranges, some fractional.
Fixture makeHistory(int n)
{
    Fixture f;
    for (int i = 0; i < n; ++i) {
        verify::ShownValue d;
        d.x = (i * 37 % 211) - 40 + (i % 7 == 0 ? 0.5 : 0.0);
        d.csSx = int16_t(1 + i % 12);
        d.csBs = int16_t(i % 6);
        d.csWx = int16_t(i % 5);
        d.sqqh = 2000001 + (i / 150) * 1000 + i % 150;
        d.qqh = d.sqqh + 1;
        f.draws.push_back(d);
        f.verdicts.push_back(i % 3 != 0);
    }
    return f;
}

void BM_HistoryColumn(benchmark::State& state)
{
    app::resetModule1(app::BanbenTema);
    app::buildSxShunxu();
    const int maType = int(state.range(0));
    const Fixture f = makeHistory(int(state.range(1)));
    for (auto _ : state) {
        auto cells = verify::historyColumn(maType, f.draws, f.verdicts, false, int16_t(16));
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.draws.size()));
}

}  // namespace

// 特码 (a number), 生肖 (zodiac arithmetic), 半波 (colour and appended parity), over 3000 draws.
BENCHMARK(BM_HistoryColumn)->Args({0, 3000})->Args({1, 3000})->Args({8, 3000})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
