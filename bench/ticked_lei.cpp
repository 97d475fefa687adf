// The ticked formulas of one category on the real draw history (4,288 draws): 500 and 5,000
// generated formulas of one category read from table Gongshi of a copy of the shipped database,
// all ticked. Our way: load the category's formulas, take the history column store, compile and
// evaluate each formula on the draw in question only, read its value and tally the verdict;
// once alone and once with the formula grid's columns 4 to 15 written (offscreen). The database's
// way, on 30 of them: per formula one UPDATE of canshu with the expression over every
// draw, then "SELECT * FROM lishi ORDER BY SQQH" stepped to the last row to read the value.
// Prints times, formulas per second and the ratio. Plain main; best of several runs.
#include <QApplication>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

#include "app/module1.h"
#include "calc/draw_in_question.h"
#include "calc/ticked_lei.h"
#include "grids/formula_grid.h"
#include "platform/flexgrid.h"
#include "verify/formula_generator.h"
#include "verify/gongshi_table.h"
#include "verify/history_cache.h"
#include "verify/real_history.h"

#include "common/sql_way.h"
#include "common/timing.h"

namespace {

constexpr int kSmallCategory = calc::maShengxiao;   // 500 formulas
constexpr int kLargeCategory = calc::maShuwei;      // 5,000 formulas
constexpr int kSqlFormulas = 30;

// ---- our way ------------------------------------------------------------------------------

struct OurRun {
    std::vector<verify::Formula> formulas;
    calc::TickedLeiResult result;
};

// One calculation of the category: its formulas from the table, the history in hand, the verdicts.
OurRun ourWay(QSqlDatabase db, int category)
{
    OurRun run;
    const std::vector<int> categories{category};
    run.formulas = verify::loadFormulas(db, &categories).value_or(std::vector<verify::Formula>{});
    const verify::History* h = verify::cachedHistory(db);
    const calc::DrawInQuestion d = calc::drawInQuestion(*h, 3, QString(), QString());
    const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), d.zodiacYear);
    run.result = calc::tickedLei(run.formulas, app::m1().bolGsXz(), h, d.row, ctx);
    return run;
}

// Columns 4 to 15 of every formula's row, as the next-draw calculation writes them.
void writeGrid(platform::FlexGrid& g, const OurRun& run)
{
    g.setVisible(false);
    for (size_t k = 0; k < run.formulas.size(); ++k) {
        const grids::FormulaRow f = grids::formulaRowOf(run.formulas[k]);
        grids::showValueTexts(g, f, {run.result.texts[k], QString()});
        if (const int r = grids::formulaGridRowOf(f); r >= 1) grids::writeStatisticsCells(g, r, f);
    }
    g.setVisible(true);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        std::printf("real history not loaded\n");
        return 0;
    }
    std::printf("history: %d draws\n", rh->history.rowCount());

    // 500 formulas of 生肖 (idx 1..500) and 5,000 of 数尾 (idx 501..5500), every one ticked.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(rh->file);
    db.open();
    {
        std::vector<verify::Formula> formulas;
        verify::FormulaGenerator gen(20251217);
        for (int idx = 1; idx <= 5500; ++idx) {
            const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 8, true, idx % 4 == 3});
            formulas.push_back(verify::Formula{idx, idx <= 500 ? kSmallCategory : kLargeCategory, g.bolKill, g.gongshi});
            app::m1().bolGsXz()[size_t(idx)] = true;
        }
        bench::storeFormulas(db, formulas);
    }

    for (int category : {kSmallCategory, kLargeCategory}) {
        OurRun sample = ourWay(db, category);
        const double n = double(sample.formulas.size());
        const double logic = bench::bestMs(7, [&] { sample = ourWay(db, category); });

        platform::FlexGrid grid;
        grid.resize(1200, 700);
        grids::FormulaView view;
        view.kind = grids::FormulaView::OneCategory;
        view.category = category;
        std::vector<grids::FormulaRow> rows;
        for (const verify::Formula& f : sample.formulas) {
            rows.push_back(grids::formulaRowOf(f));
            verify::GsStat s;
            s.sglGsRate = 45.5f;
            s.lngGsTrueSum = 91;
            s.lngYsTotal = 200;
            grids::formulaResults().setStatistics(rows.back(), s);
        }
        grids::fillFormulaGrid(grid, rows, view, true);
        const double withGrid = bench::bestMs(5, [&] {
            const OurRun r = ourWay(db, category);
            writeGrid(grid, r);
        });
        std::printf("%5.0f formulas, %d ticked: logic %.2f ms (%.0f formulas/s), with grid %.2f ms (%.0f formulas/s)\n",
                    n, sample.result.ticked, logic, n / logic * 1000, withGrid, n / withGrid * 1000);
        if (category == kLargeCategory) {
            // The database's way on the first 30 formulas.
            const std::vector<verify::Formula> some(sample.formulas.begin(), sample.formulas.begin() + kSqlFormulas);
            int done = 0;
            const double sql = bench::bestMs(2, [&] { done = bench::updateAndReadNewest(rh->file, some); });
            const double sqlRate = done / sql * 1000;
            const double ourRate = n / logic * 1000;
            std::printf("database way: %d formulas in %.1f ms (%.1f formulas/s); our way is %.0f times as fast "
                        "(%.0f with the grid)\n",
                        done, sql, sqlRate, ourRate / sqlRate, (n / withGrid * 1000) / sqlRate);
        }
    }
    db.close();
    return 0;
}
