// The best formulas of all categories on the real draw history (4,288 draws), 10,000 generated
// formulas of all categories in table Gongshi with seeded figures to rank by.
//  (1) The next-draw run's logic: the library in rank order from the table, the history in hand,
//      each formula evaluated on the newest draw, its numbers and verdict tallied; keep limit -1,
//      so every formula is applied.
//  (2) The past-issue run with DqjsSetup on, verifying the newest stored issue: YansuanTmp over the
//      10,000 formulas (figures as of the issue, written back), the library ranked on those, then
//      the run on the draw before the issue.
//  (3) The database's way, on 50 of the formulas: per formula "UPDATE Lishi SET canshu =
//      ..." over every draw, then "SELECT * FROM lishi ORDER BY SQQH" stepped to its last row.
// Prints times, formulas per second and the ratio of (1) to (3). Plain main; best of several runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "app/module1.h"
#include "calc/best_all.h"
#include "calc/draw_in_question.h"
#include "calc/sort_clause.h"
#include "calc/yansuan_tmp.h"
#include "common/sql_way.h"
#include "common/timing.h"
#include "verify/history_cache.h"

namespace {

constexpr int kFormulas = 10000;
constexpr int kSqlFormulas = 50;

// The formulas as rows of Gongshi, with current and as-of-then figures drawn from a seeded source.
void storeFormulas(QSqlDatabase db, const std::vector<verify::Formula>& formulas)
{
    std::mt19937 rng(20251217);
    std::uniform_real_distribution<double> rate(0, 100);
    std::uniform_int_distribution<int> run(0, 12);
    QSqlQuery q(db);
    db.transaction();
    q.exec(QStringLiteral("DELETE FROM Gongshi"));
    q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx, sglGsRatePer, "
                             "intGsErrConPer, intGsTrueConPer, intGsErrLstPer, intGsTrueLstPer, sglGsRatePerTmp, "
                             "intGsErrConPerTmp, intGsTrueConPerTmp, intGsErrLstPerTmp, intGsTrueLstPerTmp) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const verify::Formula& f : formulas) {
        q.addBindValue(f.maType);
        q.addBindValue(*f.bolKill ? -1 : 0);
        q.addBindValue(f.gongshi);
        q.addBindValue(f.gongshi);
        q.addBindValue(f.idx);
        for (int k = 0; k < 2; ++k) {
            q.addBindValue(rate(rng));
            for (int j = 0; j < 4; ++j) q.addBindValue(run(rng));
        }
        q.exec();
    }
    db.commit();
}

struct Outcome {
    int formulas = 0;
    calc::BestAllResult result;
};

// One run: the ranked library from the table, the draw in question, the tallies.
Outcome bestAllRun(QSqlDatabase db, int calcCase, const QString& text3, bool asOfThen)
{
    Outcome out;
    const auto formulas = calc::bestFormulaOrder(db, std::nullopt, asOfThen);
    const verify::History* h = verify::cachedHistory(db);
    if (!formulas || !h) return out;
    const calc::DrawInQuestion d = calc::drawInQuestion(*h, calcCase, QString(), text3);
    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), d.zodiacYear);
    out.formulas = int(formulas->size());
    out.result = calc::bestAll(*formulas, h, d.status == calc::DrawStatus::Ok ? d.row : -1, sets, -1);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        std::printf("real history not loaded\n");
        return 0;
    }
    bench::prepareState(300);
    app::Module1& m = app::m1();
    m.strPaixu = {QStringLiteral("sglGsRatePer"), QStringLiteral("intGsTrueConPer"), QStringLiteral("intGsTrueLstPer")};
    m.bolPaixuDesc = {true, true, true};
    const verify::History& h = rh->history;
    const QString newest = QString::number(int32_t(*h.value(verify::SQQH, h.rowCount() - 1)));
    std::printf("history: %d draws, newest %s\n", h.rowCount(), qPrintable(newest));

    const std::vector<verify::Formula> formulas = bench::generatedFormulas(kFormulas, 20251217);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(rh->file);
    db.open();
    storeFormulas(db, formulas);

    // (1) next draw
    Outcome next = bestAllRun(db, 0, QString(), false);
    const double nextMs = bench::bestMs(7, [&] { next = bestAllRun(db, 0, QString(), false); });
    const double nextRate = next.result.taken / nextMs * 1000;
    std::printf("(1) next draw: %d formulas ranked, %d applied, %d numbers killed: %.1f ms (%.0f formulas/s)\n",
                next.formulas, next.result.taken, next.result.shaCount, nextMs, nextRate);

    // (2) past issue with the figures as of the issue
    Outcome past;
    const double pastMs = bench::bestMs(3, [&] {
        calc::YansuanTmp(db, formulas, newest.toInt());
        past = bestAllRun(db, 4, newest, true);
    });
    QElapsedTimer t;
    t.start();
    calc::YansuanTmp(db, formulas, newest.toInt());
    const double tmpMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("(2) past issue %s, DqjsSetup on: %d applied, %d killed: %.1f ms (YansuanTmp about %.1f ms), "
                "%.0f formulas/s\n",
                qPrintable(newest), past.result.taken, past.result.shaCount, pastMs, tmpMs,
                past.result.taken / pastMs * 1000);
    db.close();

    // (3) the database's way on the first 50
    const std::vector<verify::Formula> some(formulas.begin(), formulas.begin() + kSqlFormulas);
    int done = 0;
    const double sqlMs = bench::bestMs(2, [&] { done = bench::updateAndReadNewest(rh->file, some); });
    const double sqlRate = done / sqlMs * 1000;
    std::printf("(3) database way: %d formulas in %.1f ms (%.1f formulas/s); (1) is %.0f times as fast\n", done, sqlMs,
                sqlRate, nextRate / sqlRate);
    return 0;
}
