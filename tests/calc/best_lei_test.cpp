// The best-formula method of one category on a ranked list: the stop rule, what unticked and
// valueless formulas do, and each category's kill and keep steps (slot, text, marks, tallies).
// A formula's value here is its expression read as a number ("null": no value).
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "app/lookup.h"
#include "app/module1.h"
#include "calc/best_lei.h"

using namespace calc;

namespace {

// Marks a Step as passed over, so check() expects an empty text, no step, all tallies zero and
// yishaShu 0, and returns before the kill and keep checks.
constexpr int kNoValue = INT_MIN;   // passed over: no step, empty text
// An empty optional: formulas() writes it as the expression "null", which valueOf() fails to
// parse, so the formula has no value.
const std::optional<double> Null;
// Used as the keep limit in check() so that a single formula is always read. BestLeiRun's "very
// low limit reads the whole list" case shows that any limit this far below zero never stops a run.
constexpr int kReadAll = -1000;     // a keep limit no count reaches

// A formula per value: idx 1, 2, ... in list order; `kill` for all of them.
std::vector<verify::Formula> formulas(const std::vector<std::optional<double>>& values, bool kill = true)
{
    // Builds the ranked list in the order given. idx is taken from out.size() + 1 before each
    // push, so idx runs 1, 2, 3, and so on.
    std::vector<verify::Formula> out;
    for (const auto& v : values) {
        verify::Formula f;
        f.idx = static_cast<int>(out.size()) + 1;
        f.maType = 0;
        f.bolKill = kill;
        // 'g' with 17 digits keeps the value exact when valueOf() parses it back. For example,
        // 12.5 becomes "12.5" and 3e9 becomes "3000000000".
        f.gongshi = v ? QString::number(*v, 'g', 17) : QStringLiteral("null");
        out.push_back(f);
    }
    return out;
}

std::optional<double> valueOf(const verify::Formula& f)
{
    bool ok = false;
    const double v = f.gongshi.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The tick list is indexed by idx directly (see ticks[2] and ticks[4] in UntickedFormulasCount),
// so entry 0 is never read. 100 entries cover idx 1 to 99.
std::vector<bool> allTicked(size_t n = 100) { return std::vector<bool>(n, true); }

// Each entry names one reading context built by context(). describe() prints it as its integer
// position.
enum Setup { Def, AddOne, Pingte, PingteAddOne, Z2012, Z2012Base0, Z2012SxOn, Z2009, BsNum, BsIni1, BsIni1Num, WxNum,
             WxIni1, Ds0 };

// resetModule1 comes first, so every case starts from fresh module state. intSxIni and bolSxSetup
// are changed before buildSxTables and ReadingContext::of, so the tables and the context both see
// them. The switch then edits only the returned copy, and the module keeps its defaults for those
// fields.
ReadingContext context(Setup s)
{
    app::resetModule1(s == Pingte || s == PingteAddOne ? app::BanbenPingte : app::BanbenTema);
    app::Module1& m = app::m1();
    int year = 2012;
    if (s == Z2009) year = 2009;
    if (s == Z2012Base0) m.intSxIni = 0;
    if (s == Z2012SxOn) m.bolSxSetup = true;
    app::buildSxTables(year);
    ReadingContext c = ReadingContext::of(m, year);
    switch (s) {
    case AddOne: case PingteAddOne: c.maAddIni = true; break;
    case BsNum: c.bsQzSetup = false; break;
    case BsIni1: case BsIni1Num:
        // Comma expressions: one statement sets the red, blue and green bases to 1, 2 and 3.
        c.bsHong = 1, c.bsLan = 2, c.bsLv = 3;
        c.bsQzSetup = s == BsIni1;
        break;
    case WxNum:
        c.wxQzSetup = true;
        // Five number lists, one per element, each number followed by '|'. These are used only
        // when wxQzSetup is true.
        c.wxHaoma = {"01|02|", "12|", "07|", "13|", "49|"};
        break;
    case WxIni1: c.wxJin = 1, c.wxMu = 2, c.wxShui = 3, c.wxHuo = 4; break;
    case Ds0: c.dsIni = 0; break;
    default: break;
    }
    return c;
}

// One ticked formula of category maType with value x, as a kill or a keep step.
struct Step {
    int maType;
    Setup setup;
    std::optional<double> x;
    bool kill;
    const char* text;
    int slot;   // kNoValue: passed over
};

// Printed through SCOPED_TRACE, so a failing row in a table can be told apart from the others.
std::string describe(const Step& s)
{
    return "type " + std::to_string(s.maType) + " setup " + std::to_string(s.setup) + " x " +
           (s.x ? std::to_string(*s.x) : std::string("Null")) + (s.kill ? " kill" : " keep");
}

// Runs bestLei on a one-formula list with every idx ticked. It expects that formula to be read
// (xuhao 1) and to leave exactly one text, then checks the tallies for the kill or keep case.
void check(const Step& s)
{
    SCOPED_TRACE(describe(s));
    const BestLeiRun r = bestLei(formulas({s.x}, s.kill), allTicked(), s.maType, kReadAll, context(s.setup), valueOf);
    ASSERT_EQ(r.xuhao, 1);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0], QString::fromUtf8(s.text));
    // n is the top slot of the category. Slots 0..n are the ones yishaShu counts and the ones a
    // keep raises.
    const int n = zhiShu(s.maType);
    const auto& t = r.tally;
    auto sum = [](const std::array<int16_t, 50>& a) { return std::accumulate(a.begin(), a.end(), 0); };
    if (s.slot == kNoValue) {
        EXPECT_EQ(r.stepped, 0);
        EXPECT_EQ(sum(t.eTrr) + sum(t.err) + sum(t.trr), 0);
        EXPECT_EQ(r.yishaShu, 0);
        return;
    }
    // A slot outside the 50-entry tallies still yields a text but no tally change. For example,
    // the kill of -5 expects an err sum of 0 and yishaShu 0.
    const bool inSlots = s.slot >= 0 && s.slot < 50;
    if (s.kill) {
        EXPECT_EQ(sum(t.err), inSlots ? 1 : 0);
        EXPECT_EQ(sum(t.trr), 0);
        if (inSlots) {
            EXPECT_EQ(t.err[size_t(s.slot)], 1);
            EXPECT_EQ(t.eTrr[size_t(s.slot)], 1);
            EXPECT_TRUE(t.marked(s.slot));
        }
        // A killed slot in 0..49 but above n is tallied and marked, yet it does not count toward
        // yishaShu.
        EXPECT_EQ(r.yishaShu, inSlots && s.slot <= n ? 1 : 0);
        return;
    }
    EXPECT_EQ(sum(t.err), 0);
    // For a keep, every slot 0..n gets +1 on trr and eTrr except the kept slot. A 特码 keep of 12 (n
    // 49) gives 1 on slots 0..49, except 0 on slot 12.
    for (int i = 0; i < 50; ++i) {
        const int expected = (i <= n ? 1 : 0) - (i == s.slot ? 1 : 0);
        EXPECT_EQ(t.trr[size_t(i)], expected) << "slot " << i;
        EXPECT_EQ(t.eTrr[size_t(i)], expected) << "slot " << i;
        // Only a 特码 keep marks: every slot but the kept one.
        EXPECT_EQ(t.marked(i), s.maType == maTema && i != s.slot) << "slot " << i;
    }
}

