// Reading a formula's value as a value of its category: text and tally slot for a kill and a keep
// verdict, under the settings and editions that change them.
#include <gtest/gtest.h>

#include <climits>

#include "app/lookup.h"
#include "app/module1.h"
#include "calc/category_reading.h"

using namespace calc;

namespace {

// Placed in a Case's slot to demand that readValue return nothing; INT_MIN lies far below every
// slot the cases expect, negative ones included.
constexpr int kNone = INT_MIN;   // no reading at all
// An empty optional: a formula without a value.
const std::optional<double> Null;

// Each setup names one change from the defaults that context applies; the two 平特 ones also switch
// the edition.
enum Setup { Def, AddOne, Pingte, PingteAddOne, BsNum, BsIni1, BsIni1Num, WxNum, WxIni1, Ds0, Y2009, BaseLowered };

// Defaults: 特码版, zodiac values of 2007 with base 1 (鼠 12, 牛 11, ... 猪 1), zodiac year 2007.
ReadingContext context(Setup s)
{
    app::resetModule1(s == Pingte || s == PingteAddOne ? app::BanbenPingte : app::BanbenTema);
    app::Module1& m = app::m1();
    app::buildSxTables(2007);
    // The switch below sets fields of this returned context; every call resets the module first,
    // so no setup carries into the next case.
    ReadingContext c = ReadingContext::of(m, 2007);
    // Element lists for the by-number cases: 金 holds 01 and 11, each number closed by '|'.
    c.wxHaoma = {"01|11|", "02|", "03|", "04|", "05|"};
    switch (s) {
    case AddOne: case PingteAddOne: c.maAddIni = true; break;
    case BsNum: c.bsQzSetup = false; break;
    // Both setups move the colours to 1..3; only BsIni1 keeps bsQzSetup on, so BsIni1Num pairs
    // those colour values with reading by number.
    case BsIni1: case BsIni1Num:
        c.bsHong = 1, c.bsLan = 2, c.bsLv = 3;
        c.bsQzSetup = s == BsIni1;
        break;
    case WxNum: c.wxQzSetup = true; break;
    case WxIni1: c.wxJin = 1, c.wxMu = 2, c.wxShui = 3, c.wxHuo = 4; break;
    case Ds0: c.dsIni = 0; break;
    case Y2009: c.zodiacYear = 2009; break;
    case BaseLowered: c.sxIni = 0; break;   // intSxShunxu still built with base 1
    default: break;
    }
    return c;
}

// One expectation: the text and tally slot read from value v of category maType under setup; a
// slot of kNone demands no reading, and the text is then ignored.
struct Case {
    int maType;
    std::optional<double> v;
    Setup setup;
    const char* text;
    int slot;
};

void check(const Case& c, VerdictKind kind)
{
    // A fresh context for each reading, which also resets the module.
    const auto r = readValue(c.v, c.maType, kind, context(c.setup));
    // The label names category, value, setup and verdict, so a failure points at its case.
    const std::string what = "type " + std::to_string(c.maType) + " v " + (c.v ? std::to_string(*c.v) : "Null") +
                             " setup " + std::to_string(c.setup) + (kind == VerdictKind::Kill ? " kill" : " keep");
    if (c.slot == kNone) {
        EXPECT_FALSE(r.has_value()) << what;
        return;
    }
    // ASSERT ends only this helper, so an empty r is never dereferenced.
    ASSERT_TRUE(r.has_value()) << what;
    EXPECT_EQ(r->text, QString::fromUtf8(c.text)) << what;
    EXPECT_EQ(r->slot, c.slot) << what;
}

// Categories whose kill and keep verdicts read a value alike.
void checkBoth(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        check(c, VerdictKind::Kill);
        check(c, VerdictKind::Keep);
    }
}

}  // namespace

