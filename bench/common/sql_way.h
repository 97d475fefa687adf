#pragma once
// What the benchmarks share: the real draw history loaded once, generated formulas, and the
// database's way of evaluating formulas (SQL statements), run on SQLite directly for comparison
// with our engine: the Jet operators as SQLite functions, generated formulas in SQLite's dialect,
// the special-number edition's hit statements, and one formula verified statement by statement
// (over all draws, or over the draws before an issue as the as-of-then statistics walk them).
//
// The database way is given its best chance: each formula's statements run in one transaction
// with synchronous writes off, through prepared statements.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/module1.h"
#include "verify/real_history.h"
#include "verify/verification.h"

namespace bench {

// The real history (4,288 draws) imported into a copy of the shipped database of the
// special-number edition, loaded once; nothing when it could not be loaded whole.
const fixture::RealHistory* realHistory();

// Generated formulas with idx 1..count: mostly the sums the formula search builds, every fourth
// one with the other operators.
std::vector<verify::Formula> generatedFormulas(int count, uint64_t seed = 20250101);

// The formulas as the rows of table Gongshi, which is emptied first; one transaction. False when a
// row could not be written.
bool storeFormulas(QSqlDatabase db, const std::vector<verify::Formula>& formulas);

// The program-wide tables as start-up builds them, default settings, special-number edition,
// with the window intJsqs.
void prepareState(int intJsqs);

// The Jet operators the formulas use, as SQLite functions jmod, jidiv and jdiv: MOD and \ round
// their operands half to even and keep the dividend's sign; / divides as doubles. A zero divisor
// gives Null.
void registerJetFunctions(sqlite3* db);

// A generated formula in SQLite's dialect (MOD, \ and / as the functions above, fully
// parenthesised so that Jet's precedence holds); nothing for a form it does not know.
std::optional<QString> sqlOf(const QString& gongshi);

// The hit statements of the special-number edition for SQLite: each selects the rows Jet's
// statement does (TRUE is 1 there, so the comparisons with a negated drawn column compare with
// the column itself, and the XOR of 畜兽 is an inequality of the two memberships).
QStringList hitStatements(int maType, bool kill, const app::Module1& m, int lngSxYear);

// A database file opened with SQLite directly, synchronous writes off, Jet functions registered.
struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& file);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    bool exec(const QString& sql) const;
    sqlite3_stmt* prepare(const char* sql) const;
};

// The calculations' way of reading formula values from the database, for each formula that
// sqlOf knows: "UPDATE Lishi SET canshu = <expr>", then "SELECT * FROM lishi ORDER BY SQQH"
// stepped to its last row, whose canshu is the value on the newest draw. The number of formulas
// run, or -1 when the database could not be opened or an UPDATE failed.
int updateAndReadNewest(const QString& file, const std::vector<verify::Formula>& formulas);

// One formula the database's way (`sql`: its expression from sqlOf): the UPDATE of canshu, the
// walk that carries each value to the next draw's PreCanshu, the walk that stores the readings,
// the hit statements and the walk over the window. With `beforeIssue` the walks take only the
// draws "WHERE SQQH< " the issue, and 生肖 takes the zodiac year of the last of them. Its
// statistics, or nothing when a statement failed.
std::optional<verify::GsStat> verifyInDatabase(const Sqlite& db, const verify::Formula& f, const QString& sql,
                                               const app::Module1& m, std::optional<int32_t> beforeIssue = std::nullopt);

// The window figures of two runs agree (rate, sums and runs).
bool sameStatistics(const verify::GsStat& a, const verify::GsStat& b);
// The same for the per-number figures as the Tmp columns store them.
bool samePerNumber(const verify::GsStat& a, const verify::GsStat& b);

}  // namespace bench