// Checks each row in turn. SCOPED_TRACE in check() names the failing row.
void checkAll(std::initializer_list<Step> steps)
{
    for (const Step& s : steps) check(s);
}

}  // namespace

// Rows show 1..49 wrapping, where 98 and 0 read 49 and 50 reads 1. Halves round to even under Def
// (12.5 to 12, 13.5 to 14) but 12.5 reads 13 under Pingte. Negative values stay as they are, and
// AddOne shifts by one (49 reads 1, -1 reads 0).
TEST(BestLeiSteps, SpecialNumber)
{
    checkAll({
        {maTema, Def, 49, true, "49", 49},       {maTema, Def, 98, true, "49", 49},
        {maTema, Def, 0, true, "49", 49},        {maTema, Def, 50, true, "1", 1},
        {maTema, Def, 12.5, true, "12", 12},     {maTema, Def, 13.5, true, "14", 14},
        {maTema, Def, -5, true, "-5", -5},       {maTema, AddOne, 48, true, "49", 49},
        {maTema, AddOne, 49, true, "1", 1},      {maTema, AddOne, 0, true, "1", 1},
        {maTema, AddOne, -1, true, "0", 0},      // slot 0 is marked and counted
        {maTema, Pingte, -48, true, "1", 1},     {maTema, Pingte, 12.5, true, "13", 13},
        {maTema, PingteAddOne, 49, true, "1", 1},   // "50" stands for 1
        {maTema, Def, 12, false, "12", 12},      {maTema, AddOne, 48, false, "49", 49},
        {maTema, Def, -5, false, "-5", -5},      // marks all 0..49, raises 0..49, keeps nothing
        // No value: no step at all (a keep does not mark everything), whatever the reason.
        {maTema, Def, Null, true, "", kNoValue}, {maTema, Def, Null, false, "", kNoValue},
        {maTema, Def, 3e9, false, "", kNoValue},
    });
}

