#pragma once
// Writing the main window's grids: the rows of the formula grid and their result columns, and
// the formula columns of the history grid. Verification and the calculations call these with
// plain values (figures, texts, verdicts); the grid fills of the main window use them too.
//
// For verification (Yansuan, YansuanA), with w the main window:
//   const auto list = grids::verificationFormulas(w.Option3->isChecked());  // the view, idx order
//   for each formula f of list, with its ordinal k from 1:
//     grids::showStatistics(*w.MSFlexGrid2, f, stat);         // columns 6..15 of f's row
//     grids::showValueTexts(*w.MSFlexGrid2, f, texts);        // columns 4, 5 (ticked formulas)
//     if (w.Check1->isChecked())   // Yansuan fills the history grid only while Check1 is ticked
//         if (const int c = grids::historyColumnOf(*w.MSFlexGrid1, k); c >= 0)
//             grids::paintHistoryColumn(*w.MSFlexGrid1, c, verify::historyColumn(...));
//   YansuanA takes only the formulas with grids::onHistoryPage(k) and paints each that has a
//   column (historyColumnOf >= 0), whatever Check1 shows: the page change makes the columns.
// A formula's results go to the row that shows it, whatever the order of the grid's rows.
#include <optional>
#include <unordered_map>
#include <vector>

#include "grids/formula_results.h"
#include "grids/formula_view.h"
#include "verify/history_column.h"
#include "verify/verification.h"

namespace platform {
class FlexGrid;
}

namespace grids {

// State of the two grids kept for the main window.
struct GridsState {
    std::vector<FormulaRow> list;              // the formula grid's list in the order shown (rsGs)
    FormulaView shownView;                     // the view of the formula grid's last fill
    std::unordered_map<int, int> rowOfIdx;     // idx -> formula grid row
    std::vector<FormulaRow> historyFormulas;   // the formulas of the history grid's columns, by ordinal
    int historyPageStart = 1;                  // ordinal of the formula in the first formula column
};
GridsState& gridsState();
// A new main window starts with empty grids and no results (nor verification entries).
void resetGrids();

// ---- formula grid ----

// Columns 0 to 3 and 16 of row r for formula f, and the tick colour of column 0.
void writeFormulaCells(platform::FlexGrid& g, int r, const FormulaRow& f);
// Columns 4 to 15 of row r from f's kept results (empty where it has none): the value texts in
// blue, the statistics (column 6 as the sorted redraw shows it when sortedRedraw).
void writeResultCells(platform::FlexGrid& g, int r, const FormulaRow& f, bool sortedRedraw = false);
// Columns 6 to 15 only, or 4 and 5 only.
void writeStatisticsCells(platform::FlexGrid& g, int r, const FormulaRow& f, bool sortedRedraw = false);
void writeValueCells(platform::FlexGrid& g, int r, const FormulaRow& f);

// Fills the formula grid with `list` as a fill of `view` does: every earlier cell cleared, one
// row per formula with its kept results, headings and widths (categoryWidths: column 6 as a
// category view has it), and the last row in view from 30 rows on. Records the list, the view,
// intGsCount and intGsRowIdx. The caller hides and shows the grid.
void fillFormulaGrid(platform::FlexGrid& g, const std::vector<FormulaRow>& list, const FormulaView& view,
                     bool categoryWidths);

// Rewrites rows 1.. with `list` (row count set to fit; headings and widths kept): the redraw of
// the sort, with column 6 as the sort shows it when sortedRedraw. Records the list,
// intGsCount and intGsRowIdx.
void redrawFormulaRows(platform::FlexGrid& g, const std::vector<FormulaRow>& list, bool sortedRedraw);

// The formula grid row that shows f, or -1.
int formulaGridRowOf(const FormulaRow& f);

// Keep a formula's results and show them in its row of the formula grid (if it has one).
void showStatistics(platform::FlexGrid& g, const FormulaRow& f, const verify::GsStat& s);
void showValueTexts(platform::FlexGrid& g, const FormulaRow& f, const ValueTexts& v);
void showStatistics(platform::FlexGrid& g, const verify::Formula& f, const verify::GsStat& s);
void showValueTexts(platform::FlexGrid& g, const verify::Formula& f, const ValueTexts& v);

// ---- history grid ----

// The formulas of the current view in idx order, recorded as the formulas of the history grid's
// formula columns (the list that verification walks).
std::vector<verify::Formula> verificationFormulas(bool option3Pressed);

// The history grid column of the formula with ordinal k (from 1) of that list, or -1 when the
// grid has no column for it. The first formula column holds the first formula of the page shown
// (formula 1 after a refill of the grid).
int historyColumnOf(const platform::FlexGrid& g, int ordinal);
// Whether ordinal k lies on the page of formula columns shown (the page run evaluates only those).
bool onHistoryPage(int ordinal);

// Paints history grid column c (a formula column), rows 1.. from cells[0..]: each cell's text
// and back colour.
void paintHistoryColumn(platform::FlexGrid& g, int c, const std::vector<verify::HistoryCell>& cells);

}  // namespace grids
