#pragma once
// The one answer of every run that needs stored draws (the calculations, the position list, the
// search, the condition search, the calculation steps) when the history holds fewer than it needs.
#include <QString>

namespace app {

// The message: how many draws are stored, and that the history must be imported first.
QString historyNeededText(int drawCount, int needed);

// Shows historyNeededText in one OK box titled `title` and returns true when drawCount < needed;
// the caller then stops and changes nothing. Returns false, showing nothing, otherwise.
bool refuseWithoutHistory(int drawCount, int needed, const QString& title);

}  // namespace app
