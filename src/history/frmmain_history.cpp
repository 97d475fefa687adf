// The main window's handlers of the draw history: imports, typed entry, online update, the
// history grid's pop-up menu, deletion of the last draw, truncation and export.
#include "app/frmmain.h"

namespace app {

void frmMain::wireHistory() {}

// Rebuild of table Lishi from the backup file.
void frmMain::Dqzd() {}

// Compaction of the special-number edition's database.
void frmMain::CompactDb() {}

}  // namespace app
