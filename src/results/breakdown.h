#pragma once
// The per-category breakdown of the number ranking window: for each of the sixteen categories, the
// ticked formulas of that category read on the draw the ranking rests on and tallied as a
// one-category calculation tallies them. Everything stays in memory: table ErrarrLei and the
// one-category tallies of Module1 keep the last one-category result.
#include <QString>

#include <array>
#include <vector>

#include "results/ranking.h"

namespace app {
struct Module1;
}
namespace verify {
class History;
struct Formula;
}

namespace results {

// The rows of each category, in slot order, for the draw `row` of h (-1: no draw, every count 0)
// and the predicted issue's zodiac year. Formulas of a category outside 0..15, unticked ones and
// ones without a value on the draw count nothing.
std::array<std::vector<RankRow>, 16> breakdownRows(const verify::History& h, int row, int32_t zodiacYear,
                                                   const std::vector<verify::Formula>& formulas,
                                                   const std::vector<bool>& ticks, const app::Module1& m);

}  // namespace results
