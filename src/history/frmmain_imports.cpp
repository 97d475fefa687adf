// The main window's two import buttons: cmdRead (the whole history file) and cmdRdLst (the draws
// newer than the last stored one). The logic is history::runImportCommand; here the window's
// dialog state goes in and the window is refreshed after a successful import.
#include <QLineEdit>
#include <QRadioButton>

#include "app/frmmain.h"
#include "app/module1.h"
#include "history/history_commands.h"
#include "platform/flexgrid.h"

namespace app {

namespace {

// The typed entry's end state after a whole import: the entry lock set, the seven boxes empty
// (the lock keeps their change handler from storing a draw), the focus in box 1.
void resetTypedEntry(frmMain& w)
{
    w.bolLuruSuo = true;
    for (int i = 1; i <= 7; ++i) {
        QLineEdit* box = w.MaskEdBox1[static_cast<size_t>(i)];
        const QString mask = box->inputMask();
        box->setInputMask(QString());
        box->clear();
        box->setInputMask(mask);
    }
    w.MaskEdBox1[1]->setFocus();
}

// The history grid, the verification and the issue boxes after a change of the history. In the
// 平位 edition every position is refreshed, position 6 first, and position 1 is shown at the end.
void refreshHistory(frmMain& w)
{
    Module1& m = m1();
    if (m.intBanben == BanbenPingwei) {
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
    w.QihaoXianshi();
    w.MSFlexGrid1->setVisible(true);
    const int rows = w.MSFlexGrid1->rows();
    if (rows >= history::historyScrollRows(m.intBanben)) w.MSFlexGrid1->setTopRow(rows - 1);
    if (m.intBanben == BanbenPingwei) w.Option4[1]->setChecked(true);
}

void runImport(frmMain& w, history::ImportKind kind)
{
    history::runImportCommand(kind, history::historyDatabases(),
                              {w.CommonDialog1.InitDir, w.CommonDialog1.Filter, w.CommonDialog1.FileName}, [&] {
                                  if (kind == history::ImportKind::WholeFile) resetTypedEntry(w);
                                  refreshHistory(w);
                              });
}

}  // namespace

void frmMain::cmdRead_Click() { runImport(*this, history::ImportKind::WholeFile); }

void frmMain::cmdRdLst_Click() { runImport(*this, history::ImportKind::NewerDraws); }

}  // namespace app
