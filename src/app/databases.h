#pragma once
// The database handles the program keeps open for its whole run: the edition's database
// (dbFormula; in 平位 one per position) and Wxset.mdb (dbWxset). Logic of every subsystem reaches
// the data through these.
#include <QStringList>

#include "platform/db.h"

namespace app {

// The edition's database; in 平位 the database of the current position m1().intPingWei.
platform::Database& dbFormula();
// 平位: the database of position p (1..6). Other editions: the one database, whatever p is.
platform::Database& dbFormulaAt(int position);
// The positions whose database a history writer writes: 1..6 in 平位, {1} elsewhere.
QList<int> writablePositions();
platform::Database& dbWxset();

// Opens the edition's database file(s) and Wxset.mdb from the program's folder (start-up), and
// checks each (platform::Database::quickCheck). Files that cannot be opened, and damaged files,
// stay closed, so that nothing reads them as whole or writes to them; their names are returned,
// and problems (when given) receives what is wrong with each, in the same order.
QStringList openDatabases(QStringList* problems = nullptr);
// The message for the files that openDatabases refused: each named with what is wrong, and what
// to do about it.
QString damagedDatabaseMessage(const QStringList& problems);
void closeDatabases();

}  // namespace app