// The same half rounding shows again: 2.5 reads 2 and 3.5 reads 4 under Def, while 数和 2.5 reads 3
// under Pingte.
TEST(BestLeiSteps, Digits)
{
    checkAll({
        {maShutou, Def, 7, true, "2", 2},    {maShutou, Def, 49, true, "4", 4},   {maShutou, Def, 5, true, "0", 0},
        {maShutou, Def, -10, true, "0", 0},  {maShutou, Def, -3, true, "-3", -3}, {maShutou, Def, 2.5, true, "2", 2},
        {maShutou, Def, 3.5, true, "4", 4},  {maShutou, Def, 3, false, "3", 3},   {maShuwei, Def, 49, true, "9", 9},
        {maShuwei, Def, 123, true, "3", 3},  {maShuhe, Def, 98, true, "13", 13},  {maShuhe, Def, 0, true, "13", 13},
        {maShuhe, Def, 39, true, "12", 12},  {maShuhe, Def, 50, true, "1", 1},    {maShuhe, Def, 29, true, "11", 11},
        {maShuhe, Def, -5, true, "-5", -5},  {maShuhe, Def, -49, true, "13", 13}, {maShuhe, Def, 2.5, true, "2", 2},
        {maShuhe, Pingte, 2.5, true, "3", 3}, {maShuhe, Def, Null, false, "", kNoValue},
    });
}

// Covers the sign year (2009 against 2012), base 0, the bolSxSetup table, and 出兽, whose two groups
// fill slots 0 and 1.
TEST(BestLeiSteps, Zodiac)
{
    // Zodiac year 2012 (龙), base 1, by age: 生肖 values 鼠 5 牛 4 虎 3 兔 2 龙 1 蛇 0 马 11 ...
    checkAll({
        {maShengxiao, Z2012, 1, true, "龙", 1},    {maShengxiao, Z2012, 25, true, "龙", 1},
        {maShengxiao, Z2012, 12, true, "蛇", 0},   {maShengxiao, Z2012, -12, true, "蛇", 0},
        {maShengxiao, Z2012, -1, true, "马", -1},  // kill and keep read one value as different signs:
        {maShengxiao, Z2012, 1, false, "羊", 10},  {maShengxiao, Z2012, 4, false, "龙", 1},
        {maShengxiao, Z2009, 1, false, "牛", 1},   {maShengxiao, Z2012SxOn, 1, true, "鼠", 1},
        {maShengxiao, Z2012SxOn, 0, true, "猪", 0}, {maShengxiao, Z2012, Null, false, "", kNoValue},
        {maChushou, Z2012, 0, true, "野兽", 1},    {maChushou, Z2012, 8, true, "野兽", 1},
        {maChushou, Z2012, 3, true, "牲畜", 0},    {maChushou, Z2012, 10, true, "牲畜", 0},
        {maChushou, Z2012, 13, true, "野兽", 1},   {maChushou, Z2012, -1, true, "野兽", 1},
        {maChushou, Z2012Base0, 3, true, "牲畜", 0}, {maChushou, Z2012SxOn, 11, true, "野兽", 1},
        {maChushou, Z2012, 3, false, "牲畜", 0},
        {maChushou, Z2012, Null, true, "", kNoValue},   // not "野兽"
    });
}

