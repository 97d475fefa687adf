#pragma once
// The calculate button's dispatch: the case of the calculation panel (0..7, app::calcCase) runs
// one of the eight calculations of the main window. The calculations are reached through one
// table for every edition, so that tests can put recording stand-ins in their place.
#include <array>
#include <functional>

namespace app {
class frmMain;
}

namespace calc {

using Calculation = std::function<void(app::frmMain&)>;
using CalculationTable = std::array<Calculation, 8>;

// The calculations of the main window by case: CalcNextBestAll, CalcNextBestLei,
// CalcNextTickedAll, CalcNextTickedLei, CalcVerifyBestAll, CalcVerifyBestLei,
// CalcVerifyTickedAll, CalcVerifyTickedLei.
CalculationTable mainWindowCalculations();

// The table the calculate button runs; starts as mainWindowCalculations().
CalculationTable& calculations();

// Records the case in Module1 (lastCalcCase) and runs its calculation; a case outside 0..7
// runs nothing.
void runCalculation(app::frmMain& w, int calcCase);

// Puts `table` in place for the life of the guard and restores the one before.
class ScopedCalculations {
public:
    explicit ScopedCalculations(CalculationTable table) : saved_(calculations()) { calculations() = std::move(table); }
    ~ScopedCalculations() { calculations() = std::move(saved_); }
    ScopedCalculations(const ScopedCalculations&) = delete;
    ScopedCalculations& operator=(const ScopedCalculations&) = delete;

private:
    CalculationTable saved_;
};

}  // namespace calc
