/*
 * Holds the SQL that creates, reads, appends to, renumbers and de-duplicates table Gongshi, plus
 * helpers that fit the in-memory tick flags to the result. The functions named *InTransaction run
 * inside a transaction the caller opens and commits, so several of them combine into one
 * all-or-nothing write. RebuildGongshi and storeNewFormulas open their own transaction. Row order
 * is rowid order throughout, and after a renumber or a rebuild row k carries idx k.
 */
#include "formulas/gongshi_table.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

#include "app/module1.h"
#include "platform/db.h"

namespace formulas {

namespace {

struct Column {
    const char* name;
    const char* type;
};

// The twenty columns of Gongshi in their fixed order: the category, the flag, the two texts, the
// list number, the ten statistics (in the order of the formula grid's columns 6 to 15) and the
// five per-number statistics as of a past issue.
constexpr Column kColumns[] = {
    {"MaType", "INTEGER"},           {"bolKill", "INTEGER"},           {"gongshi", "TEXT"},
    {"gongshiCN", "TEXT"},           {"idx", "INTEGER"},               {"sglGsRate", "REAL"},
    {"intGsErrCon", "INTEGER"},      {"intGsTrueCon", "INTEGER"},      {"intGsErrLst", "INTEGER"},
    {"intGsTrueLst", "INTEGER"},     {"sglGsRatePer", "REAL"},         {"intGsErrConPer", "INTEGER"},
    {"intGsTrueConPer", "INTEGER"},  {"intGsErrLstPer", "INTEGER"},    {"intGsTrueLstPer", "INTEGER"},
    {"sglGsRatePerTmp", "REAL"},     {"intGsErrConPerTmp", "INTEGER"}, {"intGsTrueConPerTmp", "INTEGER"},
    {"intGsErrLstPerTmp", "INTEGER"}, {"intGsTrueLstPerTmp", "INTEGER"},
};

bool fail(QString* error, const QString& text)
{
    if (error) *error = text;
    return false;
}

bool run(platform::Database& db, const QString& sql, QString* error)
{
    if (db.exec(sql)) return true;
    return fail(error, db.lastError());
}

}  // namespace

// Example: createGongshiSql("Tmp") yields CREATE TABLE Tmp (MaType INTEGER, bolKill INTEGER,
// gongshi TEXT, ...) with the twenty columns in kColumns order, so the rebuild's table has the
// same shape.
QString createGongshiSql(const QString& tableName)
{
    QStringList defs;
    for (const Column& c : kColumns) defs << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName, defs.join(QStringLiteral(", ")));
}

int gongshiCount(platform::Database& db)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT count(*) FROM Gongshi"));
    // A failed query gives an invalid value, which maps to -1 so callers can tell it from an empty
    // table's 0.
    return v.isValid() ? v.toInt() : -1;
}

QList<GongshiRow> readGongshi(platform::Database& db, QString* error)
{
    QList<GongshiRow> rows;
    auto q = db.select(QStringLiteral("SELECT MaType, bolKill, gongshi, gongshiCN, idx FROM Gongshi ORDER BY rowid"));
    // An empty list is also the failure result, so callers test error, not the list, to tell a
    // failed read from an empty table.
    if (!q) {
        fail(error, db.lastError());
        return rows;
    }
    while (q->next()) {
        GongshiRow r;
        r.maType = static_cast<int16_t>(q->value(0).toInt());
        // bolKill is stored as -1 or 0, so any nonzero value reads as true.
        r.bolKill = q->value(1).toInt() != 0;
        r.gongshi = q->value(2).toString();
        r.gongshiCN = q->value(3).toString();
        r.idx = q->value(4).toInt();
        rows << r;
    }
    return rows;
}

QList<int> gongshiIdxInTableOrder(platform::Database& db, QString* error)
{
    QList<int> idx;
    // A NULL idx, as left by an append with firstIdx 0, reads as 0.
    auto q = db.select(QStringLiteral("SELECT idx FROM Gongshi ORDER BY rowid"));
    if (!q) {
        fail(error, db.lastError());
        return idx;
    }
    while (q->next()) idx << q->value(0).toInt();
    return idx;
}

bool appendGongshiInTransaction(platform::Database& db, const QList<NewFormula>& rows, int firstIdx, QString* error)
{
    // An empty list succeeds at once, before the open check.
    if (rows.isEmpty()) return true;
    if (!db.isOpen()) return fail(error, QStringLiteral("数据库未打开"));
    // One prepared statement for every row; the texts are bound, never spliced into the SQL.
    QSqlQuery q(db.handle());
    if (!q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)")))
        return fail(error, q.lastError().text());
    int n = firstIdx;
    for (const NewFormula& f : rows) {
        q.bindValue(0, f.maType);
        q.bindValue(1, f.bolKill ? -1 : 0);
        q.bindValue(2, f.gongshi);
        q.bindValue(3, f.gongshiCN);
        // With firstIdx 1 and three rows the idx values are 1, 2 and 3. With firstIdx 0 each idx
        // is a NULL integer, left for a later renumber or rebuild.
        q.bindValue(4, firstIdx > 0 ? QVariant(n++) : QVariant(QMetaType(QMetaType::Int)));
        if (!q.exec()) return fail(error, q.lastError().text());
    }
    return true;
}

