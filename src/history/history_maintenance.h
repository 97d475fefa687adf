#pragma once
// The maintenance commands of the draw history, as logic: the online update from the update
// server's history file, the two truncations through the backup file "lsbf.txt" and the rebuild
// from it, and the export of the history to a text file. The history changes only after its new
// content was read and checked, in one transaction per database; on failure nothing changes and
// the user is told why.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "history/history_import.h"
#include "history/lishi_file.h"

namespace history {

// ---- online update (Command21 "历史号文件在线更新(&O)") ----

inline const QString kOnlineHistoryPrompt = QStringLiteral(
    "确实要在线更新最新历史号码吗？更新可能要花费一段时间，网络不通或者我方服务器更新不及时可能都造成更新失败！");
inline const QString kOnlineHistoryPath = QStringLiteral("/lhls/");
inline const QString kOnlineHistoryFile = QStringLiteral("lhls.txt");
// A download of this many bytes or fewer is no history file.
constexpr qint64 kOnlineHistoryLimit = 6400;

enum class OnlineHistoryOutcome {
    Cancelled,        // the confirmation was cancelled
    DownloadFailed,   // no usable file came; the user was told; nothing changed
    Refused,          // the file was refused or the database failed; the user was told; nothing changed
    Updated,          // the draws are stored and the refresh has run
};

// The click of Command21: asks first, downloads "/lhls/lhls.txt" into the program's folder
// (XiazaiWenjian, more than 6400 bytes), then with the hourglass stores its draws into every
// database given: the draws newer than each database's newest one, or in the 平位 edition
// (replace) the whole file in place of every position's history. Every non-blank line must be a
// draw, else nothing is stored. refresh runs after the store, also when no draw was new; then
// the lines passed over for repeating an issue of the file, if any, are named.
OnlineHistoryOutcome onlineHistoryUpdate(const QList<QSqlDatabase>& dbs, bool replace,
                                         const std::function<void()>& refresh);

// ---- truncation and rebuild ----

inline const QString kBackupFile = QStringLiteral("lsbf.txt");
inline const QString kTruncateTitle = QStringLiteral("删除期数");
inline const QString kTruncateToPrompt = QStringLiteral("请输入需要删除到的期数，例如‘2014016’");
inline const QString kTruncateCountPrompt =
    QStringLiteral("请输入需要删除最后多少期历史号码（例如输入3，那么就将删除最后的3期历史号码）");

// The number typed in an input box: a whole number within 32 bits; 0 for Cancel, an empty answer
// and any other text.
int32_t typedWholeNumber(const std::optional<QString>& answer);

// The stored draws of table Lishi in issue order (issue and L1A..L7A); nothing when the table
// cannot be read.
std::optional<QList<HistoryDraw>> storedDraws(const QSqlDatabase& db, QString* error = nullptr);

// The written lines of the draws (the history text file's form).
QStringList historyLines(const QList<HistoryDraw>& draws);

// Writes the lines as the backup file "lsbf.txt" in the program's folder and reads it back whole:
// false, with the reason, when it could not be written or does not read back as written.
bool writeBackupFile(const QStringList& lines, QString* error = nullptr);

enum class TruncateKind {
    UpToIssue,   // mnuDlzd: keep the draws up to an issue typed (offered: lngQihaoSel - 1)
    LastCount,   // mnuEszhzd: remove the last K draws (offered: 1)
};

// The first part of both truncation commands: the input box; then, for a number above 0, the
// draws of source to keep written to the backup file and read back. True when the rebuild is to
// run. Cancel, an empty answer, a text that is no number, 0 or less: false, nothing touched (the
// backup file neither). A failure to read the history or write the backup file: false, the user
// is told.
bool prepareTruncation(TruncateKind kind, const QSqlDatabase& source, int32_t lngQihaoSel);

// The rebuild (Dqzd) as logic: reads the backup file whole, checks it, and replaces the history of
// every database given by its draws, built afresh (each with its own zodiac year); an empty file
// empties the history. On failure nothing has changed and error says why.
ImportResult rebuildFromBackup(const QList<QSqlDatabase>& dbs);

// ---- export (cmdLsdcTxt "历史号码导出文本文件(&X)") ----

// "更新至" + the next issue + "期历史号码.txt".
QString historyExportName(int32_t nextIssue);

// One line of the export from the cells of a history grid row: the issue cell and a blank, then
// the cells 1 to 7 each with at least two digits and a blank.
QString historyExportLine(const std::array<QString, 8>& cells);

// Writes the rows into the export named after nextIssue in the program's folder, replacing a file
// of that name; returns its full path, or nothing (error says why).
std::optional<QString> writeHistoryExport(const QList<std::array<QString, 8>>& rows, int32_t nextIssue,
                                          QString* error = nullptr);

}  // namespace history
