// The calculations that the calculate button Command23 runs, one per case of the calculation
// panel, and the past position-value list (Command12).
#include "app/frmmain.h"

namespace app {

void frmMain::wireCalc() {}

void frmMain::CalcNextBestAll() {}
void frmMain::CalcNextTickedAll() {}
void frmMain::CalcVerifyBestAll() {}
void frmMain::CalcVerifyTickedAll() {}

}  // namespace app