// By default the value is read modulo 49 with 0 becoming 49 and the sign kept: -5 stays -5, -49
// gives 0 and so 49; halves round to even, so 12.5 reads 12 and 13.5 reads 14. Add-one reads
// modulo 49 plus 1: 98 gives 0 and then 1. Under 平特, 12.5 - 1 = 11.5 rounds to 12, and 12 + 1
// reads 13; 平特 with add-one adds 1 to that reading, so 12.5 gives 14.
TEST(CategoryReading, Tema)
{
    checkBoth({
        {maTema, 7, Def, "7", 7}, {maTema, 0, Def, "49", 49}, {maTema, 49, Def, "49", 49}, {maTema, 98, Def, "49", 49},
        {maTema, -49, Def, "49", 49}, {maTema, 48, Def, "48", 48}, {maTema, 12.5, Def, "12", 12},
        {maTema, 13.5, Def, "14", 14}, {maTema, 0.5, Def, "49", 49}, {maTema, -5, Def, "-5", -5},
        {maTema, 7, AddOne, "8", 8}, {maTema, 0, AddOne, "1", 1}, {maTema, 98, AddOne, "1", 1},
        {maTema, 48, AddOne, "49", 49}, {maTema, -5, AddOne, "-4", -4}, {maTema, -1, AddOne, "0", 0},
        // 平特版: the number is ((v - 1) Mod 49) + 1; with add-one, 50 stands for 1.
        {maTema, 0, Pingte, "49", 49}, {maTema, 49, Pingte, "49", 49}, {maTema, 50, Pingte, "1", 1},
        {maTema, -1, Pingte, "-1", -1}, {maTema, -48, Pingte, "1", 1}, {maTema, -49, Pingte, "49", 49},
        {maTema, 0.5, Pingte, "1", 1}, {maTema, 12.5, Pingte, "13", 13}, {maTema, 13.5, Pingte, "13", 13},
        {maTema, 48.5, Pingte, "49", 49}, {maTema, 49.5, Pingte, "49", 49}, {maTema, -0.5, Pingte, "-1", -1},
        {maTema, 0, PingteAddOne, "1", 1}, {maTema, 7, PingteAddOne, "8", 8}, {maTema, 48, PingteAddOne, "49", 49},
        {maTema, 49, PingteAddOne, "1", 1}, {maTema, 98, PingteAddOne, "1", 1}, {maTema, -1, PingteAddOne, "0", 0},
        {maTema, -48, PingteAddOne, "2", 2}, {maTema, 12.5, PingteAddOne, "14", 14},
        {maTema, 48.5, PingteAddOne, "1", 1}, {maTema, -0.5, PingteAddOne, "0", 0},
    });
}

// 数合 sums the digits of the number read as in 特码, so 0 and 49 both give 4 + 9 = 13, 19 gives 10
// and 50 gives 1; 数头 and 数尾 read 0 as 0.
TEST(CategoryReading, Digits)
{
    checkBoth({
        {maShutou, 0, Def, "0", 0}, {maShuwei, 0, Def, "0", 0}, {maShuhe, 0, Def, "13", 13},
        {maShutou, 19, Def, "4", 4}, {maShuwei, 19, Def, "9", 9}, {maShuhe, 19, Def, "10", 10},
        {maShutou, 23, Def, "3", 3}, {maShuwei, 23, Def, "3", 3}, {maShuhe, 23, Def, "5", 5},
        {maShuhe, 39, Def, "12", 12}, {maShuhe, 49, Def, "13", 13}, {maShuhe, 50, Def, "1", 1},
        {maShutou, 12.5, Def, "2", 2}, {maShuwei, 13.5, Def, "4", 4}, {maShuhe, 12.5, Def, "3", 3},
        {maShutou, -0.5, Def, "0", 0}, {maShuhe, -0.5, Def, "13", 13},
        {maShutou, -7, Def, "-2", -2}, {maShuwei, -7, Def, "-7", -7}, {maShuhe, -7, Def, "-7", -7},
        {maShutou, -15, Def, "0", 0}, {maShuwei, -15, Def, "-5", -5}, {maShuhe, -15, Def, "-6", -6},
        {maShutou, -49, Def, "-4", -4}, {maShuhe, -49, Def, "13", 13},
        // 平特版 数合 reads the number ((v - 1) Mod 49) + 1.
        {maShuhe, 0, Pingte, "13", 13}, {maShuhe, 48, Pingte, "12", 12}, {maShuhe, 98, Pingte, "13", 13},
        {maShuhe, -48, Pingte, "1", 1}, {maShuhe, -48, Def, "-12", -12}, {maShuhe, 0.5, Pingte, "1", 1},
        {maShuhe, 12.5, Pingte, "4", 4}, {maShuhe, 13.5, Pingte, "4", 4}, {maShuhe, 48.5, Pingte, "13", 13},
        {maShuhe, 49.5, Pingte, "13", 13}, {maShuhe, 49.5, Def, "1", 1}, {maShuhe, -0.5, Pingte, "-1", -1},
        {maShutou, -7, Pingte, "-2", -2},
    });
}

