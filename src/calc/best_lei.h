#pragma once
// The best-formula method for one category: the category's formulas in rank order, each ticked
// one read on the draw in question as one value of the category, a kill marking its value and a
// keep clearing the mark of a value it did not find killed (a 特码 keep first marks every slot).
// Reading stops before the first formula once the marked slots among 0..intZhiShu reach
// intZhiShu - intBaoliu, or when the list ends.
//
// A formula that gives no value (no draw in question, Null, beyond the Long range, or an
// expression that does not compile) is passed over: no step, not even a keep's raise over
// 0..intZhiShu, and an empty text.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "calc/category_reading.h"
#include "verify/verification.h"

namespace verify {
class History;
}

namespace calc {

// intZhiShu: the number of values of category maType (0..15).
inline int zhiShu(int maType) { return valueCount(maType); }

struct BestLeiRun {
    LeiTally tally{LeiTallyRules{.marks = true, .temaKeepMarksAll = true}};
    std::vector<QString> texts;   // result text of the k-th formula read at k - 1 ("" unticked or no value)
    int xuhao = 0;                // intXuhao: formulas read, ticked or not
    int yishaShu = 0;             // intYishaShu: marked slots among 0..intZhiShu at the end
    int ticked = 0;               // ticked formulas read
    int stepped = 0;              // ticked formulas read that gave a value (a kill or keep step ran)
    QString lastExpression;       // strGsJs: the expression of the last formula read
};

// A formula's value on the draw in question; nothing when it has none.
using FormulaValue = std::function<std::optional<double>(const verify::Formula&)>;

// The run over `ranked` (the formulas of category maType in rank order; ticks by idx) with keep
// limit baoliu.
BestLeiRun bestLei(const std::vector<verify::Formula>& ranked, const std::vector<bool>& ticks, int maType,
                   int baoliu, const ReadingContext& ctx, const FormulaValue& value);

// The same with each formula evaluated on history row `row` (-1: no draw in question).
BestLeiRun bestLei(const std::vector<verify::Formula>& ranked, const std::vector<bool>& ticks, int maType,
                   int baoliu, const ReadingContext& ctx, const verify::History* history, int row);

}  // namespace calc
