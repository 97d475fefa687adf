#pragma once
// The formula text export (the button Command20 "公式中文导出"): the formulas of the formula grid,
// in the grid's order, written into the formula file of the issue in hand in the program's
// folder (the name the online update stores under, formulaTextFileName()), then opened in the
// text editor. Each formula takes one line: its Chinese text filled out with ideographic spaces
// (U+3000) and its statistics tail from "连准：" on, which the formula file reader cuts off again.
// A few header lines, a marker line after every 50 formulas and a closing line frame them.
#include <QList>
#include <QString>
#include <QStringList>

namespace formulas {

// One row of the formula grid, its cells as the grid shows them.
struct ExportRow {
    QString text;      // column 1, the Chinese text
    QString rate;      // column 6 (正确率)
    QString errCon;    // column 7 (最大连错)
    QString trueCon;   // column 8 (最大连对)
    QString trueLst;   // column 10 (最后连对)
};

// The program's name as the exported files give it.
inline const QString kProgramName = QStringLiteral("六合彩公式分析");

// The lines of the file for the edition, issue (lngQihao), weighted-rate setting (bolZqlJq) and,
// in 平位, position (intPingWei) in force.
QStringList formulaExportLines(const QList<ExportRow>& rows);

// The count line written after every 50th formula and at the end of an exported formula file.
QString exportCountLine(int count);

struct FormulaExportResult {
    bool ok = false;
    QString path;      // the file written
    QString error;     // why nothing was written (the user has been told)
};

// Writes the lines into formulaTextFileName() in the program's folder, replacing a file of that
// name only once it is complete, and opens it in the text editor. An empty list writes nothing
// (a downloaded file of the issue is not replaced by an empty one); it and a failed write are
// reported in a message box.
FormulaExportResult exportFormulaText(const QList<ExportRow>& rows);

}  // namespace formulas
