/*
 * Gives each Database object its own named Qt SQLite connection and stores every failure as a
 * message in error_, which lastError() returns. open() resolves the path, checks the file, adds
 * the connection and probes it with a read. close() removes the connection again, so isOpen()
 * depends on that name still being registered. exec(), select() and scalar() all go through run(),
 * which clears error_ on success. Transaction wraps beginTransaction() with commit() or rollback()
 * and puts back the error that ended a transaction after a failed rollback.
 */
#include "platform/db.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>

#include <atomic>

#include "platform/paths.h"

namespace platform {

namespace {

// The counter is process-wide and atomic, so objects built on different threads still get distinct
// names such as platform-db-1 and platform-db-2.
QString nextConnectionName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("platform-db-%1").arg(++counter);
}

// The fallback text means setError() always has a detail to append, even when the driver gives no
// message.
QString sqlErrorText(const QSqlError& e)
{
    QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("未知错误") : t;
}

}  // namespace

Database::Database() : connection_(nextConnectionName()) {}

Database::~Database() { close(); }

QSqlDatabase Database::handle() const { return QSqlDatabase::database(connection_, false); }

bool Database::isOpen() const { return QSqlDatabase::contains(connection_) && handle().isOpen(); }

void Database::setError(const QString& what, const QString& detail)
{
    error_ = detail.isEmpty() ? what : what + QStringLiteral("：") + detail;
}

// Any earlier connection is dropped first, so a failed open leaves the object closed rather than
// still on the previous file. path_ is set before the checks, so reopen() and the error messages
// name the file even when opening fails.
bool Database::open(const QString& fileName)
{
    close();
    error_.clear();
    path_ = QDir::isAbsolutePath(fileName) ? fileName : programFile(fileName);
    const QFileInfo info(path_);
    if (!info.exists()) {
        setError(QStringLiteral("找不到数据库文件“%1”").arg(QDir::toNativeSeparators(path_)), QString());
        return false;
    }
    if (!info.isFile()) {
        setError(QStringLiteral("“%1”不是数据库文件").arg(QDir::toNativeSeparators(path_)), QString());
        return false;
    }
    {
        // The QSqlDatabase copy and the probe live only in this block, so they are destroyed
        // before removeDatabase() below; Qt warns when a connection is removed while a copy is
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        // mode=rw: the engine opens the file read-write and never creates it, even if it vanished
        // after the check above.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        // QSQLITE_OPEN_URI makes the driver honour the file URL and its mode query. The busy
        // timeout makes a locked file wait up to 3000 ms before a statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
        if (!db.open()) {
            setError(QStringLiteral("无法打开数据库文件“%1”").arg(QDir::toNativeSeparators(path_)),
                     sqlErrorText(db.lastError()));
        } else {
            // A file that is not a database fails only at its first read.
            QSqlQuery probe(db);
            // Only the outcome matters here; the count itself is discarded.
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                setError(QStringLiteral("无法读取数据库文件“%1”").arg(QDir::toNativeSeparators(path_)),
                         sqlErrorText(probe.lastError()));
            }
        }
    }
    // error_ was cleared at the start, so it is non-empty only if one of the branches above
    // failed. Removing the connection keeps isOpen() false.
    if (!error_.isEmpty()) {
        QSqlDatabase::removeDatabase(connection_);
        return false;
    }
    return true;
}

void Database::close()
{
    // A Database that was never opened or is already closed does nothing here, so repeated calls,
    // including the destructor's, have no effect.
    if (!QSqlDatabase::contains(connection_)) return;
    {
        QSqlDatabase db = handle();
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool Database::reopen()
{
    // A copy is passed so that open()'s argument is not the same member that it reassigns.
    const QString p = path_;
    if (p.isEmpty()) {
        setError(QStringLiteral("没有打开过数据库文件"), QString());
        return false;
    }
    return open(p);
}

// error_ is cleared only on success, so lastError() describes the latest failing call. On success
// the query is returned positioned before its first row.
std::optional<QSqlQuery> Database::run(const QString& sql, const QVariantList& values, bool forwardOnly)
{
    if (!isOpen()) {
        setError(QStringLiteral("数据库未打开"), path_);
        return std::nullopt;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql)) {
        setError(QStringLiteral("SQL 语句有误"), sqlErrorText(q.lastError()));
        return std::nullopt;
    }
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        setError(QStringLiteral("SQL 语句执行失败"), sqlErrorText(q.lastError()));
        return std::nullopt;
    }
    error_.clear();
    return q;
}

