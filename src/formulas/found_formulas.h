#pragma once
// The library writer for formulas found by a search (the automatic search window and the
// parameter-condition search): appending them to table Gongshi, or replacing the library by them.
//
// Append: the formulas are added after the library and the library is rebuilt (rows equal in
// MaType, bolKill, gongshi and gongshiCN kept once, idx 1..n). Every formula keeps its own tick;
// every formula equal to one handed over is ticked.
// Replace: the library is emptied and holds the formulas as handed over, duplicates included,
// numbered 1..n in their order; ticks 1..n are set and every tick above n is cleared.
//
// Either runs in one transaction: on failure, or when the library would pass kMaxFormulas, the
// library and the ticks stay as they were. The ticks are those in force (in 平位 of the current
// position).
#include <QList>
#include <QString>

#include <functional>

#include "formulas/gongshi_table.h"

namespace platform {
class Database;
}

namespace formulas {

enum class FoundStore { Append, Replace };

// Texts of the two buttons' boxes.
inline const QString kAppendTitle = QStringLiteral("追加公式");
inline const QString kAppendDone = QStringLiteral("公式追加完毕！");
inline const QString kReplaceTitle = QStringLiteral("更新公式");
inline const QString kReplacePrompt = QStringLiteral("确实要删除软件现有公式然后将所有合格公式添加到软件数据库?");
inline const QString kReplaceDone = QStringLiteral("公式更新完毕！");
inline const QString kReplaceNothing = QStringLiteral("没有等待添加的合格公式，软件现有公式未作改动。");

// Writes the rows to the library of db and sets the ticks. Returns the number of formulas the
// library holds afterwards, or -1 (error says why; nothing has changed).
int storeFoundFormulas(platform::Database& db, const QList<NewFormula>& rows, FoundStore mode,
                       QString* error = nullptr);

enum class FoundOutcome {
    Stored,      // written, ticked, refreshed, the closing message shown: the caller empties its list
    Cancelled,   // the replacement was not confirmed: nothing changed, no message
    Refused,     // a replacement with no formula waiting: the user was told, nothing changed
    Failed,      // the library could not be written: the user was told why, nothing changed
};

struct FoundResult {
    FoundOutcome outcome = FoundOutcome::Failed;
    int formulas = 0;   // Stored: formulas in the library
    QString error;      // Failed: why
};

// The buttons' whole sequence on the edition's database (app::dbFormula()): the replacement's
// confirmation, the write, refresh (the main window's AddGongshi, AddHaoma, Yansuan) and the
// closing message "公式追加完毕！" / "公式更新完毕！". An append with nothing waiting still rebuilds
// the library.
FoundResult transferFoundFormulas(const QList<NewFormula>& rows, FoundStore mode,
                                  const std::function<void()>& refresh);

}  // namespace formulas
