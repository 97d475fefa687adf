/*
 * Carries out the window's part after a change of the draw history. resetTypedEntry empties the
 * entry boxes under the entry lock. refreshHistory and refreshShownHistory hide the grid while
 * AddHaoma and Yansuan run, then hand over to showAndScroll for the issue boxes, showing the grid
 * and the scroll.
 */
#include "history/frmmain_refresh.h"

#include <QLineEdit>
#include <QRadioButton>

#include "app/frmmain.h"
#include "app/module1.h"
#include "history/history_commands.h"
#include "platform/flexgrid.h"

namespace app {

void resetTypedEntry(frmMain& w)
{
    w.bolLuruSuo = true;
    for (int i = 1; i <= 7; ++i) {
        QLineEdit* box = w.MaskEdBox1[static_cast<size_t>(i)];
        // The box's input mask is taken off for the clear and then set back, so the box ends up
        // empty under its own mask.
        const QString mask = box->inputMask();
        box->setInputMask(QString());
        box->clear();
        box->setInputMask(mask);
    }
    w.MaskEdBox1[1]->setFocus();
}

namespace {

void showAndScroll(frmMain& w)
{
    w.QihaoXianshi();
    w.MSFlexGrid1->setVisible(true);
    const int rows = w.MSFlexGrid1->rows();
    // The threshold is the edition's: with 30 rows in the special-number edition the top row
    // becomes 29; other editions need 40.
    if (rows >= history::historyScrollRows(m1().intBanben)) w.MSFlexGrid1->setTopRow(rows - 1);
}

}  // namespace

void refreshHistory(frmMain& w)
{
    Module1& m = m1();
    if (m.intBanben == BanbenPingwei) {
        // Positions are run from 6 down to 1, so intPingWei ends at 1, matching Option4[1] checked
        // below.
        for (int p = 6; p >= 1; --p) {
            w.MSFlexGrid1->setVisible(false);
            m.intPingWei = static_cast<int16_t>(p);
            w.AddHaoma();
            w.Yansuan();
        }
    } else {
        w.MSFlexGrid1->setVisible(false);
        w.AddHaoma();
        w.Yansuan();
    }
    showAndScroll(w);
    if (m.intBanben == BanbenPingwei) w.Option4[1]->setChecked(true);
}

void refreshShownHistory(frmMain& w)
{
    w.MSFlexGrid1->setVisible(false);
    w.AddHaoma();
    w.Yansuan();
    showAndScroll(w);
}

}  // namespace app
