// The database files that the build ships beside the programs hold the tables the program
// works on, with their columns, index and first rows.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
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

namespace {

// The 纳音 element (0 金, 1 木, 2 水, 3 火, 4 土) of a year's stem-branch pair, from the sixty-year
// cycle: the thirty 纳音 of the cycle's pairs in order from 甲子乙丑, each naming its element last.
int nayinElement(int year, QString* pair = nullptr, QString* nayin = nullptr)
{
    static const char16_t* const kNayin[30] = {
        u"海中金", u"炉中火", u"大林木", u"路旁土", u"剑锋金", u"山头火", u"涧下水", u"城头土", u"白蜡金", u"杨柳木",
        u"泉中水", u"屋上土", u"霹雳火", u"松柏木", u"长流水", u"沙中金", u"山下火", u"平地木", u"壁上土", u"金箔金",
        u"覆灯火", u"天河水", u"大驿土", u"钗钏金", u"桑柘木", u"大溪水", u"沙中土", u"天上火", u"石榴木", u"大海水",
    };
    const int cycle = ((year - 1984) % 60 + 60) % 60;   // 1984 is 甲子, the cycle's first year
    const QString name = QString::fromUtf16(kNayin[cycle / 2]);
    if (pair)
        *pair = QString(QStringLiteral("甲乙丙丁戊己庚辛壬癸").at(cycle % 10)) +
                QStringLiteral("子丑寅卯辰巳午未申酉戌亥").at(cycle % 12);
    if (nayin) *nayin = name;
    return static_cast<int>(QStringLiteral("金木水火土").indexOf(name.back()));
}

// Runs the build's database script into an empty folder: the files as a fresh build writes them
// (a build folder keeps the files of an earlier build).
bool makeFreshDatabases(const QString& outDir, QString* output)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty()) return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cmake, {QStringLiteral("-DDATA_DIR=" TEST_DATA_DIR), QStringLiteral("-DOUT_DIR=") + outDir,
                    QStringLiteral("-P"), QStringLiteral(TEST_DATA_DIR "/../cmake/MakeDatabases.cmake")});
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromUtf8(p.readAll());
    return ok;
}

}  // namespace

TEST(ShippedWxset, IsTheTableOfItsYearByTheSixtyYearCycle)
{
    // The cycle as the table below reads it: 2025 is 乙巳 (覆灯火), 1984 甲子 (海中金).
    QString pair, nayin;
    EXPECT_EQ(nayinElement(2025, &pair, &nayin), 3);
    EXPECT_EQ(pair, "乙巳");
    EXPECT_EQ(nayin, "覆灯火");
    EXPECT_EQ(nayinElement(1984, &pair, &nayin), 0);
    EXPECT_EQ(pair, "甲子");
    EXPECT_EQ(nayinElement(1983, &pair, &nayin), 2);
    EXPECT_EQ(pair, "癸亥");
    EXPECT_EQ(nayin, "大海水");

    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("cmake")).isEmpty()) << "cmake is not on the PATH";
    testfix::ProgramFolder folder;
    QString output;
    ASSERT_TRUE(makeFreshDatabases(folder.dir.path(), &output)) << output.toStdString();
    Database db;
    ASSERT_TRUE(db.open("Wxset.mdb")) << db.lastError().toStdString();
    EXPECT_EQ(db.columns("WxSetting"), (QStringList{"Num", "Wx"}));
    EXPECT_EQ(db.columns("Year"), QStringList{"Year"});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Year").toInt(), 1);
    const int year = db.scalar("SELECT Year FROM Year").toInt();
    EXPECT_EQ(year, 2025);

    // Number n takes the element of the year's pair n - 1 years back: number 1 the year's own.
    auto q = db.select("SELECT Num, Wx FROM WxSetting ORDER BY Num");
    ASSERT_TRUE(q);
    QList<int> numbers;
    while (q->next()) {
        const int n = q->value(0).toInt();
        numbers << n;
        EXPECT_EQ(q->value(1).toInt(), nayinElement(year - (n - 1))) << "number " << n;
    }
    QList<int> all;
    for (int n = 1; n <= 49; ++n) all << n;
    EXPECT_EQ(numbers, all);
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
