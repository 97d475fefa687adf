// The main window's handlers of the edition additions: the 平位 edition's position picker.
#include <QRadioButton>

#include "app/frmmain.h"
#include "app/module1.h"
#include "platform/choice.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"

namespace app {

void frmMain::wireEditions()
{
    if (m1().intBanben != BanbenPingwei) return;
    // Choosing a position (by the user's mouse, keyboard or assistive technology, or by code
    // selecting a button that was not chosen, and a click on the chosen one, as with every option
    // button) shows that position's formulas, history and statistics.
    for (int p = 1; p <= 6; ++p) {
        platform::onChosen(Option4[static_cast<size_t>(p)], this, [this, p] {
            platform::BusyCursor busy;
            m1().intPingWei = static_cast<int16_t>(p);
            MSFlexGrid1->setVisible(false);
            MSFlexGrid2->setVisible(false);
            AddGongshi();
            AddHaoma();
            Yansuan();
            MSFlexGrid1->setVisible(true);
            MSFlexGrid2->setVisible(true);
        });
    }
}

}  // namespace app
