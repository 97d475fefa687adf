// The best-formula calculation of one category on the real draw history (4,288 draws): 10,000
// generated kill formulas of 特码 in table Gongshi of a copy of the shipped database, all ticked,
// with keep limit -1 so that every formula is read. Our way: the ranked list by the sort keys,
// then each formula compiled and evaluated on the draw in question only, read as a number and
// marked and tallied. The database's way, on 50 of them: per formula one UPDATE of
// canshu with the expression over every draw, then "SELECT * FROM lishi ORDER BY SQQH" stepped
// to the last row to read the value. Also the formula grid's refill that comes first (the
// category's formulas with their next-draw texts, offscreen). Plain main; best of several runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "app/module1.h"
#include "calc/best_lei.h"
#include "calc/draw_in_question.h"
#include "calc/sort_clause.h"
#include "common/sql_way.h"
#include "common/timing.h"
#include "grids/formula_grid.h"
#include "grids/formula_results.h"
#include "grids/formula_view.h"
#include "platform/db.h"
#include "platform/flexgrid.h"
#include "verify/history_cache.h"

namespace {

constexpr int kFormulas = 10000;
constexpr int kSqlFormulas = 50;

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
    bench::prepareState(100);
    app::Module1& m = app::m1();
    std::printf("history: %d draws\n", rh->history.rowCount());

    // 10,000 kill formulas of 特码 with figures to rank by, every one ticked.
    platform::Database db;
    if (!db.open(rh->file)) return 1;
    std::vector<verify::Formula> generated = bench::generatedFormulas(kFormulas, 20251217);
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> rate(0, 100);
        std::uniform_int_distribution<int> run(0, 12);
        db.beginTransaction();
        db.exec(QStringLiteral("DELETE FROM Gongshi"));
        m.bolGsXz().assign(32768, false);
        for (verify::Formula& f : generated) {
            f.maType = calc::maTema;
            f.bolKill = true;
            db.exec(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx, sglGsRatePer, "
                                   "intGsTrueConPer, intGsTrueLstPer) VALUES (0, -1, ?, ?, ?, ?, ?, ?)"),
                    {f.gongshi, f.gongshi, f.idx, rate(rng), run(rng), run(rng)});
            m.bolGsXz()[size_t(f.idx)] = true;
        }
        db.commit();
    }
    m.strPaixu = {QStringLiteral("sglGsRatePer"), QStringLiteral("intGsTrueConPer"), QStringLiteral("intGsTrueLstPer")};
    m.bolPaixuDesc = {true, true, true};
    m.intZhonglei = calc::maTema;
    m.intBaoliu = -1;

    // Our way: ranking, then the steps.
    const verify::History* h = verify::cachedHistory(db.handle());
    const calc::DrawInQuestion d = calc::drawInQuestion(*h, 1, QString(), QString());
    const calc::ReadingContext ctx = calc::ReadingContext::of(m, d.zodiacYear);
    std::vector<verify::Formula> ranked;
    calc::BestLeiRun r;
    const double rankMs = bench::bestMs(5, [&] { ranked = calc::bestFormulaOrder(db.handle(), calc::maTema, false).value_or(std::vector<verify::Formula>{}); });
    const double stepMs = bench::bestMs(5, [&] { r = calc::bestLei(ranked, m.bolGsXz(), calc::maTema, m.intBaoliu, ctx, h, d.row); });
    const double ourMs = bench::bestMs(5, [&] {
        const auto list = calc::bestFormulaOrder(db.handle(), calc::maTema, false);
        r = calc::bestLei(*list, m.bolGsXz(), calc::maTema, m.intBaoliu, ctx, h, d.row);
    });
    std::printf("ours: %zu formulas ranked in %.2f ms, steps %.2f ms (%d read, %d stepped, %d values killed); "
                "together %.2f ms, %.0f formulas/s\n",
                ranked.size(), rankMs, stepMs, r.xuhao, r.stepped, r.yishaShu, ourMs, r.xuhao / ourMs * 1000);

    // The database's way on the first 50 of the ranked list.
    const std::vector<verify::Formula> some(ranked.begin(), ranked.begin() + std::min<size_t>(kSqlFormulas, ranked.size()));
    int done = 0;
    const double sqlMs = bench::bestMs(2, [&] { done = bench::updateAndReadNewest(rh->file, some); });
    const double sqlRate = done / sqlMs * 1000, ourRate = r.xuhao / ourMs * 1000;
    std::printf("database way: %d formulas in %.1f ms (%.1f formulas/s); ours is %.0f times as fast\n", done, sqlMs,
                sqlRate, ourRate / sqlRate);

    // Step 1: the formula grid refilled with the category, with each ticked formula's next-draw text.
    platform::FlexGrid grid;
    grid.resize(1200, 700);
    grids::FormulaView view;
    view.kind = grids::FormulaView::OneCategory;
    view.category = calc::maTema;
    const double refillMs = bench::bestMs(3, [&] {
        const auto list = grids::loadFormulas(db, view);
        grid.setVisible(false);
        grids::fillFormulaGrid(grid, *list, view, true);
        const auto texts = grids::nextDrawTexts(db, *list, QString());
        for (size_t i = 0; i < list->size(); ++i) grids::formulaResults().setValueTexts((*list)[i], texts[i]);
        grid.setVisible(true);
    });
    std::printf("step 1 refill of %d formulas: %.1f ms\n", kFormulas, refillMs);
    return 0;
}
