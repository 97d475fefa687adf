// Table Gongshi: the renumbering walk and the rebuild that removes duplicate formulas.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "formulas/formula_file.h"
#include "formulas/gongshi_table.h"
#include "formulas/library_fixture.h"

using namespace formulas;
using libfix::Library;

namespace {

// The twenty columns of Gongshi in the order that the formula grid's sort relies on.
const QStringList kGongshiColumns = {
    "MaType",          "bolKill",          "gongshi",            "gongshiCN",         "idx",
    "sglGsRate",       "intGsErrCon",      "intGsTrueCon",       "intGsErrLst",       "intGsTrueLst",
    "sglGsRatePer",    "intGsErrConPer",   "intGsTrueConPer",    "intGsErrLstPer",    "intGsTrueLstPer",
    "sglGsRatePerTmp", "intGsErrConPerTmp", "intGsTrueConPerTmp", "intGsErrLstPerTmp", "intGsTrueLstPerTmp",
};

}  // namespace

TEST(RebuildGongshi, KeepsOneOfEachFormulaNumberedInTheOrderTheyFirstStood)
{
    Library lib;
    lib.put({
        "1|杀|L1B+L7B|[L生肖类]平1肖+特肖",
        "0|杀|L1A+3|[L特码类]平1码+3",
        "1|杀|L1B+L7B|[L生肖类]平1肖+特肖",    // the same in all four: goes
        "1|杀|L1B+L7B|[L生肖类]平1肖+特码肖",  // another Chinese text: stays
        "2|杀|L1B+L7B|[L生肖类]平1肖+特肖",    // another category: stays
        "1|生|L1B+L7B|[L生肖类]平1肖+特肖",    // another flag: stays
        "0|杀|L1A+3|[L特码类]平1码+3",         // goes
        "0|杀|l1a+3|[L特码类]平1码+3",         // another letter case: stays
    });
    ASSERT_TRUE(lib.db().exec("UPDATE Gongshi SET sglGsRate = 45.5, intGsErrCon = 3, intGsTrueLstPerTmp = 2"));
    ASSERT_TRUE(lib.db().exec("UPDATE Gongshi SET idx = idx * 10"));   // gaps

    QString error;
    EXPECT_EQ(RebuildGongshi(lib.db(), &error), 6) << error.toStdString();
    EXPECT_EQ(lib.rows(), QStringList({
                              "1|杀|L1B+L7B|[L生肖类]平1肖+特肖",
                              "0|杀|L1A+3|[L特码类]平1码+3",
                              "1|杀|L1B+L7B|[L生肖类]平1肖+特码肖",
                              "2|杀|L1B+L7B|[L生肖类]平1肖+特肖",
                              "1|生|L1B+L7B|[L生肖类]平1肖+特肖",
                              "0|杀|l1a+3|[L特码类]平1码+3",
                          }));
    EXPECT_EQ(lib.idx(), Library::numbers(6));
    EXPECT_EQ(lib.db().columns("Gongshi"), kGongshiColumns);
    // every statistic is empty until the next verification
    QStringList stats = kGongshiColumns.mid(5);
    EXPECT_EQ(lib.db().scalar("SELECT count(*) FROM Gongshi WHERE coalesce(" + stats.join(", ") + ") IS NOT NULL").toInt(), 0);
    EXPECT_EQ(lib.db().scalar("SELECT count(*) FROM Gongshi WHERE bolKill = -1").toInt(), 5);   // True stays -1
}

TEST(RebuildGongshi, PutsTheColumnsInTheirOrderAndRemovesALeftOverTmp)
{
    Library lib;
    ASSERT_TRUE(lib.db().exec("DROP TABLE Gongshi"));
    ASSERT_TRUE(lib.db().exec("CREATE TABLE Gongshi (idx INTEGER, gongshiCN TEXT, sglGsRate REAL, gongshi TEXT, "
                              "bolKill INTEGER, MaType INTEGER, intGsErrCon INTEGER)"));
    ASSERT_TRUE(lib.db().exec("INSERT INTO Gongshi VALUES (7, '[L特码类]平1码', 12.5, 'L1A', -1, 0, 4), "
                              "(9, '[L生肖类]特肖', NULL, 'L7B', 0, 1, NULL)"));
    ASSERT_TRUE(lib.db().exec("CREATE TABLE Tmp (x INTEGER)"));

    EXPECT_EQ(RebuildGongshi(lib.db()), 2);
    EXPECT_EQ(lib.db().columns("Gongshi"), kGongshiColumns);
    EXPECT_FALSE(lib.db().hasTable("Tmp"));
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|[L特码类]平1码", "1|生|L7B|[L生肖类]特肖"}));
    EXPECT_EQ(lib.idx(), Library::numbers(2));
}

