/*
 * Checks the edition's database files, ticks formulas by the row count of Gongshi, and builds the
 * lookup tables in m1(). buildYearTables records lngSxTablesYear, and followNextIssueZodiacYear
 * does nothing while that record is still 0.
 */
#include "app/startup_steps.h"

#include <QDir>
#include <QFileInfo>

#include "app/lookup.h"
#include "app/module1.h"
#include "platform/db.h"
#include "platform/paths.h"

namespace app {

QStringList requiredDatabaseFiles(Banben banben)
{
    QStringList files = edition(banben).dbFiles;
    files << kWxsetFile;
    return files;
}

QStringList missingDatabaseFiles(Banben banben)
{
    QStringList missing;
    for (const QString& f : requiredDatabaseFiles(banben))
        if (!QFileInfo(platform::programFile(f)).isFile()) missing << f;
    return missing;
}

QString missingDatabaseMessage(const QStringList& missing)
{
    return QStringLiteral("找不到数据库文件：%1\n\n请把随程序提供的数据库文件放到程序所在的文件夹：\n%2")
        .arg(missing.join(QStringLiteral("、")), QDir::toNativeSeparators(platform::programFolder()));
}

namespace {

// Number of rows of Gongshi, capped at the highest formula number; -1 when it cannot be read.
int formulaCount(platform::Database& db)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT count(*) FROM Gongshi"));
    if (!v.isValid()) return -1;
    const qlonglong n = v.toLongLong();
    // Tick indices end at 32767, so a larger table is capped there.
    return static_cast<int>(std::min<qlonglong>(n, 32767));
}

}  // namespace

int tickAllFormulas(platform::Database& db)
{
    Module1& m = m1();
    // Cleared first so an empty or unreadable table leaves 0; flags already set beyond n are not
    // cleared.
    m.intGsCount = 0;
    const int n = formulaCount(db);
    if (n <= 0) return 0;
    auto& flags = m.bolGsXz();
    for (int i = 1; i <= n; ++i) flags[static_cast<size_t>(i)] = true;
    m.intGsCount = static_cast<int16_t>(n);
    return n;
}

int tickPositionFormulas(platform::Database& db, int position)
{
    if (position < 1 || position > 6) return 0;
    const int n = formulaCount(db);
    if (n < 0) return 0;
    auto& flags = m1().bolGsXzPos[static_cast<size_t>(position)];
    // Unlike tickAllFormulas, this rewrites every flag, entry 0 included, so ticks from a larger
    // earlier table go; n = 0 clears them all.
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = i >= 1 && static_cast<int>(i) <= n;
    return n;
}

void buildNumberTables()
{
    buildYushu();
    buildBoseHm();
}

void buildYearTables(const QString& nextIssueText, platform::Database* wxset)
{
    Module1& m = m1();
    m.lngSxYear = zodiacYearOfText(nextIssueText);
    buildSxTables(m.lngSxYear);
    m.lngSxTablesYear = m.lngSxYear;
    // Without an open Wxset, intHmWx stays as it was, and the element sets are still rebuilt from
    // it.
    if (wxset && wxset->isOpen()) loadWxset(*wxset);
    buildWxHaoma();
    buildSxHaoma(m.lngSxYear);
}

bool followNextIssueZodiacYear(int32_t nextIssue)
{
    Module1& m = m1();
    if (m.lngSxTablesYear == 0 || nextIssue <= 0) return false;
    const int32_t y = zodiacYear(nextIssue);
    if (y == m.lngSxTablesYear) return false;
    m.lngSxYear = y;
    buildSxTables(y);
    m.lngSxTablesYear = y;
    buildSxHaoma(y);
    return true;
}

}  // namespace app
