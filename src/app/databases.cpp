#include "app/databases.h"

#include <array>

#include "app/module1.h"
#include "app/startup_steps.h"

namespace app {

namespace {
// The handles live as long as the process: they are never destroyed, so no connection is torn
// down after the application object is gone.
std::array<platform::Database, 7>& formulaDbs()   // index 1..6 in 平位, 1 elsewhere
{
    static auto* dbs = new std::array<platform::Database, 7>;
    return *dbs;
}
}  // namespace

platform::Database& dbFormulaAt(int position)
{
    if (m1().intBanben != BanbenPingwei || position < 1 || position > 6) position = 1;
    return formulaDbs()[position];
}

platform::Database& dbFormula() { return dbFormulaAt(m1().intPingWei); }

QList<int> writablePositions()
{
    if (m1().intBanben == BanbenPingwei) return {1, 2, 3, 4, 5, 6};
    return {1};
}

platform::Database& dbWxset()
{
    static auto* db = new platform::Database;
    return *db;
}

QStringList openDatabases()
{
    QStringList failed;
    const QStringList files = edition(m1().intBanben).dbFiles;
    for (int i = 0; i < files.size(); ++i) {
        platform::Database& db = formulaDbs()[i + 1];
        db.close();
        if (!db.open(files[i])) failed << files[i];
    }
    dbWxset().close();
    if (!dbWxset().open(kWxsetFile)) failed << kWxsetFile;
    return failed;
}

void closeDatabases()
{
    for (auto& db : formulaDbs()) db.close();
    dbWxset().close();
}

}  // namespace app