TEST(CategoryReading, SegmentSizeHalfHead)
{
    // Under the default base 1..7, segment 7 is slot 0 and 9 reads 2; a negative value's text is
    // brought into 1..7 while its slot keeps the sign, so -1 reads 6 at slot -1. The 半头 slot is
    // the value modulo 10, named by half the slot rounded toward zero and the slot's parity: 13
    // gives slot 3, that is 1头单, and -7 gives slot -7, that is -3头单.
    checkBoth({
        {maDuanshu, 0, Ds0, "0", 0}, {maDuanshu, 0, Def, "7", 0}, {maDuanshu, 7, Def, "7", 0},
        {maDuanshu, 9, Def, "2", 2}, {maDuanshu, 13, Def, "6", 6}, {maDuanshu, 49, Ds0, "0", 0},
        {maDuanshu, 2.5, Def, "2", 2}, {maDuanshu, -0.5, Def, "7", 0}, {maDuanshu, -1, Ds0, "-1", -1},
        {maDuanshu, -1, Def, "6", -1}, {maDuanshu, -3, Def, "4", -3}, {maDuanshu, -7, Def, "7", 0},
        {maDuanshu, -10, Ds0, "-3", -3},
        {maDaxiao, 0, Def, "码小", 0}, {maDaxiao, 7, Def, "码大", 1}, {maDaxiao, 2.5, Def, "码小", 0},
        {maDaxiao, 3.5, Def, "码小", 0}, {maDaxiao, -1, Def, "码大", -1}, {maDaxiao, -2, Def, "码小", 0},
        {maBantou, 0, Def, "0头双", 0}, {maBantou, 7, Def, "3头单", 7}, {maBantou, 13, Def, "1头单", 3},
        {maBantou, 47, Def, "3头单", 7}, {maBantou, 49, Def, "4头单", 9}, {maBantou, 2.5, Def, "1头双", 2},
        {maBantou, -1, Def, "0头单", -1}, {maBantou, -2, Def, "-1头双", -2}, {maBantou, -7, Def, "-3头单", -7},
        {maBantou, -10, Def, "0头双", 0},
    });
}

TEST(CategoryReading, Parity)
{
    // 大小双 takes the rounded value modulo 4 with its sign kept: 7 gives 3, 大单; 3.5 rounds to 4,
    // giving 0, 小双; -3 stays -3 and reads 小单.
    checkBoth({
        {maMaDanshuang, 0, Def, "码双", 0}, {maHeDanshuang, 1, Def, "和单", 1}, {maDaxiaoshuang, 0, Def, "小双", 0},
        {maDaxiaoshuang, 1, Def, "小单", 1}, {maDaxiaoshuang, 2, Def, "大双", 2}, {maDaxiaoshuang, 7, Def, "大单", 3},
        {maMaDanshuang, 1.5, Def, "码双", 0}, {maDaxiaoshuang, 1.5, Def, "大双", 2},
        {maDaxiaoshuang, 3.5, Def, "小双", 0}, {maMaDanshuang, -1, Def, "码单", -1},
        {maHeDanshuang, -2, Def, "和双", 0}, {maDaxiaoshuang, -2, Def, "小双", -2},
        {maDaxiaoshuang, -3, Def, "小单", -3}, {maDaxiaoshuang, -4, Def, "小双", 0},
    });
}

