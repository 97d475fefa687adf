// Storing formulas: a formula file of 10,000 lines imported into an empty library (parse, the
// file of refused lines, append, rebuild and renumbering in one transaction), and the rebuild of
// a library of 10,000 formulas by itself. Prints lines (formulas) per second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include "app/module1.h"
#include "formulas/formula_file.h"
#include "formulas/gongshi_table.h"
#include "platform/db.h"
#include "platform/paths.h"

namespace {

// Both the lines made and the rates below are reckoned against this count, whether a line is
// refused, repeated or stored.
constexpr int kLines = 10000;

QStringList makeLines()
{
    static const char16_t* const elements[] = {u"码", u"肖", u"波", u"行", u"头", u"尾", u"合", u"段",
                                               u"肖位", u"合尾", u"单双", u"合单", u"大小", u"半单", u"半波", u"半头"};
    static const char16_t* const captions[] = {u"特码", u"生肖", u"数头", u"数尾", u"数合", u"码单双", u"合单双", u"畜兽",
                                               u"半波", u"段数", u"大小", u"波色", u"五行", u"肖位", u"大小双", u"半头"};
    // The fixed seed makes every run build the same lines, so both benchmarks see the same mix.
    std::mt19937 rng(20240102);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    QStringList lines;
    for (int n = 0; n < kLines; ++n) {
        QString expr;
        // Two to five terms, each 平 with a position 1..6 and one of the sixteen elements, joined
        // by +, then a constant 0..49: for example 平3码+平1尾+17.
        for (int t = 0, terms = 2 + pick(4); t < terms; ++t)
            expr += QStringLiteral("平") + QString::number(pick(6) + 1) + QString::fromUtf16(elements[pick(16)]) + u'+';
        expr += QString::number(pick(50));
        if (n % 50 == 7) expr += QStringLiteral("+顺1码");   // refused
        // The copy of the previous line is pushed instead of a new one, so each n still adds
        // exactly one line and the total stays kLines.
        if (n % 20 == 3 && !lines.isEmpty()) {               // a repeat the rebuild removes
            lines << lines.last();
            continue;
        }
        QString text = "[L" + QString::fromUtf16(captions[pick(16)]) + "类]" + expr;
        while (text.size() <= 50) text += QChar(0x3000);
        lines << text + QStringLiteral("连准：2期；最大连错：5期；最大连对：3期；加权正确率：45.5%。");
    }
    return lines;
}

// An empty library in a temporary program folder.
struct Library {
    QTemporaryDir dir;
    platform::Database db;
    bool ready = false;
    Library()
    {
        // The folder is set before the module reset and the open, and the destructor clears it
        // while dir still exists, since members are destroyed only after the destructor body.
        platform::setProgramFolder(dir.path());
        app::resetModule1(app::BanbenTema);
        QFile(dir.filePath("formula.mdb")).open(QIODevice::WriteOnly);   // SQLite takes an empty file
        // ready is false when either the open or the creation of table Gongshi fails; both
        // benchmarks skip on it.
        ready = db.open("formula.mdb") && db.exec(formulas::createGongshiSql("Gongshi"));
    }
    ~Library() { platform::setProgramFolder({}); }
};

void setRate(benchmark::State& state, const char* name)
{
    // kIsIterationInvariantRate multiplies kLines by the iteration count and divides by the
    // elapsed time, giving lines (or formulas) per second.
    state.counters[name] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportFormulaLines(benchmark::State& state)
{
    const QStringList lines = makeLines();
    Library lib;
    if (!lib.ready) {
        state.SkipWithError("cannot make the database");
        return;
    }
    int formulas = 0;
    for (auto _ : state) {
        // Emptying the table is kept out of the timed span, so each timed import starts from an
        // empty library.
        state.PauseTiming();
        lib.db.exec("DELETE FROM Gongshi");
        state.ResumeTiming();
        formulas = formulas::importFormulaLines(lib.db, lines).formulas;
    }
    // Only the last iteration's count is checked; it must exceed 5,000, half of kLines, since
    // refused and repeated lines add no formula.
    if (formulas <= kLines / 2) state.SkipWithError("unexpected number of formulas");
    state.counters["formulas"] = formulas;
    setRate(state, "lines_per_second");
}
BENCHMARK(BM_ImportFormulaLines)->Unit(benchmark::kMillisecond);

void BM_RebuildGongshi(benchmark::State& state)
{
    Library lib;
    // The library is filled once by importing the generated lines; only the doubling below is
    // repeated per iteration.
    if (!lib.ready || !formulas::importFormulaLines(lib.db, makeLines()).ok) {
        state.SkipWithError("cannot make the library");
        return;
    }
    // Double the library so that every rebuild removes kLines-odd copies again.
    const QString copy = "INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN) "
                         "SELECT MaType, bolKill, gongshi, gongshiCN FROM Gongshi";
    for (auto _ : state) {
        state.PauseTiming();
        // The doubling runs outside the timed span, so only the rebuild itself is measured.
        lib.db.exec(copy);
        state.ResumeTiming();
        benchmark::DoNotOptimize(formulas::RebuildGongshi(lib.db));
    }
    // The rate is reckoned against kLines, not against the doubled number of rows each rebuild
    // sees.
    setRate(state, "formulas_per_second");
}
BENCHMARK(BM_RebuildGongshi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
