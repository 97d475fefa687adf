#pragma once
// What the formula grid shows of each formula's verification: its ten statistics (columns 6 to
// 15) and its value for the next draw with the numbers that value stands for (columns 4 and 5).
//
// The results are kept per formula, keyed by idx and checked against the formula itself, so a
// row always shows its own formula's figures: after a sort, in any category view, and never
// another formula's after the library was renumbered.
//
// Verification and the calculations store results here (plain values) and show them through the
// functions of grids/formula_grid.h; the grid fills read them back.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/edition.h"
#include "grids/formula_view.h"

namespace grids {

// The ten statistics of a formula, with the window sums behind the rate.
struct StatFigures {
    std::optional<float> rate;       // hit rate in percent; empty for an empty look-back window
    int64_t trueSum = 0;             // (weighted) hits of the window
    int64_t total = 0;               // (weighted) size of the window
    int32_t errCon = 0;              // longest run of misses
    int32_t trueCon = 0;             // longest run of hits
    int32_t errLst = 0;              // last run of misses
    int32_t trueLst = 0;             // last run of hits
    std::optional<float> ratePer;    // the five per-number (码均) figures; empty when they have none
    std::optional<float> errConPer;
    std::optional<float> trueConPer;
    std::optional<float> errLstPer;
    std::optional<float> trueLstPer;
};

// The texts of a formula's value for the next draw.
struct ValueTexts {
    QString jsz;     // the value in the words of the category (column 4 "计算值")
    QString haoma;   // the numbers 1 to 49 that it stands for (column 5 "对应号码")
};

struct FormulaResult {
    FormulaRow formula;
    std::optional<StatFigures> stats;
    ValueTexts value;
};

class FormulaResults {
public:
    void setStatistics(const FormulaRow& f, const StatFigures& s);
    void setValueTexts(const FormulaRow& f, const ValueTexts& v);
    // Empties the value text (column 4) and keeps the number list (column 5).
    void clearValueText(const FormulaRow& f);
    // The result kept for this formula; nullptr when there is none, or when the idx now holds
    // another formula.
    const FormulaResult* find(const FormulaRow& f) const;
    void clear();

private:
    FormulaResult& entry(const FormulaRow& f);
    std::unordered_map<int, FormulaResult> byIdx_;
};

// The program-wide results.
FormulaResults& formulaResults();

// ---- texts of the statistics columns ----

// A single-precision figure in its shortest general form, at most seven significant digits:
// 45.5, 33.33333, 100.
QString singleText(float v);
// Texts of grid columns 6 to 15 (index 0 = column 6). Column 6 is "45.5% (91/200)"; in the
// special-number edition's sorted redraw (sortedRedraw) it is the bare figure "45.5". Empty
// figures give empty texts.
std::array<QString, 10> statTexts(const StatFigures& s, app::Banben banben, bool sortedRedraw = false);

// ---- the next-draw value of the ticked formulas of a category view ----

// Computes, for each formula of `formulas`, its value on the newest draw as the texts of its
// category, or nothing where it has none (invalid expression, Null value, no history).
// nextIssue is the text of the next-issue box, whose year sets the zodiac year.
using NextDrawSource =
    std::function<std::vector<std::optional<ValueTexts>>(const std::vector<FormulaRow>& formulas, const QString& nextIssue)>;
// Installed by verification; without one, the category view leaves the value columns empty.
void setNextDrawSource(NextDrawSource source);
const NextDrawSource& nextDrawSource();

}  // namespace grids
