// The calculations of the best formulas of all categories: CalcNextBestAll (case 0, the next
// draw) and CalcVerifyBestAll (case 4, the issue typed in Text3).
#include <QLineEdit>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "calc/best_all.h"
#include "calc/frmgscsarr.h"
#include "calc/run_opening.h"
#include "calc/sort_clause.h"
#include "calc/yansuan_tmp.h"
#include "results/result_windows.h"

namespace app {

namespace {

// The six number tallies of 1..49 back to 0 (index 0 stands for no number and is left alone).
void clearNumberTallies(Module1& m)
{
    for (size_t n = 1; n <= 49; ++n) {
        m.intETrrcount[n] = m.intErrcount[n] = m.intTrrcount[n] = 0;
        m.lngETrrcountPer[n] = m.lngErrcountPer[n] = m.lngTrrcountPer[n] = 0;
    }
}

void runBestAll(frmMain& w, int calcCase)
{
    Module1& m = m1();
    const bool past = calc::isPastCase(calcCase);

    // A run that cannot read its draw stops before it changes anything. Otherwise the past
    // issue's run clears before the sort dialog, the next draw's run once the dialog is closed.
    if (!calc::openCalculation(dbFormula(), calcCase, w.Text1->text(), w.Text3->text())) return;
    if (past) clearNumberTallies(m);
    const bool confirmed = calc::showSortDialog(calc::kNumberCount);
    if (!past) clearNumberTallies(m);
    if (!confirmed) return;

    // With DqjsSetup the past issue's run ranks by the figures as of that issue, on all three
    // keys; otherwise every key sorts on the current figures.
    const bool asOfThen = past && m.bolDqjsSetup;
    if (!calc::sortClause(asOfThen)) return;
    if (asOfThen && !calc::YansuanTmp(false, w.Text3->text())) return;

    // The opening again: the figures' run may have loaded the history afresh.
    const auto open = calc::openCalculation(dbFormula(), calcCase, w.Text1->text(), w.Text3->text());
    if (!open) return;
    QString error;
    const auto formulas = calc::bestFormulaOrder(dbFormula().handle(), std::nullopt, asOfThen, &error);
    if (!formulas) {
        calc::tellCalc(calc::libraryUnreadableText(error));
        return;
    }

    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), open->draw.zodiacYear);
    const calc::BestAllResult r = calc::bestAll(*formulas, open->history, open->draw.row, sets, m.intBaoliu);
    r.tally.store(m);
    if (r.zodiacTaken) m.lngSxYear = open->draw.zodiacYear;

    results::showNumberRanking(false);
}

}  // namespace

void frmMain::CalcNextBestAll() { runBestAll(*this, 0); }
void frmMain::CalcVerifyBestAll() { runBestAll(*this, 4); }

}  // namespace app
