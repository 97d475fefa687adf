/*
 * Maps each calculation case to one of the main window's eight calculations and runs it.
 * runCalculation checks the case, records it in Module1, then calls that entry of the shared table
 * that calculations() returns.
 */
#include "calc/dispatch.h"

#include "app/frmmain.h"
#include "app/module1.h"

namespace calc {

CalculationTable mainWindowCalculations()
{
    // Position is the case number: entries 0..3 use the next draw, 4..7 the issue in Text3.
    return {
        [](app::frmMain& w) { w.CalcNextBestAll(); },
        [](app::frmMain& w) { w.CalcNextBestLei(); },
        [](app::frmMain& w) { w.CalcNextTickedAll(); },
        [](app::frmMain& w) { w.CalcNextTickedLei(); },
        [](app::frmMain& w) { w.CalcVerifyBestAll(); },
        [](app::frmMain& w) { w.CalcVerifyBestLei(); },
        [](app::frmMain& w) { w.CalcVerifyTickedAll(); },
        [](app::frmMain& w) { w.CalcVerifyTickedLei(); },
    };
}

CalculationTable& calculations()
{
    // Built once on first call, so a table a guard swaps in replaces this one until the guard
    // restores it.
    static CalculationTable table = mainWindowCalculations();
    return table;
}

void runCalculation(app::frmMain& w, int calcCase)
{
    // An out-of-range case returns before lastCalcCase is touched.
    if (calcCase < 0 || calcCase > 7) return;
    // Set here rather than by each calculation: this is the only way into any of them.
    app::m1().lastCalcCase = static_cast<int16_t>(calcCase);
    const Calculation& run = calculations()[static_cast<size_t>(calcCase)];
    // A swapped-in table may hold empty entries; skipping them avoids std::bad_function_call.
    if (run) run(w);
}

}  // namespace calc
