// The main window's two import buttons: cmdRead (the whole history file) and cmdRdLst (the draws
// newer than the last stored one). The logic is history::runImportCommand; here the window's
// dialog state goes in and the window is refreshed after a successful import.
#include "app/frmmain.h"
#include "history/frmmain_refresh.h"
#include "history/history_commands.h"

namespace app {

namespace {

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
