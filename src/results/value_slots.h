#pragma once
// The values of a category as the category-value window lists them: which slots are rows of
// ErrarrLei, the tally index each one reads, and the name it is shown under.
#include <QString>

#include <vector>

#include "results/ranking.h"

namespace results {

// The rows of category cat in ascending order (none for a category outside 0..15).
std::vector<ValueSlot> valueSlots(int cat);
// The name of the stored value num of category cat; empty when no value of the category has it.
QString valueName(int cat, int num);

}  // namespace results
