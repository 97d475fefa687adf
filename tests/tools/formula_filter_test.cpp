// The filter's ranges: the proposal from the ticked rows, and which formulas a range unticks.
#include <gtest/gtest.h>

#include <set>

#include "tools/formula_filter.h"
#include "verify/verification.h"

using namespace tools;

namespace {

// Stands in for the window's tick boxes: test() reports whether an index is ticked and untick()
// removes it. Both lambdas capture this, so the Ticks object must outlive every call made through
// them.
struct Ticks {
    std::set<int> ticked;
    std::function<bool(int)> test() const
    {
        return [this](int idx) { return ticked.count(idx) > 0; };
    }
    std::function<void(int)> untick()
    {
        // Erasing an index that is not in the set does nothing, so unticking a row twice is
        // harmless.
        return [this](int idx) { ticked.erase(idx); };
    }
};

// Figures inside the start proposal of every statistic.
Figures plain(double rate = 50, double errCon = 3)
{
    // Figures{} value-initialises every statistic to 0, so any statistic not set below reads 0.
    Figures f{};
    f[StatRate] = rate;
    f[StatErrCon] = errCon;
    f[StatTrueCon] = 4;
    f[StatRatePer] = 12.5;
    f[StatErrConPer] = 0.75;
    return f;
}

// Boxes that let every plain() formula through, with one range replaced.
BoxTexts openBoxes()
{
    BoxTexts b;
    // Every from box gets "0" and every to box "1000", so a plain() formula passes every range;
    // each case then overwrites a single pair.
    for (const StatBoxes& s : kStatBoxes) {
        b[size_t(s.from)] = "0";
        b[size_t(s.to)] = "1000";
    }
    return b;
}

}  // namespace

TEST(FormulaFilter, FiguresOfTheVerificationAndOfAFormulaWithoutThem)
{
    verify::GsStat s;
    s.sglGsRate = 33.333332f;
    s.intGsErrCon = 7;
    s.intGsTrueLst = 2;
    s.sglGsTrueLstPer = 0.25f;
    const Figures f = figuresOf(&s);
    // figuresOf widens the float rate to double, so the expected value is the same float widened,
    // not the decimal literal.
    EXPECT_EQ(f[StatRate], double(33.333332f));
    EXPECT_EQ(f[StatErrCon], 7);
    EXPECT_EQ(f[StatTrueLst], 2);
    EXPECT_EQ(f[StatTrueLstPer], 0.25);
    EXPECT_EQ(f[StatRatePer], 0);   // no per-number figure
    EXPECT_EQ(figuresOf(nullptr), Figures{});
}

TEST(FormulaFilter, ProposalSpansTheTickedRowsInTheirBoxes)
{
    Figures a = plain(56.25, 2), b = plain(100, 9), c = plain(1, 0);
    a[StatRatePer] = 33.333332f;
    b[StatTrueLstPer] = 1.5;
    Ticks t{{1, 2}};
    // Only rows for which test() returns true are spanned: row 3 (rate 1, run 0) is left out, so
    // the rate range is 56.25 to 100 and the error run 2 to 9.
    const BoxTexts boxes = proposeRanges({{1, a}, {2, b}, {3, c}}, t.test());   // 3 is not ticked
    EXPECT_EQ(boxes[0], "56.25");
    EXPECT_EQ(boxes[1], "100");
    EXPECT_EQ(boxes[2], "2");
    EXPECT_EQ(boxes[3], "9");
    EXPECT_EQ(boxes[19], "12.5");       // 码均正确率 from box
    EXPECT_EQ(boxes[18], "33.33333");   // and its to box, seven significant digits
    // Row a leaves the last-run per-number figure at 0 and row b sets 1.5, so the range runs from
    // 0 to 1.5.
    EXPECT_EQ(boxes[11], "0");          // 码均最后连对 from
    EXPECT_EQ(boxes[10], "1.5");        // and to

    // Applying the proposal unchanged keeps both, the shortened 33.33333 included.
    EXPECT_EQ(applyRanges({{1, a}, {2, b}, {3, c}}, boxes, t.test(), t.untick()), 2);
    EXPECT_EQ(t.ticked, (std::set<int>{1, 2}));
}

