#pragma once
// Table Lishi of an edition's database: adding built rows through one prepared statement,
// emptying it, reading its newest issue, and writing a batch of rows into one or several
// databases (six in the 平位 edition) inside one transaction, all or nothing: the files are
// attached to one connection in rollback-journal mode, whose commit is atomic over them all, so
// that even a crash or a kill leaves every file with the old rows or every file with the new.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "history/lishi_record.h"

namespace history {

// Adds rows to table Lishi of one database. An issue already stored is passed over: SQQH is a
// unique index, and the statement leaves a row whose issue is there alone.
class LishiWriter {
public:
    // schema: the name the table's file goes by on the connection ("main", or an attached name).
    explicit LishiWriter(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
    bool isReady() const { return ready_; }
    // Adds the row. False when the database failed; *added tells whether a row was added
    // (false for an issue already stored).
    bool add(const LishiRecord& record, bool* added = nullptr);
    QString lastError() const { return error_; }

private:
    QSqlQuery query_;
    bool ready_ = false;
    QString error_;
};

// Empties table Lishi (inside the caller's transaction). False, with the reason in *error,
// when the database refused.
bool clearLishi(const QSqlDatabase& db, QString* error = nullptr, const QString& schema = QStringLiteral("main"));

// The highest stored issue, 0 for an empty history; no value when the table cannot be read.
std::optional<int32_t> newestStoredIssue(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));

// The outcome of writing a batch of rows.
struct LishiWriteResult {
    bool ok = false;
    QString error;       // why nothing was written
    QList<int> added;    // rows added, per database
};

// Writes rows into table Lishi of every database given, in one transaction over them all, and
// commits only when every database took its rows: on any failure the transaction is rolled back
// and no table has changed.
//  - replace: each table is emptied first and then receives every row.
//  - otherwise each database receives the rows whose issue is above its own newest stored issue.
LishiWriteResult writeLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records, bool replace);

// Adds the rows to table Lishi of every database given, in one transaction over them all,
// whatever issues each holds already (a typed draw is not compared with the newest one). Commits
// only when every database took every row: a row whose issue a database holds already, or any
// failure, rolls the transaction back, and the error says why.
LishiWriteResult appendLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records);

// The outcome of deleting the newest draw.
struct LishiDeleteResult {
    bool ok = false;
    QString error;             // why nothing was deleted
    QList<int32_t> deleted;    // per database: the issue deleted, 0 where the history was empty
};

// Deletes the draw with the highest issue from table Lishi of every database given, in one
// transaction; every deletion is undone when one of them fails.
LishiDeleteResult deleteNewestDraw(const QList<QSqlDatabase>& dbs);

// For tests: when set, called inside the transaction after each database's part of a write, with
// the database's index in the list; returning false fails the write there.
void setWriteStepHook(std::function<bool(int index)> hook);

}  // namespace history
