#pragma once
// The column store of the history of the program's database, loaded once per change of the
// history and shared by every run that verifies formulas.
//
// A loaded history is kept with a stamp of its database: the connection and file, the rows this
// connection has changed so far (total_changes()), the commits of other connections
// (PRAGMA data_version) and the file's size and modification time. Any write, by this program
// or another, changes the stamp and the next request loads the history again. After a caller's
// own write that leaves table Lishi alone (the statistics written back to Gongshi), keepHistory()
// takes the new stamp for the history in hand.
#include <QSqlDatabase>
#include <QString>

#include "verify/history.h"

namespace verify {

// The history of the database, loaded afresh when the database changed since the last load;
// nullptr when it cannot be read (the reason in `error`).
const History* cachedHistory(QSqlDatabase db, QString* error = nullptr);

// The caller's own writes since cachedHistory() did not touch table Lishi: the history in hand
// stays valid for the database as it now is.
void keepHistory(QSqlDatabase db);

// Drops the history in hand; the next request loads it.
void forgetHistory();

}  // namespace verify
