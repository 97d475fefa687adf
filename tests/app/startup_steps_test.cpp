/*
 * Checks the startup steps that tick formulas and build the number and year tables, using copies
 * of the shipped databases in a temporary program folder. tickAllFormulas and tickPositionFormulas
 * read the Gongshi table of an open Database, return how many formulas they ticked, and set ticks
 * in Module1 indexed from 1. The tests call buildNumberTables before buildYearTables, which takes
 * the next issue text and an optional five-element database.
 */
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "app/startup_steps.h"
#include "support/fixtures.h"
#include "platform/db.h"

using namespace app;

namespace {

// Formulas get idx 1..count. An ASSERT that fails in this void helper returns from the helper
// only, so the calling test keeps running.
void addFormulas(platform::Database& db, int count)
{
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (0, -1, ?, ?, ?)",
                            {QString("L%1A").arg(i % 7 + 1), QString("落%1码").arg(i), i}));
}

}  // namespace

TEST(StartupSteps, EveryFormulaIsTicked)
{
    resetModule1(BanbenTema);
    testfix::ProgramFolder folder;
    testfix::copyShipped(folder.dir, {"formula.mdb"});
    platform::Database db;
    ASSERT_TRUE(db.open("formula.mdb"));

    EXPECT_EQ(tickAllFormulas(db), 0);  // the shipped table is empty
    EXPECT_EQ(m1().intGsCount, 0);
    EXPECT_FALSE(m1().bolGsXz()[1]);

    addFormulas(db, 3);
    EXPECT_EQ(tickAllFormulas(db), 3);
    EXPECT_EQ(m1().intGsCount, 3);
    const auto& flags = m1().bolGsXz();
    // Ticks are indexed by idx: slot 0 is unused and slot count+1 stays false.
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1] && flags[2] && flags[3]);
    EXPECT_FALSE(flags[4]);

    // A missing Gongshi table gives 0 ticks and resets the count rather than keeping the old 3.
    ASSERT_TRUE(db.exec("DROP TABLE Gongshi"));
    EXPECT_EQ(tickAllFormulas(db), 0);
    EXPECT_EQ(m1().intGsCount, 0);
}

TEST(StartupSteps, EachPositionHasItsOwnTicks)
{
    resetModule1(BanbenPingwei);
    testfix::ProgramFolder folder;
    testfix::copyShipped(folder.dir, {"formula1.mdb", "formula2.mdb"});
    platform::Database p1, p2;
    ASSERT_TRUE(p1.open("formula1.mdb"));
    ASSERT_TRUE(p2.open("formula2.mdb"));
    addFormulas(p1, 2);
    addFormulas(p2, 5);
    m1().bolGsXzPos[1][9] = true;  // a stale tick is cleared
    EXPECT_EQ(tickPositionFormulas(p1, 1), 2);
    EXPECT_EQ(tickPositionFormulas(p2, 2), 5);
    // Position 7 yields no ticks even with p2's five formulas, and position 2's ticks stay as they
    // were.
    EXPECT_EQ(tickPositionFormulas(p2, 7), 0);
    const auto& pos = m1().bolGsXzPos;
    EXPECT_TRUE(pos[1][2]);
    EXPECT_FALSE(pos[1][3]);
    EXPECT_FALSE(pos[1][9]);
    EXPECT_TRUE(pos[2][5]);
    EXPECT_FALSE(pos[2][6]);
    EXPECT_FALSE(pos[0][1]);
    // bolGsXz() follows intPingWei: set to 2, it returns position 2's ticks.
    m1().intPingWei = 2;
    EXPECT_TRUE(m1().bolGsXz()[4]);
}

TEST(StartupSteps, YearTablesFollowTheNextIssue)
{
    testfix::ProgramFolder folder;
    testfix::copyShipped(folder.dir, {"Wxset.mdb"});
    platform::Database wx;
    ASSERT_TRUE(wx.open("Wxset.mdb"));
    // The year stored in the shipped file, which buildYearTables should copy into intWxYear.
    const int wxYear = wx.scalar("SELECT Year FROM Year").toInt();

    const struct {
        const char* nextIssue;
        int32_t zodiacYear;
        int sheepClass;  // index k of the zodiac whose set is "01、13、25、37、49"
    } cases[] = {
        {"2015021", 2015, 7},  // the 20th draw of 2015 is the last before New Year
        {"2015020", 2014, 6},
        {"2017001", 2016, 8},  // before the lunar New Year of 2017
        {"2017012", 2017, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nextIssue);
        resetModule1(BanbenTema);
        // Each case resets Module1 and clears bolSxSetup, so the zodiac tables are built only from
        // the issue's year.
        m1().bolSxSetup = false;
        buildNumberTables();
        buildYearTables(c.nextIssue, &wx);
        const Module1& m = m1();
        EXPECT_EQ(m.lngSxYear, c.zodiacYear);
        EXPECT_EQ(m.strSxHaoma[c.sheepClass], "01、13、25、37、49");
        EXPECT_EQ(m.intSx[c.sheepClass], 1);
        EXPECT_EQ(m.intSxNianling[c.sheepClass], 1);
        EXPECT_EQ(m.intWxYear, wxYear);
        // Every number joins one element; the sets and the table agree.
        int members = 0;
        // Each number takes three characters in a set's text, so size / 3 counts the entries
        // across the five sets.
        for (int e = 0; e < 5; ++e) members += m.strWxHaoma[e].size() / 3;
        EXPECT_EQ(members, 49);
        // The element found for number 1 by searching the sets matches the per-number table.
        EXPECT_EQ(elementIndexOf(1, m.strWxHaoma), m.intHmWx[1]);
    }

    // Without the five-element database the table stays as it was: 0 for every number.
    resetModule1(BanbenTema);
    buildNumberTables();
    // With no database, intWxYear stays 0 and all 49 numbers fall in element 0.
    buildYearTables("2015021", nullptr);
    EXPECT_EQ(m1().intWxYear, 0);
    EXPECT_EQ(m1().strWxHaoma[0].size(), 49 * 3);  // all 金 with base 0
    EXPECT_EQ(m1().intBoseHm[0][1], 1);
}
