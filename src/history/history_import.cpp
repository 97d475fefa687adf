/*
 * Implements every history import on one core, import(), which the public entry points wrap with a
 * replace flag and writer kind. The core reads the newest stored issue of each database for an
 * appending import. It checks the lines, builds one record per draw from the program-wide values,
 * and writes them to every database. A failed write restores those values from the snapshot taken
 * at the start.
 */
#include "history/history_import.h"

#include <QDir>

#include <algorithm>

#include "app/module1.h"
#include "history/builder_state.h"
#include "history/lishi_file.h"
#include "history/lishi_record.h"
#include "history/lishi_table.h"
#include "platform/textfile.h"

namespace history {

namespace {

ImportResult import(const QList<QSqlDatabase>& dbs, const QStringList& lines, bool whole, LishiWriterKind kind)
{
    ImportResult result;
    app::Module1& m = app::m1();
    // Snapshot taken before anything changes, for putting back after a failed write.
    const BuilderState before = BuilderState::save();

    // The newer draws: lines at or below the newest issue that every database holds are passed
    // over unread; the others are checked and go to each database whose newest issue they pass.
    int32_t below = 0;
    if (!whole) {
        // The lowest newest issue over all databases counts: with newest issues 150 and 148, lines
        // up to 148 are passed over. A whole import keeps 0.
        below = INT32_MAX;
        for (const QSqlDatabase& db : dbs) {
            const std::optional<int32_t> newest = newestStoredIssue(db);
            // One unreadable database ends the import before any line is read or anything written.
            if (!newest) {
                result.error = QStringLiteral("无法读取历史号码表：%1").arg(db.databaseName());
                return result;
            }
            below = std::min(below, *newest);
        }
    }

    // The line check starts from the current issue counter and numbers.
    const HistoryDraws read = checkHistoryLines(lines, m.lngQihao, m.intLuoHaoma, below);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    result.repeated = read.repeated;
    result.firstRepeated = read.firstRepeated;

    QList<LishiRecord> records;
    records.reserve(read.draws.size());
    // BuildLishiRecord works from the program-wide values, so each draw's issue and numbers are
    // put there before its record is built; this is what the snapshot guards.
    for (const HistoryDraw& d : read.draws) {
        m.lngQihao = d.issue;
        m.intLuoHaoma = d.numbers;
        records.append(BuildLishiRecord(kind));
    }

    const LishiWriteResult written = writeLishi(dbs, records, whole);
    if (!written.ok) {
        // The history stays as it was, so the counter, numbers, zodiac year and tables go back to
        // match it.
        before.restore();
        result.error = QStringLiteral("写入数据库失败：%1").arg(written.error);
        return result;
    }
    // The line rule's state as the last line left it.
    m.lngQihao = read.lngQihao;
    m.intLuoHaoma = read.intLuoHaoma;
    result.added = written.added;
    result.ok = true;
    return result;
}

}  // namespace

ImportResult importWholeHistory(const QList<QSqlDatabase>& dbs, const QStringList& lines)
{
    return import(dbs, lines, true, LishiWriterKind::WholeFile);
}

ImportResult importNewerDraws(const QList<QSqlDatabase>& dbs, const QStringList& lines)
{
    return import(dbs, lines, false, LishiWriterKind::Newer);
}

// replace chooses between whole-file replacement and appending newer draws, independently of the
// writer kind.
ImportResult importHistoryLines(const QList<QSqlDatabase>& dbs, const QStringList& lines, bool replace,
                                LishiWriterKind writer)
{
    return import(dbs, lines, replace, writer);
}

QString repeatedIssuesText(const ImportResult& r)
{
    // Zero repeated lines gives an empty text, which tellRepeatedIssues takes as nothing to tell.
    if (r.repeated <= 0) return {};
    return QStringLiteral("历史号码已读入。文件中有 %1 行的期号与前面的行重复（第一个是 %2 期），这些行没有读入。")
        .arg(r.repeated)
        .arg(r.firstRepeated);
}

ImportResult importHistoryFile(const QList<QSqlDatabase>& dbs, const QString& path, bool replace,
                               LishiWriterKind writer)
{
    QString why;
    // Reading is capped at the history file limit. A file that cannot be read returns before
    // import runs, with ok false and the path in the error.
    const std::optional<QStringList> lines =
        platform::textfile::readLines(path, &why, nullptr, platform::textfile::kMaxHistoryFileBytes);
    if (!lines) {
        ImportResult r;
        r.error = QStringLiteral("无法读取文件 %1\n%2").arg(QDir::toNativeSeparators(path), why);
        return r;
    }
    return import(dbs, *lines, replace, writer);
}

ImportResult importWholeHistoryFile(const QList<QSqlDatabase>& dbs, const QString& path)
{
    return importHistoryFile(dbs, path, true, LishiWriterKind::WholeFile);
}

}  // namespace history
