#pragma once
// The ticked formulas of one category (calculate button, "计算选中公式" with "计算所选类公式"):
// every formula of the category in idx order; each ticked one is evaluated on the draw in
// question only, its value read as a value of the category, and its kill or keep verdict added
// to the one-category tallies.
//
// A formula that gives no value (no draw in question, Null, beyond the Long range, or an
// expression that does not compile) gets no reading: text "", nothing tallied, not even a keep
// formula's raise over 0..N.
#include <QString>

#include <vector>

#include "calc/category_reading.h"
#include "verify/verification.h"

namespace verify {
class History;
}

namespace calc {

struct TickedLeiResult {
    LeiTally tally;
    std::vector<QString> texts;   // result text of each formula, in the order given ("" unticked)
    int ticked = 0;               // ticked formulas walked
};

// The verdicts of `formulas` (one category, idx order; ticks by idx) on history row `row`
// (-1: no draw in question).
TickedLeiResult tickedLei(const std::vector<verify::Formula>& formulas, const std::vector<bool>& ticks,
                          const verify::History* history, int row, const ReadingContext& ctx);

}  // namespace calc
