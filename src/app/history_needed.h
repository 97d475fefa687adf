#pragma once
// The one answer of every run that needs stored draws (the calculations, the position list, the
// search, the condition search, the calculation steps) when the history cannot be read or holds
// fewer draws than it needs.
#include <QString>

namespace app {

// The message: how many draws are stored, and that the history must be imported first.
QString historyNeededText(int drawCount, int needed);
// The message of a history that could not be read; `reason` says why.
QString historyUnreadableText(const QString& reason);

// Returns true after one OK box titled `title` when the run cannot go on: historyUnreadableText
// (reason) when drawCount is below 0 (the history could not be read), historyNeededText when
// drawCount < needed. The caller then stops and changes nothing. Returns false, showing nothing,
// otherwise.
bool refuseWithoutHistory(int drawCount, int needed, const QString& title, const QString& reason = {});

}  // namespace app
