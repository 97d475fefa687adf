// The database files that the build ships beside the programs hold the tables the program
// works on, with their columns, index and first rows.
#include <gtest/gtest.h>

#include <QSet>
#include <QSqlQuery>

#include "app/startup_steps.h"
#include "support/fixtures.h"
#include "platform/db.h"

using platform::Database;

namespace {

const QStringList kEditionFiles = {"formula.mdb",  "trelmoor.mdb", "vandrel.mdb",  "formula1.mdb", "formula2.mdb",
                                   "formula3.mdb", "formula4.mdb", "formula5.mdb", "formula6.mdb"};

QStringList expectedLishiColumns()
{
    QStringList cols = {"SQQH", "SQQW", "SQHH", "QQH", "QHH",  "PH",   "PF",   "PHW",  "PFW",  "ZH",
                        "ZF",   "ZHW",  "ZFW",  "ZFH", "ZFHW", "PFH",  "PFHW", "SQHW", "QHHW", "QHW"};
    const QString letters = "ABCDEFGHIJKLMNPQ";
    for (const char* order : {"L", "D"})
        for (int i = 1; i <= 7; ++i)
            for (QChar x : letters) cols << QString("%1%2%3").arg(order).arg(i).arg(x);
    cols << "canshu" << "PreCanshu" << "CsSx" << "CsBs" << "CsWx" << "PreCsSx" << "PreCsBs" << "PreCsWx"
         << "GSZCS" << "GSCS" << "GSGL";
    return cols;
}

QString columnType(Database& db, const QString& table, const QString& column)
{
    auto q = db.select(QString("SELECT type FROM pragma_table_info('%1') WHERE name = ?").arg(table), {column});
    return q && q->next() ? q->value(0).toString() : QString();
}

class ShippedFiles : public ::testing::TestWithParam<QString> {
protected:
    testfix::ProgramFolder folder;
};

}  // namespace

TEST_P(ShippedFiles, EditionDatabaseHoldsItsTables)
{
    testfix::copyShipped(folder.dir, {GetParam()});
    Database db;
    ASSERT_TRUE(db.open(GetParam())) << db.lastError().toStdString();

    // Lishi: 255 columns, every name once (the program names them in any order).
    const QStringList lishi = db.columns("Lishi");
    EXPECT_EQ(lishi.size(), 255);
    const QStringList expected = expectedLishiColumns();
    ASSERT_EQ(expected.size(), 255);
    EXPECT_EQ(QSet<QString>(lishi.begin(), lishi.end()), QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(columnType(db, "Lishi", "SQQH"), "INTEGER");
    EXPECT_EQ(columnType(db, "Lishi", "D7Q"), "INTEGER");
    EXPECT_EQ(columnType(db, "Lishi", "canshu"), "REAL");
    EXPECT_EQ(columnType(db, "Lishi", "GSZCS"), "TEXT");

    // The index "SQQH": on SQQH alone and unique.
    auto idx = db.select("SELECT \"unique\" FROM pragma_index_list('Lishi') WHERE name = 'SQQH'");
    ASSERT_TRUE(idx && idx->next()) << "no index SQQH";
    EXPECT_EQ(idx->value(0).toInt(), 1);
    auto idxCols = db.select("SELECT name FROM pragma_index_info('SQQH')");
    ASSERT_TRUE(idxCols && idxCols->next());
    EXPECT_EQ(idxCols->value(0).toString(), "SQQH");
    EXPECT_FALSE(idxCols->next());
    ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH) VALUES (2015001)"));
    EXPECT_FALSE(db.exec("INSERT INTO Lishi (SQQH) VALUES (2015001)"));

    // Gongshi: 20 columns in the order the formula grid's sort counts them.
    EXPECT_EQ(db.columns("Gongshi"),
              (QStringList{"MaType", "bolKill", "gongshi", "gongshiCN", "idx", "sglGsRate", "intGsErrCon",
                           "intGsTrueCon", "intGsErrLst", "intGsTrueLst", "sglGsRatePer", "intGsErrConPer",
                           "intGsTrueConPer", "intGsErrLstPer", "intGsTrueLstPer", "sglGsRatePerTmp",
                           "intGsErrConPerTmp", "intGsTrueConPerTmp", "intGsErrLstPerTmp", "intGsTrueLstPerTmp"}));
    EXPECT_EQ(columnType(db, "Gongshi", "sglGsRate"), "REAL");
    EXPECT_EQ(columnType(db, "Gongshi", "intGsTrueLstPerTmp"), "INTEGER");
    EXPECT_EQ(columnType(db, "Gongshi", "gongshiCN"), "TEXT");

    // Errarr: its columns and one row per number 1..49; ErrarrLei: its columns.
    EXPECT_EQ(db.columns("Errarr"), (QStringList{"num", "ETrrcount", "Errcount", "Trrcount", "ETrrcountPer",
                                                 "ErrcountPer", "TrrcountPer", "KJ", "ETrrKJ"}));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Errarr").toInt(), 49);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT num) FROM Errarr WHERE num BETWEEN 1 AND 49").toInt(), 49);
    EXPECT_EQ(db.columns("ErrarrLei"), (QStringList{"num", "ETrrcount", "Errcount", "Trrcount", "KJ", "ETrrKJ"}));

    EXPECT_FALSE(db.hasTable("Tmp"));
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, ShippedFiles, ::testing::ValuesIn(kEditionFiles),
                         [](const auto& info) { return info.param.section('.', 0, 0).toStdString(); });