TEST(FormulaFilter, NoTickedRowProposesTheStartValuesWhichUntickEverything)
{
    Ticks none;
    const BoxTexts boxes = proposeRanges({{1, plain()}}, none.test());
    for (const StatBoxes& s : kStatBoxes) {
        // With nothing ticked, each from box gets its start minimum (100 or 32767) and each to box
        // 0, so from exceeds to and no figure can fit.
        EXPECT_EQ(boxes[size_t(s.from)], s.startMin == 100.0f ? "100" : "32767") << s.from;
        EXPECT_EQ(boxes[size_t(s.to)], "0") << s.to;
    }
    Ticks t{{1, 2}};
    // Even all-zero Figures fall outside these ranges, so both rows are unticked and 0 remain.
    EXPECT_EQ(applyRanges({{1, plain()}, {2, Figures{}}}, boxes, t.test(), t.untick()), 0);
    EXPECT_TRUE(t.ticked.empty());
    EXPECT_EQ(remainingMessage(0), "过滤后公式剩余0条");
    EXPECT_EQ(remainingMessage(12), "过滤后公式剩余12条");
}

TEST(FormulaFilter, RangesAreInclusiveWidenedAndReadByTheLeadingNumber)
{
    struct Case {
        const char* what;
        int from, to;               // the boxes of the range
        QString lo, hi;
        double value;               // the figure of that statistic
        int stat;
        bool kept;
    };
    // Rate widening: 33.333332 lies about 0.000002 above the bound 33.33333, inside the 0.0001
    // widening, while 33.3334 lies 0.0002 above 33.3332 and falls outside it.
    const Case cases[] = {
        {"integer run inside fractional bounds", 2, 3, "2.5", "4.5", 3, StatErrCon, true},
        {"integer run at 4", 2, 3, "2.5", "4.5", 4, StatErrCon, true},
        {"integer run below", 2, 3, "2.5", "4.5", 2, StatErrCon, false},
        {"integer run above", 2, 3, "2.5", "4.5", 5, StatErrCon, false},
        {"bound itself", 2, 3, "3", "3", 3, StatErrCon, true},
        {"from greater than to", 2, 3, "5", "1", 3, StatErrCon, false},
        {"rate within 0.0001 of the bound", 0, 1, "0", "33.33333", double(33.333332f), StatRate, true},
        {"rate beyond the widening", 0, 1, "0", "33.3332", 33.3334, StatRate, false},
        {"per-number box pair runs backwards", 19, 18, "10", "20", 15, StatRatePer, true},
        {"per-number outside", 19, 18, "10", "20", 25, StatRatePer, false},
        {"empty to box reads 0", 0, 1, "0", "", 0.5, StatRate, false},
        {"text after the number", 0, 1, "0", "60abc", 55, StatRate, true},
        {"text without a number reads 0", 2, 3, "x", "x", 0, StatErrCon, true},
        {"to bound beyond single precision is open", 17, 16, "0", "1e39", 30000, StatErrConPer, true},
        {"from bound beyond single precision is open", 17, 16, "-1e39", "1", -5, StatErrConPer, true},
    };
    for (const Case& c : cases) {
        Figures f = plain();
        // Only this case's statistic changes; all the others keep their plain() values, which
        // openBoxes lets through.
        f[size_t(c.stat)] = c.value;
        BoxTexts boxes = openBoxes();
        boxes[size_t(c.from)] = c.lo;
        boxes[size_t(c.to)] = c.hi;
        EXPECT_EQ(withinRanges(f, boxes), c.kept) << c.what;
    }
}

TEST(FormulaFilter, AnUntickedFormulaStaysUntickedWhateverItsFigures)
{
    Ticks t{{2}};
    // Row 1 passes every range but was never ticked; applying ranges only removes ticks, so
    // exactly one row remains.
    const int remaining = applyRanges({{1, plain()}, {2, plain()}}, openBoxes(), t.test(), t.untick());
    EXPECT_EQ(remaining, 1);
    EXPECT_EQ(t.ticked, (std::set<int>{2}));
}
