// The order of the best-formula method: the three keys, the expression without regard to case,
// then idx, with empty figures where the database has always put them.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/module1.h"
#include "calc/sort_clause.h"

namespace {

const std::array<QString, 3> kInitialKeys{QStringLiteral("sglGsRatePer"), QStringLiteral("intGsTrueConPer"),
                                          QStringLiteral("intGsTrueLstPer")};

}  // namespace

TEST(SortClause, KeysDirectionsAndTheAsOfThenColumns)
{
    EXPECT_EQ(calc::sortClause(kInitialKeys, {true, true, true}, false),
              QStringLiteral("[sglGsRatePer] DESC NULLS LAST, [intGsTrueConPer] DESC NULLS LAST, "
                             "[intGsTrueLstPer] DESC NULLS LAST, [gongshi] COLLATE NOCASE ASC NULLS FIRST, [idx] ASC"));
    EXPECT_EQ(calc::sortClause({QStringLiteral("intgserrconper"), QStringLiteral("intGsErrLstPer"),
                                QStringLiteral("sglGsRatePer")},
                               {false, true, false}, true),
              QStringLiteral("[intGsErrConPerTmp] ASC NULLS FIRST, [intGsErrLstPerTmp] DESC NULLS LAST, "
                             "[sglGsRatePerTmp] ASC NULLS FIRST, [gongshi] COLLATE NOCASE ASC NULLS FIRST, [idx] ASC"));
    // Only the five per-number columns pass.
    for (const QString& bad : {QString(), QStringLiteral("sglGsRate"), QStringLiteral("idx; DROP TABLE Gongshi"),
                               QStringLiteral("sglGsRatePerTmp"), QStringLiteral("[sglGsRatePer]")})
        EXPECT_FALSE(calc::sortClause({kInitialKeys[0], bad, kInitialKeys[2]}, {true, true, true}, false))
            << bad.toStdString();

    // The choice in Module1; before the first OK there is none.
    app::resetModule1(app::BanbenTema);
    EXPECT_FALSE(calc::sortClause(false));
    app::m1().strPaixu = kInitialKeys;
    app::m1().bolPaixuDesc = {true, false, true};
    EXPECT_EQ(calc::sortClause(true), calc::sortClause(kInitialKeys, {true, false, true}, true));
}

TEST(SortClause, OrdersRowsOfTheFormulaTable)
{
    QTemporaryDir dir;
    std::vector<int> order;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sort"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE Gongshi (idx INTEGER, gongshi TEXT, sglGsRatePer REAL, intGsErrConPer INTEGER, "
                           "intGsTrueConPer INTEGER, intGsErrLstPer INTEGER, intGsTrueLstPer INTEGER)"));
        // idx, gongshi, rate, longest miss run (key 2, ascending), end hit run
        ASSERT_TRUE(q.exec("INSERT INTO Gongshi VALUES "
                           "(1, 'l7a+1', 50, 3, 0, 0, 1), (2, 'L7A+1', 50, 3, 0, 0, 1), (3, 'L1A', 50, 3, 0, 0, 1), "
                           "(4, 'L2A', NULL, 1, 0, 0, 1), (5, 'L3A', 70, NULL, 0, 0, 1), (6, 'L4A', 70, 2, 0, 0, 1), "
                           "(7, 'L5A', 50, 3, 0, 0, NULL), (8, 'L6A', 50, 3, 0, 0, 9)"));
        const auto clause = calc::sortClause({QStringLiteral("sglGsRatePer"), QStringLiteral("intGsErrConPer"),
                                              QStringLiteral("intGsTrueLstPer")},
                                             {true, false, true}, false);
        ASSERT_TRUE(clause);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT idx FROM Gongshi ORDER BY ") + *clause));
        while (q.next()) order.push_back(q.value(0).toInt());

        // The formula list in that order, of one category or of all (odd idx: category 1).
        ASSERT_TRUE(q.exec("ALTER TABLE Gongshi ADD COLUMN MaType INTEGER"));
        ASSERT_TRUE(q.exec("ALTER TABLE Gongshi ADD COLUMN bolKill INTEGER"));
        ASSERT_TRUE(q.exec("UPDATE Gongshi SET MaType = idx % 2, bolKill = -1"));
        app::resetModule1(app::BanbenTema);
        EXPECT_FALSE(calc::bestFormulaOrder(db, std::nullopt, false));   // before the first OK
        app::m1().strPaixu = {QStringLiteral("sglGsRatePer"), QStringLiteral("intGsErrConPer"),
                              QStringLiteral("intGsTrueLstPer")};
        app::m1().bolPaixuDesc = {true, false, true};
        const auto all = calc::bestFormulaOrder(db, std::nullopt, false);
        const auto odd = calc::bestFormulaOrder(db, 1, false);
        ASSERT_TRUE(all && odd);
        std::vector<int> allIdx, oddIdx;
        for (const verify::Formula& f : *all) allIdx.push_back(f.idx);
        for (const verify::Formula& f : *odd) oddIdx.push_back(f.idx);
        EXPECT_EQ(allIdx, (std::vector<int>{5, 6, 8, 3, 1, 2, 7, 4}));
        EXPECT_EQ(oddIdx, (std::vector<int>{5, 3, 1, 7}));
        EXPECT_EQ((*odd)[0].gongshi, QStringLiteral("L3A"));
        EXPECT_TRUE((*odd)[0].bolKill && *(*odd)[0].bolKill);
        // The as-of-then columns are not in this table: the query fails and says so.
        QString error;
        EXPECT_FALSE(calc::bestFormulaOrder(db, std::nullopt, true, &error));
        EXPECT_FALSE(error.isEmpty());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sort"));
    // Rate descending, an empty rate last; an empty miss run first in its ascending key; an empty
    // end hit run last in its descending key; equal keys by the expression without regard to
    // case ("L1A" before "l7a+1" and "L7A+1"), then by idx.
    EXPECT_EQ(order, (std::vector<int>{5, 6, 8, 3, 1, 2, 7, 4}));
}
