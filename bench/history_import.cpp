// The whole import of the real draw history (4,288 draws), our way (read and check the file,
// build every row, replace Lishi in one transaction through one prepared statement) and, for
// comparison, one autocommitted insert per draw (empty the table, then per line: read, build,
// insert). Prints draws per second for both and their ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

#include "app/lookup.h"
#include "app/module1.h"
#include "history/history_import.h"
#include "history/lishi_file.h"
#include "history/lishi_record.h"
#include "history/lishi_table.h"

#include "common/timing.h"

namespace {

const QString kHistory = QStringLiteral(TEST_DATA_DIR "/marksix-1993-2025.txt");
constexpr double kDraws = 4288;

// The program-wide tables the builder reads, with the default settings.
void prepareState()
{
    app::resetModule1(app::BanbenTema);
    app::Module1& m = app::m1();
    app::fillChunjie();
    app::buildYushu();
    m.intWxYear = 2025;
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = static_cast<int16_t>(((n - 1) / 2) % 5);
}

// A copy of the shipped database file in a temporary folder, open.
struct Database {
    QTemporaryDir dir;
    QSqlDatabase db;
    Database()
    {
        const QString file = dir.filePath(QStringLiteral("formula.mdb"));
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/formula.mdb"), file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        db.open();
    }
    ~Database()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    }
};

void BM_WholeImport(benchmark::State& state)
{
    prepareState();
    Database d;
    for (auto _ : state) {
        const auto r = history::importWholeHistoryFile({d.db}, kHistory);
        if (!r.ok || r.added.value(0) != kDraws) state.SkipWithError("import failed");
    }
    state.counters["draws_per_second"] = benchmark::Counter(kDraws, benchmark::Counter::kIsIterationInvariantRate);
}

// One autocommitted insert per draw: every statement commits on its own.
void BM_WholeImportInsertPerDraw(benchmark::State& state)
{
    prepareState();
    Database d;
    for (auto _ : state) {
        QFile f(kHistory);
        f.open(QIODevice::ReadOnly);
        QSqlQuery del(d.db);
        del.exec(QStringLiteral("DELETE FROM Lishi"));
        history::LishiWriter writer(d.db);
        while (!f.atEnd()) {
            const QString line = QString::fromLatin1(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            history::JiexiLishiHang(line);
            if (!writer.add(history::BuildLishiRecord(history::LishiWriterKind::WholeFile))) {
                state.SkipWithError("insert failed");
                break;
            }
        }
    }
    state.counters["draws_per_second"] = benchmark::Counter(kDraws, benchmark::Counter::kIsIterationInvariantRate);
}

// The builder alone, over the draws of the file.
void BM_BuildRecords(benchmark::State& state)
{
    prepareState();
    QFile f(kHistory);
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const auto draws = history::checkHistoryLines(lines, 0, {}).draws;
    for (auto _ : state) {
        for (const auto& d : draws) {
            app::m1().lngQihao = d.issue;
            app::m1().intLuoHaoma = d.numbers;
            benchmark::DoNotOptimize(history::BuildLishiRecord(history::LishiWriterKind::WholeFile));
        }
    }
    state.counters["draws_per_second"] = benchmark::Counter(kDraws, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_BuildRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeImport)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_WholeImportInsertPerDraw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    if (!QFile::exists(kHistory)) {
        std::fprintf(stderr, "history file not found: %s\n", qPrintable(kHistory));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench::RateReporter reporter("draws_per_second", bench::RateReporter::Key::FunctionName);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.rates["BM_WholeImport"];
    const double theirs = reporter.rates["BM_WholeImportInsertPerDraw"];
    std::printf("\nwhole import of %d draws: %.0f draws/s; one autocommitted insert per draw: %.0f draws/s",
                int(kDraws), ours, theirs);
    if (ours > 0 && theirs > 0) std::printf("; ratio %.1fx", ours / theirs);
    std::printf("\n");
    return 0;
}
