#pragma once
// The two import buttons of the main window as logic: the confirmation, the shared file dialog
// opened in the folder "历史号码", the import, and the message when the file was refused. The
// window's handlers pass the databases and the dialog's state and do the refresh afterwards.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

#include "app/edition.h"
#include "history/history_import.h"

namespace history {

inline const QString kReadTitle = QStringLiteral("读入历史");
inline const QString kReadAllPrompt = QStringLiteral(
    "确实要读入历史号码吗？读入后将覆盖原来所输入/读入的历史号！点击'确认'读入,点击'取消'放弃该操作。"
    "确要读入请保证安装目录下存在历史号码的文本文件文件。读取时可能要花费一段时间,请耐心等候！");
inline const QString kReadNewerPrompt = QStringLiteral(
    "确实要读入最新历史号码吗？读入后将文本文件中的最新历史号追加到软件数据库的最后一期！点击'确认'读入,"
    "点击'取消'放弃该操作。确要读入请保证安装目录下存在历史号码的文本文件文件。读取时可能要花费一段时间,请耐心等候！");
inline const QString kHistoryFolder = QStringLiteral("历史号码");
inline const QString kTextFilter = QStringLiteral("Text(*.txt)|*.txt");

// The state of the main window's one file dialog, carried from one use to the next (the
// formula file reader shares it).
struct FileDialogRefs {
    QString& InitDir;
    QString& Filter;
    QString& FileName;
};

enum class ImportKind { WholeFile, NewerDraws };

enum class CommandOutcome {
    Cancelled,   // the confirmation or the dialog was cancelled, or the name does not end in "txt"
    Refused,     // nothing changed; the user was told why
    Imported,    // the history was written; the refresh has run
};

// The click of cmdRead (whole file) or cmdRdLst (newer draws):
//  1. asks the confirmation; Cancel ends it;
//  2. shows the open-file dialog in the folder "历史号码" under the program's folder, with the
//     filter that the dialog holds, and then sets the filter to "Text(*.txt)|*.txt" for its next
//     opening; a cancelled dialog ends it, as does a name that does not end in "txt";
//  3. with the hourglass, imports into every database given (the newer draws of the file, or in
//     the 平位 edition the whole file as the whole-file import takes it); on success runs refresh (still
//     with the hourglass) and then names the lines passed over for repeating an issue, if any;
//     else tells the user why nothing changed.
CommandOutcome runImportCommand(ImportKind kind, const QList<QSqlDatabase>& dbs, FileDialogRefs dialog,
                                const std::function<void()>& refresh);

// After an import that passed over lines repeating an issue of the file, tells the user how many
// and which issue first (repeatedIssuesText); nothing otherwise.
void tellRepeatedIssues(const ImportResult& r);

// The databases whose table Lishi every history writer fills: the edition's one, or in the 平位
// edition the six position databases.
QList<QSqlDatabase> historyDatabases();

// The import of newer draws and the online update replace the whole history in the 平位 edition,
// whose six position databases take the file as it stands; elsewhere they append the newer draws.
inline bool newerDrawsReplaceHistory(app::Banben banben) { return banben == app::BanbenPingwei; }

// The history grid scrolls its last row to the top from this many rows on (heading included).
inline int historyScrollRows(app::Banben banben) { return banben == app::BanbenTema ? 30 : 40; }

}  // namespace history
