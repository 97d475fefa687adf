// The number sets of the sixteen categories and the kill/keep tally over them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QRegularExpression>

#include "app/lookup.h"
#include "app/module1.h"
#include "app/startup_steps.h"
#include "calc/category_reading.h"
#include "calc/number_tally.h"
#include "history/lishi_record.h"
#include "verify/leizhi.h"

using calc::NumberMask;
using calc::NumberSet;
using calc::NumberSets;
using calc::NumberSetSettings;
using calc::NumberTally;
using calc::TakeBack;
using calc::TallyRules;

namespace {

NumberMask nums(std::initializer_list<int> ns)
{
    NumberMask m = 0;
    for (int n : ns) m |= NumberMask{1} << n;
    return m;
}

NumberMask span(int first, int last, int step = 1)
{
    NumberMask m = 0;
    for (int n = first; n <= last; n += step) m |= NumberMask{1} << n;
    return m;
}

std::string list(NumberMask m)
{
    std::string s;
    for (int n = 0; n < 64; ++n)
        if ((m >> n) & 1) s += std::to_string(n) + " ";
    return s;
}

// Elements by pairs of numbers (1 2 金, 3 4 木, ...): 10, 10, 10, 10 and 9 numbers.
std::array<std::array<int16_t, 13>, 5> pairElements()
{
    std::array<std::array<int16_t, 13>, 5> t{};
    std::array<int, 5> count{};
    for (int n = 1; n <= 49; ++n) {
        const int e = ((n - 1) / 2) % 5;
        if (++count[e] <= 12) t[e][count[e]] = int16_t(n);
    }
    return t;
}

enum Setting { Default, AddOne, Pingte, PingteAddOne, ByNumber, BsIni1, DsIni0, SxIni0, Year2008 };

NumberSets setsFor(Setting s)
{
    NumberSetSettings st;
    st.intWxHaoma = pairElements();
    int32_t year = 2007;
    switch (s) {
    case AddOne: st.bolMaAddIni = true; break;
    case Pingte: st.banben = app::BanbenPingte; break;
    case PingteAddOne: st.banben = app::BanbenPingte; st.bolMaAddIni = true; break;
    case ByNumber: st.bolBsQzSetup = false; break;
    case BsIni1: st.intBsIni = 1; break;
    case DsIni0: st.intDsIni = 0; break;
    case SxIni0:
        st.intSxIni = 0;
        for (int k = 0; k < 12; ++k) st.intSxShunxu[k] = int16_t(k);
        break;
    case Year2008: year = 2008; break;
    default: break;
    }
    return NumberSets(st, year);
}

const NumberMask kRed = nums({1, 2, 7, 8, 12, 13, 18, 19, 23, 24, 29, 30, 34, 35, 40, 45, 46});
const NumberMask kBlue = nums({3, 4, 9, 10, 14, 15, 20, 25, 26, 31, 36, 37, 41, 42, 47, 48});
const NumberMask kGreen = nums({5, 6, 11, 16, 17, 21, 22, 27, 28, 32, 33, 38, 39, 43, 44, 49});
const NumberMask kOdd = span(1, 49, 2), kEven = span(2, 48, 2);
// 畜兽 in zodiac year 2007 (猪): the domestic signs' numbers, the rest wild.
const NumberMask kDomestic2007 = nums({11, 23, 35, 47, 6, 18, 30, 42, 5, 17, 29, 41, 3, 15, 27, 39, 2, 14, 26, 38,
                                       1, 13, 25, 37, 49});
const NumberMask kWild2007 = nums({10, 22, 34, 46, 9, 21, 33, 45, 8, 20, 32, 44, 7, 19, 31, 43, 4, 16, 28, 40, 12,
                                   24, 36, 48});
// Zodiac year 2008 (鼠): 牛 12.., 马 7.., 羊 6.., 鸡 4.., 狗 3.., 猪 2.. are domestic.
const NumberMask kDomestic2008 = span(12, 48, 12) | span(7, 43, 12) | span(6, 42, 12) | span(4, 40, 12) |
                                 span(3, 39, 12) | span(2, 38, 12);

struct SetCase {
    int maType;
    double v;
    Setting setting;
    NumberMask expected;
    TakeBack takeBack = TakeBack::Marked;
};

const SetCase kSetCases[] = {
    // 特码
    {0, 49, Default, nums({49})}, {0, 0, Default, nums({49})}, {0, 50, Default, nums({1})},
    {0, 12.5, Default, nums({12})}, {0, 13.5, Default, nums({14})}, {0, -3, Default, 0},
    {0, 49, AddOne, nums({1})}, {0, 48, AddOne, nums({49})}, {0, -1, AddOne, 0},
    {0, 50, Pingte, nums({1})}, {0, 98, Pingte, nums({49})}, {0, 0, Pingte, nums({49})},
    {0, 49, PingteAddOne, nums({1})}, {0, 1, PingteAddOne, nums({2})}, {0, 0, PingteAddOne, nums({1})},
    // 生肖 and 肖位: the numbers of the remainder by 12
    {1, 25, Default, span(1, 49, 12)}, {1, -11, Default, span(1, 49, 12)}, {1, 24, Default, span(12, 48, 12)},
    {1, -1, Default, span(11, 47, 12)}, {1, 12.5, Default, span(12, 48, 12)}, {1, 13.5, Default, span(2, 38, 12)},
    {13, 25, Default, span(1, 49, 12)}, {13, -5, Default, span(7, 43, 12)}, {13, 12.5, Default, span(12, 48, 12)},
    // 数头
    {2, 7, Default, span(20, 29)}, {2, 12.5, Default, span(20, 29)}, {2, -5, Default, span(1, 9)},
    {2, 14, Default, span(40, 49)}, {2, -3, Default, 0},
    // 数尾
    {3, 19, Default, span(9, 49, 10)}, {3, -1, Default, span(9, 39, 10)}, {3, 30, Default, span(10, 40, 10)},
    {3, 4.5, Default, span(4, 44, 10)},
    // 数合
    {4, 23, Default, nums({5, 14, 23, 32, 41})}, {4, 60, Default, nums({2, 11, 20})}, {4, 88, Default, nums({39, 48})},
    {4, 49, Default, nums({49}), TakeBack::ShuheZero}, {4, 0, Default, nums({49}), TakeBack::ShuheZero},
    {4, -5, Default, 0}, {4, -48, Default, 0}, {4, 2.5, Default, nums({2, 11, 20})},
    {4, 49, Pingte, nums({49})}, {4, 0, Pingte, nums({49}), TakeBack::ShuheZero},
    {4, -48, Pingte, nums({1, 10})}, {4, 2.5, Pingte, nums({3, 12, 21, 30})},
    // 码单双, 合单双
    {5, 7, Default, kOdd}, {5, 10, Default, kEven}, {5, -3, Default, kOdd}, {5, 2.5, Default, kEven},
    {5, 3.5, Default, kEven},
    {6, 1, Default, nums({1, 3, 5, 7, 9, 10, 12, 14, 16, 18, 21, 23, 25, 27, 29, 30, 32, 34, 36, 38, 41, 43, 45, 47, 49})},
    {6, 0, Default, nums({2, 4, 6, 8, 11, 13, 15, 17, 19, 20, 22, 24, 26, 28, 31, 33, 35, 37, 39, 40, 42, 44, 46, 48})},
    {6, -1, Default, 0},
    // 畜兽: the sign the remainder names in the zodiac year, and its group's six signs
    {7, 0, Default, kDomestic2007}, {7, 12, Default, kDomestic2007}, {7, -12, Default, kDomestic2007},
    {7, 3, Default, kWild2007}, {7, 11, Default, kWild2007}, {7, -1, Default, kWild2007},
    {7, 2.5, Default, kDomestic2007}, {7, 3.5, Default, kDomestic2007}, {7, 0, SxIni0, kDomestic2007},
    {7, 3, SxIni0, kWild2007}, {7, 0, Year2008, span(1, 49) & ~kDomestic2008}, {7, 1, Year2008, kDomestic2008},
    // 半波, colour by the remainder
    {8, 0, Default, kRed & kEven}, {8, 1, Default, kRed & kOdd}, {8, 2, Default, kBlue & kEven},
    {8, 3, Default, kBlue & kOdd}, {8, 4, Default, kGreen & kEven}, {8, 5, Default, kGreen & kOdd},
    {8, 11, Default, kGreen & kOdd}, {8, -6, Default, kRed & kEven}, {8, -1, Default, 0},
    {8, 0, BsIni1, kGreen & kEven}, {8, 1, BsIni1, kGreen & kOdd}, {8, 2, BsIni1, kRed & kEven},
    {8, 5, BsIni1, kBlue & kOdd},
    // 半波, colour of the number; the parity is the value's, rounded after the arithmetic
    {8, 1, ByNumber, kRed & kOdd}, {8, 50, ByNumber, kRed & kOdd}, {8, 4, ByNumber, kBlue & kEven},
    {8, 49, ByNumber, kGreen & kOdd}, {8, 0, ByNumber, kGreen & kEven}, {8, -48, ByNumber, kRed & kOdd},
    {8, 2.5, ByNumber, kBlue & kEven},
    // 段数
    {9, 7, Default, span(43, 49)}, {9, 0, Default, span(43, 49)}, {9, 8, Default, span(1, 7)},
    {9, -1, Default, span(36, 42)}, {9, 2.5, Default, span(8, 14)}, {9, 3.5, Default, span(22, 28)},
    {9, 0, DsIni0, span(1, 7)}, {9, 7, DsIni0, span(1, 7)}, {9, 6, DsIni0, span(43, 49)}, {9, -1, DsIni0, 0},
    {9, -2, DsIni0, 0},
    // 大小
    {10, 0, Default, span(1, 24)}, {10, 24, Default, span(1, 24)}, {10, -3, Default, span(1, 24)},
    {10, 1, Default, span(25, 49), TakeBack::BigHalf}, {10, 49, Default, span(25, 49), TakeBack::BigHalf},
    // 波色
    {11, 7, Default, kBlue}, {11, 7, BsIni1, kRed}, {11, 9, BsIni1, kGreen}, {11, -4, Default, 0},
    {11, -3, Default, kRed}, {11, 8.5, Default, kGreen},
    {11, 50, ByNumber, kRed}, {11, 49, ByNumber, kGreen}, {11, 0, ByNumber, kGreen}, {11, -4, ByNumber, kGreen},
    {11, -48, ByNumber, kRed}, {11, 2.5, ByNumber, kBlue},
    // 五行: the remainder by 5 is the element's position
    {12, 12, Default, span(5, 45, 10) | span(6, 46, 10)}, {12, 10, Default, span(1, 41, 10) | span(2, 42, 10)},
    {12, -5, Default, span(1, 41, 10) | span(2, 42, 10)}, {12, -3, Default, 0},
    // 大小双
    {14, 3, Default, span(25, 49, 2), TakeBack::Daxiaoshuang}, {14, 6, Default, span(26, 48, 2), TakeBack::Daxiaoshuang},
    {14, 1, Default, span(1, 23, 2), TakeBack::Daxiaoshuang}, {14, 0, Default, span(2, 24, 2), TakeBack::Daxiaoshuang},
    {14, -3, Default, span(2, 24, 2), TakeBack::Daxiaoshuang},
    // 半头
    {15, 10, Default, nums({2, 4, 6, 8})}, {15, 19, Default, span(41, 49, 2)}, {15, 3, Default, span(11, 19, 2)},
    {15, -1, Default, span(1, 9, 2)}, {15, -12, Default, 0},
};

}  // namespace

