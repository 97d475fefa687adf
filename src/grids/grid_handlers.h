#pragma once
// Handlers of the main window's grid controls, connected by frmMain::wireGrids() and callable
// directly (tests, and the formula text export, which switches column 1 to the Chinese text
// through TabStrip1_Click).
namespace app {
class frmMain;
}

namespace grids {

// Category button `index` (0..15): becomes the current category (and, in the special-number
// edition, joins the chosen set with a blue caption); refills the view while Option3 is pressed.
void Option1_Click(app::frmMain& w, int index);
// The view button "显示所选类公式": toggles between the whole list and the category view.
void Option3_MouseUp(app::frmMain& w);
// Column 1 between the Chinese text and the expression; refills the grid without verifying.
void TabStrip1_Click(app::frmMain& w);
// Special-number edition: one category or several (takes effect at the next fill).
void TabStrip2_Click(app::frmMain& w);
// Special-number edition "清空多选": empties the chosen set; refills nothing.
void Command27_Click(app::frmMain& w);
// The formula columns of the history grid, on or off.
void Check1_Click(app::frmMain& w);
// A page of the history grid's formula columns.
void HScroll1_Change(app::frmMain& w);
// Double-click on the formula grid: redraw, sorted by a statistic when the column is 6 to 15.
void MSFlexGrid2_DblClick(app::frmMain& w);
// Exports: the history grid to "lishi.xls", the formula grid to "gongshi.xls".
void cmdDcexl_Click(app::frmMain& w);
void mnuDcls_Click(app::frmMain& w);
void mnuExl_Click(app::frmMain& w);

}  // namespace grids
