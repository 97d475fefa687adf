#pragma once
// Two helpers every subsystem uses for its files in the program's folder: XiazaiWenjian, the
// download of one file of the update server, and DakaiJishiben, opening a text file just written
// in the desktop's text editor.
#include <QString>

#include "platform/http.h"

namespace formulas {

// Downloads GengxinDizhi + path + fileName into the program's folder under fileName. The answer
// goes to a temporary file first and replaces the file only when it was a complete answer with a
// success status and more than limit bytes; otherwise a file of that name that was there stays as
// it was (and none is made). Returns whether the file now holds such an answer. Shows nothing;
// error (if given) says why it failed. An answer longer than maxBytes is refused before it is
// held whole, and replaces nothing.
bool XiazaiWenjian(const QString& path, const QString& fileName, qint64 limit, QString* error = nullptr,
                   qint64 maxBytes = platform::kMaxDownloadBytes);

// Opens a text file in the desktop's text editor and returns at once; a name without a folder is
// taken in the program's folder. When the desktop cannot open it, the user is told where the
// file was written. False when the editor could not be asked.
bool DakaiJishiben(const QString& file);

}  // namespace formulas