TEST(NumberSetsTest, EveryCategoryNamesItsNumbers)
{
    for (const SetCase& c : kSetCases) {
        const auto set = setsFor(c.setting).of(c.maType, c.v);
        SCOPED_TRACE("MaType " + std::to_string(c.maType) + ", v " + std::to_string(c.v) + ", setting " +
                     std::to_string(c.setting));
        ASSERT_TRUE(set.has_value());
        EXPECT_EQ(list(set->numbers), list(c.expected));
        EXPECT_EQ(int(set->takeBack), int(c.takeBack));
    }
}

TEST(NumberSetsTest, KillAddsOneAndTheWeightToExactlyTheSet)
{
    const int weight[16] = {49, 12, 5, 9, 13, 2, 2, 2, 6, 7, 2, 3, 5, 1, 4, 10};
    for (const SetCase& c : kSetCases) {
        const auto set = setsFor(c.setting).of(c.maType, c.v);
        ASSERT_TRUE(set.has_value());
        NumberTally t;
        t.kill(c.maType, *set);
        SCOPED_TRACE("MaType " + std::to_string(c.maType) + ", v " + std::to_string(c.v));
        for (int n = 0; n <= 49; ++n) {
            const bool in = n >= 1 && ((c.expected >> n) & 1);
            ASSERT_EQ(t.intETrrcount[n], in ? 1 : 0) << n;
            ASSERT_EQ(t.intErrcount[n], in ? 1 : 0) << n;
            ASSERT_EQ(t.intTrrcount[n], 0) << n;
            ASSERT_EQ(t.lngETrrcountPer[n], in ? weight[c.maType] : 0) << n;
            ASSERT_EQ(t.lngErrcountPer[n], in ? weight[c.maType] : 0) << n;
        }
        EXPECT_EQ(t.marks(), c.expected);
    }
}

