#include "history/lishi_table.h"

#include <QSqlError>
#include <QVariant>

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

LishiWriteResult writeLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records, bool replace)
{
    LishiWriteResult result;
    QList<QSqlDatabase> open;   // databases whose transaction has begun
    auto fail = [&](const QString& why) {
        for (QSqlDatabase& db : open) db.rollback();
        result.ok = false;
        result.error = why;
        result.added.clear();
        return result;
    };

    for (const QSqlDatabase& constDb : dbs) {
        QSqlDatabase db = constDb;
        if (!db.isOpen()) return fail(QStringLiteral("数据库没有打开：%1").arg(db.databaseName()));
        std::optional<int32_t> newest = 0;
        if (!replace) {
            newest = newestStoredIssue(db);
            if (!newest) return fail(QStringLiteral("无法读取历史号码表：%1").arg(db.databaseName()));
        }
        if (!db.transaction()) return fail(describe(db.lastError()));
        open.append(db);
        QString why;
        if (replace && !clearLishi(db, &why)) return fail(why);
        LishiWriter writer(db);
        if (!writer.isReady()) return fail(writer.lastError());
        int added = 0;
        for (const LishiRecord& rec : records) {
            if (!replace && rec.issue() <= *newest) continue;
            bool one = false;
            if (!writer.add(rec, &one)) return fail(writer.lastError());
            added += one ? 1 : 0;
        }
        result.added.append(added);
    }
    // Every database took its rows: make them lasting.
    for (int i = 0; i < open.size(); ++i) {
        if (!open[i].commit()) {
            QString why = describe(open[i].lastError());
            if (i > 0) why += QStringLiteral("\n（前 %1 个数据库已经写入）").arg(i);
            open = open.mid(i);   // the ones before are committed already
            return fail(why);
        }
    }
    result.ok = true;
    return result;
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

}  // namespace

LishiWriteResult appendLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records)
{
    LishiWriteResult result;
    QList<QSqlDatabase> open;
    auto fail = [&](const QString& why) {
        rollbackAll(open);
        result.error = why;
        result.added.clear();
        return result;
    };
    for (const QSqlDatabase& constDb : dbs) {
        QSqlDatabase db = constDb;
        if (!db.isOpen()) return fail(QStringLiteral("数据库没有打开：%1").arg(db.databaseName()));
        if (!db.transaction()) return fail(describe(db.lastError()));
        open.append(db);
        LishiWriter writer(db);
        if (!writer.isReady()) return fail(writer.lastError());
        for (const LishiRecord& rec : records) {
            bool added = false;
            if (!writer.add(rec, &added)) return fail(writer.lastError());
            if (!added) return fail(QStringLiteral("第 %1 期的历史号码已经存在").arg(rec.issue()));
        }
        result.added.append(static_cast<int>(records.size()));
    }
    QString why;
    if (!commitAll(open, &why)) {
        result.error = why;
        result.added.clear();
        return result;
    }
    result.ok = true;
    return result;
}

LishiDeleteResult deleteNewestDraw(const QList<QSqlDatabase>& dbs)
{
    LishiDeleteResult result;
    QList<QSqlDatabase> open;
    auto fail = [&](const QString& why) {
        rollbackAll(open);
        result.error = why;
        result.deleted.clear();
        return result;
    };
    for (const QSqlDatabase& constDb : dbs) {
        QSqlDatabase db = constDb;
        if (!db.isOpen()) return fail(QStringLiteral("数据库没有打开：%1").arg(db.databaseName()));
        if (!db.transaction()) return fail(describe(db.lastError()));
        open.append(db);
        QSqlQuery last(db);
        if (!last.exec(QStringLiteral("SELECT rowid, SQQH FROM Lishi ORDER BY SQQH DESC LIMIT 1")))
            return fail(describe(last.lastError()));
        int32_t issue = 0;
        if (last.next()) {
            issue = last.value(1).toInt();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM Lishi WHERE rowid = ?"));
            q.addBindValue(last.value(0));
            if (!q.exec()) return fail(describe(q.lastError()));
        }
        last.finish();
        result.deleted.append(issue);
    }
    QString why;
    if (!commitAll(open, &why)) {
        result.error = why;
        result.deleted.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace history
