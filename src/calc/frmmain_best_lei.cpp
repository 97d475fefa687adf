// The best-formula calculations of one category: CalcNextBestLei (case 1, the next draw) and
// CalcVerifyBestLei (case 5, the issue typed in Text3).
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "calc/best_lei.h"
#include "calc/frmgscsarr.h"
#include "calc/run_opening.h"
#include "calc/sort_clause.h"
#include "calc/yansuan_tmp.h"
#include "grids/formula_results.h"
#include "platform/flexgrid.h"
#include "results/result_windows.h"

namespace app {

namespace {

// One run of either case. Ends with a message and nothing changed when the opening checks fail,
// with a message and no result when the ranked list cannot be read; ends silently when the sort
// dialog is closed without OK.
void runBestLei(frmMain& w, int calcCase)
{
    Module1& m = m1();
    m.lastCalcCase = static_cast<int16_t>(calcCase);
    const bool past = calc::isPastCase(calcCase);
    platform::Database& db = dbFormula();

    if (!calc::openCalculation(db, calcCase, w.Text1->text(), w.Text3->text())) return;

    // The formula grid lists the category in idx order.
    w.Option3->setChecked(w.bolXsLei);
    w.AddGongshiZhonglei();
    w.AddGongshiCsZhonglei();

    if (!calc::showSortDialog(calc::isCategory(m.intZhonglei) ? calc::zhiShu(m.intZhonglei) : calc::kNumberCount))
        return;

    // A past issue may be ranked by the figures as they stood before it.
    const bool tmp = past && m.bolDqjsSetup;
    if (tmp && !calc::YansuanTmp(true, w.Text3->text())) return;

    // The opening again: the figures' run may have loaded the history afresh.
    const auto open = calc::openCalculation(db, calcCase, w.Text1->text(), w.Text3->text());
    if (!open) return;
    const verify::History* history = open->history;
    const calc::DrawInQuestion& d = open->draw;
    QString error;
    const auto ranked = calc::bestFormulaOrder(db.handle(), m.intZhonglei, tmp, &error);
    if (!ranked) {
        calc::tellCalc(calc::libraryUnreadableText(error));
        return;
    }

    grids::FormulaResults& results = grids::formulaResults();
    for (const verify::Formula& f : *ranked) results.clearValueText(grids::formulaRowOf(f));
    m.intGsCount = static_cast<int16_t>(std::min<size_t>(ranked->size(), 32767));
    m.intJsZhonglei = m.intZhonglei;

    const calc::ReadingContext ctx = calc::ReadingContext::of(m, d.zodiacYear);
    const calc::BestLeiRun r = calc::bestLei(*ranked, m.bolGsXz(), m.intZhonglei, m.intBaoliu, ctx, history, d.row);
    r.tally.storeInto(m);
    if (r.xuhao > 0) w.strGsJs = r.lastExpression;
    if (r.ticked > 0 && (m.intZhonglei == calc::maShengxiao || m.intZhonglei == calc::maChushou))
        m.lngSxYear = d.zodiacYear;

    // Each ticked formula read keeps its result text by idx, with the number list it had; the
    // grid shows them at its next re-sort.
    const std::vector<bool>& ticks = m.bolGsXz();
    for (int k = 0; k < r.xuhao; ++k) {
        const verify::Formula& f = (*ranked)[static_cast<size_t>(k)];
        if (f.idx < 0 || f.idx >= static_cast<int>(ticks.size()) || !ticks[static_cast<size_t>(f.idx)]) continue;
        const grids::FormulaRow row = grids::formulaRowOf(f);
        const grids::FormulaResult* kept = results.find(row);
        results.setValueTexts(row, {r.texts[static_cast<size_t>(k)], kept ? kept->value.haoma : QString()});
    }

    if (r.xuhao >= 30) w.MSFlexGrid2->setTopRow(w.MSFlexGrid2->rows() - 1);

    results::showValueRanking(false);
}

}  // namespace

void frmMain::CalcNextBestLei() { runBestLei(*this, 1); }
void frmMain::CalcVerifyBestLei() { runBestLei(*this, 5); }

}  // namespace app
