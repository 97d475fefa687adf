/*
 * Runs the best-formula method over every category at once. bestAll walks the ranked formulas and
 * evaluates each one's expression on the chosen history row. It then hands the formula's category,
 * verdict and value to a single BestAllRun. The run turns the value into a number set through
 * NumberSets and adds that set to its tally. The stop check runs before each take, so a formula is
 * never split by the limit.
 */
#include "calc/best_all.h"

#include "verify/formula_engine.h"
#include "verify/history.h"

namespace calc {

namespace {

// The MaType numbers of 生肖 and 畜兽; taking either sets the zodiac flag.
constexpr int kShengxiao = 1;
constexpr int kChushou = 7;

}  // namespace

// Example: a keep limit of 10 gives stopAt_ 39, so the run stops once 39 or more numbers are
// killed.
BestAllRun::BestAllRun(const NumberSets& sets, int keepLimit)
    : sets_(sets), stopAt_(49 - static_cast<int32_t>(keepLimit))
{
}

bool BestAllRun::stopped() const { return shaCount() >= stopAt_; }

void BestAllRun::take(int maType, bool kill, std::optional<double> value)
{
    ++taken_;
    // The flag is set whatever the value, so a 生肖 formula with no value still counts as a zodiac
    // take.
    if (maType == kShengxiao || maType == kChushou) zodiac_ = true;
    // When the value names no set, the formula still counts in taken_ and leaves the tally alone.
    if (const std::optional<NumberSet> set = sets_.of(maType, value)) tally_.add(maType, kill, *set);
}

BestAllResult bestAll(const std::vector<verify::Formula>& formulas, const verify::History* history, int row,
                      const NumberSets& sets, int keepLimit)
{
    BestAllRun run(sets, keepLimit);
    // Checked once for the whole list; without a valid row every value stays empty.
    const bool haveDraw = history && row >= 0 && row < history->rowCount();
    for (const verify::Formula& f : formulas) {
        if (run.stopped()) break;
        std::optional<double> value;
        // A formula outside 0..15 is not compiled and reaches take with no value.
        if (haveDraw && f.maType >= 0 && f.maType <= 15)
            if (const auto program = verify::Program::compile(f.gongshi)) value = program->evaluateRow(*history, row);
        // A Null kill flag reads as keep.
        run.take(f.maType, f.bolKill.value_or(false), value);
    }
    BestAllResult out;
    out.tally = run.tally();
    out.taken = run.taken();
    out.shaCount = run.shaCount();
    out.zodiacTaken = run.tookZodiacCategory();
    return out;
}

}  // namespace calc
