/*
 * Writes the main window's formula grid and history grid from one process-wide GridsState.
 * fillFormulaGrid sets headings and widths, then redrawFormulaRows copies the list, rebuilds
 * rowOfIdx and Module1's row index, and writes each row's formula cells and kept results. The show
 * functions store a result in formulaResults first, then write it only to the row that
 * formulaGridRowOf confirms still shows that formula. verificationFormulas records
 * historyFormulas, and historyColumnOf maps an ordinal to a column through historyPageStart.
 */
#include "grids/formula_grid.h"

#include <algorithm>

#include "app/databases.h"
#include "app/module1.h"
#include "grids/grid_layout.h"
#include "platform/flexgrid.h"

namespace grids {

GridsState& gridsState()
{
    static GridsState state;
    return state;
}

void resetGrids()
{
    // Clearing the results and verification entries together with the state keeps a new window
    // from showing figures of the old one.
    gridsState() = GridsState{};
    formulaResults().clear();
    verify::entries().clear();
}

namespace {

bool isTicked(int idx)
{
    // An idx that is negative or beyond the flag list counts as not ticked: with 3 flags, idx 5
    // gives false.
    auto& flags = app::m1().bolGsXz();
    return idx >= 0 && idx < static_cast<int>(flags.size()) && flags[static_cast<size_t>(idx)];
}

void setCell(platform::FlexGrid& g, int r, int c, const QString& text, std::optional<uint32_t> fore = std::nullopt)
{
    g.setTextMatrix(r, c, text);
    // The colour is set on the current cell, so row and column are selected first; without a
    // colour the text alone is written.
    if (fore) {
        g.setRow(r);
        g.setCol(c);
        g.setCellForeColor(*fore);
    }
}

}  // namespace

void writeFormulaCells(platform::FlexGrid& g, int r, const FormulaRow& f)
{
    const app::Module1& m = app::m1();
    g.setTextMatrix(r, 2, categoryText(m.intBanben, f.maType));
    g.setTextMatrix(r, 3, killText(f.bolKill));
    g.setTextMatrix(r, kIdxColumn, QString::number(f.idx));
    g.setTextMatrix(r, 0, QString::number(r));
    g.setRow(r);
    g.setCol(0);
    g.setCellBackColor(isTicked(f.idx) ? kBlue : kButtonFace);
    g.setTextMatrix(r, 1, m.bolGsCN ? f.gongshiCN : f.gongshi);
}

void writeStatisticsCells(platform::FlexGrid& g, int r, const FormulaRow& f, bool sortedRedraw)
{
    const FormulaResult* res = formulaResults().find(f);
    std::array<QString, 10> texts;
    // texts stays empty when there is no kept result or no statistics, so the columns are cleared
    // rather than left with older figures.
    if (res && res->stats) texts = statTexts(*res->stats, app::m1().intBanben, sortedRedraw);
    for (int i = 0; i < 10; ++i) g.setTextMatrix(r, kFirstStatColumn + i, texts[static_cast<size_t>(i)]);
}

void writeValueCells(platform::FlexGrid& g, int r, const FormulaRow& f)
{
    const FormulaResult* res = formulaResults().find(f);
    setCell(g, r, kValueColumn, res ? res->value.jsz : QString(), kBlue);
    setCell(g, r, kNumbersColumn, res ? res->value.haoma : QString(), kBlue);
}

void writeResultCells(platform::FlexGrid& g, int r, const FormulaRow& f, bool sortedRedraw)
{
    writeValueCells(g, r, f);
    writeStatisticsCells(g, r, f, sortedRedraw);
}

void redrawFormulaRows(platform::FlexGrid& g, const std::vector<FormulaRow>& list, bool sortedRedraw)
{
    app::Module1& m = app::m1();
    GridsState& st = gridsState();
    // Skips the copy when the caller passes the kept list itself.
    if (&st.list != &list) st.list = list;
    st.rowOfIdx.clear();

    const int n = static_cast<int>(st.list.size());
    // The count is capped to the int16 range (40000 formulas give 32767); the row index has n + 1
    // entries so that row r indexes it directly, entry 0 unused.
    m.intGsCount = static_cast<int16_t>(std::min(n, 32767));
    m.intGsRowIdx.assign(static_cast<size_t>(n) + 1, 0);

    // Rows start empty: nothing of an earlier fill stays behind.
    g.setRows(1);
    g.setRows(n + 1);
    for (int r = 1; r <= n; ++r) {
        const FormulaRow& f = st.list[static_cast<size_t>(r - 1)];
        m.intGsRowIdx[static_cast<size_t>(r)] = static_cast<int16_t>(f.idx);
        // emplace keeps the first row for a repeated idx; formulaGridRowOf then checks that row's
        // formula.
        st.rowOfIdx.emplace(f.idx, r);
        writeFormulaCells(g, r, f);
        writeResultCells(g, r, f, sortedRedraw);
    }
}

void fillFormulaGrid(platform::FlexGrid& g, const std::vector<FormulaRow>& list, const FormulaView& view,
                     bool categoryWidths)
{
    const app::Module1& m = app::m1();
    gridsState().shownView = view;
    g.setCols(kFormulaGridCols);
    for (int c = 0; c < kFormulaGridCols; ++c) {
        g.setTextMatrix(0, c, formulaHeading(c, m.bolZqlJq));
        g.setColWidth(c, formulaColumnTwips(c, categoryWidths, m.bolZqlJq, g.font()));
    }
    redrawFormulaRows(g, list, false);
    if (g.rows() >= kFormulaScrollRows) g.setTopRow(g.rows() - 1);
}

int formulaGridRowOf(const FormulaRow& f)
{
    const GridsState& st = gridsState();
    const auto it = st.rowOfIdx.find(f.idx);
    if (it == st.rowOfIdx.end()) return -1;
    const int r = it->second;
    // A map entry left from an earlier list, or an idx now holding another formula, gives -1
    // rather than the wrong row.
    if (r < 1 || r > static_cast<int>(st.list.size()) || !st.list[static_cast<size_t>(r - 1)].sameFormula(f)) return -1;
    return r;
}

void showStatistics(platform::FlexGrid& g, const FormulaRow& f, const verify::GsStat& s)
{
    // Stored even when f has no row, so a later fill shows it; the row bound guards a grid resized
    // since the last redraw.
    formulaResults().setStatistics(f, s);
    const int r = formulaGridRowOf(f);
    if (r >= 1 && r < g.rows()) writeStatisticsCells(g, r, f);
}

void showValueTexts(platform::FlexGrid& g, const FormulaRow& f, const ValueTexts& v)
{
    formulaResults().setValueTexts(f, v);
    const int r = formulaGridRowOf(f);
    if (r >= 1 && r < g.rows()) writeValueCells(g, r, f);
}

void showStatistics(platform::FlexGrid& g, const verify::Formula& f, const verify::GsStat& s)
{
    showStatistics(g, formulaRowOf(f), s);
}

void showValueTexts(platform::FlexGrid& g, const verify::Formula& f, const ValueTexts& v)
{
    showValueTexts(g, formulaRowOf(f), v);
}

std::vector<verify::Formula> verificationFormulas(bool option3Pressed)
{
    GridsState& st = gridsState();
    auto list = loadFormulas(app::dbFormula(), currentView(option3Pressed));
    // A failed load leaves an empty list, so the previous view's formulas are not kept as the
    // history columns.
    st.historyFormulas = list ? std::move(*list) : std::vector<FormulaRow>{};
    std::vector<verify::Formula> out;
    out.reserve(st.historyFormulas.size());
    for (const FormulaRow& f : st.historyFormulas) out.push_back(verifyFormulaOf(f));
    return out;
}

int historyColumnOf(const platform::FlexGrid& g, int ordinal)
{
    // With historyPageStart 11, ordinal 13 maps to kFirstFormulaColumn + 2; ordinal 5 falls left
    // of the first formula column and gives -1.
    const int c = kFirstFormulaColumn + ordinal - gridsState().historyPageStart;
    if (ordinal < 1 || c < kFirstFormulaColumn || c >= g.cols()) return -1;
    return c;
}

bool onHistoryPage(int ordinal)
{
    const int s = gridsState().historyPageStart;
    return ordinal >= s && ordinal < s + kPageSize;
}

void paintHistoryColumn(platform::FlexGrid& g, int c, const std::vector<verify::HistoryCell>& cells)
{
    if (c < kFirstFormulaColumn || c >= g.cols()) return;
    // Cells beyond the grid's rows are ignored; rows beyond the cells keep their old text.
    const int n = std::min(static_cast<int>(cells.size()), g.rows() - 1);
    g.setCol(c);
    for (int r = 1; r <= n; ++r) {
        const verify::HistoryCell& cell = cells[static_cast<size_t>(r - 1)];
        g.setRow(r);
        g.setText(cell.text);
        g.setCellBackColor(cell.backColour);
    }
}

}  // namespace grids
