#pragma once
// The calculation of the ticked formulas of all categories (CalcNextTickedAll, case 2, and
// CalcVerifyTickedAll, case 6): every ticked formula of the set gives its value on the draw in
// question, the value names a set of numbers in the formula's category, and the formula's kill or
// keep verdict goes into the six number tallies (calc/number_tally.h), in idx order.
//
// A formula with no value on that draw (no draw to read, a Null value, an expression the engine
// does not accept) is passed over: it adds nothing, a keep as much as a kill. It is still counted
// among the ticked formulas.
#include <optional>
#include <vector>

#include "calc/number_tally.h"

namespace app {
struct Module1;
}

namespace verify {
class History;
struct Formula;
}

namespace calc {

// The categories of the formula set: nothing for every formula (Option3 up); with Option3 down
// the categories chosen for the several-category view (special-number edition, bolDuoxuan) or
// the current category intZhonglei.
std::optional<std::vector<int>> tickedAllCategories(bool option3Down, const app::Module1& m);

struct TickedAllRun {
    NumberTally tally;
    int tickedCount = 0;        // ticked formulas of the set, whatever their category or value
    bool zodiacCategory = false;   // a ticked 生肖 or 畜兽 formula was met
};

// The tally of the ticked formulas (ticks by idx) over the set, on history row `row` (-1: no draw
// to read).
TickedAllRun tallyTickedAll(const verify::History& history, const std::vector<verify::Formula>& formulas, int row,
                            const std::vector<bool>& ticks, const NumberSets& sets);

}  // namespace calc
