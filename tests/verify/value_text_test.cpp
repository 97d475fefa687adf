// Display texts of a formula's value, category by category, with the settings that change them.
#include <gtest/gtest.h>

#include <cmath>

#include "app/lookup.h"
#include "app/module1.h"
#include "app/settings.h"
#include "verify/value_text.h"

using verify::ShownValue;
using verify::valueText;

namespace {

class ValueText : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::resetModule1(app::BanbenTema);
        app::buildSxShunxu();
    }
    static void setBases(int16_t bsIni, int16_t wxIni)
    {
        app::m1().intBsIni = bsIni;
        app::m1().intWxIni = wxIni;
        app::applyDerivedSettings();
    }
    // A draw of the 30th serial of 2015 (zodiac year 2015 under the threshold 20).
    static ShownValue draw(std::optional<double> x)
    {
        ShownValue d;
        d.x = x;
        d.sqqh = 2015030;
        d.qqh = 2015031;
        return d;
    }
    static QString text(int maType, std::optional<double> x) { return valueText(maType, draw(x), int16_t(20)); }
};

struct Case {
    int maType;
    double x;
    const char* expected;
};

TEST_F(ValueText, NumberAndWordCategoriesFollowJetRemainders)
{
    const Case cases[] = {
        // 特码: 49 for a multiple of 49; negative remainders keep their sign; halves to even
        {0, 0, "49"}, {0, 49, "49"}, {0, 50, "1"}, {0, -5, "-5"}, {0, 7.5, "8"}, {0, 6.5, "6"},
        // 数头, 数尾
        {2, 12, "2"}, {2, -7, "-2"}, {3, 23, "3"}, {3, -7, "-7"},
        // 数合: digit sum of the remainder by 49, 13 for a multiple of 49
        {4, 49, "13"}, {4, 0, "13"}, {4, 39, "12"}, {4, 10, "1"}, {4, 48, "12"}, {4, -15, "-6"},
        // 码单双, 合单双: a negative odd value has the remainder -1, not 0
        {5, 3, "单"}, {5, 4, "双"}, {5, -3, "单"}, {6, -3, "合单"}, {6, 8, "合双"},
        // 大小: the parity decides; a negative odd value has no word
        {10, 3, "大"}, {10, 48, "小"}, {10, -3, ""}, {10, -4, "小"},
        // 肖位
        {13, 12, "12"}, {13, 24, "12"}, {13, 13, "1"}, {13, -1, "-1"},
        // 大小双: Mod 4 below 2 is small; no parity word for a negative odd value
        {14, 0, "小双"}, {14, 1, "小单"}, {14, 2, "大双"}, {14, 3, "大单"}, {14, -3, "小"}, {14, -2, "小双"},
        // 半头
        {15, 7, "3头单"}, {15, 10, "0头双"}, {15, -7, "-3头"}, {15, -8, "-4头双"}, {15, 2.5, "1头双"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.maType, c.x), QString::fromUtf8(c.expected)) << "category " << c.maType << " value " << c.x;
}

TEST_F(ValueText, SegmentsByTheSegmentBase)
{
    const Case fromOne[] = {{9, 7, "7"}, {9, 14, "7"}, {9, 0, "7"}, {9, 8, "1"}, {9, -1, "6"}, {9, 13, "6"}};
    for (const Case& c : fromOne) EXPECT_EQ(text(9, c.x), QString::fromUtf8(c.expected)) << c.x;
    app::m1().intDsIni = 0;
    const Case fromZero[] = {{9, 7, "0"}, {9, 13, "6"}, {9, -1, "-1"}};
    for (const Case& c : fromZero) EXPECT_EQ(text(9, c.x), QString::fromUtf8(c.expected)) << c.x;
}

TEST_F(ValueText, ZodiacNamesCountBackFromTheDrawsZodiacYear)
{
    // Zodiac base 1, a draw of zodiac year 2015 (羊): 1 names 羊, each value above it a year earlier.
    EXPECT_EQ(text(1, 1), "羊");
    EXPECT_EQ(text(1, 2), "马");
    EXPECT_EQ(text(1, 12), "猴");
    EXPECT_EQ(text(1, 13), "羊");
    EXPECT_EQ(text(1, 0), "猴");
    EXPECT_EQ(text(1, -13000), "鼠");   // a negative dividend still names exactly one zodiac

    // The one threshold 20 moves the 15th draw of any year into the year before.
    ShownValue early = draw(1);
    early.sqqh = 2015015;
    early.qqh = 2015016;
    EXPECT_EQ(valueText(1, early, int16_t(20)), "马");   // zodiac year 2014
    EXPECT_EQ(valueText(1, early, int16_t(0)), "羊");    // threshold 0: no draw moves
    early.sqqh = 2014015;
    early.qqh = 2014016;
    EXPECT_EQ(valueText(1, early, int16_t(20)), "蛇");   // 2013, whatever 2014's own entry says

    // Zodiac base 0: the value 0 names the draw's own zodiac year.
    app::m1().intSxIni = 0;
    EXPECT_EQ(text(1, 0), "羊");
    EXPECT_EQ(text(1, 1), "马");

    // A zodiac year outside the lunar-year table gives no threshold and no name.
    EXPECT_EQ(verify::zodiacTextThreshold(2015), std::optional<int16_t>(20));
    EXPECT_EQ(verify::zodiacTextThreshold(2097), std::nullopt);
    EXPECT_EQ(verify::zodiacTextThreshold(-1), std::nullopt);
    EXPECT_EQ(valueText(1, draw(1), std::nullopt), "");
}

