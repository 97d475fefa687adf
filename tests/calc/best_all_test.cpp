// The best formulas of all categories: what each category's value names, the net change one
// formula makes to every number (killed before or not), and the run's frame: rank order, the
// stop rule, formulas passed over.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/best_all.h"
#include "verify/fixture.h"
#include "verify/history.h"

using calc::BestAllRun;
using calc::NumberMask;
using calc::NumberSets;
using calc::NumberSetSettings;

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
    for (int n = first; n <= last; n += step)
        if (n >= 1 && n <= 49) m |= NumberMask{1} << n;
    return m;
}

std::string list(NumberMask m)
{
    std::string s;
    for (int n = 0; n < 64; ++n)
        if ((m >> n) & 1) s += std::to_string(n) + " ";
    return s;
}

bool has(NumberMask m, int n) { return (m >> n) & 1; }

const NumberMask kAll = span(1, 49);
const NumberMask kOdd = span(1, 49, 2), kEven = span(2, 48, 2);
const NumberMask kRed = nums({1, 2, 7, 8, 12, 13, 18, 19, 23, 24, 29, 30, 34, 35, 40, 45, 46});
const NumberMask kBlue = nums({3, 4, 9, 10, 14, 15, 20, 25, 26, 31, 36, 37, 41, 42, 47, 48});
const NumberMask kGreen = kAll & ~kRed & ~kBlue;

// Elements: 金 holds twelve numbers (1..12), 木 nine (20..28), 水 eleven (30..40), 火 and 土
// the rest in turn.
std::array<std::array<int16_t, 13>, 5> elementTable()
{
    std::array<std::array<int16_t, 13>, 5> t{};
    std::array<int, 5> count{};
    auto put = [&](int e, int n) { t[size_t(e)][size_t(++count[size_t(e)])] = int16_t(n); };
    for (int n = 1; n <= 12; ++n) put(0, n);
    for (int n = 20; n <= 28; ++n) put(1, n);
    for (int n = 30; n <= 40; ++n) put(2, n);
    int e = 3;
    for (int n : {13, 14, 15, 16, 17, 18, 19, 29, 41, 42, 43, 44, 45, 46, 47, 48, 49}) {
        if (count[size_t(e)] < 12) put(e, n);
        e = e == 3 ? 4 : 3;
    }
    return t;
}

enum Setting { Default, AddOne, Pingte, PingteAddOne, ByNumber, BsIni1, DsIni0, Year2016 };

NumberSets setsFor(Setting s)
{
    NumberSetSettings st;
    st.intWxHaoma = elementTable();
    int32_t year = 2014;   // 马: number 1 carries the year's sign
    switch (s) {
    case AddOne: st.bolMaAddIni = true; break;
    case Pingte: st.banben = app::BanbenPingte; break;
    case PingteAddOne: st.banben = app::BanbenPingte; st.bolMaAddIni = true; break;
    case ByNumber: st.bolBsQzSetup = false; break;
    case BsIni1: st.intBsIni = 1; break;
    case DsIni0: st.intDsIni = 0; break;
    case Year2016: year = 2016; break;
    default: break;
    }
    return NumberSets(st, year);
}

constexpr int kWeight[16] = {49, 12, 5, 9, 13, 2, 2, 2, 6, 7, 2, 3, 5, 1, 4, 10};

constexpr std::optional<double> kNull = std::nullopt;
constexpr double kHuge = 3e10;   // beyond the 32-bit range

struct RuleCase {
    int maType;
    std::optional<double> v;
    Setting setting;
    std::optional<NumberMask> numbers;   // nothing: the formula is passed over
};

std::string what(const RuleCase& c)
{
    return "MaType " + std::to_string(c.maType) + ", v " + (c.v ? std::to_string(*c.v) : std::string("Null")) +
           ", setting " + std::to_string(c.setting);
}

// Six tallies of one number.
struct Six {
    int e, err, trr, eP, errP, trrP;
    bool operator==(const Six&) const = default;
};
Six sixOf(const calc::NumberTally& t, int n)
{
    return {t.intETrrcount[n], t.intErrcount[n], t.intTrrcount[n], t.lngETrrcountPer[n], t.lngErrcountPer[n],
            t.lngTrrcountPer[n]};
}
std::ostream& operator<<(std::ostream& o, const Six& s)
{
    return o << "(" << s.e << ", " << s.err << ", " << s.trr << ", " << s.eP << ", " << s.errP << ", " << s.trrP << ")";
}