TEST(NumberSetsTest, NoValueNamesNoSet)
{
    const NumberSets sets = setsFor(Default);
    for (int c = 0; c < 16; ++c) {
        EXPECT_FALSE(sets.of(c, std::nullopt)) << c;
        EXPECT_FALSE(sets.of(c, 3e10)) << c;    // beyond the 32-bit range
        EXPECT_FALSE(sets.of(c, -3e10)) << c;
    }
    EXPECT_FALSE(sets.of(16, 1));
    EXPECT_FALSE(sets.of(-1, 1));
    EXPECT_FALSE(setsFor(ByNumber).of(8, 3e10));
    EXPECT_FALSE(setsFor(ByNumber).of(11, 3e10));
}

TEST(NumberSetsTest, ElementsReadRowsOneToElevenOnly)
{
    NumberSetSettings st;
    // 金 holds 12 numbers, 木 holds 9, the rest hold none.
    const int metal[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int j = 0; j < 12; ++j) st.intWxHaoma[0][j + 1] = int16_t(metal[j]);
    for (int j = 0; j < 9; ++j) st.intWxHaoma[1][j + 1] = int16_t(20 + j);
    const NumberSets sets(st);
    EXPECT_EQ(list(sets.of(12, 0)->numbers), list(span(1, 11)));   // the twelfth is never read
    EXPECT_EQ(list(sets.of(12, 1)->numbers), list(span(20, 28)));
    EXPECT_EQ(sets.of(12, 2)->numbers, 0u);

    // A keep of 金 counts against its twelfth number.
    NumberTally t;
    t.keep(12, *sets.of(12, 0));
    EXPECT_EQ(t.intTrrcount[12], 1);
    EXPECT_EQ(t.intTrrcount[11], 0);
}

