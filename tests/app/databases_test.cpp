/*
 * Opens the databases of the 平位 edition, which has one file per position, with formula4.mdb
 * missing. Only that file is reported, it is not created, and dbFormula() follows intPingWei. It
 * then checks that 特码 opens with nothing reported.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/databases.h"
#include "app/module1.h"
#include "support/fixtures.h"

TEST(Databases, OpensEveryPositionOfPingweiAndReportsMissingFiles)
{
    using namespace app;
    testfix::ProgramFolder folder(true);   // copies of the shipped files
    resetModule1(BanbenPingwei);
    QFile::remove(folder.path("formula4.mdb"));
    EXPECT_EQ(openDatabases(), QStringList{"formula4.mdb"});
    EXPECT_FALSE(QFile::exists(folder.path("formula4.mdb")));   // nothing was created
    EXPECT_TRUE(dbFormulaAt(1).isOpen());
    EXPECT_FALSE(dbFormulaAt(4).isOpen());
    m1().intPingWei = 3;
    EXPECT_EQ(&dbFormula(), &dbFormulaAt(3));
    // All six positions are counted as writable, even with position 4's file missing.
    EXPECT_EQ(writablePositions().size(), 6);

    resetModule1(BanbenTema);
    EXPECT_TRUE(openDatabases().isEmpty());
    EXPECT_EQ(&dbFormulaAt(5), &dbFormula());
    EXPECT_TRUE(dbWxset().isOpen());
    closeDatabases();
}
