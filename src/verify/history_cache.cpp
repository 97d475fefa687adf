/*
 * Keeps one loaded History for the whole program together with a Stamp of the database state it
 * was loaded from, and hands the same History out again while a freshly taken stamp still equals
 * the kept one. cachedHistory() takes a new stamp, reuses or reloads, and stores the stamp only
 * after a load succeeds. keepHistory() moves the stamp forward without reloading, and
 * forgetHistory() drops both.
 */
#include "verify/history_cache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace verify {

namespace {

struct Stamp {
    QString connection;
    QString file;
    qint64 ownChanges = -1;
    qint64 dataVersion = -1;
    qint64 size = -1;
    qint64 modified = -1;
    bool operator==(const Stamp&) const = default;
};

struct Cache {
    std::optional<Stamp> stamp;
    std::optional<History> history;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// Gives -1 when the statement fails or yields no row, and stampOf treats any negative result as no
// stamp.
qint64 scalar(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

// No stamp for a closed connection or a failed query. A file that does not exist still gives a
// stamp, with size and modified left at -1.
std::optional<Stamp> stampOf(QSqlDatabase db)
{
    if (!db.isOpen()) return std::nullopt;
    Stamp s;
    s.connection = db.connectionName();
    s.file = db.databaseName();
    s.ownChanges = scalar(db, QStringLiteral("SELECT total_changes()"));
    s.dataVersion = scalar(db, QStringLiteral("PRAGMA data_version"));
    if (s.ownChanges < 0 || s.dataVersion < 0) return std::nullopt;
    const QFileInfo info(s.file);
    if (info.exists()) {
        s.size = info.size();
        s.modified = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    }
    return s;
}

}  // namespace

const History* cachedHistory(QSqlDatabase db, QString* error)
{
    Cache& c = cache();
    const std::optional<Stamp> now = stampOf(db);
    if (now && c.stamp && c.history && *now == *c.stamp) return &*c.history;
    // The stamp is cleared before loading, so a failed load leaves no stamp and no history, and
    // the next call loads again.
    c.stamp.reset();
    c.history = History::load(db, error);
    if (!c.history) return nullptr;
    c.stamp = now;   // without a stamp the next request loads again
    return &*c.history;
}

void keepHistory(QSqlDatabase db)
{
    Cache& c = cache();
    // Only a history that is held for the same connection name gets the new stamp. If stampOf
    // fails here, the stamp becomes empty and the next request reloads.
    if (!c.stamp || !c.history || c.stamp->connection != db.connectionName()) return;
    c.stamp = stampOf(db);
}

void forgetHistory()
{
    cache() = Cache{};
}

}  // namespace verify