bool Database::exec(const QString& sql, const QVariantList& values) { return run(sql, values, true).has_value(); }

std::optional<QSqlQuery> Database::select(const QString& sql, const QVariantList& values)
{
    return run(sql, values, true);
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    auto q = run(sql, values, true);
    // A failed statement and a statement with no rows both give an invalid QVariant. lastError()
    // tells them apart, because a successful run leaves it empty.
    if (!q || !q->next()) return {};
    return q->value(0);
}

// quick_check(5) stops after five problems. A sound file yields exactly one row, ok. Anything else
// is reported as damage with one problem per line, including no rows at all or an error while
// stepping through the rows.
bool Database::quickCheck()
{
    const QString file = QDir::toNativeSeparators(path_);
    if (!isOpen()) {
        setError(QStringLiteral("数据库文件“%1”没有打开").arg(file), QString());
        return false;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(5)"))) {
        setError(QStringLiteral("数据库文件“%1”无法检查").arg(file), sqlErrorText(q.lastError()));
        return false;
    }
    QStringList problems;
    while (q.next()) problems << q.value(0).toString();
    // next() returns false both at the end of the rows and on a read error; lastError() separates
    // the two cases.
    if (q.lastError().isValid()) problems << sqlErrorText(q.lastError());
    if (problems == QStringList{QStringLiteral("ok")}) return true;
    if (problems.isEmpty()) problems << QStringLiteral("检查没有结果");
    setError(QStringLiteral("数据库文件“%1”已损坏").arg(file), problems.join(QLatin1Char('\n')));
    return false;
}

// Names match case-insensitively, so hasTable("Orders") finds a table created as orders. A failed
// prepare or exec counts as no table and leaves error_ untouched.
bool Database::hasTable(const QString& table) const
{
    if (!isOpen()) return false;
    QSqlQuery q(handle());
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next();
}

QStringList Database::columns(const QString& table) const
{
    QStringList names;
    if (!isOpen() || !hasTable(table)) return names;
    const QSqlRecord rec = handle().record(table);
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    return names;
}

bool Database::beginTransaction()
{
    if (!isOpen() || !handle().transaction()) {
        // isOpen() is asked again to choose the detail: the path when the database is closed, the
        // driver's message when it refused.
        setError(QStringLiteral("无法开始事务"), isOpen() ? sqlErrorText(handle().lastError()) : path_);
        return false;
    }
    return true;
}

bool Database::commit()
{
    if (!isOpen() || !handle().commit()) {
        setError(QStringLiteral("无法提交事务"), isOpen() ? sqlErrorText(handle().lastError()) : path_);
        return false;
    }
    return true;
}

bool Database::rollback()
{
    if (!isOpen() || !handle().rollback()) {
        setError(QStringLiteral("无法回滚事务"), isOpen() ? sqlErrorText(handle().lastError()) : path_);
        return false;
    }
    return true;
}

// If the begin fails, active_ stays false: commit() then returns false and the destructor does
// nothing, so the begin error stays in lastError().
Transaction::Transaction(Database& db) : db_(db) { active_ = db_.beginTransaction(); }

Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!active_) return false;
    if (!db_.commit()) {
        // A failed commit leaves the transaction open: undo it.
        rollback();
        return false;
    }
    active_ = false;
    return true;
}

void Transaction::rollback()
{
    if (!active_) return;
    active_ = false;
    // The failure that led here is what the caller reports: a rollback that finds no transaction
    // (the engine may have ended it itself, as on a full disk) does not replace it.
    const QString cause = db_.lastError();
    // db_.rollback() writes its own failure into error_. The earlier cause is written back
    // directly through the friend access; when there was no earlier cause, the rollback's message
    // stays.
    if (!db_.rollback() && !cause.isEmpty()) db_.error_ = cause;
}

// This is a linear, case-insensitive search. For example, with fields ID and Name, fieldIndex(rec,
// "name") gives 1.
int fieldIndex(const QSqlRecord& record, const QString& name)
{
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant field(const QSqlQuery& query, const QString& name)
{
    const int i = fieldIndex(query.record(), name);
    return i < 0 ? QVariant() : query.value(i);
}

}  // namespace platform
