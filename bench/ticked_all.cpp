// The calculation of the ticked formulas of all categories on the real history (4,288 draws):
// 500 and 5,000 generated formulas of every category stored in Gongshi of a copy of the shipped
// database, for the next draw and for issue 2025100. Our run: read the formula set, take the
// draw in question, evaluate each formula on that one draw, tally. In the same run, on 30 of the
// formulas, the database's way (bench/common): per formula one UPDATE of canshu over the whole
// history with the expression, then the ordered snapshot stepped to its last row (next draw) or
// the seek on SQQH and one row back (past issue), then the same tally. Last, the tally alone over 1,000,000
// random verdicts (value to number set, kill or keep). Prints rates and ratios.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "app/module1.h"
#include "calc/draw_in_question.h"
#include "calc/number_tally.h"
#include "calc/ticked_all.h"
#include "verify/formula_generator.h"
#include "verify/gongshi_table.h"
#include "verify/history.h"
#include "verify/real_history.h"

#include "common/sql_way.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One run our way, as the procedures do it after reading their controls.
calc::TickedAllRun ourRun(QSqlDatabase db, const verify::History& history, int calcCase, const std::vector<bool>& ticks)
{
    const auto formulas = verify::loadFormulas(db);
    const calc::DrawInQuestion d = calc::drawInQuestion(history, calcCase, QStringLiteral("2025101"),
                                                        QStringLiteral("2025100"));
    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), d.zodiacYear);
    return calc::tallyTickedAll(history, *formulas, d.row, ticks, sets);
}

// The database's way on the first `count` formulas; the seconds it took, or -1 on failure.
double databaseWay(const QString& file, const std::vector<verify::Formula>& formulas, int count, bool past)
{
    const bench::Sqlite db(file);
    const auto t0 = Clock::now();
    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), 2025);
    calc::NumberTally tally;
    for (int i = 0; i < count; ++i) {
        const verify::Formula& f = formulas[size_t(i)];
        const auto sql = bench::sqlOf(f.gongshi);
        if (!sql || !db.exec(QStringLiteral("UPDATE Lishi SET canshu = ") + *sql)) {
            std::fprintf(stderr, "not run the database's way: %s\n", qPrintable(f.gongshi));
            return -1;
        }
        std::optional<double> v;
        auto take = [&](sqlite3_stmt* s) {
            const int c = sqlite3_column_count(s);
            for (int k = 0; k < c; ++k)
                if (QByteArray(sqlite3_column_name(s, k)).compare("canshu", Qt::CaseInsensitive) == 0)
                    v = sqlite3_column_type(s, k) == SQLITE_NULL ? std::nullopt
                                                                 : std::optional<double>(sqlite3_column_double(s, k));
        };
        if (!past) {
            // The ordered snapshot, stepped to its last row.
            sqlite3_stmt* s = db.prepare("SELECT * FROM lishi ORDER BY SQQH");
            while (sqlite3_step(s) == SQLITE_ROW) take(s);
            sqlite3_finalize(s);
        } else {
            // The seek on SQQH, then one row back.
            sqlite3_stmt* s = db.prepare("SELECT * FROM lishi WHERE SQQH < 2025100 ORDER BY SQQH DESC LIMIT 1");
            if (sqlite3_step(s) == SQLITE_ROW) take(s);
            sqlite3_finalize(s);
        }
        const auto set = sets.of(f.maType, v);
        if (set) tally.add(f.maType, f.bolKill.value_or(false), *set);
    }
    return seconds(t0, Clock::now());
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
    const std::vector<bool> ticks(32768, true);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(rh->file);
    if (!db.open()) return 1;
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));

    double ourRate[2] = {0, 0};
    for (int count : {500, 5000}) {
        const std::vector<verify::Formula> formulas = bench::generatedFormulas(count, 20251216);
        if (!bench::storeFormulas(db, formulas)) return 1;
        for (int past = 0; past < 2; ++past) {
            const int calcCase = past ? 6 : 2;
            ourRun(db, rh->history, calcCase, ticks);   // warm-up
            const int reps = count == 500 ? 20 : 5;
            double best = 1e9;
            int tallied = 0;
            for (int r = 0; r < reps; ++r) {
                const auto t0 = Clock::now();
                const calc::TickedAllRun run = ourRun(db, rh->history, calcCase, ticks);
                best = std::min(best, seconds(t0, Clock::now()));
                tallied = run.tickedCount;
            }
            std::printf("%-11s %5d formulas (%d ticked): %8.2f ms per run, %10.0f formulas/s\n",
                        past ? "issue 2025100" : "next draw", count, tallied, best * 1e3, count / best);
            if (count == 5000) ourRate[past] = count / best;
        }
    }

    const std::vector<verify::Formula> formulas = bench::generatedFormulas(30, 20251216);
    for (int past = 0; past < 2; ++past) {
        const double s = databaseWay(rh->file, formulas, 30, past);
        if (s < 0) return 1;
        const double rate = 30 / s;
        std::printf("database way, %-13s 30 formulas: %8.2f ms, %8.1f formulas/s; ours %.0f times as fast\n",
                    past ? "issue 2025100," : "next draw,", s * 1e3, rate, ourRate[past] / rate);
    }

    // The tally alone: 1,000,000 random verdicts, value to set and kill or keep.
    struct Verdict {
        int maType;
        bool kill;
        double v;
    };
    std::mt19937_64 rng(42);
    std::vector<Verdict> verdicts(1000000);
    for (Verdict& x : verdicts)
        x = {int(rng() % 16), bool(rng() & 1), double(int64_t(rng() % 2000) - 200) / ((rng() & 3) == 0 ? 2.0 : 1.0)};
    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), 2025);
    calc::NumberTally tally;
    double best = 1e9;
    for (int r = 0; r < 5; ++r) {
        tally.clear();
        const auto t0 = Clock::now();
        for (const Verdict& x : verdicts) {
            const auto set = sets.of(x.maType, x.v);
            if (set) tally.add(x.maType, x.kill, *set);
        }
        best = std::min(best, seconds(t0, Clock::now()));
    }
    std::printf("tally core: 1,000,000 verdicts in %.2f ms, %.1f million verdicts/s (check %d)\n", best * 1e3,
                1e6 / best / 1e6, int(tally.intETrrcount[7]));
    db.close();
    return 0;
}
