#pragma once
// The two imports of a history text file, as logic: the lines are read and checked first, the
// draws are built, and the history changes in one transaction per database at the end. When
// the file is refused or the database fails, no table and no program-wide value has changed.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "history/lishi_record.h"

namespace history {

struct ImportResult {
    bool ok = false;
    QString error;       // why nothing was imported (a message for the user)
    QList<int> added;    // draws added, per database (one per edition, six in 平位)
    int repeated = 0;    // lines passed over because the file gave their issue before
    int32_t firstRepeated = 0;   // the issue of the first of them
};

// What the closing message of an import says of the lines passed over for repeating an issue of
// the file: how many, and the first issue repeated. Empty when there were none.
QString repeatedIssuesText(const ImportResult& r);

// Replaces the history of every database given by the draws of the lines.
ImportResult importWholeHistory(const QList<QSqlDatabase>& dbs, const QStringList& lines);
// Appends to every database given the draws of the lines whose issue is above the newest issue
// that database holds; nothing is deleted. A line whose seven-digit issue is at or below the
// newest issue of every database is passed over unread, so an old line cannot refuse the file.
ImportResult importNewerDraws(const QList<QSqlDatabase>& dbs, const QStringList& lines);

// The general form of the two: with replace the history of every database is replaced, else the
// newer draws are appended; the draws are built as the writer given builds them (the online
// update, the rebuild from the backup file).
ImportResult importHistoryLines(const QList<QSqlDatabase>& dbs, const QStringList& lines, bool replace,
                                LishiWriterKind writer);

// The same, reading the lines of a history text file first; importWholeHistoryFile as the import
// of the whole file. A file that cannot be read is refused with a message naming it.
ImportResult importHistoryFile(const QList<QSqlDatabase>& dbs, const QString& path, bool replace,
                               LishiWriterKind writer);
ImportResult importWholeHistoryFile(const QList<QSqlDatabase>& dbs, const QString& path);

}  // namespace history