// Negative values can give a negative slot with a valid text, such as 码单 -3 at slot -1. Such a
// slot lies outside the tallies.
TEST(BestLeiSteps, ParitySizeAndZodiacPosition)
{
    checkAll({
        {maMaDanshuang, Def, 7, true, "码单", 1},  {maMaDanshuang, Def, -4, true, "码双", 0},
        {maMaDanshuang, Def, -3, true, "码单", -1}, {maMaDanshuang, Def, 2.5, true, "码双", 0},
        {maMaDanshuang, Def, 3.5, true, "码双", 0}, {maMaDanshuang, Def, 3, false, "码单", 1},
        {maHeDanshuang, Def, 10, true, "和双", 0}, {maHeDanshuang, Def, 11, true, "和单", 1},
        {maDaxiao, Def, 24, true, "码小", 0},      {maDaxiao, Def, 25, true, "码大", 1},
        {maXiaowei, Def, 0, true, "12", 12},       {maXiaowei, Def, -12, true, "12", 12},
        {maXiaowei, Def, 13, true, "1", 1},        {maXiaowei, Def, 11.5, true, "12", 12},
        {maXiaowei, Def, -5, true, "-5", -5},      {maXiaowei, Def, 12, false, "12", 12},
        {maXiaowei, Def, Null, true, "", kNoValue},
    });
}

TEST(BestLeiSteps, ColoursByCode)
{
    // Slot 2 × colour (red 0, blue 1, green 2) + parity under both bases.
    checkAll({
        {maBanbo, Def, 13, true, "红单", 1},     {maBanbo, BsIni1, 13, true, "绿单", 5},
        {maBanbo, BsIni1, 2, true, "红双", 0},   {maBanbo, Def, -1, true, "红单", 1},
        {maBanbo, BsIni1, -1, true, "绿单", 5},  {maBanbo, Def, -3, true, "绿单", 5},
        {maBanbo, Def, 2.5, true, "蓝双", 2},    {maBanbo, Def, 3.5, true, "绿双", 4},
        {maBanbo, BsIni1, 13, false, "绿单", 5}, {maBose, Def, 5, true, "绿", 3},
        {maBose, BsIni1, 5, true, "蓝", 2},      {maBose, Def, -1, true, "绿", 3},
        {maBose, Def, -3, true, "红", 1},        {maBose, BsIni1, -3, true, "绿", 3},
        {maBose, Def, 2, false, "绿", 3},        {maBose, Def, Null, true, "", kNoValue},   // not green
    });
}

// With bsQzSetup false the colour comes from the number itself, so values wrap like a 特码 before
// the colour is looked up (50 reads red, 0 reads green).
TEST(BestLeiSteps, ColoursByNumber)
{
    checkAll({
        {maBanbo, BsNum, 13, true, "红单", 1},     {maBanbo, BsNum, 50, true, "红双", 0},
        {maBose, BsNum, 50, true, "红", 1},        {maBanbo, BsNum, 0, true, "绿双", 4},
        {maBose, BsNum, 0, true, "绿", 3},         {maBanbo, BsNum, -3, true, "绿单", 5},
        {maBanbo, BsNum, -48, true, "红双", 0},    {maBanbo, BsNum, -97, true, "红单", 1},
        {maBose, BsNum, -97, true, "红", 1},       {maBanbo, BsNum, 2.5, true, "蓝双", 2},
        {maBanbo, BsIni1Num, 49, true, "绿单", 5}, {maBanbo, BsIni1Num, 24, true, "红双", 0},
        {maBose, BsNum, 1, false, "红", 1},        {maBanbo, BsNum, 24, false, "红双", 0},
    });
}

// WxNum reads by number through wxHaoma. Def and WxIni1 read by code, with different bases for the
// elements.
TEST(BestLeiSteps, FiveElements)
{
    checkAll({
        {maWuxing, WxNum, 50, true, "金", 1},  {maWuxing, WxNum, 98, true, "土", 5},
        {maWuxing, WxNum, 0, true, "土", 5},   {maWuxing, WxNum, -48, true, "金", 1},
        {maWuxing, WxNum, 13.5, true, "火", 4}, {maWuxing, WxNum, 7, true, "水", 3},
        {maWuxing, WxNum, 56, true, "水", 3},  {maWuxing, WxNum, -42, true, "土", 5},
        {maWuxing, Def, 10, true, "金", 1},    {maWuxing, Def, 7, true, "水", 3},
        {maWuxing, Def, 9, true, "土", 5},     {maWuxing, Def, -3, true, "土", 5},
        {maWuxing, Def, 2.5, true, "水", 3},   {maWuxing, WxIni1, 6, true, "金", 1},
        {maWuxing, WxIni1, 0, true, "土", 5},  {maWuxing, WxIni1, 9, true, "火", 4},
        {maWuxing, Def, 11, false, "木", 2},   {maWuxing, Def, Null, true, "", kNoValue},   // not "土"
    });
}

