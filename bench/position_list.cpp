// The past position-value list on the real draw history (4,288 draws), special-number edition:
// 500 generated formulas of every category, all ticked.
//  - the whole run: evaluation of each formula once, the per-draw tallies, rankings, stored list;
//  - the plain per-draw loop (every formula evaluated over the whole history for every draw) on
//    100 draws x 50 formulas, and the database's way on SQLite (per verdict the UPDATE of canshu
//    with the expression and a snapshot of Lishi stepped to the draw; per draw the Errarr writes
//    and the ranking ORDER BY ETrrcount) on 10 draws x 10 formulas, as verdicts per second;
//  - the list window's grid filled from the list, a Command2 press (生肖) and the Print.xls export.
// Plain main; best of several runs.
#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>

#include "app/lookup.h"
#include "app/module1.h"
#include "common/sql_way.h"
#include "common/timing.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "poslist/lslb_fill.h"
#include "poslist/position_list.h"
#include "verify/formula_engine.h"

namespace {

std::vector<grids::FormulaRow> rowsOf(const std::vector<verify::Formula>& fs)
{
    std::vector<grids::FormulaRow> out;
    for (const auto& f : fs) out.push_back({f.idx, f.maType, f.bolKill, f.gongshi, QString()});
    return out;
}

// Per draw k, per formula: the value on draw k taken from an evaluation over the whole history.
long perDrawLoop(const verify::History& h, const std::vector<grids::FormulaRow>& fs, int draws,
                 const calc::NumberSetSettings& settings)
{
    const int n = h.rowCount();
    std::vector<double> values(size_t(n) + verify::kColumnPadding);
    calc::NumberSets sets(settings);
    calc::NumberTally tally(calc::TallyRules::positionList());
    long verdicts = 0;
    for (int k = n - draws; k < n; ++k) {
        tally.clear();
        sets.setZodiacYear(app::zodiacYear(k + 1 < n ? h.ints(verify::SQQH)[k + 1] : 2026001));
        for (const auto& f : fs) {
            const auto program = verify::Program::compile(f.gongshi);
            if (!program) continue;
            program->evaluate(h, 0, n, values.data());
            if (std::isnan(values[size_t(k)])) continue;
            if (const auto set = sets.of(*f.maType, values[size_t(k)])) tally.add(*f.maType, *f.bolKill, *set);
            ++verdicts;
        }
    }
    return verdicts;
}

// The database's way on draws n - draws .. n - 1.
long sqlWay(const bench::Sqlite& db, const std::vector<grids::FormulaRow>& fs, int draws, int n,
            const calc::NumberSetSettings& settings)
{
    calc::NumberSets sets(settings);
    calc::NumberTally tally(calc::TallyRules::positionList());
    long verdicts = 0;
    sqlite3_stmt* snap = db.prepare("SELECT * FROM lishi ORDER BY SQQH");
    sqlite3_stmt* upd = db.prepare("UPDATE Errarr SET ETrrcount = ?, Errcount = ?, Trrcount = ?, ETrrcountPer = ?, "
                                   "ErrcountPer = ?, TrrcountPer = ? WHERE num = ?");
    sqlite3_stmt* rank = db.prepare("SELECT * FROM Errarr ORDER BY ETrrcount");
    int canshuCol = -1;
    for (int c = 0; c < sqlite3_column_count(snap); ++c)
        if (QString::fromUtf8(sqlite3_column_name(snap, c)).compare(QStringLiteral("canshu"), Qt::CaseInsensitive) == 0)
            canshuCol = c;
    for (int k = n - draws; k < n; ++k) {
        tally.clear();
        for (const auto& f : fs) {
            const auto sql = bench::sqlOf(f.gongshi);
            if (!sql) continue;
            db.exec(QStringLiteral("UPDATE Lishi SET canshu = %1").arg(*sql));
            sqlite3_reset(snap);
            for (int r = 0; r <= k; ++r) sqlite3_step(snap);
            if (sqlite3_column_type(snap, canshuCol) == SQLITE_NULL) continue;
            const double v = sqlite3_column_double(snap, canshuCol);
            if (const auto set = sets.of(*f.maType, v)) tally.add(*f.maType, *f.bolKill, *set);
            ++verdicts;
        }
        db.exec(QStringLiteral("BEGIN"));
        for (int num = 1; num <= 49; ++num) {
            sqlite3_reset(upd);
            sqlite3_bind_int(upd, 1, tally.intETrrcount[size_t(num)]);
            sqlite3_bind_int(upd, 2, tally.intErrcount[size_t(num)]);
            sqlite3_bind_int(upd, 3, tally.intTrrcount[size_t(num)]);
            sqlite3_bind_int(upd, 4, tally.lngETrrcountPer[size_t(num)]);
            sqlite3_bind_int(upd, 5, tally.lngErrcountPer[size_t(num)]);
            sqlite3_bind_int(upd, 6, tally.lngTrrcountPer[size_t(num)]);
            sqlite3_bind_int(upd, 7, num);
            sqlite3_step(upd);
        }
        db.exec(QStringLiteral("COMMIT"));
        sqlite3_reset(rank);
        while (sqlite3_step(rank) == SQLITE_ROW) {
        }
    }
    sqlite3_finalize(snap);
    sqlite3_finalize(upd);
    sqlite3_finalize(rank);
    return verdicts;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("FORMULA_NO_LAUNCH", "1");
    QApplication app(argc, argv);
    const fixture::RealHistory* real = bench::realHistory();
    if (!real) {
        std::printf("real history not available\n");
        return 0;
    }
    bench::prepareState(300);
    const verify::History& h = real->history;
    const int n = h.rowCount();
    const auto formulas = rowsOf(bench::generatedFormulas(500));

    poslist::ReplayInput in;
    in.history = &h;
    in.formulas = formulas;
    in.ticks.assign(501, true);
    in.settings = calc::NumberSetSettings::fromModule1();
    in.nextIssue = 2026001;
    poslist::ReplayResult result;
    const double runMs = bench::bestMs(3, [&] { result = poslist::replay(in); });
    const double runRate = 500.0 * n / (runMs / 1000);
    std::printf("whole run, %d draws x 500 formulas: %.1f ms (%.0f verdicts/s)\n", n, runMs, runRate);

    const std::vector<grids::FormulaRow> fifty(formulas.begin(), formulas.begin() + 50);
    long loopVerdicts = 0;
    const double loopMs = bench::bestMs(1, [&] { loopVerdicts = perDrawLoop(h, fifty, 100, in.settings); });
    const double loopRate = 100.0 * 50 / (loopMs / 1000);
    std::printf("per-draw loop, 100 draws x 50 formulas: %.1f ms (%.0f verdicts/s, %ld with a value); run is %.0fx\n",
                loopMs, loopRate, loopVerdicts, runRate / loopRate);

    {
        QTemporaryDir dir;
        const QString file = dir.filePath("formula.mdb");
        QFile::copy(real->file, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        bench::Sqlite db(file);
        const std::vector<grids::FormulaRow> ten(formulas.begin(), formulas.begin() + 10);
        const double sqlMs = bench::bestMs(1, [&] { sqlWay(db, ten, 10, n, in.settings); });
        const double sqlRate = 100.0 / (sqlMs / 1000);
        std::printf("database way, 10 draws x 10 formulas: %.1f ms (%.1f verdicts/s); run is %.0fx\n", sqlMs, sqlRate,
                    runRate / sqlRate);
    }

    poslist::storedList() = result.list;
    platform::FlexGrid grid;
    const double fillMs = bench::bestMs(3, [&] { poslist::fillGrid(grid, result.list, app::BanbenTema, 0); });
    std::printf("fill of the list window's grid (%d rows x %d columns): %.1f ms\n", grid.rows(), grid.cols(), fillMs);
    const auto tables = poslist::HighlightTables::fromModule1();
    const double pressMs = bench::bestMs(3, [&] { poslist::highlight(grid, result.list, 1, 0, tables); });
    std::printf("Command2 press (生肖): %.1f ms\n", pressMs);
    QTemporaryDir out;
    platform::setProgramFolder(out.path());
    const double exportMs = bench::bestMs(1, [&] { poslist::exportGrid(grid, QStringLiteral("Print.xls")); });
    std::printf("Print.xls export: %.1f ms\n", exportMs);
    return 0;
}