TEST(CategoryReading, HalfColourStaysInItsSixSlots)
{
    // Every reading here lands in slots 0..5; a non-negative value takes the slot of its rounded
    // value modulo 6, so 49 gives 1, 红单, and 3.5 rounds to 4, 绿双.
    checkBoth({
        {maBanbo, 0, Def, "红双", 0}, {maBanbo, 1, Def, "红单", 1}, {maBanbo, 2, Def, "蓝双", 2},
        {maBanbo, 3, Def, "蓝单", 3}, {maBanbo, 4, Def, "绿双", 4}, {maBanbo, 5, Def, "绿单", 5},
        {maBanbo, 49, Def, "红单", 1}, {maBanbo, 2.5, Def, "蓝双", 2}, {maBanbo, 3.5, Def, "绿双", 4},
        // A negative odd value is odd: its slot is 2 × colour + 1.
        {maBanbo, -1, Def, "红单", 1}, {maBanbo, -2, Def, "绿双", 4}, {maBanbo, -3, Def, "绿单", 5},
        {maBanbo, -6, Def, "红双", 0},
        {maBanbo, 0, BsNum, "绿双", 4}, {maBanbo, 1, BsNum, "红单", 1}, {maBanbo, 2, BsNum, "红双", 0},
        {maBanbo, 3, BsNum, "蓝单", 3}, {maBanbo, 4, BsNum, "蓝双", 2}, {maBanbo, 49, BsNum, "绿单", 5},
        {maBanbo, 50, BsNum, "红双", 0}, {maBanbo, 51, BsNum, "红单", 1}, {maBanbo, 98, BsNum, "绿双", 4},
        {maBanbo, -1, BsNum, "绿单", 5}, {maBanbo, -48, BsNum, "红双", 0}, {maBanbo, -97, BsNum, "红单", 1},
        {maBanbo, 2.5, BsNum, "蓝双", 2}, {maBanbo, 3.5, BsNum, "蓝双", 2}, {maBanbo, 1.5, BsNum, "红双", 0},
        // Colour values 1..3 only move which residue is which colour.
        {maBanbo, 0, BsIni1, "绿双", 4}, {maBanbo, 1, BsIni1, "绿单", 5}, {maBanbo, 2, BsIni1, "红双", 0},
        {maBanbo, 5, BsIni1, "蓝单", 3}, {maBanbo, 3, BsIni1Num, "蓝单", 3},
    });
}

TEST(CategoryReading, ColourAndElement)
{
    // By default 波色 reads the value modulo 3 as 红, 蓝, 绿 in slots 1..3, a negative residue wrapping
    // so that -1 is 绿; 五行 reads modulo 5 as 金 to 土 in slots 1..5, so 49 gives 4, 土.
    checkBoth({
        {maBose, 0, Def, "红", 1}, {maBose, 1, Def, "蓝", 2}, {maBose, 2, Def, "绿", 3}, {maBose, 3, Def, "红", 1},
        {maBose, 49, Def, "蓝", 2}, {maBose, 50, Def, "绿", 3}, {maBose, -1, Def, "绿", 3}, {maBose, -3, Def, "红", 1},
        {maBose, 2.5, Def, "绿", 3},
        {maBose, 0, BsNum, "绿", 3}, {maBose, 1, BsNum, "红", 1}, {maBose, 3, BsNum, "蓝", 2},
        {maBose, 49, BsNum, "绿", 3}, {maBose, 50, BsNum, "红", 1}, {maBose, -48, BsNum, "红", 1},
        {maBose, -49, BsNum, "绿", 3}, {maBose, 2.5, BsNum, "蓝", 2}, {maBose, 1.5, BsNum, "红", 1},
        {maBose, 1, BsIni1, "红", 1}, {maBose, 2, BsIni1, "蓝", 2}, {maBose, 0, BsIni1, "绿", 3},
        {maBose, -3, BsIni1, "绿", 3},
        {maWuxing, 0, Def, "金", 1}, {maWuxing, 49, Def, "土", 5}, {maWuxing, 50, Def, "金", 1},
        {maWuxing, -1, Def, "土", 5}, {maWuxing, -5, Def, "金", 1}, {maWuxing, 3.5, Def, "土", 5},
        {maWuxing, 1, WxIni1, "金", 1}, {maWuxing, 4, WxIni1, "火", 4}, {maWuxing, 5, WxIni1, "土", 5},
        {maWuxing, -5, WxIni1, "土", 5},
        // By number, with the test lists 金 01 11, 木 02, 水 03, 火 04.
        {maWuxing, 0, WxNum, "土", 5}, {maWuxing, 1, WxNum, "金", 1}, {maWuxing, 4, WxNum, "火", 4},
        {maWuxing, 50, WxNum, "金", 1}, {maWuxing, -48, WxNum, "金", 1}, {maWuxing, -1, WxNum, "土", 5},
        {maWuxing, 1.5, WxNum, "金", 1}, {maWuxing, 60, WxNum, "金", 1},
    });
}

