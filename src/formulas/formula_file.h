#pragma once
// Reading a formula text file (the button Command10 "读取公式文本(N)"): every line the parser
// accepts is added to the library, the refused lines go to "无法识别公式.txt" in the program's
// folder, and the library is de-duplicated and renumbered; every formula ends up ticked.
//
// The lines are parsed first; the new formulas and the rebuild are then stored in one
// transaction, so that a failure leaves the library as it was and the user is told why.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Database;
}

namespace formulas {

inline const QString kFormulaFolder = QStringLiteral("公式文本");
inline const QString kFormulaFilter = QStringLiteral("Text(*.txt)|*.txt");
inline const QString kRejectedTitle = QStringLiteral("无法识别公式");
inline const QString kRejectedPrompt = QStringLiteral("公式文本文件中含有无法识别公式，是否查看这些公式？");

struct FormulaImportResult {
    bool ok = false;      // the library was written (also when no line was accepted)
    int stored = 0;       // accepted lines appended (before the rebuild removed duplicates)
    int rejected = 0;     // lines written to the file of rejected lines
    int formulas = 0;     // formulas in the library afterwards
    QString error;        // why nothing changed (a message for the user)
};

// Parses the lines with JiexiGongshi (file import; the kill/keep choice bolKillMode carries from
// line to line and stays as the last tail left it), writes the refused lines to the file of
// rejected lines (emptied first), then appends the accepted formulas and rebuilds the library in
// one transaction and ticks formulas 1..n. Blank lines are passed over.
FormulaImportResult importFormulaLines(platform::Database& db, const QStringList& lines);
// The same for the lines of a file (UTF-8 or GB18030). A file that cannot be read changes nothing.
FormulaImportResult importFormulaFile(platform::Database& db, const QString& path);

// The state of the main window's one file dialog, carried from one use to the next (the history
// imports use it too).
struct FileDialogRefs {
    QString& InitDir;
    QString& Filter;
    QString& FileName;
};

enum class CommandOutcome {
    Cancelled,   // the dialog was cancelled, or the name does not end in "txt": nothing happened
    Refused,     // nothing changed; the user was told why
    Done,        // the library was written and the refresh has run
};

struct FormulaFileCommand {
    CommandOutcome outcome = CommandOutcome::Cancelled;
    FormulaImportResult result;
    // Whether the typed-formula box Text2 is to be emptied: at least one line was stored.
    bool clearTypedBox() const { return outcome == CommandOutcome::Done && result.stored > 0; }
};

// The click of Command10: the open-file dialog in the folder "公式文本" of the program's folder
// with the filter "Text(*.txt)|*.txt"; a cancelled dialog or a name not ending in "txt" (any case)
// ends it. Then, with the hourglass, the import into the edition's database (in 平位 the current
// position's); on success refresh (the grids' refill and the verification), and when lines were
// refused the question "无法识别公式" whether to open the file of rejected lines in the editor.
// A failure is reported and changes nothing.
FormulaFileCommand readFormulaTextFile(FileDialogRefs dialog, const std::function<void()>& refresh);

}  // namespace formulas
