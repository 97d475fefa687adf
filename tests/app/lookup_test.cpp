#include <gtest/gtest.h>

#include <QStringList>

#include "app/lookup.h"
#include "app/module1.h"
#include "support/fixtures.h"
#include "platform/db.h"

using namespace app;

namespace {

class Lookup : public ::testing::Test {
protected:
    void SetUp() override { resetModule1(BanbenTema); }
};

}  // namespace

TEST_F(Lookup, ZodiacYearOfAnIssue)
{
    const struct {
        int32_t issue;
        int32_t year;
    } cases[] = {
        {2007020, 2006}, {2007021, 2007}, {2012009, 2011}, {2012010, 2012}, {2023008, 2022}, {2023009, 2023},
        {2015020, 2014}, {2015021, 2015}, {1993005, 1992}, {1993006, 1993}, {2025010, 2024}, {2025011, 2025},
        {2026001, 2026},  // no entry: the calendar year
        {1990001, 1990}, {3000001, 3000},  // outside the table: the calendar year
        {2097001, 2097},  // just past the table's last year
    };
    for (const auto& c : cases) EXPECT_EQ(zodiacYear(c.issue), c.year) << c.issue;
}

TEST_F(Lookup, LunarNewYearTable)
{
    const auto& t = m1().intChunjie;
    const int given[][2] = {{1993, 5},  {1999, 12}, {2005, 16}, {2006, 12}, {2007, 20}, {2010, 19}, {2014, 13},
                            {2016, 16}, {2017, 11}, {2020, 7},  {2022, 3},  {2024, 16}, {2025, 10}};
    for (const auto& g : given) EXPECT_EQ(t[g[0]], g[1]) << g[0];
    int entries = 0;
    for (int y = 0; y <= 2096; ++y)
        if (t[y] != 0) ++entries;
    EXPECT_EQ(entries, 33);  // 1993 to 2025
}

TEST_F(Lookup, ZodiacYearFromTheNextIssueText)
{
    EXPECT_EQ(zodiacYearOfText("2015021"), 2015);
    EXPECT_EQ(zodiacYearOfText("2015020"), 2014);
    EXPECT_EQ(zodiacYearOfText(" 2015020 "), 2014);
    EXPECT_EQ(zodiacYearOfText("2017001"), 2016);
    EXPECT_EQ(zodiacYearOfText("2030001"), 2030);  // no entry: the calendar year
    EXPECT_EQ(zodiacYearOfText("2016016"), 2015);
}

TEST_F(Lookup, ResidueClassesAndColours)
{
    buildYushu();
    const auto& y = m1().strYushu;
    EXPECT_EQ(y[0], "01、13、25、37、49");
    EXPECT_EQ(y[1], "02、14、26、38");
    EXPECT_EQ(y[11], "12、24、36、48");

    buildBoseHm();
    const auto& b = m1().intBoseHm;
    EXPECT_EQ(b[0][1], 1);
    EXPECT_EQ(b[0][17], 46);
    EXPECT_EQ(b[1][1], 3);
    EXPECT_EQ(b[1][16], 48);
    EXPECT_EQ(b[1][17], 0);
    EXPECT_EQ(b[2][16], 49);
    EXPECT_EQ(b[2][17], 0);
    EXPECT_EQ(b[0][0], 0);

    // Every number 1..49 in exactly one list, and found by the colour rule.
    int seen[50] = {};
    for (int c = 0; c < 3; ++c)
        for (int j = 1; j <= 17; ++j)
            if (b[c][j]) {
                ++seen[b[c][j]];
                EXPECT_EQ(colourOf(b[c][j]), c) << b[c][j];
            }
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(seen[n], 1) << n;
    EXPECT_EQ(colourOf(0), 2);  // anything else is green
    EXPECT_EQ(colourOf(55), 2);

    m1().intBsHong = 1;
    m1().intBsLan = 2;
    m1().intBsLv = 3;
    EXPECT_EQ(colourValueOf(25), 2);
    EXPECT_EQ(colourValueOf(12), 1);
    EXPECT_EQ(colourValueOf(49), 3);
}

