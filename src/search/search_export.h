#pragma once
// The search export file SousuoWenjian (the button Command20 "公式中文导出"): the lines of the
// found-formula list List1, unchanged, under a few header lines, with a count line after every
// 50th and one at the end, in the program's folder under the issue in hand; then opened in the
// text editor.
#include <QString>
#include <QStringList>

namespace search {

// The file's name for the edition and issue (lngQihao; in 平位 the position intPingWei) in force:
// "2014121期特码搜索公式.txt", "…期平特搜索公式.txt", "…期平六搜索公式.txt", "…期平位3搜索公式.txt".
QString SousuoWenjian();

// The file's lines for the edition in force.
QStringList searchExportLines(const QStringList& list1);

// Writes the file (replacing one of that name) and opens it in the text editor. A failed write
// is reported and the editor is not started; an editor that cannot be started is reported (the
// file is complete). Returns the path written, or an empty text.
QString exportFoundFormulas(const QStringList& list1);

}  // namespace search