// Each case as a kill formula and as a keep formula, each first in a run and after a 特码 kill
// of the lowest number the value names and of 33 (killed before): the numbers it names, and the
// net change to the six tallies and the mark of every number 1..49.
void checkRule(const RuleCase& c)
{
    SCOPED_TRACE(what(c));
    const NumberSets sets = setsFor(c.setting);
    const int w = kWeight[c.maType];
    const NumberMask named = c.numbers.value_or(0);
    const int lowest = named ? std::countr_zero(named) : 33;
    for (const bool kill : {true, false}) {
        for (const bool after : {false, true}) {
            SCOPED_TRACE(std::string(kill ? "kill" : "keep") + (after ? " after kills" : " first"));
            BestAllRun run(sets, -1);
            if (after) {
                run.take(0, true, lowest);
                run.take(0, true, 33);
            }
            const calc::NumberTally before = run.tally();
            run.take(c.maType, kill, c.v);
            const calc::NumberTally& t = run.tally();
            for (int n = 1; n <= 49; ++n) {
                const Six b = sixOf(before, n);
                Six x = b;
                const bool killedBefore = has(before.marks(), n);
                bool marked = killedBefore;
                if (c.numbers && kill && has(named, n)) {
                    const bool err = c.maType != 9;   // 段数 kills without the kill counts
                    x = {b.e + 1, b.err + err, b.trr, b.eP + w, b.errP + (err ? w : 0), b.trrP};
                    marked = true;
                } else if (c.numbers && !kill) {
                    // 大小双 takes its numbers back whatever killed them before.
                    const bool back = has(named, n) && (!killedBefore || c.maType == 14);
                    if (!back) x = {b.e + 1, b.err, b.trr + 1, b.eP + w, b.errP, b.trrP + w};
                    marked = !back;
                }
                ASSERT_EQ(sixOf(t, n), x) << "number " << n;
                ASSERT_EQ(has(t.marks(), n), marked) << "number " << n;
            }
            if (kill && !after && c.numbers) {
                EXPECT_EQ(list(t.marks()), list(named));
            }
        }
    }
}

}  // namespace

