#pragma once
// Table Gongshi, the formula library of an edition (in 平位 of the current position): appending
// formulas, the renumbering walk that sets idx to 1..n in the table's own order, and the rebuild
// RebuildGongshi that removes duplicate formulas and makes the table anew.
//
// The table's own order is the order in which rows were stored (SQLite rowid). Every change of
// the library runs in one transaction: a failure leaves the table exactly as it was.
//
// Functions named ...InTransaction expect the caller to hold a transaction on the database
// (platform::Transaction) and commit it; they never begin, commit or roll back themselves.
#include <QList>
#include <QString>

#include <cstdint>

namespace platform {
class Database;
}

namespace formulas {

// The most formulas a library holds: idx, the ticks and the formula counts are 16-bit.
constexpr int kMaxFormulas = 32767;

// The four columns a reader of formula text stores; idx and the statistics are set by others.
struct NewFormula {
    int16_t maType = 0;     // MaType, the category 0..15
    bool bolKill = true;    // stored -1 (True, kill) or 0 (False, keep)
    QString gongshi;        // the expression
    QString gongshiCN;      // the Chinese text
};

// One stored row, as far as the library's own code reads it.
struct GongshiRow {
    int16_t maType = 0;
    bool bolKill = true;
    QString gongshi;
    QString gongshiCN;
    int idx = 0;            // 0 when the row has none yet
};

// "CREATE TABLE <name> (...)" with the columns of Gongshi in their fixed order (the formula
// grid's sort names them by ordinal) and their SQL types.
QString createGongshiSql(const QString& tableName);

// Number of formulas; -1 when the table cannot be read.
int gongshiCount(platform::Database& db);
// Every row in the table's own order.
QList<GongshiRow> readGongshi(platform::Database& db, QString* error = nullptr);
// The idx of every row in the table's own order (0 for a row without one).
QList<int> gongshiIdxInTableOrder(platform::Database& db, QString* error = nullptr);

// Appends the formulas in their order. firstIdx > 0 numbers them firstIdx, firstIdx + 1, ...;
// 0 leaves idx empty for the renumbering walk.
bool appendGongshiInTransaction(platform::Database& db, const QList<NewFormula>& rows, int firstIdx = 0,
                                QString* error = nullptr);

// The renumbering walk: idx := 1, 2, ..., n over the rows in the table's own order. Returns n, or
// -1 on failure.
int renumberGongshiInTransaction(platform::Database& db, QString* error = nullptr);

// The rebuild: the distinct rows (equal in MaType, bolKill, gongshi and gongshiCN), each where it
// first stood, go into a new table Gongshi with every column in its fixed order, idx renumbered
// 1 to n and the statistics columns empty (Null). A table Tmp left in the database is removed.
// formerIdx (if given) receives, for each new number k, the number its row had before at
// position k - 1 (0 for a row without one). Returns n, or -1 on failure.
int rebuildGongshiInTransaction(platform::Database& db, QString* error = nullptr, QList<int>* formerIdx = nullptr);

// RebuildGongshi in a transaction of its own: on failure the library is as it was. Returns the
// number of formulas, or -1 (error says why).
int RebuildGongshi(platform::Database& db, QString* error = nullptr);

// Checks that a library of n formulas fits (n <= kMaxFormulas); error gets the user's message.
bool libraryFits(int n, QString* error);

// What follows the appending of a batch of new formulas: the rebuild (duplicates removed) or the
// renumbering walk alone.
enum class AfterAppend { Rebuild, Renumber };

// Stores a batch of new formulas in a transaction of its own: the library is emptied first when
// emptyFirst is set, the formulas are appended in their order with idx empty, the library is
// rebuilt or renumbered, and it must still fit (libraryFits); once committed, formulas 1..n are
// ticked. Returns n, or -1 (error says why; the library is as it was, no tick has changed).
int storeNewFormulas(platform::Database& db, const QList<NewFormula>& rows, bool emptyFirst, AfterAppend then,
                     QString* error = nullptr);

// Ticks the formulas 1..n of the current tick set (bolGsXz, in 平位 of the current position);
// the ticks above n keep their values.
void tickFormulas(int n);

// After a renumbering: formula k, which was numbered formerIdx[k - 1] before, takes the tick it
// had then, so that every formula keeps its own tick (current tick set). The ticks above the
// last number keep their values.
void carryTicks(const QList<int>& formerIdx);

}  // namespace formulas
