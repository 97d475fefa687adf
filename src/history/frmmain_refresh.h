#pragma once
// What the main window does after its draw history has changed, shared by every history writer:
// the refresh of the history grid, the verification and the issue boxes, and the typed entry's
// end state after stored draws.
namespace app {

class frmMain;

// The typed entry's end state after stored draws: the entry lock set, the seven boxes emptied
// (the lock keeps their change handler from taking that for a typed draw), the focus in box 1.
void resetTypedEntry(frmMain& w);

// The history grid, the verification and the issue boxes after a change of the history of every
// database: the grid hidden while AddHaoma and Yansuan run, then QihaoXianshi, the grid shown and
// scrolled to its last row from the edition's row count on. In the 平位 edition every position is
// refreshed, position 6 first, and position 1 is shown at the end.
void refreshHistory(frmMain& w);

// The same for the position shown only (the typed draw).
void refreshShownHistory(frmMain& w);

}  // namespace app