// The kill verdict reads v modulo 12 as the sign of that value: 0 and 12 are both 鼠, valued 12, at
// slot 0, and 13 gives 1, 猪. A negative residue keeps its sign as the slot, so -5 reads 蛇 at slot
// -5.
TEST(CategoryReading, ZodiacCategories)
{
    // 生肖 in 2007: the kill verdict reads v itself, the keep verdict v shifted by the zodiac year.
    const Case kill[] = {
        {maShengxiao, 13, Def, "猪", 1}, {maShengxiao, 0, Def, "鼠", 0}, {maShengxiao, 12, Def, "鼠", 0},
        {maShengxiao, -5, Def, "蛇", -5}, {maShengxiao, 13, Y2009, "猪", 1},
    };
    for (const Case& c : kill) check(c, VerdictKind::Kill);
    // In 2007 the shift moves the keep of 13 from 猪 to 鸡, and the keep of 2 reads 猴.
    const Case keep[] = {
        {maShengxiao, 13, Def, "鸡", 3}, {maShengxiao, 2.5, Def, "羊", 5}, {maShengxiao, 2, Def, "猴", 4},
        {maShengxiao, 13, Y2009, "猪", 1},   // 2009 with base 1: both verdicts agree
        {maShengxiao, -13000, Def, "", -2},   // below the shift: no sign, no slot
    };
    for (const Case& c : keep) check(c, VerdictKind::Keep);
    // With zodiacKeepShifted off, the keep verdict reads 13 as the kill does.
    const auto unshifted = readValue(13, maShengxiao, VerdictKind::Keep, context(Def), {.zodiacKeepShifted = false});
    ASSERT_TRUE(unshifted);
    EXPECT_EQ(unshifted->text, QStringLiteral("猪"));
    EXPECT_EQ(unshifted->slot, 1);

    // Lowering sxIni to 0 while intSxShunxu keeps base 1 turns 3 from 野兽 to 牲畜. maXiaowei reads
    // modulo 12 in slots 1..12 with 0 becoming 12, so 24 and -24 both give 12 and 13.5 rounds to
    // 14, giving 2.
    checkBoth({
        {maChushou, 13, Def, "牲畜", 0}, {maChushou, 3, Def, "野兽", 1}, {maChushou, 0, Def, "牲畜", 0},
        {maChushou, -5, Def, "野兽", 1}, {maChushou, 3, BaseLowered, "牲畜", 0},
        {maXiaowei, 24, Def, "12", 12}, {maXiaowei, 13, Def, "1", 1}, {maXiaowei, 12.5, Def, "12", 12},
        {maXiaowei, 13.5, Def, "2", 2}, {maXiaowei, -5, Def, "-5", -5}, {maXiaowei, -24, Def, "12", 12},
    });
}

TEST(CategoryReading, NoValueNoReading)
{
    // No value, 3e9 and -1e300 give no reading in any category, and no value stays unread under
    // the by-number colours and 平特 as well.
    for (int t = 0; t < kCategoryCount; ++t) {
        checkBoth({{t, Null, Def, "", kNone}, {t, 3e9, Def, "", kNone}, {t, -1e300, Def, "", kNone},
                   {t, Null, BsNum, "", kNone}, {t, Null, Pingte, "", kNone}});
    }
    // Category indices past either end give no reading either.
    checkBoth({{16, 5, Def, "", kNone}, {-1, 5, Def, "", kNone}});
    // Without the text only the slot is read.
    const auto r = readValue(13, maShengxiao, VerdictKind::Keep, context(Def), {.resultText = false});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->text.isEmpty());
    EXPECT_EQ(r->slot, 3);
}

