// Filling the grid control cell by cell through its current-cell interface, the way the windows
// fill the history and formula grids: hidden while it is filled, shown at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStringList>

#include <cstdio>

#include "platform/flexgrid.h"

using platform::FlexGrid;

namespace {

// Texts as the grids hold them: numbers that repeat, a few names, some distinct numbers.
QStringList sampleTexts()
{
    QStringList texts;
    for (int i = 0; i < 50; ++i) texts << QString::number(i);
    texts << QStringLiteral("鼠") << QStringLiteral("牛") << QStringLiteral("红") << QStringLiteral("蓝")
          << QStringLiteral("绿") << QStringLiteral("金") << QStringLiteral("杀") << QStringLiteral("生");
    return texts;
}

void fill(FlexGrid& grid, int rows, int cols, bool distinct, bool colours)
{
    static const QStringList texts = sampleTexts();
    grid.setVisible(false);
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 1; r < rows; ++r) {
        grid.setRow(r);
        for (int c = 0; c < cols; ++c) {
            grid.setCol(c);
            grid.setText(distinct ? QString::number(qint64(r) * cols + c) : texts[(r * 7 + c) % texts.size()]);
            if (colours) grid.setCellBackColor((r + c) % 2 ? 0xFF0000u : 65280u);
        }
    }
    for (int c = 11; c < cols; ++c) grid.setColWidth(c, 760);
    grid.setTopRow(rows - 1);
    grid.setVisible(true);
    QCoreApplication::processEvents();
}

// Arguments: rows, cols, distinct texts (0/1), back colours (0/1).
void BM_FillGrid(benchmark::State& state)
{
    const int rows = int(state.range(0)), cols = int(state.range(1));
    for (auto _ : state) {
        FlexGrid grid;
        grid.resize(800, 600);
        fill(grid, rows, cols, state.range(2) != 0, state.range(3) != 0);
        benchmark::DoNotOptimize(grid.textMatrix(rows - 1, cols - 1));
    }
    state.counters["cells"] = double(rows) * cols;
    state.counters["ns_per_cell"] = benchmark::Counter(double(rows) * cols,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillGrid)->Args({5000, 300, 0, 0})->Args({5000, 300, 0, 1})->Args({5000, 300, 1, 0})
    ->Args({2000, 1211, 0, 1})->Unit(benchmark::kMillisecond);

// A refill of a grid that already holds its rows: the texts are rewritten in place.
void BM_RefillGrid(benchmark::State& state)
{
    FlexGrid grid;
    grid.resize(800, 600);
    fill(grid, 5000, 300, false, true);
    for (auto _ : state) fill(grid, 5000, 300, false, true);
}
BENCHMARK(BM_RefillGrid)->Unit(benchmark::kMillisecond);

// The history grid with one column per formula: many columns, each given its width.
void BM_WideGrid(benchmark::State& state)
{
    const int cols = int(state.range(0));
    for (auto _ : state) {
        FlexGrid grid;
        grid.resize(800, 600);
        grid.show();
        fill(grid, 200, cols, false, true);
    }
}
BENCHMARK(BM_WideGrid)->Arg(20011)->Unit(benchmark::kMillisecond);

// Drawing the cells in view, each text in the colour shown readable on its background: the
// history grid's marks with coloured texts on them.
void BM_PaintGrid(benchmark::State& state)
{
    FlexGrid grid;
    grid.resize(1366, 768);
    fill(grid, 2000, 300, false, true);
    for (int r = 1; r < 2000; r += 3) {
        grid.setRow(r);
        for (int c = 0; c < 300; c += 2) {
            grid.setCol(c);
            grid.setCellForeColor(c % 4 ? 65280u : 255u);
        }
    }
    QCoreApplication::processEvents();
    QImage canvas(grid.size(), QImage::Format_RGB32);
    for (auto _ : state) grid.render(&canvas);
}
BENCHMARK(BM_PaintGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        // One plain run with its time, for a quick read.
        QElapsedTimer t;
        t.start();
        FlexGrid grid;
        grid.resize(800, 600);
        fill(grid, 5000, 300, false, true);
        std::printf("fill 5000 x 300 cells (text + back colour), hidden, then shown: %lld ms\n",
                    static_cast<long long>(t.elapsed()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