TEST(NumberSetsTest, AnimalGroupsSplitTheNumbersInEveryYear)
{
    for (int32_t y : {1993, 2007, 2008, 2025}) {
        const NumberSets sets(NumberSetSettings{}, y);
        NumberMask seen = 0;
        for (int r = 0; r < 12; ++r) seen |= sets.of(7, r)->numbers;
        const NumberMask domestic = sets.of(7, 0)->numbers;
        const NumberMask other = [&] {
            for (int r = 1; r < 12; ++r)
                if (sets.of(7, r)->numbers != domestic) return sets.of(7, r)->numbers;
            return NumberMask{0};
        }();
        EXPECT_EQ(seen, calc::kAllNumbers) << y;
        EXPECT_EQ(domestic & other, 0u) << y;
        EXPECT_EQ(domestic | other, calc::kAllNumbers) << y;
    }
}

// --- the tally ---

namespace {

struct Expect {
    int e, err, trr;
};

void expectNumber(const NumberTally& t, int n, Expect x, int w, const char* what)
{
    SCOPED_TRACE(std::string(what) + ", number " + std::to_string(n));
    EXPECT_EQ(t.intETrrcount[n], x.e);
    EXPECT_EQ(t.intErrcount[n], x.err);
    EXPECT_EQ(t.intTrrcount[n], x.trr);
    EXPECT_EQ(t.lngETrrcountPer[n], x.e * w);
    EXPECT_EQ(t.lngErrcountPer[n], x.err * w);
    EXPECT_EQ(t.lngTrrcountPer[n], x.trr * w);
}

}  // namespace

