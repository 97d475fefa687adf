// The history grid with the real history and 500 formula columns: the refill of the grid
// (AddHaoma with the formula columns on) and the painting of the 500 columns with results, as the
// verification paints them; and the export of that grid to a workbook.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "grids/formula_grid.h"
#include "grids/grid_export.h"
#include "platform/db.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "platform/workbook.h"

namespace {

constexpr int kFormulas = 500;

// Setup owns the temporary program folder, the main window and the count of draws stored; dir is
// declared first, so it is destroyed after the window.
struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<app::frmMain> window;
    // Counts each history line that had at least 8 fields and was inserted into Lishi; the
    // counters and the printed summary read it.
    int draws = 0;
};

// A program folder with the shipped database files, the real history and 500 formulas.
std::unique_ptr<Setup> makeSetup()
{
    auto s = std::make_unique<Setup>();
    const QDir bin(QCoreApplication::applicationDirPath());
    // Both database files must sit beside the benchmark executable; if either copy fails,
    // makeSetup returns nullptr and main exits with 1.
    for (const char* f : {"formula.mdb", "Wxset.mdb"}) {
        const QString target = s->dir.filePath(QString::fromLatin1(f));
        if (!QFile::copy(bin.filePath(QString::fromLatin1(f)), target)) {
            std::fprintf(stderr, "missing %s beside the benchmark\n", f);
            return nullptr;
        }
        // The copies are made owner-readable and owner-writable so the inserts below and the
        // window's own writes can change them.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::setProgramFolder(s->dir.path());

    QFile history(QStringLiteral(TEST_DATA_DIR "/marksix-1993-2025.txt"));
    if (!history.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read the history file\n");
        return nullptr;
    }
    platform::Database db;
    if (!db.open(s->dir.filePath(QStringLiteral("formula.mdb")))) return nullptr;
    // All history and formula rows go in one transaction, committed and closed before the window
    // opens the same file.
    db.beginTransaction();
    QTextStream in(&history);
    while (!in.atEnd()) {
        // Each line is split on spaces into issue, six numbers and the seventh number, so f[7] is
        // the seventh. For example, with a seventh number of 23, L7D gets 23 % 5 = 3, and L7C gets
        // colourValueOf(23).
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 8) continue;
        const int issue = f[0].toInt();
        QVariantList v{issue, issue + 1};
        for (int i = 1; i <= 7; ++i) v << f[i].toInt();
        v << app::colourValueOf(f[7].toInt()) << f[7].toInt() % 5;
        db.exec(QStringLiteral("INSERT INTO Lishi (SQQH, QQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A, L7C, L7D) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                v);
        ++s->draws;
    }
    // Formula i gets MaType i % 16, so the 500 formulas cycle through 16 categories; the last one,
    // i = 500, gets 500 % 16 = 4.
    for (int i = 1; i <= kFormulas; ++i)
        db.exec(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)"),
                {i % 16, -1, QStringLiteral("L7A+%1").arg(i), QStringLiteral("特码+%1").arg(i), i});
    db.commit();
    db.close();

    // The window is created only after the database is filled, and Check1 is ticked before any
    // refill. Every later AddHaoma call depends on that setting.
    app::resetModule1(app::BanbenTema);
    s->window = std::make_unique<app::frmMain>();
    s->window->Form_Load();
    s->window->resize(1280, 860);
    s->window->show();
    s->window->Check1->setChecked(true);
    QCoreApplication::processEvents();
    return s;
}

// Cells of one formula's column on every draw: a value text on its verdict's colour, the first
// draw without one.
std::vector<verify::HistoryCell> madeUpCells(int formula, int draws)
{
    // Row r gets word (r*7 + formula) % 12. For example, formula 1 at r = 1 gives 8, which is 猴,
    // and (31 + 1) % 3 = 2 gives the right colour. Row 0 keeps empty text.
    static const QString words[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
    std::vector<verify::HistoryCell> out(static_cast<size_t>(draws));
    out[0].backColour = verify::kFirstRowColour;
    for (int r = 1; r < draws; ++r) {
        out[size_t(r)].text = words[(r * 7 + formula) % 12];
        out[size_t(r)].backColour = (r * 31 + formula) % 3 ? verify::kRightColour : verify::kWrongColour;
    }
    return out;
}

// What the history grid costs after a change of the history with the formula columns on: the
// refill, then 500 columns painted, then the grid shown.
void fillAndPaint(Setup& s)
{
    app::frmMain& w = *s.window;
    w.AddHaoma();
    platform::FlexGrid& g = *w.MSFlexGrid1;
    // The grid stays hidden while the 500 columns are painted; processEvents after showing it puts
    // the repaint inside the measurement.
    g.setVisible(false);
    for (int k = 1; k <= kFormulas; ++k)
        grids::paintHistoryColumn(g, grids::historyColumnOf(g, k), madeUpCells(k, s.draws));
    g.setVisible(true);
    QCoreApplication::processEvents();
}

// Set by main before any benchmark runs; main's unique_ptr keeps ownership.
Setup* g_setup = nullptr;

void BM_HistoryGridRefill(benchmark::State& state)
{
    for (auto _ : state) {
        g_setup->window->AddHaoma();
        QCoreApplication::processEvents();
    }
    state.counters["draws"] = g_setup->draws;
}
BENCHMARK(BM_HistoryGridRefill)->Unit(benchmark::kMillisecond);

void BM_HistoryGridRefillAndPaint(benchmark::State& state)
{
    for (auto _ : state) fillAndPaint(*g_setup);
    // Counts every cell of the grid: each draw times the 500 formula columns plus the 11 other
    // columns named in main's summary.
    state.counters["cells"] = double(g_setup->draws) * (kFormulas + 11);
}
BENCHMARK(BM_HistoryGridRefillAndPaint)->Unit(benchmark::kMillisecond);

void BM_HistoryGridCopyToSheet(benchmark::State& state)
{
    // The grid is filled once outside the loop, so only the copy to the workbook is timed.
    fillAndPaint(*g_setup);
    for (auto _ : state) {
        platform::Workbook book;
        grids::copyGridToSheet(*g_setup->window->MSFlexGrid1, book.sheet(), true);
        benchmark::DoNotOptimize(book.sheet().cells().size());
    }
}
BENCHMARK(BM_HistoryGridCopyToSheet)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when the environment names none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FORMULA_NO_LAUNCH", "1");
    QApplication qapp(argc, argv);
    auto setup = makeSetup();
    if (!setup) return 1;
    g_setup = setup.get();
    {
        // A single timed refill and paint before the library runs; it also leaves the grid painted
        // for the first benchmark.
        QElapsedTimer t;
        t.start();
        fillAndPaint(*setup);
        std::printf("history grid: %d draws x (11 + %d formula columns): refill and paint %lld ms\n", setup->draws,
                    kFormulas, static_cast<long long>(t.elapsed()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window is released before the databases close, and the program folder is cleared before
    // setup's temporary folder is deleted.
    setup->window.reset();
    app::closeDatabases();
    platform::setProgramFolder(QString());
    return 0;
}
