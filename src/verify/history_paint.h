#pragma once
// The cells of one formula's column in the history grid, worked out from the engine: on every
// draw the display text of the value shown (the prediction for the draw, or with LsXs on the
// value computed on it) on the colour of the draw's verdict.
#include <vector>

#include "verify/history_column.h"
#include "verify/verification.h"

namespace verify {

// The value shown on each draw with its readings, as the display texts read them: the zodiac
// sets of the draw's own zodiac year, the colour and element rules of the verifier's settings
// (the element rule of the run: bare remainder in Yansuan, mapped in YansuanA).
std::vector<ShownValue> shownValues(const Verifier& verifier, const Evaluation& ev);

// Evaluates the formula over every draw of the verifier into `scratch` and gives the cells of
// rows 1..N: texts by the formula's category (the 生肖 texts with the New Year threshold of the
// newest draw's zodiac year), backgrounds by the verdicts, row 1 empty and white with LsXs off.
// `program` may be null (an expression the engine refuses): no value and no verdict anywhere.
std::vector<HistoryCell> formulaColumnCells(const Verifier& verifier, const Program* program, const Formula& formula,
                                            Evaluation& scratch);

}  // namespace verify
