#pragma once
// The steps of the main window's start-up that need no window: checking the database files,
// ticking the formulas, and building the lookup tables in their order. The main window calls
// them in this order: loadSettings (app/settings.h), open the databases, tickAllFormulas,
// buildNumberTables, open the history and show the issue in hand, buildYearTables.
#include <QString>
#include <QStringList>

#include "app/edition.h"

namespace platform {
class Database;
}

namespace app {

inline const QString kWxsetFile = QStringLiteral("Wxset.mdb");

// The database files the edition needs in the program's folder (its own and Wxset.mdb).
QStringList requiredDatabaseFiles(Banben banben);
// Those of them that are not there.
QStringList missingDatabaseFiles(Banben banben);
// The message that names the missing files and the folder they belong in.
QString missingDatabaseMessage(const QStringList& missing);

// Ticks every formula of table Gongshi: intGsCount = the number of rows, bolGsXz()(1..n) True,
// by position in table order. A table that cannot be read ticks nothing. Returns n.
int tickAllFormulas(platform::Database& db);
// The same for one position p (1..6) of the 平位 edition: bolGsXzPos[p](1..n) True and every
// other flag False. Leaves intGsCount alone. Returns n.
int tickPositionFormulas(platform::Database& db, int position);

// The tables that need no year: the residue classes strYushu and the colour table intBoseHm.
void buildNumberTables();
// The tables of the issue in hand, from the text of the next-issue box: lngSxYear, the zodiac
// values, intWxYear and intHmWx from Wxset.mdb (when wxset is given and open), the element
// number sets, and the zodiac number sets.
void buildYearTables(const QString& nextIssueText, platform::Database* wxset);

// After the history changed: when the zodiac year of the next issue is not the year that the
// zodiac tables of buildYearTables were built for, builds them again for that year as start-up
// does (lngSxYear, the zodiac values in order, by age and active, the zodiac number sets).
// Nothing before start-up has built them. Returns whether they were built again.
bool followNextIssueZodiacYear(int32_t nextIssue);

}  // namespace app