// 码单双, 合单双, 半头
TEST(BestAllRuleTest, OddEvenDigitSumParityAndHalfTens)
{
    const NumberMask oddSum =
        nums({1, 3, 5, 7, 9, 10, 12, 14, 16, 18, 21, 23, 25, 27, 29, 30, 32, 34, 36, 38, 41, 43, 45, 47, 49});
    const RuleCase cases[] = {
        {5, 0, Default, kEven}, {5, 1, Default, kOdd}, {5, -3, Default, kOdd}, {5, 2.5, Default, kEven},
        {5, 3.5, Default, kEven}, {5, kNull, Default, std::nullopt}, {5, kHuge, Default, std::nullopt},
        {6, 1, Default, oddSum}, {6, 4, Default, kAll & ~oddSum}, {6, -1, Default, 0},
        // No value: passed over (no kill, no keep, not every number).
        {6, kNull, Default, std::nullopt}, {6, kHuge, Default, std::nullopt},
        {15, 4, Default, span(20, 28, 2)}, {15, 13, Default, span(11, 19, 2)}, {15, -1, Default, span(1, 9, 2)},
        {15, -11, Default, span(1, 9, 2)}, {15, -10, Default, nums({2, 4, 6, 8})}, {15, -3, Default, 0},
        {15, -12, Default, 0}, {15, 0, Default, nums({2, 4, 6, 8})}, {15, kNull, Default, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
}

// 特码 and 肖位
TEST(BestAllRuleTest, SpecialNumberAndZodiacPosition)
{
    const RuleCase cases[] = {
        // value: special-number edition, with MaAddIni; 平特 edition, with MaAddIni
        {0, 0, Default, nums({49})}, {0, 0, AddOne, nums({1})}, {0, 0, Pingte, nums({49})}, {0, 0, PingteAddOne, nums({1})},
        {0, 1, Default, nums({1})}, {0, 1, AddOne, nums({2})}, {0, 1, Pingte, nums({1})}, {0, 1, PingteAddOne, nums({2})},
        {0, 48, Default, nums({48})}, {0, 48, AddOne, nums({49})}, {0, 48, Pingte, nums({48})}, {0, 48, PingteAddOne, nums({49})},
        {0, 49, Default, nums({49})}, {0, 49, AddOne, nums({1})}, {0, 49, Pingte, nums({49})}, {0, 49, PingteAddOne, nums({1})},
        {0, 50, Default, nums({1})}, {0, 50, AddOne, nums({2})}, {0, 50, Pingte, nums({1})}, {0, 50, PingteAddOne, nums({2})},
        {0, 98, Default, nums({49})}, {0, 98, AddOne, nums({1})}, {0, 98, Pingte, nums({49})}, {0, 98, PingteAddOne, nums({1})},
        {0, -1, Default, 0}, {0, -1, AddOne, 0}, {0, -1, Pingte, 0}, {0, -1, PingteAddOne, 0},
        {0, -48, Default, 0}, {0, -48, AddOne, 0}, {0, -48, Pingte, nums({1})}, {0, -48, PingteAddOne, nums({2})},
        {0, -49, Default, nums({49})}, {0, -49, AddOne, nums({1})}, {0, -49, Pingte, nums({49})}, {0, -49, PingteAddOne, nums({1})},
        // 平特 with MaAddIni: 50 stands for 1.
        {0, 97, PingteAddOne, nums({49})}, {0, 147, PingteAddOne, nums({1})},
        // Halves to the even neighbour; 平特 rounds v - 1.
        {0, 12.5, Default, nums({12})}, {0, 13.5, Default, nums({14})}, {0, 12.5, Pingte, nums({13})},
        {0, 13.5, Pingte, nums({13})},
        // No value: passed over, also beyond the range without MaAddIni.
        {0, kNull, Default, std::nullopt}, {0, kHuge, Default, std::nullopt}, {0, kHuge, AddOne, std::nullopt},
        {13, 12, Default, span(12, 48, 12)}, {13, 1, Default, span(1, 49, 12)}, {13, 13, Default, span(1, 49, 12)},
        {13, 2, Default, span(2, 38, 12)}, {13, -5, Default, span(7, 43, 12)}, {13, kNull, Default, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
}

// 畜兽 in zodiac year 2014 (number 1 carries 马) and 2016 (猴)
TEST(BestAllRuleTest, DomesticAndWildAnimals)
{
    const NumberMask domestic2014 = nums({1, 6, 8, 9, 10, 12, 13, 18, 20, 21, 22, 24, 25, 30, 32, 33, 34, 36, 37, 42,
                                          44, 45, 46, 48, 49});
    const NumberMask wild2014 = kAll & ~domestic2014;
    const NumberMask domestic2016 =
        nums({2, 3, 8, 10, 11, 12, 14, 15, 20, 22, 23, 24, 26, 27, 32, 34, 35, 36, 38, 39, 44, 46, 47, 48});
    std::vector<RuleCase> cases;
    for (int r : {0, 5, 7, 8, 9, 11, 12, -1}) cases.push_back({7, double(r), Default, domestic2014});
    for (int r : {1, 2, 3, 4, 6, 10}) cases.push_back({7, double(r), Default, wild2014});
    cases.push_back({7, 0, Year2016, kAll & ~domestic2016});
    cases.push_back({7, 1, Year2016, domestic2016});
    // No value: passed over, neither the wild group (Null) nor the domestic one (beyond the range).
    cases.push_back({7, kNull, Default, std::nullopt});
    cases.push_back({7, kHuge, Default, std::nullopt});
    for (const RuleCase& c : cases) checkRule(c);
    EXPECT_EQ(std::popcount(kAll & ~domestic2016), 25);
}

// 生肖, 数头, 数尾
TEST(BestAllRuleTest, ZodiacTensAndUnits)
{
    const RuleCase cases[] = {
        {1, 1, Default, span(1, 49, 12)}, {1, 5, Default, span(5, 41, 12)}, {1, 12, Default, span(12, 48, 12)},
        {1, 0, Default, span(12, 48, 12)}, {1, 24, Default, span(12, 48, 12)}, {1, -12, Default, span(12, 48, 12)},
        {1, -7, Default, span(5, 41, 12)}, {1, -11, Default, span(1, 49, 12)}, {1, 13.5, Default, span(2, 38, 12)},
        {1, 12.5, Default, span(12, 48, 12)}, {1, kNull, Default, std::nullopt},
        {2, 0, Default, span(1, 9)}, {2, 4, Default, span(40, 49)}, {2, 7, Default, span(20, 29)},
        {2, -5, Default, span(1, 9)}, {2, -2, Default, 0}, {2, kHuge, Default, std::nullopt},
        {3, 0, Default, span(10, 40, 10)}, {3, 9, Default, span(9, 49, 10)}, {3, 23, Default, span(3, 43, 10)},
        {3, -3, Default, span(7, 37, 10)}, {3, kNull, Default, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
}

// 数合: the value is a number, the numbers named share its digit sum
TEST(BestAllRuleTest, DigitSum)
{
    const NumberMask four = nums({4, 13, 22, 31, 40});
    const RuleCase cases[] = {
        {4, 1, Default, nums({1, 10})}, {4, 10, Default, nums({1, 10})}, {4, 50, Default, nums({1, 10})},
        {4, 59, Default, nums({1, 10})}, {4, 13, Default, four}, {4, 62, Default, four},
        {4, 48, Default, nums({39, 48})}, {4, 49, Default, nums({49})}, {4, 98, Default, nums({49})},
        {4, 0, Default, nums({49})}, {4, -49, Default, nums({49})}, {4, -5, Default, 0}, {4, -48, Default, 0},
        {4, -48, Pingte, nums({1, 10})}, {4, 49, Pingte, nums({49})}, {4, 0, Pingte, nums({49})},
        {4, 12.5, Default, nums({3, 12, 21, 30})}, {4, 13.5, Default, nums({5, 14, 23, 32, 41})},
        // No value: passed over (not 49 alone).
        {4, kNull, Default, std::nullopt}, {4, kHuge, Default, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
}

// 半波 and 波色, read by the remainder or by the number's colour
TEST(BestAllRuleTest, HalfWavesAndColours)
{
    const RuleCase cases[] = {
        {8, 0, Default, kRed & kEven}, {8, 1, Default, kRed & kOdd}, {8, 2, Default, kBlue & kEven},
        {8, 3, Default, kBlue & kOdd}, {8, 4, Default, kGreen & kEven}, {8, 5, Default, kGreen & kOdd},
        {8, -6, Default, kRed & kEven}, {8, -2, Default, 0}, {8, -1, Default, 0},
        {8, 2, BsIni1, kRed & kEven}, {8, 3, BsIni1, kRed & kOdd}, {8, 4, BsIni1, kBlue & kEven},
        {8, 5, BsIni1, kBlue & kOdd},
        // With BsIni 1 the arithmetic reading reaches green.
        {8, 0, BsIni1, kGreen & kEven}, {8, 1, BsIni1, kGreen & kOdd}, {11, 0, BsIni1, kGreen},
        {11, 0, Default, kRed}, {11, 1, Default, kBlue}, {11, 2, Default, kGreen}, {11, 1, BsIni1, kRed},
        {11, 2, BsIni1, kBlue}, {11, -1, Default, 0}, {11, -3, Default, kRed},
        {11, 0, ByNumber, kGreen}, {8, 0, ByNumber, kGreen & kEven}, {11, -1, ByNumber, kGreen},
        {8, -1, ByNumber, 0}, {8, -48, ByNumber, kRed & kOdd}, {8, 50, ByNumber, kRed & kOdd},
        {11, 4, ByNumber, kBlue},
        {8, kNull, Default, std::nullopt}, {11, kNull, ByNumber, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
}

// 段数 and 大小
TEST(BestAllRuleTest, SegmentsAndHalves)
{
    const RuleCase cases[] = {
        {9, 1, Default, span(1, 7)}, {9, 7, Default, span(43, 49)}, {9, 0, Default, span(43, 49)},
        {9, 8, Default, span(1, 7)}, {9, -1, Default, span(36, 42)}, {9, 2.5, Default, span(8, 14)},
        {9, 3.5, Default, span(22, 28)}, {9, 0, DsIni0, span(1, 7)}, {9, 6, DsIni0, span(43, 49)},
        {9, 7, DsIni0, span(1, 7)}, {9, -7, DsIni0, span(1, 7)}, {9, -1, DsIni0, 0},
        {9, kNull, Default, std::nullopt},
        {10, 0, Default, span(1, 24)}, {10, 2, Default, span(1, 24)}, {10, -1, Default, span(1, 24)},
        {10, -2, Default, span(1, 24)}, {10, 1, Default, span(25, 49)}, {10, 3, Default, span(25, 49)},
        {10, 49, Default, span(25, 49)},
        // No value: passed over, not the big half (Null) or the small half (beyond the range).
        {10, kNull, Default, std::nullopt}, {10, kHuge, Default, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
}

// 五行 and 大小双
TEST(BestAllRuleTest, ElementsAndHalvesWithParity)
{
    const auto t = elementTable();
    auto row = [&](int e) {
        NumberMask m = 0;
        for (int j = 1; j <= 11; ++j) m |= NumberMask{1} << t[size_t(e)][size_t(j)];
        return m & kAll;
    };
    const RuleCase cases[] = {
        {12, 7, Default, row(2)}, {12, -10, Default, row(0)}, {12, -3, Default, 0}, {12, 1, Default, row(1)},
        {12, kNull, Default, std::nullopt},
        {14, 0, Default, span(2, 24, 2)}, {14, 1, Default, span(1, 23, 2)}, {14, 2, Default, span(26, 48, 2)},
        {14, 3, Default, span(25, 49, 2)}, {14, 7, Default, span(25, 49, 2)}, {14, -1, Default, span(2, 24, 2)},
        // No value: passed over, not 大双 (Null) or 小单 (beyond the range).
        {14, kNull, Default, std::nullopt}, {14, kHuge, Default, std::nullopt},
    };
    for (const RuleCase& c : cases) checkRule(c);
    // 金's twelfth number is outside its group; 木's empty slots name no number.
    EXPECT_EQ(list(row(0)), list(span(1, 11)));
    EXPECT_EQ(list(row(1)), list(span(20, 28)));
}

// --- the frame ---

namespace {

struct Step {
    int maType;
    bool kill;
    std::optional<double> v;
};

BestAllRun runOf(const NumberSets& sets, int limit, const std::vector<Step>& steps)
{
    BestAllRun run(sets, limit);
    for (const Step& s : steps) {
        if (run.stopped()) break;
        run.take(s.maType, s.kill, s.v);
    }
    return run;
}

}  // namespace

TEST(BestAllRunTest, KillKeepAndTakeBackAcrossCategories)
{
    // Kill 特码 5, keep 码单双 7, keep 大小双 1 (小单), keep limit 0.
    const NumberSets sets = setsFor(Default);
    const BestAllRun run = runOf(sets, 0, {{0, true, 5}, {5, false, 7}, {14, false, 1}});
    EXPECT_EQ(run.taken(), 3);
    EXPECT_EQ(run.shaCount(), 37);
    const calc::NumberTally& t = run.tally();
    for (int n = 1; n <= 49; ++n) {
        SCOPED_TRACE(n);
        Six x;
        if (n == 5) x = {2, 1, 1, 51, 49, 2};
        else if (n % 2 == 1 && n <= 23) x = {0, 0, 0, 0, 0, 0};
        else if (n % 2 == 1) x = {1, 0, 1, 4, 0, 4};
        else x = {2, 0, 2, 6, 0, 6};
        EXPECT_EQ(sixOf(t, n), x);
        EXPECT_EQ(has(t.marks(), n), !(n % 2 == 1 && n <= 23));
    }
}

TEST(BestAllRunTest, StopRule)
{
    const NumberSets sets = setsFor(Default);
    struct Case {
        const char* what;
        int limit;
        std::vector<Step> steps;
        int taken, shaCount;
    };
    const Case cases[] = {
        {"limit 49: nothing applied", 49, {{0, true, 5}}, 0, 0},
        {"limit 60", 60, {{0, true, 5}}, 0, 0},
        {"limit 48: one number killed stops", 48, {{0, true, 5}, {0, true, 6}}, 1, 1},
        // The formula that crosses the limit is applied whole: 4 + 10 numbers (17 twice) against 49 - 40.
        {"crossing formula applied whole", 40, {{1, true, 5}, {2, true, 1}, {0, true, 5}}, 2, 13},
        // A keep that names no number kills all 49 and ends the run at any limit from 0 up.
        {"empty keep ends the run", 0, {{12, false, -3}, {0, true, 5}}, 1, 49},
        {"数合 -5 keep ends the run", 5, {{4, false, -5}, {0, true, 5}}, 1, 49},
        // A negative limit never stops: every formula is taken.
        {"negative limit", -1, {{12, false, -3}, {0, false, -1}, {0, true, 5}}, 3, 49},
        {"very negative limit", -32768, {{12, false, -3}, {0, true, 5}}, 2, 49},
        // Outside 0..15, or no value: taken, nothing applied.
        {"category 20", 0, {{20, false, 1}, {16, true, 1}, {-1, false, 1}, {0, true, 5}}, 4, 1},
        {"passed over", 0, {{0, false, kNull}, {4, false, kNull}, {0, true, 5}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BestAllRun run = runOf(sets, c.limit, c.steps);
        EXPECT_EQ(run.taken(), c.taken);
        EXPECT_EQ(run.shaCount(), c.shaCount);
    }
}

TEST(BestAllRunTest, FormulasEvaluatedOnTheDrawInQuestion)
{
    // Three draws; the values are read on the row given.
    verify::History h;
    std::vector<verify::Formula> formulas;
    auto formula = [&](int idx, int maType, std::optional<bool> kill, const QString& g) {
        verify::Formula f;
        f.idx = idx;
        f.maType = maType;
        f.bolKill = kill;
        f.gongshi = g;
        formulas.push_back(f);
    };
    fixture::fillModule1(app::BanbenTema);
    h = verify::History(3);
    fixture::setDraw(h, 0, 2020001, {1, 2, 3, 4, 5, 6, 10});
    fixture::setDraw(h, 1, 2020002, {7, 8, 9, 10, 11, 12, 20});
    fixture::setDraw(h, 2, 2020003, {13, 14, 15, 16, 17, 18, 30});
    formula(1, 0, true, "L7A");         // kill the special number of the row
    formula(2, 3, true, "L1A");         // 数尾 of the first number
    formula(3, 0, false, "L1A/0");      // Null: passed over
    formula(4, 0, true, "L1A+");        // does not compile: passed over
    formula(5, 99, false, "L1A");       // category outside 0..15
    formula(6, 0, std::nullopt, "L2A"); // a Null kill flag keeps
    const NumberSets sets = setsFor(Default);

    const calc::BestAllResult r = calc::bestAll(formulas, &h, 1, sets, -1);
    EXPECT_EQ(r.taken, 6);
    // Row 1: kill 20, kill 数尾 7 (7 17 27 37 47), keep 8.
    EXPECT_EQ(r.tally.intErrcount[20], 1);
    EXPECT_EQ(r.tally.intErrcount[17], 1);
    EXPECT_EQ(r.shaCount, 48);
    EXPECT_FALSE(has(r.tally.marks(), 8));
    EXPECT_FALSE(r.zodiacTaken);

    // No draw in question: every formula passed over.
    const calc::BestAllResult none = calc::bestAll(formulas, &h, -1, sets, -1);
    EXPECT_EQ(none.taken, 6);
    EXPECT_EQ(none.shaCount, 0);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(none.tally.intETrrcount[n], 0);

    // A 生肖 formula taken leaves the zodiac year behind, one never reached does not.
    formula(7, 1, true, "L1A");
    EXPECT_TRUE(calc::bestAll(formulas, &h, 1, sets, -1).zodiacTaken);
    EXPECT_FALSE(calc::bestAll(formulas, &h, 1, sets, 1).zodiacTaken);
}
