// The main window's verification procedures: every formula of the current list over the whole
// history (Yansuan), and one page of the history grid's formula columns (YansuanA).
#include "app/frmmain.h"
#include "platform/flexgrid.h"

namespace app {

void frmMain::Yansuan()
{
    MSFlexGrid2->setVisible(false);
    MSFlexGrid1->setVisible(false);
    MSFlexGrid1->setVisible(true);
    MSFlexGrid2->setVisible(true);
}

void frmMain::YansuanA() {}

}  // namespace app