TEST(NumberTallyTest, KeepsDependOnTheMarksOfEarlierFormulas)
{
    const NumberSets sets = setsFor(Default);
    {
        NumberTally t;   // keep 5, then keep 7
        t.keep(0, *sets.of(0, 5));
        t.keep(0, *sets.of(0, 7));
        expectNumber(t, 5, {1, 0, 1}, 49, "keep 5, keep 7");
        expectNumber(t, 7, {2, 0, 2}, 49, "keep 5, keep 7");
        expectNumber(t, 30, {2, 0, 2}, 49, "keep 5, keep 7");
    }
    {
        NumberTally t;   // keep 5 twice
        t.keep(0, *sets.of(0, 5));
        t.keep(0, *sets.of(0, 5));
        expectNumber(t, 5, {0, 0, 0}, 49, "keep 5 twice");
        expectNumber(t, 6, {2, 0, 2}, 49, "keep 5 twice");
        EXPECT_EQ(t.marks(), calc::kAllNumbers & ~nums({5}));
        EXPECT_EQ(t.markedCount(), 48);
    }
    {
        NumberTally t;   // kill 5, then keep 5
        t.kill(0, *sets.of(0, 5));
        t.keep(0, *sets.of(0, 5));
        expectNumber(t, 5, {2, 1, 1}, 49, "kill 5, keep 5");
        expectNumber(t, 6, {1, 0, 1}, 49, "kill 5, keep 5");
        EXPECT_EQ(t.markedCount(), 49);
    }
    {
        NumberTally t;   // 数尾 kill 3, then 生肖 keep 1: 13 was marked and keeps the keep's verdict
        t.kill(3, *sets.of(3, 3));
        t.keep(1, *sets.of(1, 1));
        EXPECT_EQ(t.intETrrcount[13], 2);
        EXPECT_EQ(t.intErrcount[13], 1);
        EXPECT_EQ(t.intTrrcount[13], 1);
        EXPECT_EQ(t.lngETrrcountPer[13], 9 + 12);
        for (int n : {1, 25, 37, 49}) expectNumber(t, n, {0, 0, 0}, 12, "数尾 kill, 生肖 keep");
    }
}

