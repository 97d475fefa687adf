#pragma once
// What the formula grid shows of each formula's verification: its ten statistics (columns 6 to
// 15) and its value for the next draw with the numbers that value stands for (columns 4 and 5).
//
// The results are kept per formula, keyed by idx and checked against the formula itself, so a
// row always shows its own formula's figures: after a sort, in any category view, and never
// another formula's after the library was renumbered. In the 平位 edition each position keeps
// its own results, as it keeps its own draws and formulas.
//
// Verification and the calculations store results here (plain values: verify::GsStat and texts)
// and show them through the functions of grids/formula_grid.h; the grid fills read them back.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/edition.h"
#include "grids/category_value.h"
#include "grids/formula_view.h"
#include "verify/verification.h"

namespace grids {

struct FormulaResult {
    FormulaRow formula;
    std::optional<verify::GsStat> stats;
    ValueTexts value;
};

class FormulaResults {
public:
    void setStatistics(const FormulaRow& f, const verify::GsStat& s);
    void setValueTexts(const FormulaRow& f, const ValueTexts& v);
    // Empties the value text (column 4) and keeps the number list (column 5).
    void clearValueText(const FormulaRow& f);
    // The result kept for this formula; nullptr when there is none, or when the idx now holds
    // another formula.
    const FormulaResult* find(const FormulaRow& f) const;
    void clear();

private:
    FormulaResult& entry(const FormulaRow& f);
    std::array<std::unordered_map<int, FormulaResult>, 7> bySlot_;
};

// The program-wide results, those of the current database.
FormulaResults& formulaResults();

// The results slot of the current database: the position 1..6 in the 平位 edition, else 0.
int resultsSlot();

// ---- formulas as verification sees them ----
FormulaRow formulaRowOf(const verify::Formula& f);
verify::Formula verifyFormulaOf(const FormulaRow& f);

// ---- texts of the statistics columns ----

// Texts of grid columns 6 to 15 (index 0 = column 6). Column 6 is "45.5% (91/200)"; in the
// special-number edition's sorted redraw (sortedRedraw) it is the bare figure "45.5". Empty
// figures give empty texts.
std::array<QString, 10> statTexts(const verify::GsStat& s, app::Banben banben, bool sortedRedraw = false);

// ---- the next-draw value of the ticked formulas of a category view ----

// The value of each formula on the newest draw of the history in db, as the texts of its
// category (categoryValueTexts); empty texts where it has none (an expression the engine
// refuses, a Null value, no draws). nextIssue is the text of the next-issue box, whose year sets the zodiac year.
std::vector<ValueTexts> nextDrawTexts(platform::Database& db, const std::vector<FormulaRow>& formulas,
                                      const QString& nextIssue);

}  // namespace grids