// Text and slot can differ. Under Def, 段数 7 reads "7" at slot 0, and -3 reads "4" at slot -3.
TEST(BestLeiSteps, SegmentsAndCompounds)
{
    checkAll({
        {maDuanshu, Ds0, 14, true, "0", 0},       {maDuanshu, Ds0, 13, true, "6", 6},
        {maDuanshu, Ds0, 50, true, "1", 1},       {maDuanshu, Def, 7, true, "7", 0},
        {maDuanshu, Def, 1, true, "1", 1},        {maDuanshu, Def, -7, true, "7", 0},
        {maDuanshu, Def, -3, true, "4", -3},      {maDaxiaoshuang, Def, 3, true, "大单", 3},
        {maDaxiaoshuang, Def, 25, true, "小单", 1}, {maDaxiaoshuang, Def, -6, true, "小双", -2},
        {maDaxiaoshuang, Def, 2.5, true, "大双", 2}, {maDaxiaoshuang, Def, 3.5, true, "小双", 0},
        {maDaxiaoshuang, Def, 6, false, "大双", 2}, {maBantou, Def, 0, true, "0头双", 0},
        {maBantou, Def, 23, true, "1头单", 3},    {maBantou, Def, 49, true, "4头单", 9},
        {maBantou, Def, -13, true, "-1头单", -3}, {maBantou, Def, 4.5, true, "2头双", 4},
    });
}

// ---- the frame ----

struct RunCase {
    const char* name;
    int maType;
    std::vector<std::optional<double>> values;
    // The flags are copied onto the list by index, so a list shorter than values leaves the rest
    // as kills.
    std::vector<bool> kill;   // per formula; empty: all kill
    // The keep limit L passed to bestLei. With limit L, the run stops once n - L distinct slots
    // among 0..n are killed.
    int baoliu;
    // xuhao is the ordinal of the last formula read. It is 0 when the limit already stops the run
    // before the first one.
    int xuhao;      // formulas read
    int yishaShu;   // marked slots among 0..intZhiShu at the end
};

// For 特码 (n 49) with limit 47, two distinct kills end the run. So 7, 7, 12 reads three formulas:
// the repeated 7 does not count twice. A limit at or above n reads nothing, and a negative limit
// reads on to the end.
TEST(BestLeiRun, StopsOnceTheLimitIsReached)
{
    const RunCase cases[] = {
        // Distinct kills until n - L values are killed; the repeat does not bring the stop nearer.
        {"kill 7 7 12, limit 47", maTema, {7, 7, 12, 20}, {}, 47, 3, 2},
        {"first 特码 keep ends the run", maTema, {7, 12, 20}, {true, false, true}, 16, 2, 49},
        {"keep of a killed number", maTema, {7, 7, 20}, {true, false, true}, 16, 2, 50},
        {"keep without value does not end it", maTema, {Null, 12, 20}, {false, true, true}, 47, 3, 2},
        {"limit n reads nothing", maTema, {7}, {}, 49, 0, 0},
        {"limit above n", maShuwei, {7}, {}, 50, 0, 0},
        {"limit 0, two values", maMaDanshuang, {0, 0, 1, 1}, {}, 0, 3, 2},
        {"keep does not clear an earlier kill", maMaDanshuang, {0, 0, 1}, {true, false, true}, 0, 3, 2},
        {"negative limit reads the whole list", maMaDanshuang, {0, 1, 0, 1}, {}, -1, 4, 2},
        {"very low limit reads the whole list", maTema, {7, 8}, {}, -32768, 2, 2},
        {"extra slot counts as killed", maShuwei, {1, 10, 2}, {}, 9, 1, 1},   // 10 Mod 10 = 0
        {"keeps alone never end it", maShuwei, {1, 2, 3}, {false, false, false}, 0, 3, 0},
        {"半波 slots beyond the values", maBanbo, {1, 3, 5, 0, 2, 4}, {}, 1, 5, 5},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = formulas(c.values);
        // Overrides the kill flags for the first c.kill.size() formulas only.
        for (size_t i = 0; i < c.kill.size(); ++i) list[i].bolKill = c.kill[i];
        const BestLeiRun r = bestLei(list, allTicked(), c.maType, c.baoliu, context(Def), valueOf);
        EXPECT_EQ(r.xuhao, c.xuhao);
        EXPECT_EQ(r.yishaShu, c.yishaShu);
        // texts always has one entry per formula in the list. Entries from xuhao onward, which
        // were never read, stay empty.
        EXPECT_EQ(r.texts.size(), c.values.size());
        for (size_t k = static_cast<size_t>(r.xuhao); k < r.texts.size(); ++k) EXPECT_EQ(r.texts[k], QString()) << k;
    }
}

