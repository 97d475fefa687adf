// The calculations of the ticked formulas of one category: CalcNextTickedLei (case 3, the next
// draw) and CalcVerifyTickedLei (case 7, the issue typed in Text3).
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "calc/run_opening.h"
#include "calc/ticked_lei.h"
#include "grids/formula_grid.h"
#include "platform/flexgrid.h"
#include "results/result_windows.h"
#include "verify/gongshi_table.h"

namespace app {

namespace {

// One run of either case. Ends with a message and nothing changed when the opening checks fail
// or the formulas cannot be read.
void runTickedLei(frmMain& w, int calcCase)
{
    Module1& m = m1();
    m.lastCalcCase = static_cast<int16_t>(calcCase);
    const bool past = calc::isPastCase(calcCase);

    platform::Database& db = dbFormula();
    const auto open = calc::openCalculation(db, calcCase, w.Text1->text(), w.Text3->text());
    if (!open) return;
    const verify::History* history = open->history;
    const calc::DrawInQuestion& d = open->draw;
    QString error;
    const std::vector<int> category{m.intZhonglei};
    const auto formulas = verify::loadFormulas(db.handle(), &category, &error);
    if (!formulas) {
        calc::tellCalc(calc::libraryUnreadableText(error));
        return;
    }

    // The formula grid shows the category with its statistics and next-draw values.
    w.Option3->setChecked(w.bolXsLei);
    w.AddGongshiZhonglei();
    w.AddGongshiCsZhonglei();

    m.intJsZhonglei = m.intZhonglei;
    if (!past) m.intXxlbRows = 0;
    const calc::ReadingContext ctx = calc::ReadingContext::of(m, d.zodiacYear);
    const calc::TickedLeiResult r = calc::tickedLei(*formulas, m.bolGsXz(), history, d.row, ctx);
    r.tally.storeInto(m);
    if (!past) m.intXxlbRows = static_cast<int16_t>(std::min(r.ticked, 32767));
    if (r.ticked > 0 && (m.intZhonglei == calc::maShengxiao || m.intZhonglei == calc::maChushou))
        m.lngSxYear = d.zodiacYear;

    if (!past) {
        // Columns 4 to 15 of the row that shows each formula: its result text, the number list
        // that the refresh left, its statistics.
        platform::FlexGrid& g = *w.MSFlexGrid2;
        g.setVisible(false);
        for (size_t k = 0; k < formulas->size(); ++k) {
            const grids::FormulaRow f = grids::formulaRowOf((*formulas)[k]);
            const grids::FormulaResult* kept = grids::formulaResults().find(f);
            grids::showValueTexts(g, f, {r.texts[k], kept ? kept->value.haoma : QString()});
            if (const int row = grids::formulaGridRowOf(f); row >= 1 && row < g.rows())
                grids::writeStatisticsCells(g, row, f);
        }
        if (formulas->size() >= 30) g.setTopRow(g.rows() - 1);
        g.setVisible(true);
    }

    results::showValueRanking(true);
}

}  // namespace

void frmMain::CalcNextTickedLei() { runTickedLei(*this, 3); }
void frmMain::CalcVerifyTickedLei() { runTickedLei(*this, 7); }

}  // namespace app
