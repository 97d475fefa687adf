// The calculations of the ticked formulas of all categories: CalcNextTickedAll (case 2, the next
// draw) and CalcVerifyTickedAll (case 6, the issue typed in Text3).
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "calc/run_opening.h"
#include "calc/ticked_all.h"
#include "results/result_windows.h"
#include "verify/gongshi_table.h"

namespace app {

namespace {

// One run of either case. Ends with a message and nothing changed when the opening checks fail
// or the formulas cannot be read.
void runTickedAll(frmMain& w, int calcCase)
{
    Module1& m = m1();
    m.lastCalcCase = static_cast<int16_t>(calcCase);
    platform::Database& db = dbFormula();

    const auto open = calc::openCalculation(db, calcCase, w.Text1->text(), w.Text3->text());
    if (!open) return;
    const auto categories = calc::tickedAllCategories(w.Option3 && w.Option3->isChecked(), m);
    QString error;
    const auto formulas = verify::loadFormulas(db.handle(), categories ? &*categories : nullptr, &error);
    if (!formulas) {
        calc::tellCalc(calc::libraryUnreadableText(error));
        return;
    }

    const calc::DrawInQuestion& d = open->draw;
    const calc::NumberSets sets(calc::NumberSetSettings::fromModule1(), d.zodiacYear);
    const calc::TickedAllRun run = calc::tallyTickedAll(*open->history, *formulas, d.row, m.bolGsXz(), sets);
    run.tally.store(m);
    if (run.zodiacCategory) m.lngSxYear = d.zodiacYear;
    if (!calc::isPastCase(calcCase)) m.intXxlbRows = static_cast<int16_t>(std::min(run.tickedCount, 32767));
    results::showNumberRanking(true);
}

}  // namespace

void frmMain::CalcNextTickedAll() { runTickedAll(*this, 2); }
void frmMain::CalcVerifyTickedAll() { runTickedAll(*this, 6); }

}  // namespace app
