// The ranking windows on the real draw history (4,288 draws): the number window's FormActivate
// (tallies into Errarr, ranking, statistics and the per-category breakdown of 10,000 ticked
// generated formulas), a re-sort, and the fill of one ranking grid. Prints the median of several
// runs of each.
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

#include "app/databases.h"
#include "app/module1.h"
#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "results/frmerrarr.h"
#include "results/ranking.h"
#include "results/ranking_view.h"
#include "platform/db.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"
#include "verify/verification.h"

#include "common/sql_way.h"
#include "common/timing.h"

namespace {

void randomTallies()
{
    app::Module1& m = app::m1();
    for (int n = 1; n <= 49; ++n) {
        m.intErrcount[size_t(n)] = int16_t((n * 37) % 101);
        m.intTrrcount[size_t(n)] = int16_t((n * 53) % 89);
        m.intETrrcount[size_t(n)] = int16_t(m.intErrcount[size_t(n)] + m.intTrrcount[size_t(n)]);
        m.lngErrcountPer[size_t(n)] = m.intErrcount[size_t(n)] * 7;
        m.lngTrrcountPer[size_t(n)] = m.intTrrcount[size_t(n)] * 5;
        m.lngETrrcountPer[size_t(n)] = m.lngErrcountPer[size_t(n)] + m.lngTrrcountPer[size_t(n)];
    }
}

constexpr int kFormulas = 10000;
constexpr int kSqlSubset = 100;

bool storeFormulas(const std::vector<verify::Formula>& formulas)
{
    platform::Database& db = app::dbFormula();
    platform::Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM Gongshi"));
    for (const verify::Formula& f : formulas)
        if (!db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                     {f.maType, *f.bolKill ? -1 : 0, f.gongshi, f.gongshi, f.idx})) {
            std::printf("cannot store the formulas: %s\n", qPrintable(db.lastError()));
            return false;
        }
    return t.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        std::printf("real history not loaded\n");
        return 0;
    }
    platform::setProgramFolder(rh->dir.path());
    app::openDatabases();
    std::printf("history: %d draws\n", rh->history.rowCount());

    randomTallies();
    results::frmErrarr w;
    const double activateEmpty = bench::medianMs(15, [&] { w.FormActivate(); });
    std::printf("FormActivate without formulas (Errarr written and read, ranking, statistics, empty breakdown): %.2f ms\n",
                activateEmpty);

    // 10,000 ticked generated formulas in Gongshi: the breakdown reads each on the newest draw.
    const std::vector<verify::Formula> formulas = bench::generatedFormulas(kFormulas);
    if (!storeFormulas(formulas)) return 1;
    app::m1().bolGsXz().assign(kFormulas + 1, true);
    app::m1().lastCalcCase = 2;
    const double activate = bench::medianMs(9, [&] { w.FormActivate(); });
    std::printf("FormActivate with %d ticked formulas: %.2f ms\n", kFormulas, activate);

    // The database's way of the breakdown on a subset: per formula, ticked or not, the UPDATE of
    // canshu with the expression over every draw and a seek of the draw in question. Sums of
    // parameters only, which SQLite reads as they stand. Each formula in one transaction with
    // synchronous writes off, its best chance.
    {
        platform::Database& db = app::dbFormula();
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        const int32_t newest = db.scalar(QStringLiteral("SELECT MAX(SQQH) FROM Lishi")).toInt();
        std::vector<verify::Formula> sums;
        verify::FormulaGenerator gen(7);
        for (int i = 0; i < kSqlSubset; ++i) {
            const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 8, false, false});
            sums.push_back(verify::Formula{i + 1, g.maType, g.bolKill, g.gongshi});
        }
        QElapsedTimer t;
        t.start();
        int read = 0;
        for (const verify::Formula& f : sums) {
            platform::Transaction tx(db);
            if (!db.exec(QStringLiteral("UPDATE Lishi SET canshu = %1").arg(f.gongshi))) {
                std::printf("the database refused %s: %s\n", qPrintable(f.gongshi), qPrintable(db.lastError()));
                return 1;
            }
            if (db.scalar(QStringLiteral("SELECT canshu FROM Lishi WHERE SQQH = ?"), {newest}).isValid()) ++read;
            tx.commit();
        }
        const double perFormula = double(t.nsecsElapsed()) / 1e6 / kSqlSubset;
        const double ours = activate / kFormulas;
        std::printf("database way: %.3f ms per formula over %d formulas (%d values read); %d formulas would take %.0f ms\n",
                    perFormula, kSqlSubset, read, kFormulas, perFormula * kFormulas);
        std::printf("our way: %.4f ms per formula; ratio %.0fx\n", ours, perFormula / ours);
    }

    const double resort = bench::medianMs(15, [&] {
        w.MSFlexGrid1->setCol(3);
        w.MSFlexGrid1_DblClick();
    });
    std::printf("re-sort of the number ranking (window hidden): %.2f ms\n", resort);
    // On screen (offscreen platform): the re-sort and the repaint it causes.
    w.show();
    QApplication::processEvents();
    const double resortShown = bench::medianMs(15, [&] {
        w.MSFlexGrid1->setCol(3);
        w.MSFlexGrid1_DblClick();
        QApplication::processEvents();
    });
    std::printf("re-sort of the number ranking with the window shown, its repaint included: %.2f ms\n", resortShown);
    const double repaint = bench::medianMs(15, [&] {
        w.MSFlexGrid1->viewport()->update();
        QApplication::processEvents();
    });
    std::printf("repaint of the ranking grid alone, for comparison: %.2f ms\n", repaint);

    const std::vector<results::RankRow> rows = w.shownRows();
    platform::FlexGrid grid;
    grid.setCols(9);
    const QStringList headings(9, QStringLiteral("h"));
    const double fill = bench::medianMs(15, [&] {
        results::fillRankingGrid(grid, rows, headings, {600, 600, 1000, 1000, 1000, 1000, 1000, 1000, 800}, 8);
    });
    std::printf("fill of a 49-row ranking grid: %.2f ms\n", fill);

    app::closeDatabases();
    return 0;
}
