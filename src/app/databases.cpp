#include "app/databases.h"

#include <QDir>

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

namespace {

// Opens and checks one file: sound, and holding the program's tables (an emptied file is a
// sound database without them). A file that fails stays closed.
bool openChecked(platform::Database& db, const QString& file, const QStringList& tables, QStringList& failed,
                 QStringList* problems)
{
    db.close();
    QString problem;
    if (!db.open(file) || !db.quickCheck()) {
        problem = db.lastError();
    } else {
        for (const QString& t : tables)
            if (!db.hasTable(t)) {
                problem = QStringLiteral("数据库文件“%1”已损坏：没有表 %2").arg(QDir::toNativeSeparators(db.path()), t);
                break;
            }
    }
    if (problem.isEmpty()) return true;
    failed << file;
    if (problems) *problems << problem;
    db.close();
    return false;
}

}  // namespace

QStringList openDatabases(QStringList* problems)
{
    QStringList failed;
    const QStringList files = edition(m1().intBanben).dbFiles;
    for (int i = 0; i < files.size(); ++i)
        openChecked(formulaDbs()[i + 1], files[i], {QStringLiteral("Lishi"), QStringLiteral("Gongshi")}, failed,
                    problems);
    openChecked(dbWxset(), kWxsetFile, {QStringLiteral("WxSetting")}, failed, problems);
    return failed;
}

QString damagedDatabaseMessage(const QStringList& problems)
{
    return problems.join(QStringLiteral("\n\n")) +
           QStringLiteral("\n\n程序不会读写这样的文件。请关闭程序，用备份替换这个文件；没有备份时，换上随程序提供的"
                          "数据库文件，再重新读入历史号码文本和公式文本。");
}

void closeDatabases()
{
    for (auto& db : formulaDbs()) db.close();
    dbWxset().close();
}

}  // namespace app