TEST(BestLeiRun, TalliesAndTextsFollowTheOrdinal)
{
    // Kill 7, 7, 12 with limit 47: 7 tallied twice, the fourth formula unread.
    const BestLeiRun r = bestLei(formulas({7, 7, 12, 20}), allTicked(), maTema, 47, context(Def), valueOf);
    // Both kills of 7 add to the same slot, so err and eTrr hold 2, while 20 (unread) stays at 0.
    EXPECT_EQ(r.tally.err[7], 2);
    EXPECT_EQ(r.tally.eTrr[7], 2);
    EXPECT_EQ(r.tally.err[12], 1);
    EXPECT_EQ(r.tally.err[20], 0);
    EXPECT_EQ(r.texts, (std::vector<QString>{"7", "7", "12", ""}));
    // lastExpression is the expression of the last formula read, here the third one, not the
    // unread fourth.
    EXPECT_EQ(r.lastExpression, QStringLiteral("12"));

    // The first 特码 keep: +1 on both tallies of every number but its own, and the run ends.
    auto list = formulas({7, 12, 20});
    list[1].bolKill = false;
    const BestLeiRun k = bestLei(list, allTicked(), maTema, 16, context(Def), valueOf);
    EXPECT_EQ(k.tally.trr[12], 0);
    EXPECT_EQ(k.tally.trr[7], 1);
    // eTrr[7] is 2 because the kill of 7 and the keep of 12 each raise it. trr[7] is raised only
    // by the keep.
    EXPECT_EQ(k.tally.eTrr[7], 2);
    EXPECT_EQ(k.tally.trr[0], 1);
    EXPECT_FALSE(k.tally.marked(12));
    EXPECT_EQ(k.texts, (std::vector<QString>{"7", "12", ""}));
}

TEST(BestLeiRun, UntickedFormulasCountButDoNothing)
{
    // idx 1 and 3 unticked: read (ordinals 1 and 3) but no step; a Null kill flag is a keep.
    auto list = formulas({7, 8, 9, 10});
    // Resetting the kill flag to null makes this formula a keep, as the tallies below show.
    list[3].bolKill.reset();
    // Ten entries indexed by idx. Only idx 2 and 4 are ticked.
    std::vector<bool> ticks(10, false);
    ticks[2] = ticks[4] = true;
    const BestLeiRun r = bestLei(list, ticks, maTema, 47, context(Def), valueOf);
    EXPECT_EQ(r.xuhao, 4);
    EXPECT_EQ(r.ticked, 2);
    EXPECT_EQ(r.texts, (std::vector<QString>{"", "8", "", "10"}));
    EXPECT_EQ(r.tally.err[7], 0);
    EXPECT_EQ(r.tally.err[8], 1);
    // trr[8] is 1 because the keep of 10 raised every slot but 10.
    EXPECT_EQ(r.tally.trr[8], 1);   // the keep of 10
    EXPECT_EQ(r.tally.trr[10], 0);
    EXPECT_EQ(r.yishaShu, 49);      // a 特码 keep marks every slot but 10
    EXPECT_EQ(r.lastExpression, QStringLiteral("10"));

    // A tick list shorter than an idx: unticked.
    const BestLeiRun s = bestLei(formulas({7}), std::vector<bool>(1, true), maTema, 0, context(Def), valueOf);
    EXPECT_EQ(s.xuhao, 1);
    EXPECT_EQ(s.ticked, 0);
}

TEST(BestLeiRun, NoDrawPassesEveryFormulaOver)
{
    // Without a draw in question (row -1) a keep of 特码 does not mark everything.
    auto list = formulas({7, 12});
    list[0].bolKill = false;
    // No value reader and row -1: every formula is still read, but none takes a step or gets a
    // text.
    const BestLeiRun r = bestLei(list, allTicked(), maTema, 16, context(Def), nullptr, -1);
    EXPECT_EQ(r.xuhao, 2);
    EXPECT_EQ(r.stepped, 0);
    EXPECT_EQ(r.yishaShu, 0);
    EXPECT_EQ(r.texts, (std::vector<QString>{"", ""}));
    EXPECT_EQ(r.tally.trr[1], 0);
}
