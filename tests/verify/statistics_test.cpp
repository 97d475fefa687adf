// Window statistics and per-number statistics: the look-back window, weights, runs and rates,
// and the rescaling of the five figures by category.
#include <gtest/gtest.h>

#include "app/module1.h"
#include "verify/fixture.h"
#include "verify/verification.h"

using namespace verify;

namespace {

GsStat window(std::initializer_list<int8_t> verdicts, bool weighted)
{
    const std::vector<int8_t> v(verdicts);
    GsStat s;
    windowStatistics(v.data(), int(v.size()), weighted, s);
    return s;
}

GsStat perNumber(int maType, bool kill, float rate, int trueCon, int errCon, int trueLst, int errLst)
{
    GsStat s;
    s.sglGsRate = rate;
    s.intGsTrueCon = trueCon;
    s.intGsErrCon = errCon;
    s.intGsTrueLst = trueLst;
    s.intGsErrLst = errLst;
    perNumberStatistics(maType, kill, s);
    return s;
}

}  // namespace

TEST(WindowStatistics, TheWindowOfTheLookBackSetting)
{
    struct Case { int rows, jsqs; bool syBq; int start; };
    const Case cases[] = {
        {1000, 300, true, 700},    // draws 701..1000 (300)
        {1000, 300, false, 699},   // draws 700..1000 (301)
        {250, 300, true, 0},       // a short history: every draw, the first included
        {300, 300, true, 0},
        {301, 300, false, 0},
        {302, 300, false, 1},
        {1000, 0, true, 1},        // all draws: every draw but the first
        {1000, 0, false, 1},
        {1, 0, true, 1},           // one draw and the whole history: an empty window
        {0, 300, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowStart(c.rows, c.jsqs, c.syBq), c.start) << c.rows << " draws, window " << c.jsqs;
}

TEST(WindowStatistics, WeightsRunsAndRates)
{
    // Weighting off, 40 draws with 39 hits.
    std::vector<int8_t> forty(40, Hit);
    forty[10] = Miss;
    GsStat s;
    windowStatistics(forty.data(), 40, false, s);
    EXPECT_EQ(s.lngYsTotal, 40);
    EXPECT_EQ(s.lngGsTrueSum, 39);
    EXPECT_EQ(*s.sglGsRate, 97.5f);
    EXPECT_EQ(rateText(s), QStringLiteral("97.5% (39/40)"));

    // Weighting on: miss, hit, hit.
    s = window({Miss, Hit, Hit}, true);
    EXPECT_EQ(s.lngYsTotal, 14);
    EXPECT_EQ(s.lngGsTrueSum, 13);
    EXPECT_EQ(singleText(*s.sglGsRate), QStringLiteral("92.85714"));
    EXPECT_EQ(s.intGsTrueCon, 2);
    EXPECT_EQ(s.intGsErrCon, 1);
    EXPECT_EQ(s.intGsTrueLst, 2);
    EXPECT_EQ(s.intGsErrLst, 0);

    // Weighting on: hit, hit, miss.
    s = window({Hit, Hit, Miss}, true);
    EXPECT_EQ(s.lngGsTrueSum, 5);
    EXPECT_EQ(singleText(*s.sglGsRate), QStringLiteral("35.71429"));
    EXPECT_EQ(s.intGsTrueCon, 2);
    EXPECT_EQ(s.intGsErrLst, 1);
    EXPECT_EQ(s.intGsTrueLst, 0);

    // Eleven draws, the first three misses, weighted.
    s = window({Miss, Miss, Miss, Hit, Hit, Hit, Hit, Hit, Hit, Hit, Hit}, true);
    EXPECT_EQ(rateText(s), QStringLiteral("97.2332% (492/506)"));

    // All hits; no hit; a draw without a verdict counts as a miss.
    s = window({Hit, Hit, Hit, Hit}, false);
    EXPECT_EQ(*s.sglGsRate, 100.0f);
    EXPECT_EQ(s.intGsTrueCon, 4);
    EXPECT_EQ(s.intGsTrueLst, 4);
    EXPECT_EQ(s.intGsErrCon + s.intGsErrLst, 0);
    s = window({Miss, NoVerdict, Miss}, true);
    EXPECT_EQ(*s.sglGsRate, 0.0f);
    EXPECT_EQ(s.intGsErrCon, 3);
    EXPECT_EQ(s.intGsErrLst, 3);
    s = window({Hit, NoVerdict, Hit}, false);
    EXPECT_EQ(s.intGsTrueCon, 1);
    EXPECT_EQ(s.lngYsTotal, 3);
}

TEST(WindowStatistics, AnEmptyWindowHasNoRate)
{
    GsStat s;
    s.sglGsRate = 55.0f;   // an earlier figure is not kept
    windowStatistics(nullptr, 0, true, s);
    EXPECT_FALSE(s.sglGsRate.has_value());
    EXPECT_EQ(s.lngYsTotal, 0);
    EXPECT_EQ(rateText(s), QString());
    perNumberStatistics(3, false, s);
    EXPECT_FALSE(s.sglGsRatePer.has_value());
    EXPECT_EQ(*s.sglGsErrConPer, 0.0f);
}

TEST(WindowStatistics, LongWeightedWindowsDoNotOverflow)
{
    // 3000 weighted draws: the total 9004500500 passes 32 bits; the rates stay right.
    std::vector<int8_t> v(3000, Hit);
    GsStat s;
    windowStatistics(v.data(), 3000, true, s);
    EXPECT_EQ(s.lngYsTotal, 9004500500LL);
    EXPECT_EQ(*s.sglGsRate, 100.0f);
    for (int k = 0; k < 3000; k += 2) v[k] = Miss;   // odd k (1-based) miss, even k hit
    windowStatistics(v.data(), 3000, true, s);
    EXPECT_EQ(s.lngGsTrueSum, 4504501000LL);   // the sum of (2j)², j = 1..1500
    EXPECT_NEAR(*s.sglGsRate, 50.0f, 0.05f);
    EXPECT_GT(*s.sglGsRate, 50.0f);
}

TEST(PerNumberStatistics, WorkedExamples)
{
    // 生肖 (d = 12), keep: rate 60, longest hit run 5, longest miss run 7, last runs 0 and 3.
    GsStat s = perNumber(1, false, 60, 5, 7, 0, 3);
    EXPECT_EQ(*s.sglGsRatePer, 5.0f);
    EXPECT_EQ(singleText(*s.sglGsTrueConPer), QStringLiteral("0.4166667"));
    EXPECT_EQ(*s.sglGsErrConPer, 84.0f);
    EXPECT_EQ(*s.sglGsTrueLstPer, 0.0f);
    EXPECT_EQ(*s.sglGsErrLstPer, 36.0f);
    // 生肖, kill: rate 91, hit runs 40 and 12, miss runs 2 and 0.
    s = perNumber(1, true, 91, 40, 2, 12, 0);
    EXPECT_EQ(*s.sglGsRatePer, 99.25f);
    EXPECT_EQ(*s.sglGsTrueConPer, 480.0f);
    EXPECT_EQ(singleText(*s.sglGsErrConPer), QStringLiteral("0.1666667"));
    EXPECT_EQ(*s.sglGsTrueLstPer, 144.0f);
    EXPECT_EQ(*s.sglGsErrLstPer, 0.0f);
}

TEST(PerNumberStatistics, RatesByDivisor)
{
    // Kill at rate 0 and keep at rate 100, category by category (Single to seven digits).
    struct Case { int maType; const char* kill0; const char* keep100; };
    const Case cases[] = {
        {0, "0", "100"}, {5, "50", "50"}, {11, "66.66666", "33.33333"}, {14, "75", "25"}, {2, "80", "20"},
        {8, "83.33334", "16.66667"}, {9, "85.71429", "14.28571"}, {3, "88.88889", "11.11111"},
        {15, "90", "10"}, {1, "91.66666", "8.333333"}, {4, "92.30769", "7.692307"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(singleText(*perNumber(c.maType, true, 0, 0, 0, 0, 0).sglGsRatePer), QString::fromLatin1(c.kill0)) << c.maType;
        EXPECT_EQ(singleText(*perNumber(c.maType, false, 100, 0, 0, 0, 0).sglGsRatePer), QString::fromLatin1(c.keep100)) << c.maType;
        EXPECT_EQ(*perNumber(c.maType, true, 100, 0, 0, 0, 0).sglGsRatePer, 100.0f) << c.maType;
        EXPECT_EQ(*perNumber(c.maType, false, 0, 0, 0, 0, 0).sglGsRatePer, 0.0f) << c.maType;
    }
    // 数尾 divides by 9, 半头 by 10.
    EXPECT_EQ(*perNumber(3, false, 45, 0, 0, 0, 0).sglGsRatePer, 5.0f);
    EXPECT_EQ(*perNumber(15, false, 45, 0, 0, 0, 0).sglGsRatePer, 4.5f);
}

TEST(PerNumberStatistics, CopiesRescalesAndNeverOverflows)
{
    // 特码: plain copies, kill or keep.
    for (bool kill : {false, true}) {
        const GsStat s = perNumber(0, kill, 37.5f, 4, 9, 2, 0);
        EXPECT_EQ(*s.sglGsRatePer, 37.5f);
        EXPECT_EQ(*s.sglGsTrueConPer, 4.0f);
        EXPECT_EQ(*s.sglGsErrConPer, 9.0f);
        EXPECT_EQ(*s.sglGsTrueLstPer, 2.0f);
        EXPECT_EQ(*s.sglGsErrLstPer, 0.0f);
    }
    // 数合 keep: a miss run of 2520 gives 32760, and 2521 gives 32773 rather than no figure.
    EXPECT_EQ(*perNumber(4, false, 10, 0, 2520, 0, 0).sglGsErrConPer, 32760.0f);
    EXPECT_EQ(*perNumber(4, false, 10, 0, 2521, 0, 0).sglGsErrConPer, 32773.0f);
    // An empty flag takes the kill forms; a category outside 0..15 gives no per-number figures.
    EXPECT_EQ(*perNumber(5, true, 60, 3, 0, 0, 0).sglGsTrueConPer, 6.0f);
    GsStat s;
    s.sglGsRate = 60;
    s.intGsTrueCon = 3;
    perNumberStatistics(5, std::nullopt, s);
    EXPECT_EQ(*s.sglGsTrueConPer, 6.0f);
    EXPECT_EQ(*s.sglGsRatePer, 80.0f);
    perNumberStatistics(16, false, s);
    EXPECT_FALSE(s.sglGsRatePer || s.sglGsTrueConPer || s.sglGsErrConPer || s.sglGsTrueLstPer || s.sglGsErrLstPer);
    EXPECT_EQ(perNumberText(s.sglGsRatePer, true), QString());
}

TEST(Verification, AFormulaOverTheWindow)
{
    // 特码 keep formula L7A (the special number predicts itself) over a history where the special
    // number repeats on draws 3 and 4 and 6 and 7 only.
    fixture::fillModule1(app::BanbenTema);
    app::m1().intJsqs = 0;
    app::m1().bolZqlJq = false;
    History h(8);
    const int special[8] = {1, 2, 3, 3, 5, 6, 6, 8};
    for (int r = 0; r < 8; ++r) fixture::setDraw(h, r, 2014100 + r, {20, 21, 22, 23, 24, 25, special[r]});
    const Verifier verifier(h, Settings::fromModule1());
    const auto program = Program::compile(u"L7A");
    const GsStat s = verifier.verify(&*program, Formula{1, 0, false, QStringLiteral("L7A")});
    // window: draws 2..8: miss miss hit miss miss hit miss
    EXPECT_EQ(s.lngYsTotal, 7);
    EXPECT_EQ(s.lngGsTrueSum, 2);
    EXPECT_EQ(s.intGsTrueCon, 1);
    EXPECT_EQ(s.intGsErrCon, 2);
    EXPECT_EQ(s.intGsErrLst, 1);
    EXPECT_EQ(rateText(s), QStringLiteral("28.57143% (2/7)"));
    EXPECT_EQ(*s.sglGsErrConPer, 2.0f);

    // Window of 3 with SyBq on: the last three draws (6, 6, 8, predicted by 5, 6, 6): miss hit miss.
    app::m1().intJsqs = 3;
    const GsStat w = Verifier(h, Settings::fromModule1()).verify(&*program, Formula{1, 0, false, QStringLiteral("L7A")});
    EXPECT_EQ(w.lngYsTotal, 3);
    EXPECT_EQ(w.lngGsTrueSum, 1);
}
