// The value texts and number lists of a category view's next-draw columns, one table per category,
// with the settings and editions that change them. Negative values and the settings that split
// text from list are where the view's mapping parts from the verification run's.
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "grids/category_value.h"
#include "support/next_draw_fixture.h"

using grids::categoryValueTexts;
using grids::ValueTexts;
using verify::NextDrawZodiac;

namespace {

const char* kJin = "1 2 3 4 5 6 7 8 9 10 11 ";   // the twelfth number of 金 is not listed
const char* kMu = "13 14 15 16 17 18 19 20 21 22 ";
const char* kShui = "23 24 25 26 27 28 29 30 31 32 ";
const char* kHuo = "33 34 35 36 37 38 39 40 ";
const char* kTu = "41 42 43 44 45 46 47 48 49 ";

const char* kRedEven = "2 8 12 18 24 30 34 40 46 ";
const char* kRedOdd = "1 7 13 19 23 29 35 45 ";
const char* kBlueOdd = "3 9 15 25 31 37 41 47 ";
const char* kGreenEven = "6 16 22 28 32 38 44 ";
const char* kGreenOdd = "5 11 17 21 27 33 39 43 49 ";

const char* kEven = "2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 ";
const char* kOdd = "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41 43 45 47 49 ";
const char* kSmall = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 ";
const char* kBig = "25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 ";
const char* kSmallEven = "2 4 6 8 10 12 14 16 18 20 22 24 ";
const char* kSmallOdd = "1 3 5 7 9 11 13 15 17 19 21 23 ";
const char* kBigEven = "26 28 30 32 34 36 38 40 42 44 46 48 ";
const char* kBigOdd = "25 27 29 31 33 35 37 39 41 43 45 47 49 ";

struct Case {
    double v;
    const char* jsz;
    const char* haoma;
};

class CategoryValue : public testfix::NextDrawFixture {
protected:
    static void expectTable(int maType, std::initializer_list<Case> cases, const NextDrawZodiac& z = zodiac2015())
    {
        for (const Case& c : cases) {
            const ValueTexts t = categoryValueTexts(c.v, maType, z);
            EXPECT_EQ(t.jsz, QString::fromUtf8(c.jsz)) << "category " << maType << " value " << c.v;
            EXPECT_EQ(t.haoma, QString::fromUtf8(c.haoma)) << "category " << maType << " value " << c.v;
        }
    }
};

TEST_F(CategoryValue, Tema)
{
    // The list is the number itself, also below 1.
    expectTable(0, {{49, "49", "49"}, {98, "49", "49"}, {0, "49", "49"}, {50, "1", "1"}, {7.5, "8", "8"},
                    {6.5, "6", "6"}, {-3, "-3", "-3"}, {-48, "-48", "-48"}});
    app::m1().bolMaAddIni = true;
    expectTable(0, {{49, "1", "1"}, {0, "1", "1"}, {48, "49", "49"}, {-1, "0", "0"}, {-5, "-4", "-4"}});
}

TEST_F(CategoryValue, TemaByEdition)
{
    // 平特 reads the value as the number ((v - 1) Mod 49) + 1, 49 for 0.
    setUpEdition(app::BanbenPingte);
    expectTable(0, {{49, "49", "49"}, {98, "49", "49"}, {0, "49", "49"}, {50, "1", "1"}, {7.5, "7", "7"},
                    {6.5, "7", "7"}, {0.5, "1", "1"}, {-48, "1", "1"}, {-50, "-1", "-1"}});
    app::m1().bolMaAddIni = true;
    expectTable(0, {{49, "1", "1"}, {48, "49", "49"}, {-5, "-4", "-4"}});
    for (app::Banben b : {app::BanbenPingma, app::BanbenPingwei}) {
        setUpEdition(b);
        expectTable(0, {{7.5, "8", "8"}, {0.5, "49", "49"}, {-3, "-3", "-3"}});
    }
}

TEST_F(CategoryValue, Shengxiao)
{
    // Zodiac base 1, values by age for 2015 (羊 = 1, 猴 = 12); a negative remainder names no zodiac.
    expectTable(1, {{1, "羊", "1 13 25 37 49 "}, {12, "猴", "12 24 36 48 "}, {14, "马", "2 14 26 38 "},
                    {-3, "", "9 21 33 45 "}});
    // Values in fixed order: 鼠 = 1 whatever the year.
    app::m1().bolSxSetup = true;
    expectTable(1, {{1, "鼠", "1 13 25 37 49 "}, {12, "猪", "12 24 36 48 "}});
}

TEST_F(CategoryValue, Shutou)
{
    // A negative head lists its ten numbers as they come, none left out.
    expectTable(2, {{10, "0", "1 2 3 4 5 6 7 8 9 "},
                    {4, "4", "40 41 42 43 44 45 46 47 48 49 "},
                    {6, "1", "10 11 12 13 14 15 16 17 18 19 "},
                    {-5, "0", "1 2 3 4 5 6 7 8 9 "},
                    {-1, "-1", "-10 -9 -8 -7 -6 -5 -4 -3 -2 -1 "},
                    {-3, "-3", "-30 -29 -28 -27 -26 -25 -24 -23 -22 -21 "}});
}

TEST_F(CategoryValue, Shuwei)
{
    expectTable(3, {{20, "0", "10 20 30 40 "},
                    {-10, "0", "10 20 30 40 "},
                    {5, "5", "5 15 25 35 45 "},
                    {-3, "-3", "-3 7 17 27 37 "},
                    {-9, "-9", "-9 1 11 21 31 "}});
}

TEST_F(CategoryValue, Shuhe)
{
    expectTable(4, {{49, "13", "49"}, {0, "13", "49"}, {23, "5", "5 14 23 32 41 "}, {39, "12", "39 48 "},
                    {1, "1", "1 10 "}, {-15, "-6", ""}});
    setUpEdition(app::BanbenPingte);
    expectTable(4, {{49, "13", "49 "}, {0, "13", "49"}, {48, "12", "39 48 "}});
}

TEST_F(CategoryValue, MaDanshuang)
{
    expectTable(5, {{10, "码双", kEven}, {3, "码单", kOdd}, {-1, "码单", kOdd}, {-2, "码双", kEven}});
}

TEST_F(CategoryValue, HeDanshuang)
{
    expectTable(6, {{0, "合双", "2 4 6 8 11 13 15 17 19 20 22 24 26 28 31 33 35 37 39 40 42 44 46 48 "},
                    {1, "合单", "1 3 5 7 9 10 12 14 16 18 21 23 25 27 29 30 32 34 36 38 41 43 45 47 49 "},
                    {-1, "合单", ""}});
}

TEST_F(CategoryValue, Chushou)
{
    const NextDrawZodiac y2014 = verify::nextDrawZodiac(2014013, QStringLiteral("2014014"));
    const char* domestic = "6 18 30 42 1 13 25 37 49 12 24 36 48 10 22 34 46 9 21 33 45 8 20 32 44 ";
    const char* wild = "5 17 29 41 4 16 28 40 3 15 27 39 2 14 26 38 11 23 35 47 7 19 31 43 ";
    expectTable(7, {{12, "牲畜", domestic}, {5, "牲畜", domestic}, {1, "野兽", wild}, {10, "野兽", wild}}, y2014);
    // The 13th draw of 2014 as next issue lies in zodiac year 2013, where remainder 0 is wild.
    const NextDrawZodiac y2013 = verify::nextDrawZodiac(2014012, QStringLiteral("2014013"));
    EXPECT_EQ(categoryValueTexts(12, 7, y2013).jsz, QStringLiteral("野兽"));
}

TEST_F(CategoryValue, Banbo)
{
    // Colour by remainder, base 0 and base 1; a negative odd value lists nothing.
    expectTable(8, {{6, "红双", kRedEven}, {7, "红单", kRedOdd}, {3, "蓝单", kBlueOdd}, {-3, "绿单", ""}});
    setBases(1, 0);
    expectTable(8, {{6, "绿双", kGreenEven}, {1, "绿单", kGreenOdd}, {2, "红双", kRedEven}});
    // Colour by number: the text takes the value's parity, the list the number's.
    app::m1().bolBsQzSetup = false;
    expectTable(8, {{50, "红双", kRedOdd}, {0, "绿双", kGreenEven}, {49, "绿单", kGreenOdd}});
}

TEST_F(CategoryValue, Duanshu)
{
    expectTable(9, {{7, "7", "43 44 45 46 47 48 49 "},
                    {0, "7", "43 44 45 46 47 48 49 "},
                    {8, "1", "1 2 3 4 5 6 7 "},
                    {-1, "6", "36 37 38 39 40 41 42 "}});
    // Segments from 0: a negative segment lists its seven numbers as they come.
    app::m1().intDsIni = 0;
    expectTable(9, {{7, "0", "1 2 3 4 5 6 7 "},
                    {13, "6", "43 44 45 46 47 48 49 "},
                    {-1, "-1", "-6 -5 -4 -3 -2 -1 0 "},
                    {-6, "-6", "-41 -40 -39 -38 -37 -36 -35 "}});
}

TEST_F(CategoryValue, Daxiao)
{
    // The parity decides; a negative odd value reads 码大 with the small numbers.
    expectTable(10, {{48, "码小", kSmall}, {1, "码大", kBig}, {3.5, "码小", kSmall}, {-2, "码小", kSmall},
                     {-3, "码大", kSmall}});
}

TEST_F(CategoryValue, Bose)
{
    const std::string red = app::strHongBo.toStdString(), blue = app::strLanBo.toStdString(),
                      green = app::strLvBo.toStdString();
    expectTable(11, {{4, "蓝", blue.c_str()}, {3, "红", red.c_str()}, {5, "绿", green.c_str()}, {-1, "绿", green.c_str()}});
    setBases(1, 0);
    expectTable(11, {{4, "红", red.c_str()}, {3, "绿", green.c_str()}, {5, "蓝", blue.c_str()}});
    app::m1().bolBsQzSetup = false;
    expectTable(11, {{50, "红", red.c_str()}, {49, "绿", green.c_str()}, {0, "绿", green.c_str()}, {3, "蓝", blue.c_str()}});
}

TEST_F(CategoryValue, Wuxing)
{
    // The list is the row of the element index v Mod 5, whatever the text names; a negative value
    // has no row and lists nothing.
    expectTable(12, {{7, "水", kShui}, {5, "金", kJin}, {9, "土", kTu}, {-1, "土", ""}, {-6, "土", ""}});
    setBases(0, 1);
    expectTable(12, {{7, "木", kShui}, {5, "土", kJin}, {6, "金", kMu}, {9, "火", kTu}, {-2, "土", ""}});
    // Element by number: the text is that of the number ((v - 1) Mod 49) + 1.
    setBases(0, 0);
    app::m1().bolWxQzSetup = true;
    expectTable(12, {{50, "金", kJin}, {35, "火", kJin}, {13, "木", kHuo}, {0, "土", kJin}, {-1, "土", ""}});
    setBases(0, 1);
    expectTable(12, {{35, "火", kJin}, {26, "水", kMu}});
}

TEST_F(CategoryValue, Xiaowei)
{
    expectTable(13, {{0, "12", "12 24 36 48 "}, {12, "12", "12 24 36 48 "}, {24, "12", "12 24 36 48 "},
                     {13, "1", "1 13 25 37 49 "}, {11, "11", "11 23 35 47 "}, {-1, "-1", "11 23 35 47 "}});
}

TEST_F(CategoryValue, Daxiaoshuang)
{
    // A negative odd value reads 小单 and lists the small even numbers.
    expectTable(14, {{0, "小双", kSmallEven}, {1, "小单", kSmallOdd}, {2, "大双", kBigEven}, {6, "大双", kBigEven},
                     {3, "大单", kBigOdd}, {-2, "小双", kSmallEven}, {-1, "小单", kSmallEven},
                     {-3, "小单", kSmallEven}});
}

TEST_F(CategoryValue, Bantou)
{
    expectTable(15, {{0, "0头双", "2 4 6 8 "}, {1, "0头单", "1 3 5 7 9 "}, {2, "1头双", "10 12 14 16 18 "},
                     {8, "4头双", "40 42 44 46 48 "}, {19, "4头单", "41 43 45 47 49 "}, {2.5, "1头双", "10 12 14 16 18 "},
                     {-1, "0头单", "1 3 5 7 9 "}, {-7, "-3头单", ""}});
}

TEST_F(CategoryValue, NoUsableValueGivesEmptyTexts)
{
    for (int maType = 0; maType <= 15; ++maType) {
        for (std::optional<double> v : {std::optional<double>(), std::optional<double>(3e9), std::optional<double>(-3e9)}) {
            const ValueTexts t = categoryValueTexts(v, maType, zodiac2015());
            EXPECT_TRUE(t.jsz.isEmpty() && t.haoma.isEmpty()) << maType;
        }
    }
    for (int maType : {-1, 16}) {
        const ValueTexts t = categoryValueTexts(5, maType, zodiac2015());
        EXPECT_TRUE(t.jsz.isEmpty() && t.haoma.isEmpty()) << maType;
    }
}

}  // namespace
