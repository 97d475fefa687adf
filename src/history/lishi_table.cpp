#include "history/lishi_table.h"

#include <QSqlError>
#include <QVariant>

#include <functional>

namespace history {

namespace {

QString insertStatement()
{
    const QStringList& cols = LishiRecord::columnNames();
    QString sql = QStringLiteral("INSERT OR IGNORE INTO Lishi (") + cols.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (");
    for (int i = 0; i < cols.size(); ++i) sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    return sql + QLatin1Char(')');
}

QString describe(const QSqlError& e) { return e.text().trimmed(); }

}  // namespace

LishiWriter::LishiWriter(const QSqlDatabase& db) : query_(db)
{
    static const QString sql = insertStatement();
    ready_ = query_.prepare(sql);
    if (!ready_) error_ = describe(query_.lastError());
}

bool LishiWriter::add(const LishiRecord& record, bool* added)
{
    if (added) *added = false;
    if (!ready_) return false;
    for (int c = 0; c < LishiRecord::kColumnCount; ++c) {
        const auto& v = record.values[c];
        query_.bindValue(c, v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)));
    }
    if (!query_.exec()) {
        error_ = describe(query_.lastError());
        return false;
    }
    if (added) *added = query_.numRowsAffected() > 0;
    return true;
}

bool clearLishi(const QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("DELETE FROM Lishi"))) return true;
    if (error) *error = describe(q.lastError());
    return false;
}

std::optional<int32_t> newestStoredIssue(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(SQQH) FROM Lishi")) || !q.next()) return std::nullopt;
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

namespace {

// Commits every transaction begun, in order; on a failure rolls back the ones not yet committed.
bool commitAll(QList<QSqlDatabase>& open, QString* why)
{
    for (int i = 0; i < open.size(); ++i) {
        if (!open[i].commit()) {
            *why = describe(open[i].lastError());
            if (i > 0) *why += QStringLiteral("\n（前 %1 个数据库已经写入）").arg(i);
            for (int k = i; k < open.size(); ++k) open[k].rollback();
            return false;
        }
    }
    return true;
}

void rollbackAll(QList<QSqlDatabase>& open)
{
    for (QSqlDatabase& db : open) db.rollback();
    open.clear();
}

bool failWith(QString* why, const QString& text)
{
    *why = text;
    return false;
}

// One database's part of a change: false, with the reason in *why, when it failed.
using DatabaseStep = std::function<bool(QSqlDatabase& db, QString* why)>;

// Runs step on every database given, each inside a transaction of its own, and commits them all
// once every database has taken its part: on any failure every transaction not yet committed is
// rolled back, and *why says what failed. before, when given, runs on each database after the
// check that it is open and before its transaction begins.
bool inTransactions(const QList<QSqlDatabase>& dbs, const DatabaseStep& before, const DatabaseStep& step, QString* why)
{
    QList<QSqlDatabase> open;   // databases whose transaction has begun
    auto fail = [&](const QString& text) {
        rollbackAll(open);
        return failWith(why, text);
    };
    for (const QSqlDatabase& constDb : dbs) {
        QSqlDatabase db = constDb;
        if (!db.isOpen()) return fail(QStringLiteral("数据库没有打开：%1").arg(db.databaseName()));
        QString text;
        if (before && !before(db, &text)) return fail(text);
        if (!db.transaction()) return fail(describe(db.lastError()));
        open.append(db);
        if (!step(db, &text)) return fail(text);
    }
    return commitAll(open, why);
}

}  // namespace

LishiWriteResult writeLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records, bool replace)
{
    LishiWriteResult result;
    std::optional<int32_t> newest = 0;   // newest stored issue of the database in hand
    const DatabaseStep readNewest = [&](QSqlDatabase& db, QString* why) {
        newest = newestStoredIssue(db);
        if (!newest) return failWith(why, QStringLiteral("无法读取历史号码表：%1").arg(db.databaseName()));
        return true;
    };
    const DatabaseStep write = [&](QSqlDatabase& db, QString* why) {
        if (replace && !clearLishi(db, why)) return false;
        LishiWriter writer(db);
        if (!writer.isReady()) return failWith(why, writer.lastError());
        int added = 0;
        for (const LishiRecord& rec : records) {
            if (!replace && rec.issue() <= *newest) continue;
            bool one = false;
            if (!writer.add(rec, &one)) return failWith(why, writer.lastError());
            added += one ? 1 : 0;
        }
        result.added.append(added);
        return true;
    };
    result.ok = inTransactions(dbs, replace ? DatabaseStep() : readNewest, write, &result.error);
    if (!result.ok) result.added.clear();
    return result;
}

LishiWriteResult appendLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records)
{
    LishiWriteResult result;
    const DatabaseStep append = [&](QSqlDatabase& db, QString* why) {
        LishiWriter writer(db);
        if (!writer.isReady()) return failWith(why, writer.lastError());
        for (const LishiRecord& rec : records) {
            bool added = false;
            if (!writer.add(rec, &added)) return failWith(why, writer.lastError());
            if (!added) return failWith(why, QStringLiteral("第 %1 期的历史号码已经存在").arg(rec.issue()));
        }
        result.added.append(static_cast<int>(records.size()));
        return true;
    };
    result.ok = inTransactions(dbs, {}, append, &result.error);
    if (!result.ok) result.added.clear();
    return result;
}

LishiDeleteResult deleteNewestDraw(const QList<QSqlDatabase>& dbs)
{
    LishiDeleteResult result;
    const DatabaseStep deleteNewest = [&](QSqlDatabase& db, QString* why) {
        QSqlQuery last(db);
        if (!last.exec(QStringLiteral("SELECT rowid, SQQH FROM Lishi ORDER BY SQQH DESC LIMIT 1")))
            return failWith(why, describe(last.lastError()));
        int32_t issue = 0;
        if (last.next()) {
            issue = last.value(1).toInt();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM Lishi WHERE rowid = ?"));
            q.addBindValue(last.value(0));
            if (!q.exec()) return failWith(why, describe(q.lastError()));
        }
        last.finish();
        result.deleted.append(issue);
        return true;
    };
    result.ok = inTransactions(dbs, {}, deleteNewest, &result.error);
    if (!result.ok) result.deleted.clear();
    return result;
}

}  // namespace history