TEST(NumberTallyTest, TakeBacksThatSkipTheMarkTest)
{
    const NumberSets sets = setsFor(Default);
    {
        NumberTally t;   // kill 49, then 数合 keep of remainder 0: 49 is taken back all the same
        t.kill(0, *sets.of(0, 49));
        t.keep(4, *sets.of(4, 0));
        EXPECT_FALSE((t.marks() >> 49) & 1);
        EXPECT_EQ(t.intETrrcount[49], 1);
        EXPECT_EQ(t.intTrrcount[49], 0);
        EXPECT_EQ(t.lngETrrcountPer[49], 49);
    }
    {
        NumberTally t;   // kill 1, then 数合 keep of 1 and 10: 1 was marked and stays
        t.kill(0, *sets.of(0, 1));
        t.keep(4, *sets.of(4, 1));
        EXPECT_TRUE((t.marks() >> 1) & 1);
        EXPECT_EQ(t.intTrrcount[1], 1);
        EXPECT_EQ(t.intTrrcount[10], 0);
    }
    {
        NumberTally t;   // 大小 big kill, then big keep
        t.kill(10, *sets.of(10, 1));
        t.keep(10, *sets.of(10, 1));
        expectNumber(t, 25, {1, 1, 0}, 2, "big kill, big keep");
        expectNumber(t, 24, {1, 0, 1}, 2, "big kill, big keep");
        EXPECT_EQ(t.marks(), span(1, 24));
    }
    {
        NumberTally t;   // 大小 small kill, then small keep: the small half was marked
        t.kill(10, *sets.of(10, 0));
        t.keep(10, *sets.of(10, 0));
        expectNumber(t, 1, {2, 1, 1}, 2, "small kill, small keep");
        expectNumber(t, 25, {1, 0, 1}, 2, "small kill, small keep");
        EXPECT_EQ(t.marks(), calc::kAllNumbers);
    }
    for (int order = 0; order < 2; ++order) {   // 段数 kill and keep of one segment, both orders
        NumberTally t;
        const NumberSet seg = *sets.of(9, 3);    // 15..21
        if (order == 0) {
            t.kill(9, seg);
            t.keep(9, seg);
            expectNumber(t, 15, {2, 1, 1}, 7, "段数 kill, keep");
        } else {
            t.keep(9, seg);
            t.kill(9, seg);
            expectNumber(t, 15, {1, 1, 0}, 7, "段数 keep, kill");
        }
        expectNumber(t, 40, {1, 0, 1}, 7, "段数 other numbers");
    }
    {
        // 数头 keep of 1..9 (A), then 大小双 keep of the small odd numbers (B): all of B is taken
        // back and exactly B is unmarked afterwards.
        NumberTally t;
        t.keep(2, *sets.of(2, 0));
        t.keep(14, *sets.of(14, 1));
        EXPECT_EQ(t.marks(), calc::kAllNumbers & ~span(1, 23, 2));
        EXPECT_EQ(t.intETrrcount[11], 1);   // 数头's verdict only
        EXPECT_EQ(t.intETrrcount[3], 0);
        EXPECT_EQ(t.lngETrrcountPer[11], 5);
        // 肖位 in its place takes back only its numbers that 数头 also kept: 1.
        NumberTally u;
        u.keep(2, *sets.of(2, 0));
        u.keep(13, *sets.of(13, 1));
        EXPECT_EQ(u.marks(), calc::kAllNumbers & ~nums({1}));
        EXPECT_EQ(u.intETrrcount[1], 0);
        EXPECT_EQ(u.intETrrcount[13], 2);
    }
}

TEST(NumberTallyTest, EmptySetKeepCountsAgainstAllAndClearStartsOver)
{
    const NumberSets sets = setsFor(Default);
    NumberTally t;
    t.keep(0, *sets.of(0, -3));   // names no number: nothing is taken back
    for (int n = 1; n <= 49; ++n) expectNumber(t, n, {1, 0, 1}, 49, "empty keep");
    t.kill(15, *sets.of(15, -12));   // names no number: nothing
    EXPECT_EQ(t.intErrcount[1], 0);
    t.clear();
    for (int n = 0; n <= 49; ++n) expectNumber(t, n, {0, 0, 0}, 1, "cleared");
    EXPECT_EQ(t.marks(), 0u);
}

TEST(NumberTallyTest, AnUpdatePastItsRangeIsSkipped)
{
    const NumberSets sets = setsFor(Default);
    NumberTally t;
    t.intETrrcount[5] = INT16_MAX;
    t.lngETrrcountPer[5] = INT32_MAX - 48;   // +49 would pass the limit
    t.lngErrcountPer[5] = INT32_MAX - 49;    // +49 reaches it
    t.kill(0, *sets.of(0, 5));
    EXPECT_EQ(t.intETrrcount[5], INT16_MAX);
    EXPECT_EQ(t.intErrcount[5], 1);
    EXPECT_EQ(t.lngETrrcountPer[5], INT32_MAX - 48);
    EXPECT_EQ(t.lngErrcountPer[5], INT32_MAX);
    // The skipped raise is not made up for: the take-back still lowers.
    t.intETrrcount[6] = INT16_MAX;
    t.keep(0, *sets.of(0, 6));
    EXPECT_EQ(t.intETrrcount[6], INT16_MAX - 1);

    // At the lower limit a take-back is skipped (码单双's raise leaves Trr alone in the
    // position-value list, its take-back lowers it).
    NumberTally u(TallyRules::positionList());
    u.intTrrcount[1] = INT16_MIN;
    u.lngTrrcountPer[1] = INT32_MIN + 1;
    u.keep(5, *sets.of(5, 1));
    EXPECT_EQ(u.intTrrcount[1], INT16_MIN);
    EXPECT_EQ(u.lngTrrcountPer[1], INT32_MIN + 1);
    EXPECT_EQ(u.intTrrcount[3], -1);
    EXPECT_EQ(u.lngTrrcountPer[3], -2);
}

