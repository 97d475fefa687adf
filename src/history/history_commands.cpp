/*
 * Implements the import command and its helpers. runImportCommand asks, opens the shared dialog,
 * imports through importHistoryFile, then either reports the refusal or runs the caller's refresh
 * and reports repeated issues. historyDatabases supplies the handles every writer fills.
 */
#include "history/history_commands.h"

#include <QDir>

#include "app/databases.h"
#include "app/module1.h"
#include "platform/db.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace history {

QList<QSqlDatabase> historyDatabases()
{
    QList<QSqlDatabase> dbs;
    // One handle per writable position, in the order writablePositions gives.
    for (int p : app::writablePositions()) dbs << app::dbFormulaAt(p).handle();
    return dbs;
}

CommandOutcome runImportCommand(ImportKind kind, const QList<QSqlDatabase>& dbs, FileDialogRefs dialog,
                                const std::function<void()>& refresh)
{
    platform::Ui& ui = platform::ui();
    const bool whole = kind == ImportKind::WholeFile;
    if (ui.messageBox(whole ? kReadAllPrompt : kReadNewerPrompt, kReadTitle, platform::MsgButtons::OkCancel,
                      platform::MsgIcon::Question) != platform::MsgResult::Ok)
        return CommandOutcome::Cancelled;

    // Written through the reference into the window's dialog state, so every opening starts in the
    // history folder, whatever the last one chose.
    dialog.InitDir = QDir(platform::programFolder()).filePath(kHistoryFolder);
    const QString path = ui.openFileDialog(dialog.InitDir, dialog.Filter);
    // Set only after the dialog has shown, so this opening still uses the filter the state held.
    dialog.Filter = kTextFilter;   // from the dialog's next opening on
    if (path.isEmpty()) return CommandOutcome::Cancelled;
    // FileName is kept even when the name is refused below. The check ignores case: "a.TXT"
    // passes, "a.text" does not.
    dialog.FileName = path;
    if (path.right(3).toLower() != QLatin1String("txt")) return CommandOutcome::Cancelled;

    platform::BusyCursor busy;
    // replace is true for the whole file, and for newer draws in the 平位 edition.
    const ImportResult r = importHistoryFile(dbs, path, whole || newerDrawsReplaceHistory(app::m1().intBanben),
                                             whole ? LishiWriterKind::WholeFile : LishiWriterKind::Newer);
    if (!r.ok) {
        // The busy cursor is released before the message box; on success it stays through the
        // refresh.
        busy.release();
        ui.messageBox(QStringLiteral("没有读入历史号码，原有的历史号码没有改变。\n\n%1").arg(r.error), kReadTitle,
                      platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return CommandOutcome::Refused;
    }
    if (refresh) refresh();
    busy.release();
    tellRepeatedIssues(r);
    return CommandOutcome::Imported;
}

void tellRepeatedIssues(const ImportResult& r)
{
    const QString text = repeatedIssuesText(r);
    if (!text.isEmpty())
        platform::ui().messageBox(text, kReadTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::Information);
}

}  // namespace history