TEST(RebuildGongshi, OfAnEmptyLibraryLeavesItEmpty)
{
    Library lib;
    EXPECT_EQ(RebuildGongshi(lib.db()), 0);
    EXPECT_EQ(lib.db().columns("Gongshi"), kGongshiColumns);
    platform::Transaction t(lib.db());
    EXPECT_EQ(renumberGongshiInTransaction(lib.db()), 0);
}

// The rebuild has copied the formulas and then cannot drop the old table, because a reader of the
// table is still open on the database: the copy is undone and the library is as it was.
TEST(RebuildGongshi, ThatFailsHalfwayLeavesTheTableAsItWas)
{
    Library lib;
    const QStringList before = {"1|杀|L1B|[L生肖类]平1肖", "1|杀|L1B|[L生肖类]平1肖", "0|生|L1A|[L特码类]平1码"};
    lib.put(before);
    {
        QSqlQuery reader(lib.db().handle());
        ASSERT_TRUE(reader.exec("SELECT * FROM Gongshi"));
        ASSERT_TRUE(reader.next());
        QString error;
        EXPECT_EQ(RebuildGongshi(lib.db(), &error), -1);
        EXPECT_FALSE(error.isEmpty()) << error.toStdString();
    }
    EXPECT_EQ(lib.rows(), before);
    EXPECT_EQ(lib.idx(), Library::numbers(3));
    EXPECT_FALSE(lib.db().hasTable("Tmp"));
    // and the next rebuild, with nothing holding the table, goes through
    EXPECT_EQ(RebuildGongshi(lib.db()), 2);
}

TEST(GongshiTable, AppendedFormulasAreNumberedByTheWalkInTheTablesOrder)
{
    Library lib;
    lib.put({"0|杀|L1A|a", "0|杀|L2A|b", "0|杀|L3A|c"});
    ASSERT_TRUE(lib.db().exec("DELETE FROM Gongshi WHERE idx = 2"));
    platform::Transaction t(lib.db());
    ASSERT_TRUE(appendGongshiInTransaction(lib.db(), {{5, false, "L7E", "d"}, {6, true, "L7F", "e"}}));
    EXPECT_EQ(lib.idx(), QList<int>({1, 3, 0, 0}));
    EXPECT_EQ(renumberGongshiInTransaction(lib.db()), 4);
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(lib.idx(), Library::numbers(4));
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L3A|c", "5|生|L7E|d", "6|杀|L7F|e"}));
}

// The numbers and ticks of a library are 16-bit: a change that would take it past 32767 formulas
// is refused as a whole.
TEST(GongshiTable, ALibraryDoesNotGrowPast32767Formulas)
{
    Library lib;
    ASSERT_TRUE(lib.db().exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) "
                              "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 32767) "
                              "SELECT 0, -1, 'L1A+' || v, 'x' || v, v FROM n"));
    const FormulaImportResult r = importFormulaLines(lib.db(), {"[L特码类]平1码+平2码"});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("32767")) << r.error.toStdString();
    EXPECT_EQ(gongshiCount(lib.db()), 32767);
    EXPECT_EQ(lib.db().scalar("SELECT count(*) FROM Gongshi WHERE gongshi = 'L1A+L2A'").toInt(), 0);
    // one that removes a copy first fits
    ASSERT_TRUE(lib.db().exec("UPDATE Gongshi SET gongshi = 'L1A+1', gongshiCN = 'x1' WHERE idx = 2"));
    EXPECT_TRUE(importFormulaLines(lib.db(), {"[L特码类]平1码+平2码"}).ok);
    EXPECT_EQ(gongshiCount(lib.db()), 32767);
}
