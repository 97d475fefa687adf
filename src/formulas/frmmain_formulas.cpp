// The main window's handlers of the formula library: the typed formula, the formula text file,
// the online formula update, the export, ticking and the formula grid's pop-up menu.
#include "app/frmmain.h"

namespace app {

void frmMain::wireFormulas() {}

QString frmMain::AsReplace(QString& text, const QString& word, const QString& replacement)
{
    if (word.isEmpty()) return text;
    if (replacement.contains(word)) {
        // Searching again from the start would never end: one pass replaces every occurrence.
        text.replace(word, replacement);
        return text;
    }
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word))
        text.replace(at, word.size(), replacement);
    return text;
}

}  // namespace app