TEST_F(Lookup, ZodiacTablesOf2015)
{
    Module1& m = m1();
    m.intSxIni = 1;
    m.bolSxSetup = false;
    buildYushu();
    buildSxTables(2015);
    buildSxHaoma(2015);
    EXPECT_EQ(m.strSxHaoma[7], "01、13、25、37、49");  // 羊, the zodiac of 2015
    EXPECT_EQ(m.strSxHaoma[6], "02、14、26、38");      // 马
    EXPECT_EQ(m.strSxHaoma[8], "12、24、36、48");      // 猴
    EXPECT_EQ(m.intSx[7], 1);
    EXPECT_EQ(m.intSx[6], 2);
    EXPECT_EQ(m.intSx[8], 12);
    EXPECT_EQ(m.intSx[0], 8);  // 鼠
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(m.intSxShunxu[k], 1 + k);
        EXPECT_EQ(m.intSxNianling[k], m.intSx[k]) << k;  // the same rule from 1995 on
    }
    EXPECT_EQ(zodiacOf(25), 7);
    EXPECT_EQ(zodiacOf(2), 6);
    EXPECT_EQ(zodiacOf(48), 8);
    EXPECT_EQ(zodiacOf(0), 11);  // no set holds it

    // Base 0; and values in order whatever the year.
    m.intSxIni = 0;
    buildSx(2015);
    EXPECT_EQ(m.intSx[7], 0);
    EXPECT_EQ(m.intSx[0], 7);
    m.bolSxSetup = true;
    buildSxTables(2015);
    EXPECT_EQ(m.intSx, m.intSxShunxu);
    EXPECT_EQ(m.intSx[11], 11);
}

TEST_F(Lookup, ZodiacValuesBeforeTheirBaseYears)
{
    // Mod keeps the dividend's sign: a year before 1972 + k gives negative values, and
    // the number sets keep what they held.
    Module1& m = m1();
    buildYushu();
    buildSxHaoma(2015);
    const auto before = m.strSxHaoma;
    buildSxHaoma(1975);
    EXPECT_EQ(m.strSxHaoma[3], m.strYushu[0]);    // 1975 - 1972 - 3 = 0
    EXPECT_EQ(m.strSxHaoma[0], m.strYushu[3]);
    EXPECT_EQ(m.strSxHaoma[4], before[4]);         // residue -1: left alone
    EXPECT_EQ(m.strSxHaoma[11], before[11]);
    m.intSxIni = 1;
    m.bolSxSetup = false;
    buildSx(1975);
    EXPECT_EQ(m.intSx[4], 0);    // (-1 Mod 12) + 1
    EXPECT_EQ(m.intSx[11], -7);  // (-8 Mod 12) + 1
    buildSxNianling(1990);
    EXPECT_EQ(m.intSxNianling[6], 1);   // 1990 is a year of 马
    EXPECT_EQ(m.intSxNianling[7], 0);   // (-1 Mod 12) + 1
}

TEST_F(Lookup, ElementRotatesOneNumberAYear)
{
    Module1& m = m1();
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = static_cast<int16_t>(100 + n);  // distinct marks
    m.intWxYear = 2014;
    const struct {
        int n;
        int32_t year;
        int from;  // the number of the base table whose element n takes
    } cases[] = {
        {2, 2015, 1},  {1, 2015, 49}, {49, 2015, 48}, {7, 2014, 7},   {1, 2014, 1}, {10, 2017, 7},
        {3, 2063, 3},  // 49 years on: the same table
        {5, 2013, 6},  // a year before the base year rotates the other way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " in " << c.year);
        ASSERT_TRUE(elementOf(c.n, c.year).has_value());
        EXPECT_EQ(*elementOf(c.n, c.year), 100 + c.from);
    }
    // Far outside: the index falls below the table and selects nothing.
    m.intWxYear = 0;
    EXPECT_FALSE(elementOf(5, 2025).has_value());
}