TEST_F(ValueText, DomesticOrWildByTheDerivedZodiacValue)
{
    const auto& shunxu = app::m1().intSxShunxu;
    ShownValue d = draw(1);
    for (int k : {1, 6, 7, 9, 10, 11}) {
        d.csSx = shunxu[size_t(k)];
        EXPECT_EQ(valueText(7, d, int16_t(20)), "家畜") << k;
    }
    for (int k : {0, 2, 3, 4, 5, 8}) {
        d.csSx = shunxu[size_t(k)];
        EXPECT_EQ(valueText(7, d, int16_t(20)), "野兽") << k;
    }
    d.csSx = 40;
    EXPECT_EQ(valueText(7, d, int16_t(20)), "");
    d.csSx.reset();
    EXPECT_EQ(valueText(7, d, int16_t(20)), "");
}

TEST_F(ValueText, ColourWordsByTheColourValueAndBase)
{
    struct ColourCase {
        int16_t bsIni;
        int maType;
        double x;
        int16_t csBs;
        const char* expected;
    };
    const ColourCase cases[] = {
        // 半波: colour value \ 2 against base + 0, 1, 2, then the value's parity
        {0, 8, 7, 1, "红单"}, {0, 8, 8, 2, "蓝双"}, {0, 8, 11, 5, "绿单"}, {0, 8, 6, 0, "红双"},
        {0, 8, -3, -3, ""},       // no colour for \ 2 = -1, no parity word for -1
        {1, 8, 7, 1, "单"},       // base 1: \ 2 = 0 names no colour; the parity is still written
        {1, 8, 8, 2, "红双"},
        // 波色: colour value Mod 3 against base + 0, 1, 2
        {0, 11, 3, 3, "红"}, {0, 11, 4, 4, "蓝"}, {0, 11, 5, 5, "绿"},
        {1, 11, 1, 1, "红"}, {1, 11, 2, 2, "蓝"}, {1, 11, 5, 5, "蓝"}, {1, 11, 3, 3, ""},  // base 1: never 绿
    };
    for (const ColourCase& c : cases) {
        setBases(c.bsIni, 0);
        ShownValue d = draw(c.x);
        d.csBs = c.csBs;
        EXPECT_EQ(valueText(c.maType, d, int16_t(20)), QString::fromUtf8(c.expected))
            << "base " << c.bsIni << " category " << c.maType << " value " << c.x;
    }
}

TEST_F(ValueText, ElementWordsByTheDerivedElementValue)
{
    const char* words[] = {"金", "木", "水", "火", "土"};
    ShownValue d = draw(3);
    for (int16_t v = 0; v < 5; ++v) {
        d.csWx = v;
        EXPECT_EQ(valueText(12, d, int16_t(20)), QString::fromUtf8(words[v])) << v;
    }
    setBases(0, 1);
    d.csWx = 0;
    EXPECT_EQ(valueText(12, d, int16_t(20)), "");
    d.csWx = 5;
    EXPECT_EQ(valueText(12, d, int16_t(20)), "土");
    d.csWx = 1;
    EXPECT_EQ(valueText(12, d, int16_t(20)), "金");
}

TEST_F(ValueText, NullOrUnusableValueHasNoText)
{
    for (int maType = 0; maType <= 15; ++maType) {
        ShownValue d = draw(std::nullopt);
        d.csSx = 1;
        d.csBs = 1;
        d.csWx = 1;
        EXPECT_EQ(valueText(maType, d, int16_t(20)), "") << maType;   // also 数头, 段数 and 半头
        d.x = 1e12;   // beyond the Long range
        EXPECT_EQ(valueText(maType, d, int16_t(20)), "") << maType;
        d.x = std::nan("");
        EXPECT_EQ(valueText(maType, d, int16_t(20)), "") << maType;
    }
    EXPECT_EQ(text(16, 5), "");
    EXPECT_EQ(text(-1, 5), "");
}

}  // namespace
