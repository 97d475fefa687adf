#pragma once
// A plain per-draw scoring of a search candidate, written from the search's statements one draw
// at a time: the value of the expression on each draw, the prediction carried to the next draw,
// the hit statements of the edition (kill/keep, any-of balls, the position), the window of the
// last intJsqs + 1 draws and its five statistics. It shares no code with the scorer but the
// expression's evaluation.
#include <QString>

#include "search/scoring.h"
#include "verify/history.h"

namespace plain {

search::Score score(const verify::History& h, const QString& gongshi, int category, bool kill);

}  // namespace plain
