// Next-draw value texts and number lists of every category, with the settings and the edition
// that change them.
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "verify/leizhi.h"
#include "support/next_draw_fixture.h"

using verify::LeizhiHaoma;
using verify::NextDrawText;
using verify::NextDrawZodiac;

namespace {

const char* kRedEven = "2 8 12 18 24 30 34 40 46 ";
const char* kRedOdd = "1 7 13 19 23 29 35 45 ";
const char* kBlueEven = "4 10 14 20 26 36 42 48 ";
const char* kBlueOdd = "3 9 15 25 31 37 41 47 ";
const char* kGreenEven = "6 16 22 28 32 38 44 ";
const char* kGreenOdd = "5 11 17 21 27 33 39 43 49 ";

class Leizhi : public testfix::NextDrawFixture {
protected:
    static void expect(int maType, double v, const char* value, const char* numbers,
                       const NextDrawZodiac& z = zodiac2015())
    {
        const NextDrawText t = LeizhiHaoma(v, maType, z);
        EXPECT_EQ(t.value, QString::fromUtf8(value)) << "category " << maType << " value " << v;
        EXPECT_EQ(t.numbers, QString::fromUtf8(numbers)) << "category " << maType << " value " << v;
    }
};

TEST_F(Leizhi, NumberCategories)
{
    // 特码: the remainder by 49, 0 read as 49; halves to even; the list is the number without a blank
    expect(0, 98, "49", "49");
    expect(0, 50, "1", "1");
    expect(0, 7.5, "8", "8");
    expect(0, 6.5, "6", "6");
    expect(0, -48, "-48", "");
    // 数头
    expect(2, 10, "0", "1 2 3 4 5 6 7 8 9 ");
    expect(2, 4, "4", "40 41 42 43 44 45 46 47 48 49 ");
    expect(2, 6, "1", "10 11 12 13 14 15 16 17 18 19 ");
    expect(2, -3, "-3", "");
    // 数尾
    expect(3, 20, "0", "10 20 30 40 ");
    expect(3, 5, "5", "5 15 25 35 45 ");
    expect(3, -3, "-3", "7 17 27 37 ");
    // 数合: the list 49 of a multiple of 49 has no blank
    expect(4, 49, "13", "49");
    expect(4, 0, "13", "49");
    expect(4, 39, "12", "39 48 ");
    expect(4, 1, "1", "1 10 ");
    expect(4, 4, "4", "4 13 22 31 40 ");
    expect(4, 19, "10", "19 28 37 46 ");
    expect(4, -15, "-6", "");
}

TEST_F(Leizhi, MaAddIniTakesTheRemainderPlusOne)
{
    app::m1().bolMaAddIni = true;
    expect(0, 98, "1", "1");
    expect(0, 48, "49", "49");
    expect(0, -5, "-4", "");
}

TEST_F(Leizhi, ParityCategories)
{
    const char* even = "2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 ";
    const char* odd = "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41 43 45 47 49 ";
    expect(5, 10, "码双", even);
    expect(5, 3, "码单", odd);
    expect(5, -1, "码单", odd);
    // 合单双: by the parity of the digit sum
    expect(6, 0, "合双", "2 4 6 8 11 13 15 17 19 20 22 24 26 28 31 33 35 37 39 40 42 44 46 48 ");
    expect(6, 1, "合单", "1 3 5 7 9 10 12 14 16 18 21 23 25 27 29 30 32 34 36 38 41 43 45 47 49 ");
    expect(6, -1, "合单", "");
}

TEST_F(Leizhi, ZodiacByTheNewestDrawsActiveValues)
{
    // Zodiac base 1, values by age for 2015 (羊 = 1, 猴 = 12).
    expect(1, 1, "羊", "1 13 25 37 49 ");
    expect(1, 12, "猴", "12 24 36 48 ");
    expect(1, 14, "马", "2 14 26 38 ");
    // A negative remainder matches no zodiac: no value text, the list still follows the remainder.
    expect(1, -3, "", "9 21 33 45 ");
    // Values in fixed order: 鼠 = 1 whatever the year.
    app::m1().bolSxSetup = true;
    expect(1, 1, "鼠", "1 13 25 37 49 ");
    expect(1, 12, "猪", "12 24 36 48 ");
}

TEST_F(Leizhi, DomesticOrWildInTheNextIssuesZodiacYear)
{
    // Lunar-year entry 13 for 2014: the 13th draw of 2014 lies in zodiac year 2013, the 14th in 2014.
    EXPECT_EQ(verify::nextIssueZodiacYear(QStringLiteral("2014013"), 0), 2013);
    EXPECT_EQ(verify::nextIssueZodiacYear(QStringLiteral(" 2014014 "), 0), 2014);
    EXPECT_EQ(verify::nextIssueZodiacYear(QStringLiteral("2030001"), 0), 2030);   // no lunar-year entry
    EXPECT_EQ(verify::nextIssueZodiacYear(QStringLiteral("期号"), 2011), 2011);
    EXPECT_EQ(verify::nextIssueZodiacYear(QString(), 2011), 2011);

    const NextDrawZodiac y2014 = verify::nextDrawZodiac(2014013, QStringLiteral("2014014"));
    EXPECT_EQ(y2014.year, 2014);
    const char* domestic2014 = "6 18 30 42 1 13 25 37 49 12 24 36 48 10 22 34 46 9 21 33 45 8 20 32 44 ";
    const char* wild2014 = "5 17 29 41 4 16 28 40 3 15 27 39 2 14 26 38 11 23 35 47 7 19 31 43 ";
    expect(7, 12, "牲畜", domestic2014, y2014);   // remainder 0
    expect(7, 1, "野兽", wild2014, y2014);        // remainder 1, though the number 1 is 马's in 2014
    for (double v : {5.0, 7.0, 8.0, 9.0, 11.0}) expect(7, v, "牲畜", domestic2014, y2014);
    for (double v : {2.0, 3.0, 4.0, 6.0, 10.0}) expect(7, v, "野兽", wild2014, y2014);
    // The zodiac base changes neither the groups nor the lists.
    app::m1().intSxIni = 0;
    app::buildSxShunxu();
    expect(7, 12, "牲畜", domestic2014, y2014);

    // The 13th draw of 2014 as next issue: zodiac year 2013, where remainder 0 is wild.
    const NextDrawZodiac y2013 = verify::nextDrawZodiac(2014012, QStringLiteral("2014013"));
    EXPECT_EQ(y2013.year, 2013);
    EXPECT_EQ(LeizhiHaoma(12, 7, y2013).value, "野兽");
}

TEST_F(Leizhi, HalfColourByRemainderAndBase)
{
    expect(8, 6, "红双", kRedEven);
    expect(8, 7, "红单", kRedOdd);
    expect(8, 3, "蓝单", kBlueOdd);
    expect(8, 5, "绿单", kGreenOdd);
    expect(8, -3, "绿单", "");   // a negative odd value lists nothing
    setBases(1, 0);
    expect(8, 6, "绿双", kGreenEven);
    expect(8, 2, "红双", kRedEven);
    expect(8, 5, "蓝单", kBlueOdd);
}

TEST_F(Leizhi, HalfColourByNumber)
{
    app::m1().bolBsQzSetup = false;
    expect(8, 50, "红双", kRedOdd);   // the text takes the value's parity, the list the number 1's
    expect(8, 0, "绿双", kGreenEven);
    expect(8, 49, "绿单", kGreenOdd);
    expect(8, 4, "蓝双", kBlueEven);
}

TEST_F(Leizhi, SegmentsSizeAndZodiacPosition)
{
    expect(9, 7, "7", "43 44 45 46 47 48 49 ");
    expect(9, 0, "7", "43 44 45 46 47 48 49 ");
    expect(9, 8, "1", "1 2 3 4 5 6 7 ");
    expect(9, -1, "6", "36 37 38 39 40 41 42 ");
    // 大小: the parity decides, 3.5 counts as 4; a negative odd value reads small
    const char* small = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 ";
    const char* big = "25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 ";
    expect(10, 48, "码小", small);
    expect(10, 1, "码大", big);
    expect(10, 3.5, "码小", small);
    expect(10, -3, "码小", small);
    // 肖位
    for (double v : {0.0, 12.0, 24.0}) expect(13, v, "12", "12 24 36 48 ");
    expect(13, 13, "1", "1 13 25 37 49 ");
    expect(13, 11, "11", "11 23 35 47 ");
    expect(13, -1, "-1", "11 23 35 47 ");

    app::m1().intDsIni = 0;
    expect(9, 7, "0", "1 2 3 4 5 6 7 ");
    expect(9, 13, "6", "43 44 45 46 47 48 49 ");
    expect(9, -1, "-1", "");
}

TEST_F(Leizhi, ColourByRemainderOrByNumber)
{
    const QString red = app::strHongBo, blue = app::strLanBo, green = app::strLvBo;
    auto expectColour = [](double v, const char* word, const QString& list) {
        const NextDrawText t = LeizhiHaoma(v, 11, NextDrawZodiac{});
        EXPECT_EQ(t.value, QString::fromUtf8(word)) << v;
        EXPECT_EQ(t.numbers, list) << v;
    };
    expectColour(4, "蓝", blue);
    expectColour(3, "红", red);
    expectColour(-1, "绿", green);
    setBases(1, 0);
    expectColour(4, "红", red);
    expectColour(3, "绿", green);
    expectColour(5, "蓝", blue);
    app::m1().bolBsQzSetup = false;
    expectColour(50, "红", red);
    expectColour(49, "绿", green);
    expectColour(0, "绿", green);
    expectColour(3, "蓝", blue);
}

TEST_F(Leizhi, ElementsByRemainderOrByNumber)
{
    const char* jin = "1 2 3 4 5 6 7 8 9 10 11 ";   // the twelfth number of 金 is not listed
    const char* mu = "13 14 15 16 17 18 19 20 21 22 ";
    const char* shui = "23 24 25 26 27 28 29 30 31 32 ";
    const char* tu = "41 42 43 44 45 46 47 48 49 ";
    expect(12, 7, "水", shui);
    expect(12, 5, "金", jin);
    expect(12, -1, "土", tu);
    setBases(0, 1);
    expect(12, 7, "木", mu);
    expect(12, 5, "土", tu);
    app::m1().bolWxQzSetup = true;
    expect(12, 50, "金", jin);
    expect(12, 35, "火", "33 34 35 36 37 38 39 40 ");
    expect(12, 0, "土", tu);
}

TEST_F(Leizhi, SizeWithParityAndHalfHeads)
{
    expect(14, 0, "小双", "2 4 6 8 10 12 14 16 18 20 22 24 ");
    expect(14, 1, "小单", "1 3 5 7 9 11 13 15 17 19 21 23 ");
    expect(14, 6, "大双", "26 28 30 32 34 36 38 40 42 44 46 48 ");
    expect(14, 3, "大单", "25 27 29 31 33 35 37 39 41 43 45 47 49 ");
    expect(14, -1, "小单", "1 3 5 7 9 11 13 15 17 19 21 23 ");   // the list follows the text
    expect(15, 0, "0头双", "2 4 6 8 ");
    expect(15, 1, "0头单", "1 3 5 7 9 ");
    expect(15, 2, "1头双", "10 12 14 16 18 ");
    expect(15, 19, "4头单", "41 43 45 47 49 ");
    expect(15, 8, "4头双", "40 42 44 46 48 ");
    expect(15, 2.5, "1头双", "10 12 14 16 18 ");
    expect(15, -7, "-3头单", "");
}

TEST_F(Leizhi, NoUsableValueGivesEmptyTexts)
{
    for (int maType = 0; maType <= 15; ++maType) {
        const NextDrawText none = LeizhiHaoma(std::nullopt, maType, zodiac2015());
        EXPECT_TRUE(none.value.isEmpty() && none.numbers.isEmpty()) << maType;
        const NextDrawText huge = LeizhiHaoma(3e9, maType, zodiac2015());
        EXPECT_TRUE(huge.value.isEmpty() && huge.numbers.isEmpty()) << maType;
    }
    const NextDrawText other = LeizhiHaoma(5, 16, zodiac2015());
    EXPECT_TRUE(other.value.isEmpty() && other.numbers.isEmpty());
}

// 平特 reads 特码 and 数合 values as the number ((v - 1) Mod 49) + 1; the other editions as 特码版.
TEST_F(Leizhi, PingteReadsTemaAndShuheAsTheNumberOfTheValue)
{
    setUpEdition(app::BanbenPingte);
    expect(0, 49, "49", "49");
    expect(0, 98, "49", "49");
    expect(0, 50, "1", "1");
    expect(0, 7.5, "7", "7");
    expect(0, 6.5, "7", "7");
    expect(0, 49.5, "49", "49");
    expect(0, 0.5, "1", "1");
    expect(0, -48, "1", "1");
    expect(4, 49, "13", "49 ");
    expect(4, 0, "13", "49");
    expect(4, 48, "12", "39 48 ");
    expect(3, 20, "0", "10 20 30 40 ");   // other categories unchanged
    app::m1().bolMaAddIni = true;
    expect(0, 49, "1", "1");
    expect(0, 48, "49", "49");

    for (app::Banben b : {app::BanbenTema, app::BanbenPingma, app::BanbenPingwei}) {
        setUpEdition(b);
        expect(0, 7.5, "8", "8");
        expect(0, 49.5, "1", "1");
        expect(0, 0.5, "49", "49");
        expect(4, 49, "13", "49");
    }
}

}  // namespace
