// The main window's wiring of the past position-value list: Command12 starts the run, with
// ProgressBar1 over the button while it works, and shows the list window when a list was made.
// (The calculate button Command23 is wired with the calculation panel; its eight calculations are
// in frmmain_best_all.cpp, frmmain_best_lei.cpp, frmmain_ticked_all.cpp and frmmain_ticked_lei.cpp.)
#include "app/frmmain.h"

#include <QProgressBar>
#include <QPushButton>

#include "app/databases.h"
#include "poslist/frmlslb.h"
#include "poslist/position_list.h"

namespace app {

void frmMain::wireCalc()
{
    // Command12: the past position-value list, with ProgressBar1 over the button while it runs.
    connect(Command12, &QPushButton::clicked, this, [this] {
        poslist::RunHooks hooks;
        hooks.start = [this](int max) {
            ProgressBar1->setMaximum(max);
            ProgressBar1->setValue(0);
            ProgressBar1->show();
        };
        hooks.progress = [this](int done) { ProgressBar1->setValue(done); };
        hooks.finish = [this] { ProgressBar1->hide(); };
        if (poslist::runPositionList(dbFormula(), bolXsLei, hooks)) poslist::frmLslb::showList();
    });
}

}  // namespace app