// What the best-formula and position-value calculations do differently, against the ticked
// formulas' tally: (rules, formulas in order) -> the tallies of one number.
TEST(NumberTallyTest, EachCalculationKeepsItsOwnRules)
{
    const NumberSets sets = setsFor(Default);
    struct Step {
        int maType;
        bool kill;
        double v;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int number;
        Expect ticked, best, positionList;
        int w;
    };
    const std::vector<Case> cases = {
        // 段数 kill: no Err in 11 and 12
        {"段数 kill", {{9, true, 1}}, 3, {1, 1, 0}, {1, 0, 0}, {1, 0, 0}, 7},
        // 段数 keep: the take-back leaves Trr in 12
        {"段数 keep, kept", {{9, false, 1}}, 3, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 7},
        {"段数 keep, other", {{9, false, 1}}, 30, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}, 7},
        // 码单双 and 合单双 keep: the raise leaves Trr in 12
        {"码单双 keep, other", {{5, false, 1}}, 2, {1, 0, 1}, {1, 0, 1}, {1, 0, 0}, 2},
        {"码单双 keep, kept", {{5, false, 1}}, 3, {0, 0, 0}, {0, 0, 0}, {0, 0, -1}, 2},
        {"合单双 keep, other", {{6, false, 1}}, 2, {1, 0, 1}, {1, 0, 1}, {1, 0, 0}, 2},
        {"数合 keep, other", {{4, false, 1}}, 2, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}, 13},
        // The take-backs without the mark test: 数合 remainder 0 and 大小 big only in 9
        {"数合 0 after a kill of 49", {{4, true, 0}, {4, false, 0}}, 49, {1, 1, 0}, {2, 1, 1}, {2, 1, 1}, 13},
        {"大小 big after a big kill", {{10, true, 1}, {10, false, 1}}, 30, {1, 1, 0}, {2, 1, 1}, {2, 1, 1}, 2},
        {"大小双 after a kill", {{14, true, 1}, {14, false, 1}}, 3, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 4},
    };
    for (const Case& c : cases) {
        const std::pair<TallyRules, Expect> runs[] = {
            {TallyRules::ticked(), c.ticked}, {TallyRules::best(), c.best}, {TallyRules::positionList(), c.positionList}};
        for (int k = 0; k < 3; ++k) {
            NumberTally t(runs[k].first);
            for (const Step& s : c.steps) t.add(s.maType, s.kill, *sets.of(s.maType, s.v));
            expectNumber(t, c.number, runs[k].second, c.w,
                         (std::string(c.what) + (k == 0 ? " (ticked)" : k == 1 ? " (best)" : " (position list)")).c_str());
        }
    }
}

