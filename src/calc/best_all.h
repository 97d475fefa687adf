#pragma once
// The best formulas of all categories (calculate button, "最优公式法" with "计算所有类公式"):
// every formula of the library in the order of the sort choice, ticked or not, one after the
// other; the value of each on the draw in question names its numbers in its category
// (calc/number_tally) and its kill or keep verdict goes into the six number tallies. Before each
// formula the run stops once at least 49 - keep limit numbers are killed; the formula that
// crosses the limit is applied whole.
//
// A formula with no value (no draw in question, Null, beyond the 32-bit range, an expression
// that does not compile) is passed over: it counts as taken and changes nothing. So does a
// formula whose category is outside 0..15.
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/number_tally.h"
#include "verify/verification.h"

namespace verify {
class History;
}

namespace calc {

class BestAllRun {
public:
    // `sets` must outlive the run. A negative keep limit never stops it.
    BestAllRun(const NumberSets& sets, int keepLimit);

    // True when no further formula is taken: intShaCount >= 49 - keep limit.
    bool stopped() const;
    // One formula taken: its category, verdict and value on the draw in question.
    void take(int maType, bool kill, std::optional<double> value);

    const NumberTally& tally() const { return tally_; }
    // intShaCount: the killed numbers among 1..49.
    int shaCount() const { return tally_.markedCount(); }
    int taken() const { return taken_; }
    // A 生肖 or 畜兽 formula was taken (the run leaves its zodiac year behind).
    bool tookZodiacCategory() const { return zodiac_; }

private:
    const NumberSets& sets_;
    int32_t stopAt_;
    NumberTally tally_{TallyRules::best()};
    int taken_ = 0;
    bool zodiac_ = false;
};

struct BestAllResult {
    NumberTally tally{TallyRules::best()};
    int taken = 0;        // formulas taken before the stop
    int shaCount = 0;     // intShaCount at the end
    bool zodiacTaken = false;
};

// The run over `formulas` (already in rank order) with their values on history row `row`
// (-1: no draw in question, every formula passed over).
BestAllResult bestAll(const std::vector<verify::Formula>& formulas, const verify::History* history, int row,
                      const NumberSets& sets, int keepLimit);

}  // namespace calc
