/*
 * Imports formula lines from a text file into the formula database. readFormulaTextFile asks for a
 * .txt file and importFormulaFile reads it. importFormulaLines parses each line with JiexiGongshi,
 * collects the accepted formulas and the rejected texts, rewrites the rejected-formula file, then
 * stores the accepted formulas with storeNewFormulas. After a successful import the caller's
 * refresh runs, and if any lines were rejected the user may open the rejected file in the text
 * editor.
 */
#include "formulas/formula_file.h"

#include <QDir>

#include "app/databases.h"
#include "formulas/gongshi_table.h"
#include "formulas/jiexi.h"
#include "formulas/xiazai.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui.h"

namespace formulas {

FormulaImportResult importFormulaLines(platform::Database& db, const QStringList& lines)
{
    FormulaImportResult r;
    QList<NewFormula> rows;
    QStringList rejected;
    for (const QString& line : lines) {
        const ParseResult p = JiexiGongshi(line, ParseVariant::FileImport);
        // Lines that are neither accepted nor rejected are dropped without being counted.
        if (p.accepted())
            rows << NewFormula{p.maType, p.bolKill, p.gongshi, p.gongshiCN};
        else if (p.status == ParseStatus::Rejected)
            rejected << p.rejectedText;
    }
    r.rejected = static_cast<int>(rejected.size());
    // The file of rejected lines holds the lines of this import only (empty when none was refused).
    QString fileError;
    // The rejected file is written before anything is stored, so a failed write leaves the
    // database unchanged.
    if (!platform::textfile::writeLines(rejectedFormulaFile(), rejected, &fileError)) {
        r.error = QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(rejectedFormulaFile()), fileError);
        return r;
    }

    const int n = storeNewFormulas(db, rows, false, AfterAppend::Rebuild, &r.error);
    // A negative count means storing failed; r.error holds the reason and ok stays false.
    if (n < 0) return r;
    r.ok = true;
    // stored is the number of accepted lines, while formulas is the count that storeNewFormulas
    // returns.
    r.stored = static_cast<int>(rows.size());
    r.formulas = n;
    return r;
}

FormulaImportResult importFormulaFile(platform::Database& db, const QString& path)
{
    QString error;
    const auto lines = platform::textfile::readLines(path, &error);
    if (!lines) {
        FormulaImportResult r;
        r.error = QStringLiteral("无法读取公式文本文件“%1”：%2").arg(QDir::toNativeSeparators(path), error);
        return r;
    }
    return importFormulaLines(db, *lines);
}

FormulaFileCommand readFormulaTextFile(FileDialogRefs dialog, const std::function<void()>& refresh)
{
    FormulaFileCommand c;
    platform::Ui& ui = platform::ui();
    dialog.InitDir = QDir(platform::programFolder()).filePath(kFormulaFolder);
    dialog.Filter = kFormulaFilter;
    const QString path = ui.openFileDialog(dialog.InitDir, dialog.Filter);
    if (path.isEmpty()) return c;   // cancelled: nothing is read, not even the file of an earlier run
    dialog.FileName = path;
    // Only a name ending in txt, in any case, is read; any other choice returns the default
    // outcome with no message.
    if (path.right(3).toLower() != QLatin1String("txt")) return c;

    platform::BusyCursor busy;
    c.result = importFormulaFile(app::dbFormula(), path);
    if (!c.result.ok) {
        busy.release();
        ui.messageBox(QStringLiteral("没有读入公式，软件中原有的公式没有改变。\n\n%1").arg(c.result.error),
                      QStringLiteral("读取公式文本失败"), platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        c.outcome = CommandOutcome::Refused;
        return c;
    }
    c.outcome = CommandOutcome::Done;
    if (refresh) refresh();
    busy.release();
    if (c.result.rejected > 0 &&
        ui.messageBox(kRejectedPrompt, kRejectedTitle, platform::MsgButtons::OkCancel, platform::MsgIcon::Question) !=
            platform::MsgResult::Cancel)
        DakaiJishiben(rejectedFormulaFile());
    return c;
}

}  // namespace formulas
