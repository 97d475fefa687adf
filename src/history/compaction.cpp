#include "history/compaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/db.h"

namespace history {

namespace {

// Row count of every table of a database by table name; nothing when one cannot be read.
std::optional<QMap<QString, qint64>> tableRows(const QSqlDatabase& db, QString* error)
{
    QSqlQuery names(db);
    if (!names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
        *error = names.lastError().text().trimmed();
        return std::nullopt;
    }
    QStringList tables;
    while (names.next()) tables << names.value(0).toString();
    names.finish();
    QMap<QString, qint64> rows;
    for (const QString& t : tables) {
        QSqlQuery count(db);
        QString quoted = t;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        if (!count.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted)) || !count.next()) {
            *error = count.lastError().text().trimmed();
            return std::nullopt;
        }
        rows[t] = count.value(0).toLongLong();
    }
    return rows;
}

// Whether the copy at path is a sound database with exactly the rows given.
bool copyIsSound(const QString& path, const QMap<QString, qint64>& expected, QString* error)
{
    platform::Database copy;
    if (!copy.open(path)) {
        *error = copy.lastError();
        return false;
    }
    const QString check = copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (check != QLatin1String("ok")) {
        *error = QStringLiteral("压缩后的数据库检查未通过：%1").arg(check.isEmpty() ? copy.lastError() : check);
        return false;
    }
    const std::optional<QMap<QString, qint64>> rows = tableRows(copy.handle(), error);
    if (!rows) return false;
    if (*rows != expected) {
        *error = QStringLiteral("压缩后的数据库与原数据库的记录数不同");
        return false;
    }
    return true;
}

// Copies the file at from into a replacement of the file at to that is put in place by commit().
bool stageCopy(const QString& from, QSaveFile& to, QString* error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!to.open(QIODevice::WriteOnly)) {
        *error = to.errorString();
        return false;
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (to.write(chunk) != chunk.size()) {
            *error = to.errorString();
            to.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        *error = in.errorString();
        to.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace

CompactResult compactDatabase(platform::Database& db, const QString& copyName)
{
    CompactResult result;
    if (!db.isOpen()) {
        result.error = QStringLiteral("数据库没有打开");
        return result;
    }
    const QString target = db.path();
    const QString copyPath = QFileInfo(target).dir().filePath(copyName);

    std::optional<QMap<QString, qint64>> rows = tableRows(db.handle(), &result.error);
    if (!rows) return result;
    if (QFile::exists(copyPath) && !QFile::remove(copyPath)) {
        result.error = QStringLiteral("无法删除 %1").arg(QDir::toNativeSeparators(copyPath));
        return result;
    }
    // The engine writes the compacted copy; the database itself is not touched.
    if (!db.exec(QStringLiteral("VACUUM INTO ?"), {copyPath})) {
        result.error = db.lastError();
        QFile::remove(copyPath);
        return result;
    }
    if (!copyIsSound(copyPath, *rows, &result.error)) return result;

    QSaveFile replacement(target);
    if (!stageCopy(copyPath, replacement, &result.error)) return result;
    // No connection may be left on the old file while it is replaced.
    db.close();
    const bool replaced = replacement.commit();
    if (!replaced) result.error = replacement.errorString();
    if (!db.reopen()) {
        result.error = QStringLiteral("压缩后无法重新打开数据库：%1").arg(db.lastError());
        return result;
    }
    result.ok = replaced;
    return result;
}

}  // namespace history
