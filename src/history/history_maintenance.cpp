/*
 * Carries out the history maintenance commands. The online update downloads the file and hands its
 * path to importHistoryFile. A truncation reads table Lishi, keeps a leading part of its draws and
 * writes them to the backup file. rebuildFromBackup then reads that file back and replaces every
 * database's history with it, so prepareTruncation must return true before the rebuild runs. The
 * export turns grid rows into a text file. Each failure path either shows a message box or returns
 * error text.
 */
#include "history/history_maintenance.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>

#include "app/lookup.h"
#include "app/module1.h"
#include "formulas/xiazai.h"
#include "history/history_commands.h"
#include "history/lishi_table.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui.h"

namespace history {

// ---- online update ----

OnlineHistoryOutcome onlineHistoryUpdate(const QList<QSqlDatabase>& dbs, bool replace,
                                         const std::function<void()>& refresh)
{
    platform::Ui& ui = platform::ui();
    if (ui.messageBox(kOnlineHistoryPrompt, kReadTitle, platform::MsgButtons::OkCancel, platform::MsgIcon::Question) !=
        platform::MsgResult::Ok)
        return OnlineHistoryOutcome::Cancelled;

    QString why;
    if (!formulas::XiazaiWenjian(kOnlineHistoryPath, kOnlineHistoryFile, kOnlineHistoryLimit, &why,
                                 platform::textfile::kMaxHistoryFileBytes)) {
        ui.messageBox(QStringLiteral("历史号码在线更新失败：网络无法连接，或者服务器上暂时没有完整的历史号码文件。"
                                     "原有的历史号码没有改变。\n\n（%1）")
                          .arg(why),
                      kReadTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return OnlineHistoryOutcome::DownloadFailed;
    }

    platform::BusyCursor busy;
    const QString path = platform::programFile(kOnlineHistoryFile);
    const ImportResult r = importHistoryFile(dbs, path, replace, LishiWriterKind::Online);
    if (!r.ok) {
        // The hourglass is released before the message box so the user answers it with the normal
        // cursor.
        busy.release();
        ui.messageBox(QStringLiteral("下载的历史号码文件没有读入，原有的历史号码没有改变。\n\n%1").arg(r.error), kReadTitle,
                      platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return OnlineHistoryOutcome::Refused;
    }
    // refresh runs while the hourglass is still up and before the repeated-issues message, so that
    // message appears over the updated view.
    if (refresh) refresh();
    busy.release();
    tellRepeatedIssues(r);
    return OnlineHistoryOutcome::Updated;
}

// ---- truncation and rebuild ----

int32_t typedWholeNumber(const std::optional<QString>& answer)
{
    if (!answer) return 0;
    bool ok = false;
    const qlonglong v = answer->trimmed().toLongLong(&ok);
    // A number that does not fit 32 bits counts as no answer: "3000000000" gives 0, and
    // prepareTruncation then returns false without touching anything.
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

std::optional<QList<HistoryDraw>> storedDraws(const QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    // The rows are read once in order, so a forward-only query is enough.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT SQQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A FROM Lishi ORDER BY SQQH"))) {
        if (error) *error = q.lastError().text().trimmed();
        return std::nullopt;
    }
    QList<HistoryDraw> draws;
    while (q.next()) {
        HistoryDraw d;
        d.issue = q.value(0).toInt();
        for (int i = 1; i <= 7; ++i) d.numbers[static_cast<size_t>(i)] = static_cast<int16_t>(q.value(i).toInt());
        // These draws come from the table, not from a file, so line is simply the position in the
        // result, counted from 1.
        d.line = static_cast<int>(draws.size()) + 1;
        draws.append(d);
    }
    return draws;
}

QStringList historyLines(const QList<HistoryDraw>& draws)
{
    QStringList lines;
    lines.reserve(draws.size());
    for (const HistoryDraw& d : draws) lines << lishiLine(d.issue, d.numbers);
    return lines;
}

bool writeBackupFile(const QStringList& lines, QString* error)
{
    const QString path = platform::programFile(kBackupFile);
    QString why;
    if (!platform::textfile::writeLines(path, lines, &why)) {
        if (error) *error = QStringLiteral("无法写入备份文件 %1\n%2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    const std::optional<QStringList> back = platform::textfile::readLines(path, &why);
    if (!back) {
        if (error) *error = QStringLiteral("无法读回备份文件 %1\n%2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    // Comparing the read-back lines with the written ones catches a shortened or altered file
    // before the rebuild replaces the history with it.
    if (*back != lines) {
        if (error) *error = QStringLiteral("备份文件 %1 读回的内容与写入的不同").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

bool prepareTruncation(TruncateKind kind, const QSqlDatabase& source, int32_t lngQihaoSel)
{
    platform::Ui& ui = platform::ui();
    const bool upTo = kind == TruncateKind::UpToIssue;
    // The subtraction is done in 64 bits so that an lngQihaoSel of the 32-bit minimum cannot
    // overflow.
    const QString offered = upTo ? QString::number(static_cast<qint64>(lngQihaoSel) - 1) : QStringLiteral("1");
    const int32_t n = typedWholeNumber(ui.inputBox(upTo ? kTruncateToPrompt : kTruncateCountPrompt, kTruncateTitle, offered));
    if (n <= 0) return false;

    auto refuse = [&ui](const QString& why) {
        ui.messageBox(QStringLiteral("历史号码没有删除，原有的历史号码没有改变。\n\n%1").arg(why), kTruncateTitle,
                      platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return false;
    };
    QString why;
    std::optional<QList<HistoryDraw>> draws = storedDraws(source, &why);
    if (!draws) return refuse(QStringLiteral("无法读取历史号码表：%1").arg(why));
    QList<HistoryDraw> kept;
    if (upTo) {
        for (const HistoryDraw& d : *draws) {
            // The break relies on the ORDER BY SQQH of storedDraws. With n = 2014016, every draw
            // up to and including issue 2014016 is kept.
            if (d.issue > n) break;
            kept.append(d);
        }
    } else {
        // With 10 stored draws, n = 3 keeps the first 7. With n = 15 the count is clamped to 0, so
        // the backup file gets no lines and the rebuild empties the history.
        kept = draws->mid(0, std::max<qsizetype>(0, draws->size() - n));
    }
    if (!writeBackupFile(historyLines(kept), &why)) return refuse(why);
    return true;
}

ImportResult rebuildFromBackup(const QList<QSqlDatabase>& dbs)
{
    const QString path = platform::programFile(kBackupFile);
    QString why;
    const std::optional<QStringList> lines = platform::textfile::readLines(path, &why);
    if (!lines) {
        ImportResult r;
        r.error = QStringLiteral("无法读取备份文件 %1\n%2").arg(QDir::toNativeSeparators(path), why);
        return r;
    }
    bool blank = true;
    // The file counts as blank when it has no lines or only whitespace lines.
    for (const QString& line : *lines) blank = blank && line.trimmed().isEmpty();
    // A blank file cannot go through the line import, because checkHistoryLines refuses a file
    // without a draw. The empty history is therefore written directly below.
    if (!blank) return importHistoryLines(dbs, *lines, true, LishiWriterKind::Backup);

    // No draw kept: the history is emptied.
    ImportResult r;
    // The empty draw list with replace set clears the history of every database given. On failure,
    // error carries the writer's reason.
    const LishiWriteResult written = writeLishi(dbs, {}, true);
    r.ok = written.ok;
    r.added = written.added;
    if (!written.ok) r.error = QStringLiteral("写入数据库失败：%1").arg(written.error);
    return r;
}

// ---- export ----

QString historyExportName(int32_t nextIssue)
{
    return QStringLiteral("更新至%1期历史号码.txt").arg(nextIssue);
}

QString historyExportLine(const std::array<QString, 8>& cells)
{
    QString line = cells[0] + QLatin1Char(' ');
    for (int c = 1; c <= 7; ++c) {
        const QString& cell = cells[static_cast<size_t>(c)];
        bool ok = false;
        const int v = cell.trimmed().toInt(&ok);
        // A cell that reads as a whole number is written through twoDigits. Any other text goes
        // out unchanged. Every cell, the last one included, is followed by a blank.
        line += (ok ? app::twoDigits(v) : cell) + QLatin1Char(' ');
    }
    return line;
}

std::optional<QString> writeHistoryExport(const QList<std::array<QString, 8>>& rows, int32_t nextIssue, QString* error)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const auto& cells : rows) lines << historyExportLine(cells);
    const QString path = platform::programFile(historyExportName(nextIssue));
    QString why;
    if (!platform::textfile::writeLines(path, lines, &why)) {
        if (error) *error = QStringLiteral("无法写入文件 %1\n%2").arg(QDir::toNativeSeparators(path), why);
        return std::nullopt;
    }
    return path;
}

}  // namespace history