TEST_F(Lookup, ElementNumberSets)
{
    Module1& m = m1();
    m.intWxJin = 0, m.intWxMu = 1, m.intWxShui = 2, m.intWxHuo = 3, m.intWxTu = 4;
    // 金 the numbers 4, 5, 12; 土 numbers 1..13 except those; the rest 木.
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = 1;
    for (int n = 1; n <= 16; ++n) m.intHmWx[n] = 4;
    m.intHmWx[4] = m.intHmWx[5] = m.intHmWx[12] = 0;
    m.intHmWx[49] = 9;  // equal to no element value
    buildWxHaoma();
    EXPECT_EQ(m.strWxHaoma[0], "04|05|12|");
    EXPECT_EQ(m.intWxHaoma[0][1], 4);
    EXPECT_EQ(m.intWxHaoma[0][3], 12);
    EXPECT_EQ(m.intWxHaoma[0][4], 0);
    // Thirteen numbers of one element: all in the text, the first twelve in the table.
    EXPECT_EQ(m.strWxHaoma[4], "01|02|03|06|07|08|09|10|11|13|14|15|16|");
    EXPECT_EQ(m.intWxHaoma[4][12], 15);
    EXPECT_EQ(m.intWxHaoma[4][1], 1);
    EXPECT_EQ(m.strWxHaoma[2], "");
    EXPECT_FALSE(m.strWxHaoma[1].contains("49"));
    EXPECT_EQ(elementIndexOf(12, m.strWxHaoma), 0);
    EXPECT_EQ(elementIndexOf(16, m.strWxHaoma), 4);
    EXPECT_EQ(elementIndexOf(49, m.strWxHaoma), -1);
    EXPECT_EQ(elementIndexOf(40, m.strWxHaoma), 1);

    // With base 1 a stored 0 is no element at all.
    m.intWxJin = 1, m.intWxMu = 2, m.intWxShui = 3, m.intWxHuo = 4, m.intWxTu = 5;
    m.intHmWx.fill(0);
    buildWxHaoma();
    for (const QString& t : m.strWxHaoma) EXPECT_TRUE(t.isEmpty());
}

TEST_F(Lookup, FiveElementTableFromWxset)
{
    testfix::ProgramFolder folder;
    testfix::copyShipped(folder.dir, {"Wxset.mdb"});
    platform::Database db;
    ASSERT_TRUE(db.open("Wxset.mdb"));
    ASSERT_TRUE(db.exec("UPDATE Year SET Year = 2014"));
    ASSERT_TRUE(db.exec("UPDATE WxSetting SET Wx = 3 WHERE Num = 7"));
    ASSERT_TRUE(db.exec("INSERT INTO WxSetting (Num, Wx) VALUES (61, 2), (60, 1), (-1, 2), (NULL, 1)"));

    Module1& m = m1();
    m.intWxIni = 1;
    EXPECT_TRUE(loadWxset(db));
    EXPECT_EQ(m.intWxYear, 2014);
    EXPECT_EQ(m.intHmWx[7], 4);   // Wx 3 + base 1
    EXPECT_EQ(m.intHmWx[60], 2);  // in range: stored
    EXPECT_EQ(m.intHmWx[0], 0);
    const int wx1 = db.scalar("SELECT Wx FROM WxSetting WHERE Num = 1").toInt();
    EXPECT_EQ(m.intHmWx[1], wx1 + 1);

    // Missing tables leave the values as they were.
    ASSERT_TRUE(db.exec("DROP TABLE WxSetting"));
    ASSERT_TRUE(db.exec("DROP TABLE Year"));
    m.intHmWx[7] = 99;
    EXPECT_FALSE(loadWxset(db));
    EXPECT_EQ(m.intWxYear, 2014);
    EXPECT_EQ(m.intHmWx[7], 99);
}