int renumberGongshiInTransaction(platform::Database& db, QString* error)
{
    // row_number over rowid gives 1 to the row with the smallest rowid, so rowids 3, 7 and 9 get
    // idx 1, 2 and 3, whatever idx they held.
    if (!run(db,
             QStringLiteral("UPDATE Gongshi SET idx = r.k FROM "
                            "(SELECT rowid AS rid, row_number() OVER (ORDER BY rowid) AS k FROM Gongshi) AS r "
                            "WHERE Gongshi.rowid = r.rid"),
             error))
        return -1;
    const int n = gongshiCount(db);
    if (n < 0) fail(error, db.lastError());
    return n;
}

int rebuildGongshiInTransaction(platform::Database& db, QString* error, QList<int>* formerIdx)
{
    if (!db.hasTable(QStringLiteral("Gongshi"))) {
        fail(error, QStringLiteral("数据库中没有公式表 Gongshi"));
        return -1;
    }
    // The new table is filled completely before the old one is dropped; the caller's transaction
    // makes the swap all or nothing. The first row of each formula is copied with its number,
    // which tells the caller where its tick was; the walk below numbers the rows anew.
    const QString copy =
        QStringLiteral("INSERT INTO Tmp (MaType, bolKill, gongshi, gongshiCN, idx) "
                       "SELECT MaType, bolKill, gongshi, gongshiCN, idx FROM Gongshi WHERE rowid IN "
                       "(SELECT min(rowid) FROM Gongshi GROUP BY MaType, bolKill, gongshi, gongshiCN) "
                       "ORDER BY rowid");
    // Only the five copied columns are filled in the new table, so its statistics columns start
    // NULL. Example: rows A(idx 1), B(idx 2), A(idx 3) become A(1), B(2).
    if (!run(db, QStringLiteral("DROP TABLE IF EXISTS Tmp"), error) || !run(db, createGongshiSql("Tmp"), error) ||
        !run(db, copy, error) || !run(db, QStringLiteral("DROP TABLE Gongshi"), error) ||
        !run(db, QStringLiteral("ALTER TABLE Tmp RENAME TO Gongshi"), error))
        return -1;
    // Read after the swap and before the renumber, in rowid order, so entry k-1 is the old number
    // of the formula that becomes k. carryTicks relies on this.
    if (formerIdx) {
        QString readError;
        *formerIdx = gongshiIdxInTableOrder(db, &readError);
        if (!readError.isEmpty()) {
            fail(error, readError);
            return -1;
        }
    }
    return renumberGongshiInTransaction(db, error);
}

int RebuildGongshi(platform::Database& db, QString* error)
{
    platform::Transaction t(db);
    if (!t.active()) {
        fail(error, db.lastError());
        return -1;
    }
    const int n = rebuildGongshiInTransaction(db, error);
    if (n < 0) return -1;
    if (!t.commit()) {
        fail(error, db.lastError());
        return -1;
    }
    return n;
}

int storeNewFormulas(platform::Database& db, const QList<NewFormula>& rows, bool emptyFirst, AfterAppend then,
                     QString* error)
{
    platform::Transaction t(db);
    if (!t.active()) {
        fail(error, db.lastError());
        return -1;
    }
    if (emptyFirst && !db.exec(QStringLiteral("DELETE FROM Gongshi"))) {
        fail(error, db.lastError());
        return -1;
    }
    if (!appendGongshiInTransaction(db, rows, 0, error)) return -1;
    const int n = then == AfterAppend::Rebuild ? rebuildGongshiInTransaction(db, error)
                                               : renumberGongshiInTransaction(db, error);
    if (n < 0 || !libraryFits(n, error)) return -1;
    if (!t.commit()) {
        fail(error, db.lastError());
        return -1;
    }
    // Every formula 1..n is ticked, whatever its former tick was; flags above n keep their values.
    tickFormulas(n);
    return n;
}

bool libraryFits(int n, QString* error)
{
    if (n <= kMaxFormulas) return true;
    return fail(error, QStringLiteral("公式库最多只能容纳 %1 条公式，这次操作后将有 %2 条。").arg(kMaxFormulas).arg(n));
}

void tickFormulas(int n)
{
    auto& ticks = app::m1().bolGsXz();
    // Clamped to the vector's last index. Index 0 is never set, and an empty vector ticks nothing.
    const int last = std::min<int>(n, static_cast<int>(ticks.size()) - 1);
    for (int k = 1; k <= last; ++k) ticks[static_cast<size_t>(k)] = true;
}

void carryTicks(const QList<int>& formerIdx)
{
    auto& ticks = app::m1().bolGsXz();
    // Reads go to a snapshot, so no flag is read after it has been overwritten, whatever order
    // formerIdx has. A former number of 0 or out of range gives false, and flags above last keep
    // their values.
    const std::vector<bool> old = ticks;
    const int last = std::min<int>(static_cast<int>(formerIdx.size()), static_cast<int>(ticks.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        const int from = formerIdx.at(k - 1);
        ticks[static_cast<size_t>(k)] = from >= 1 && static_cast<size_t>(from) < old.size() && old[static_cast<size_t>(from)];
    }
}

}  // namespace formulas