// The sets against the numbers the formula grid lists for a value (column "对应号码"), with the
// tables of start-up, for every value 0 to 300 in steps of a half, under the default settings and
// each setting that changes a set.
TEST(NumberSetsTest, SetsAgreeWithTheFormulaGridsNumberLists)
{
    enum Variant { Defaults, AddOneOn, ColourByNumber, SegmentsFromZero, PingteEdition };
    for (Variant variant : {Defaults, AddOneOn, ColourByNumber, SegmentsFromZero, PingteEdition}) {
        app::resetModule1(variant == PingteEdition ? app::BanbenPingte : app::BanbenTema);
        app::Module1& m = app::m1();
        m.bolMaAddIni = variant == AddOneOn;
        m.bolBsQzSetup = variant != ColourByNumber;
        m.intDsIni = variant == SegmentsFromZero ? 0 : 1;
        app::fillChunjie();
        app::buildNumberTables();
        m.intWxYear = 2025;
        for (int n = 1; n <= 49; ++n) m.intHmWx[n] = int16_t(((n - 1) / 2) % 5);
        app::buildYearTables(QStringLiteral("2025001"), nullptr);
        const verify::NextDrawZodiac zodiac = verify::nextDrawZodiac(2024150, QStringLiteral("2025001"));
        const NumberSets sets(NumberSetSettings::fromModule1(), zodiac.year);

        static const QRegularExpression number(QStringLiteral("\\d+"));
        for (int c = 0; c < 16; ++c) {
            for (double v = 0; v <= 300; v += 0.5) {
                const verify::NextDrawText text = verify::LeizhiHaoma(v, c, zodiac);
                NumberMask listed = 0;
                for (const auto& match : number.globalMatch(text.numbers)) {
                    const int n = match.captured().toInt();
                    if (n >= 1 && n <= 49) listed |= NumberMask{1} << n;
                }
                const auto set = sets.of(c, v);
                ASSERT_TRUE(set.has_value());
                EXPECT_EQ(list(set->numbers), list(listed)) << "variant " << variant << ", MaType " << c << ", v " << v;
            }
        }
    }
}

// The sets against the one-category calculation: the numbers of a value's set are the numbers
// whose stored attribute of the category (as the draw-record builder derives it for a special
// number) is the value that the kill slot of the value denotes. Start-up tables and default
// settings, zodiac year 2025, every value 0 to 300 in steps of a half. Two categories read a value
// apart from the history's attribute: 生肖's set is the residue class of the value by 12 whatever
// sign that is in the year (left out), and 肖位's is the residue class whatever XwSetup makes of
// the stored attribute (compared with XwSetup off, where the attribute is the residue).
TEST(NumberSetsTest, SetsAreTheNumbersOfTheOneCategoryKillSlot)
{
    app::resetModule1(app::BanbenTema);
    app::Module1& m = app::m1();
    app::fillChunjie();
    app::buildNumberTables();
    m.intWxYear = 2025;
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = int16_t(((n - 1) / 2) % 5);
    app::buildYearTables(QStringLiteral("2025050"), nullptr);

    // The stored attributes of each number drawn as the special number of issue 2025050.
    m.bolXwSetup = false;
    std::array<history::LishiRecord, 50> records;
    for (int n = 1; n <= 49; ++n) {
        m.lngQihao = 2025050;
        for (int i = 1; i <= 6; ++i) m.intLuoHaoma[i] = int16_t(n + i <= 49 ? n + i : n + i - 49);
        m.intLuoHaoma[7] = int16_t(n);
        records[size_t(n)] = history::BuildLishiRecord(history::LishiWriterKind::Typed);
    }
    const calc::ReadingContext ctx = calc::ReadingContext::of(m, 2025);
    const NumberSets sets(NumberSetSettings::fromModule1(), 2025);

    for (int c = 0; c < 16; ++c) {
        if (c == 1) continue;
        const char attribute = calc::categoryEntry(c).attribute;
        for (double v = 0; v <= 300; v += 0.5) {
            const auto reading = calc::readValue(v, c, calc::VerdictKind::Kill, ctx);
            ASSERT_TRUE(reading.has_value());
            NumberMask expected = 0;
            for (int n = 1; n <= 49; ++n) {
                const auto stored = records[size_t(n)].L(7, attribute);
                bool in;
                if (c == 7) in = stored && (calc::countsAsDomestic(*stored, m) ? 0 : 1) == reading->slot;
                else in = stored && calc::countedValue(c, reading->slot, m) == *stored;
                if (in) expected |= NumberMask{1} << n;
            }
            EXPECT_EQ(list(sets.of(c, v)->numbers), list(expected)) << "MaType " << c << ", v " << v;
        }
    }
}