// ---- LeiTally ----

namespace {

// A verdict of value v on a tally, as a calculation gives it.
void verdict(LeiTally& t, int maType, bool kill, double v, Setup s = Def)
{
    const auto r = readValue(v, maType, kill ? VerdictKind::Kill : VerdictKind::Keep, context(s));
    ASSERT_TRUE(r);
    if (kill) t.kill(r->slot);
    else t.keep(maType, r->slot);
}

// Slots 0..n, that is n + 1 entries.
std::vector<int> slice(const std::array<int16_t, kTallySlots>& a, int n)
{
    return std::vector<int>(a.begin(), a.begin() + n + 1);
}

}  // namespace

// A kill adds one to err and eTrr at its slot; a keep adds one to trr and eTrr over the category's
// range 0..bound and takes it back at the kept slot. After a kill and a keep of 10, every eTrr
// slot of 特码 is 1: slot 10 through the kill, the others through the keep.
TEST(LeiTally, AccumulatesKillsAndKeeps)
{
    using V = std::vector<int>;
    {   // 特码: a kill and a keep on 10.
        LeiTally t;
        verdict(t, maTema, true, 10);
        verdict(t, maTema, false, 10);
        for (int s = 0; s <= 49; ++s) {
            EXPECT_EQ(t.err[s], s == 10 ? 1 : 0) << s;
            EXPECT_EQ(t.trr[s], s == 10 ? 0 : 1) << s;
            EXPECT_EQ(t.eTrr[s], 1) << s;
        }
    }
    {   // 段数, base 1..7: kills on 7 and 14, a keep on 3.
        LeiTally t;
        verdict(t, maDuanshu, true, 7);
        verdict(t, maDuanshu, true, 14);
        verdict(t, maDuanshu, false, 3);
        // 7 and 14 both read slot 0, segment 7. The keep of 3 raises 0..7 except 3 and leaves slot
        // 8 alone, so eTrr[0] is two kills plus one raise.
        EXPECT_EQ(slice(t.err, 8), (V{2, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(slice(t.trr, 8), (V{1, 1, 1, 0, 1, 1, 1, 1, 0}));
        EXPECT_EQ(slice(t.eTrr, 8), (V{3, 1, 1, 0, 1, 1, 1, 1, 0}));
    }
    {   // 码单双: kills on 5 and 8, a keep on 9.
        LeiTally t;
        verdict(t, maMaDanshuang, true, 5);
        verdict(t, maMaDanshuang, true, 8);
        verdict(t, maMaDanshuang, false, 9);
        // 5 and 9 read slot 1 and 8 reads slot 0; the keep raises 0..2 and takes slot 1 back.
        EXPECT_EQ(slice(t.err, 3), (V{1, 1, 0, 0}));
        EXPECT_EQ(slice(t.trr, 3), (V{1, 0, 1, 0}));
        EXPECT_EQ(slice(t.eTrr, 3), (V{2, 1, 1, 0}));
    }
    {   // 数尾: a kill and a keep on 4.
        LeiTally t;
        verdict(t, maShuwei, true, 4);
        verdict(t, maShuwei, false, 4);
        // The 数尾 range is 0..10, so slot 11 stays 0.
        EXPECT_EQ(slice(t.eTrr, 11), (V{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
        EXPECT_EQ(t.err[4], 1);
        EXPECT_EQ(t.trr[4], 0);
    }
    {   // 半波 keep on 3: slots 0..6 but the kept one.
        LeiTally t;
        verdict(t, maBanbo, false, 3);
        EXPECT_EQ(slice(t.eTrr, 7), (V{1, 1, 1, 0, 1, 1, 1, 0}));
        EXPECT_EQ(slice(t.trr, 7), (V{1, 1, 1, 0, 1, 1, 1, 0}));
    }
    {   // Colour values 1..3: a keep of 绿单 lowers slot 5, never a slot above the keep range.
        LeiTally t;
        verdict(t, maBanbo, false, 1, BsIni1);
        EXPECT_EQ(slice(t.eTrr, 7), (V{1, 1, 1, 1, 1, 0, 1, 0}));
    }
    {   // 生肖 2007: kill 13 counts at 1, keep 13 keeps 3.
        LeiTally t;
        verdict(t, maShengxiao, true, 13);
        verdict(t, maShengxiao, false, 13);
        // The kill and the keep of 13 land in different slots: slot 1 gets the kill and the keep's
        // raise, slot 3 gets neither, and the range ends at 12.
        EXPECT_EQ(t.err[1], 1);
        EXPECT_EQ(t.eTrr[1], 2);
        EXPECT_EQ(t.eTrr[3], 0);
        EXPECT_EQ(t.eTrr[12], 1);
        EXPECT_EQ(t.eTrr[13], 0);
    }
}

TEST(LeiTally, SkipsSlotsOutsideTheTalliesAndCountsAtTheirLimit)
{
    LeiTally t;
    verdict(t, maTema, true, -5);    // text "-5": counts nowhere
    verdict(t, maTema, false, -5);   // raises 0..49, lowers none
    for (int s = 0; s <= 49; ++s) {
        EXPECT_EQ(t.eTrr[s], 1) << s;
        EXPECT_EQ(t.err[s], 0) << s;
    }
    // Slot 50 lies past the tallies: the kill adds nothing, and the keep only raises 0..49, taking
    // eTrr[49] from 1 to 2.
    t.kill(50);
    t.keep(maTema, 50);
    EXPECT_EQ(t.eTrr[49], 2);

    t.reset();
    // Counts stop at the int16 limits instead of wrapping: err at INT16_MAX - 1 reaches the limit,
    // and eTrr, already at it, stays there.
    t.eTrr[7] = INT16_MAX;
    t.err[7] = INT16_MAX - 1;
    t.kill(7);
    EXPECT_EQ(t.eTrr[7], INT16_MAX);
    EXPECT_EQ(t.err[7], INT16_MAX);
    t.trr[2] = INT16_MIN;
    t.keep(maDaxiao, 2);   // +1 over 0..2, then -1 at 2
    // The raise from INT16_MIN followed by the lowering must land back on INT16_MIN.
    EXPECT_EQ(t.trr[2], INT16_MIN);
}

TEST(LeiTally, MarksAndRecountForTheBestFormulaMethod)
{
    // Without the marks options, kills leave nothing marked and recount finds 0.
    LeiTally plain;
    plain.kill(7);
    EXPECT_FALSE(plain.marked(7));
    EXPECT_EQ(plain.recount(maTema), 0);

    LeiTally t({.marks = true, .temaKeepMarksAll = true});
    t.kill(7);
    t.kill(7);
    t.kill(12);
    // recount counts marked slots, so a repeated kill counts once, while err still counts every
    // kill.
    EXPECT_EQ(t.recount(maTema), 2);
    EXPECT_EQ(t.err[7], 2);
    // 特码 keep marks every slot but its own, unless that one was killed before.
    t.keep(maTema, 20);
    // Slots 0..49 are 50, so all of them but 20 marked gives 49.
    EXPECT_EQ(t.recount(maTema), 49);
    EXPECT_FALSE(t.marked(20));
    t.keep(maTema, 7);   // 7 was killed: every slot stays marked
    // Slot 20 is now marked as well, so all 50 are.
    EXPECT_EQ(t.recount(maTema), 50);
    EXPECT_TRUE(t.marked(7));

    // Other categories: a keep neither marks nor clears a kill.
    LeiTally z({.marks = true, .temaKeepMarksAll = true});
    z.kill(3);
    z.keep(maShuwei, 3);
    z.keep(maShuwei, 4);
    EXPECT_TRUE(z.marked(3));
    EXPECT_FALSE(z.marked(4));
    EXPECT_EQ(z.recount(maShuwei), 1);
    z.kill(10);   // the slot beyond the values counts in 0..N
    // 数尾's range 0..10 takes in slot 10, while the narrower 数头 range leaves it out and counts only
    // slot 3.
    EXPECT_EQ(z.recount(maShuwei), 2);
    EXPECT_EQ(z.recount(maShutou), 1);
}
