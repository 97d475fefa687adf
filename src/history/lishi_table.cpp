#include "history/lishi_table.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace history {

namespace {

QString insertStatement(const QString& schema)
{
    const QStringList& cols = LishiRecord::columnNames();
    QString sql = QStringLiteral("INSERT OR IGNORE INTO %1.Lishi (").arg(schema) + cols.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (");
    for (int i = 0; i < cols.size(); ++i) sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    return sql + QLatin1Char(')');
}

QString describe(const QSqlError& e) { return e.text().trimmed(); }

}  // namespace

LishiWriter::LishiWriter(const QSqlDatabase& db, const QString& schema) : query_(db)
{
    ready_ = query_.prepare(insertStatement(schema));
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

bool clearLishi(const QSqlDatabase& db, QString* error, const QString& schema)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("DELETE FROM %1.Lishi").arg(schema))) return true;
    if (error) *error = describe(q.lastError());
    return false;
}

std::optional<int32_t> newestStoredIssue(const QSqlDatabase& db, const QString& schema)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(SQQH) FROM %1.Lishi").arg(schema)) || !q.next()) return std::nullopt;
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

namespace {

std::function<bool(int)>& stepHook()
{
    static std::function<bool(int)> hook;
    return hook;
}

bool failWith(QString* why, const QString& text)
{
    *why = text;
    return false;
}

// The file of a connection: its database name, or the file of a "file:" address.
QString fileOf(const QSqlDatabase& db)
{
    const QString name = db.databaseName();
    if (name.startsWith(QLatin1String("file:"))) return QUrl(name).toLocalFile();
    return name;
}

// One database's part of a change, on the connection db, its tables named in schema ("main", or
// the name the file is attached under): false, with the reason in *why, when it failed.
using DatabaseStep = std::function<bool(QSqlDatabase& db, const QString& schema, QString* why)>;

// Runs step on every database given inside one transaction, and commits once every database has
// taken its part. The files are attached to the first database's connection in rollback-journal
// mode, where a commit over attached files is atomic: after a failure, a crash or a kill at any
// point every file holds the old rows or every file the new. On any failure the transaction is
// rolled back and *why says what failed (the failure itself, never the rollback's). before, when
// given, runs on each database inside the transaction ahead of its step.
bool inOneTransaction(const QList<QSqlDatabase>& dbs, const DatabaseStep& before, const DatabaseStep& step, QString* why)
{
    if (dbs.isEmpty()) return true;
    for (const QSqlDatabase& db : dbs)
        if (!db.isOpen()) return failWith(why, QStringLiteral("数据库没有打开：%1").arg(fileOf(db)));
    QSqlDatabase conn = dbs.first();
    QStringList schemas{QStringLiteral("main")};
    auto detachAll = [&] {
        for (int i = 1; i < schemas.size(); ++i) QSqlQuery(conn).exec(QStringLiteral("DETACH DATABASE ") + schemas[i]);
    };
    for (int i = 1; i < dbs.size(); ++i) {
        const QString file = fileOf(dbs[i]);
        // ATTACH would create a missing file: the file must be there.
        if (!QFileInfo(file).isFile()) {
            detachAll();
            return failWith(why, QStringLiteral("找不到数据库文件：%1").arg(file));
        }
        const QString schema = QStringLiteral("pos%1").arg(i + 1);
        QSqlQuery(conn).exec(QStringLiteral("DETACH DATABASE ") + schema);   // left by an earlier failure
        QSqlQuery attach(conn);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + schema);
        attach.addBindValue(file);
        if (!attach.exec()) {
            const QString text = describe(attach.lastError());
            detachAll();
            return failWith(why, QStringLiteral("%1：%2").arg(file, text));
        }
        schemas << schema;
    }
    bool ok = true;
    for (const QString& schema : schemas) {
        QSqlQuery mode(conn);
        if (!mode.exec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema))) {
            ok = failWith(why, describe(mode.lastError()));
            break;
        }
    }
    if (ok && !conn.transaction()) ok = failWith(why, describe(conn.lastError()));
    if (ok) {
        for (int i = 0; ok && i < schemas.size(); ++i) {
            QString text;
            if ((before && !before(conn, schemas[i], &text)) || !step(conn, schemas[i], &text))
                ok = failWith(why, text);
            else if (stepHook() && !stepHook()(i))
                ok = failWith(why, QStringLiteral("写入第 %1 个数据库后中断").arg(i + 1));
        }
        if (ok && !conn.commit()) ok = failWith(why, describe(conn.lastError()));
        if (!ok) conn.rollback();   // its own failure, if any, does not replace the cause
    }
    detachAll();
    return ok;
}

}  // namespace

void setWriteStepHook(std::function<bool(int index)> hook) { stepHook() = std::move(hook); }

LishiWriteResult writeLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records, bool replace)
{
    LishiWriteResult result;
    std::optional<int32_t> newest = 0;   // newest stored issue of the database in hand
    const DatabaseStep readNewest = [&](QSqlDatabase& db, const QString& schema, QString* why) {
        newest = newestStoredIssue(db, schema);
        if (!newest) return failWith(why, QStringLiteral("无法读取历史号码表：%1").arg(describe(db.lastError())));
        return true;
    };
    const DatabaseStep write = [&](QSqlDatabase& db, const QString& schema, QString* why) {
        if (replace && !clearLishi(db, why, schema)) return false;
        LishiWriter writer(db, schema);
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
    result.ok = inOneTransaction(dbs, replace ? DatabaseStep() : readNewest, write, &result.error);
    if (!result.ok) result.added.clear();
    return result;
}

LishiWriteResult appendLishi(const QList<QSqlDatabase>& dbs, const QList<LishiRecord>& records)
{
    LishiWriteResult result;
    const DatabaseStep append = [&](QSqlDatabase& db, const QString& schema, QString* why) {
        LishiWriter writer(db, schema);
        if (!writer.isReady()) return failWith(why, writer.lastError());
        for (const LishiRecord& rec : records) {
            bool added = false;
            if (!writer.add(rec, &added)) return failWith(why, writer.lastError());
            if (!added) return failWith(why, QStringLiteral("第 %1 期的历史号码已经存在").arg(rec.issue()));
        }
        result.added.append(static_cast<int>(records.size()));
        return true;
    };
    result.ok = inOneTransaction(dbs, {}, append, &result.error);
    if (!result.ok) result.added.clear();
    return result;
}

LishiDeleteResult deleteNewestDraw(const QList<QSqlDatabase>& dbs)
{
    LishiDeleteResult result;
    const DatabaseStep deleteNewest = [&](QSqlDatabase& db, const QString& schema, QString* why) {
        QSqlQuery last(db);
        if (!last.exec(QStringLiteral("SELECT rowid, SQQH FROM %1.Lishi ORDER BY SQQH DESC LIMIT 1").arg(schema)))
            return failWith(why, describe(last.lastError()));
        int32_t issue = 0;
        if (last.next()) {
            issue = last.value(1).toInt();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM %1.Lishi WHERE rowid = ?").arg(schema));
            q.addBindValue(last.value(0));
            if (!q.exec()) return failWith(why, describe(q.lastError()));
        }
        last.finish();
        result.deleted.append(issue);
        return true;
    };
    result.ok = inOneTransaction(dbs, {}, deleteNewest, &result.error);
    if (!result.ok) result.deleted.clear();
    return result;
}

}  // namespace history