TEST(ShippedWxset, HoldsTheElementOfEveryNumberAndItsYear)
{
    testfix::ProgramFolder folder;
    testfix::copyShipped(folder.dir, {"Wxset.mdb"});
    Database db;
    ASSERT_TRUE(db.open("Wxset.mdb")) << db.lastError().toStdString();
    EXPECT_EQ(db.columns("WxSetting"), (QStringList{"Num", "Wx"}));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM WxSetting").toInt(), 49);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT Num) FROM WxSetting WHERE Num BETWEEN 1 AND 49").toInt(), 49);
    auto q = db.select("SELECT Wx, count(*) FROM WxSetting GROUP BY Wx ORDER BY Wx");
    ASSERT_TRUE(q);
    int elements = 0;
    while (q->next()) {
        ++elements;
        EXPECT_GE(q->value(0).toInt(), 0);
        EXPECT_LE(q->value(0).toInt(), 4);
        EXPECT_GE(q->value(1).toInt(), 9);
        EXPECT_LE(q->value(1).toInt(), 10);
    }
    EXPECT_EQ(elements, 5);
    EXPECT_EQ(db.columns("Year"), QStringList{"Year"});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Year").toInt(), 1);
    EXPECT_GE(db.scalar("SELECT Year FROM Year").toInt(), 2007);
}

TEST(ShippedFilesCheck, MissingFilesAreNamed)
{
    testfix::ProgramFolder folder;
    using namespace app;
    EXPECT_EQ(requiredDatabaseFiles(BanbenPingte), (QStringList{"trelmoor.mdb", "Wxset.mdb"}));
    EXPECT_EQ(requiredDatabaseFiles(BanbenPingwei).size(), 7);
    EXPECT_EQ(missingDatabaseFiles(BanbenTema), (QStringList{"formula.mdb", "Wxset.mdb"}));
    testfix::copyShipped(folder.dir, {"formula.mdb"});
    EXPECT_EQ(missingDatabaseFiles(BanbenTema), QStringList{"Wxset.mdb"});
    const QString msg = missingDatabaseMessage({"Wxset.mdb"});
    EXPECT_TRUE(msg.contains("Wxset.mdb"));
    EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(folder.dir.path())));
    testfix::copyShipped(folder.dir, {"Wxset.mdb"});
    EXPECT_TRUE(missingDatabaseFiles(BanbenTema).isEmpty());
    // Checking opens nothing and creates nothing.
    EXPECT_EQ(QDir(folder.dir.path()).entryList(QDir::Files).size(), 2);
}
