// Layout rules of the two grids, the texts of the statistics columns and the paging arithmetic.
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "grids/formula_results.h"
#include "grids/grid_layout.h"

using namespace grids;

// formulaHeading's second argument only changes column 6: with it set, the heading names the
// weighted algorithm; without it, the heading is just 正确率.
TEST(GridLayout, FormulaGridHeadingsAndWidths)
{
    const QStringList expected{"序号", "公式", "种类", "生杀", "计算值", "对应号码", "正确率（加权算法）",
                               "最大连错", "最大连对", "最后连错", "最后连对", "码均正确率", "码均最大连错",
                               "码均最大连对", "码均最后连错", "码均最后连对", ""};
    for (int c = 0; c < kFormulaGridCols; ++c) EXPECT_EQ(formulaHeading(c, true), expected[c]) << c;
    EXPECT_EQ(formulaHeading(6, false), QStringLiteral("正确率"));

    // Columns 2 and 16 have zero width, so they hold data without showing it.
    const int full[kFormulaGridCols] = {420, 4800, 0, 420, 600, 2000, 2800, 800, 800, 800, 800, 1000, 1200, 1200, 1200, 1200, 0};
    for (int c = 0; c < kFormulaGridCols; ++c) {
        EXPECT_EQ(formulaColumnWidth(c, false), full[c]) << c;
        // Passing true narrows only column 6, from 2800 to 2500; every other width stays the same.
        EXPECT_EQ(formulaColumnWidth(c, true), c == 6 ? 2500 : full[c]) << c;
    }
    EXPECT_EQ(killText(true), QStringLiteral("杀"));
    EXPECT_EQ(killText(false), QStringLiteral("生"));
    // A formula with no kill flag gets an empty cell, not 生.
    EXPECT_EQ(killText(std::nullopt), QString());
    EXPECT_EQ(categoryText(app::BanbenPingte, 1), QStringLiteral("平特肖"));
    // A category value outside the edition's names, such as 16, yields an empty text instead of
    // failing.
    EXPECT_EQ(categoryText(app::BanbenTema, 16), QString());
}

TEST(GridLayout, HistoryHeadingsPerEdition)
{
    const QStringList tema{"期号", "落1码", "落2码", "落3码", "落4码", "落5码", "落6码", "特码", "特肖", "特波", "特行"};
    for (int c = 0; c < kHistoryFixedCols; ++c) {
        EXPECT_EQ(historyHeading(c, app::BanbenTema, 1), tema[c]);
        EXPECT_EQ(historyHeading(c, app::BanbenPingma, 1), tema[c]);
    }
    // The position edition swaps 特 for 平 plus the chosen position in columns 8 to 10, so position
    // 3 reads 平3肖, 平3波 and 平3行.
    EXPECT_EQ(historyHeading(8, app::BanbenPingwei, 3), QStringLiteral("平3肖"));
    EXPECT_EQ(historyHeading(9, app::BanbenPingwei, 3), QStringLiteral("平3波"));
    EXPECT_EQ(historyHeading(10, app::BanbenPingwei, 3), QStringLiteral("平3行"));
    EXPECT_EQ(formulaColumnHeading(1), QStringLiteral("公式1"));
    EXPECT_EQ(formulaColumnHeading(99), QStringLiteral("公式99"));
    // From 100 on, the heading drops its first character: 公式99 becomes 式100, which keeps the text
    // no longer. Paged headings always use the short form.
    EXPECT_EQ(formulaColumnHeading(100), QStringLiteral("式100"));
    EXPECT_EQ(pagedColumnHeading(7), QStringLiteral("式7"));
    // Below this many rows the history grid does not scroll to its end: 30 for the special-number
    // edition, 40 for the others.
    EXPECT_EQ(historyScrollRows(app::BanbenTema), 30);
    for (auto b : {app::BanbenPingte, app::BanbenPingma, app::BanbenPingwei}) EXPECT_EQ(historyScrollRows(b), 40);
}

TEST(GridLayout, PagesOfFiveHundredFormulas)
{
    struct Case { int formulas, maximum; };
    // Pages hold 500 formulas, and the maximum is the first formula of the last page. For example,
    // 1200 formulas give pages starting at 1, 501 and 1001, so the maximum is 1001. Zero formulas
    // still give 1.
    for (Case c : {Case{0, 1}, {1, 1}, {500, 1}, {501, 501}, {1000, 501}, {1001, 1001}, {1200, 1001}})
        EXPECT_EQ(pageMaximum(c.formulas), c.maximum) << c.formulas;
    struct Snap { int value, start; };
    // Any value snaps down to its page start (777 becomes 501), and values below 1 snap to 1.
    for (Snap s : {Snap{1, 1}, {0, 1}, {-5, 1}, {2, 1}, {500, 1}, {501, 501}, {777, 501}, {1001, 1001}})
        EXPECT_EQ(pageStartOf(s.value), s.start) << s.value;
}

TEST(GridLayout, NumberColoursAndDrawWords)
{
    app::resetModule1(app::BanbenTema);
    EXPECT_EQ(numberColour(7), kRed);
    EXPECT_EQ(numberColour(10), kBlue);
    EXPECT_EQ(numberColour(5), kGreen);
    // Numbers outside 1 to 49, such as 0 and 50, fall through to green.
    EXPECT_EQ(numberColour(0), kGreen);
    EXPECT_EQ(numberColour(50), kGreen);

    // With the colour base set to 1, value 1 reads 红, 2 reads 蓝 in blue, and 3 reads 绿. Value 0
    // falls below the base and gets no word.
    app::m1().intBsIni = 1;
    EXPECT_EQ(colourWord(1)->first, QStringLiteral("红"));
    EXPECT_EQ(colourWord(2)->second, kBlue);
    EXPECT_EQ(colourWord(3)->first, QStringLiteral("绿"));
    EXPECT_FALSE(colourWord(0));
    app::m1().intWxIni = 1;
    EXPECT_EQ(elementWord(4), QStringLiteral("火"));
    EXPECT_EQ(elementWord(5), QStringLiteral("土"));
    EXPECT_EQ(elementWord(0), QString());
}

TEST(GridLayout, ZodiacOfTheSpecialNumberFollowsTheLunarYear)
{
    // The ASSERT below checks this premise, so a changed reset fails here instead of in the zodiac
    // checks.
    app::resetModule1(app::BanbenTema);   // 2014 New Year after its 13th draw
    ASSERT_EQ(app::m1().intChunjie[2014], 13);
    // The name is the number's zodiac in the draw's lunar year under every zodiac value setting.
    for (const auto& [base, inOrder] : {std::pair{1, false}, {0, false}, {1, true}, {0, true}}) {
        app::m1().intSxIni = int16_t(base);
        app::m1().bolSxSetup = inOrder;
        auto nameIn = [](int issue, int number) {
            const auto y = drawZodiacYear(issue, issue + 1);
            return y ? zodiacNameInYear(number, *y) : QStringLiteral("?");
        };
        const std::string setting = "SxIni " + std::to_string(base) + (inOrder ? " in order" : " by age");
        // Issue 2014013 is the last draw before the New Year, so 49 still falls in the old lunar
        // year as 蛇. From 2014014 on, 49 and 1 both read 马, and 2 steps back one sign to 蛇.
        EXPECT_EQ(nameIn(2014013, 49), QStringLiteral("蛇")) << setting;
        EXPECT_EQ(nameIn(2014014, 49), QStringLiteral("马")) << setting;
        EXPECT_EQ(nameIn(2014014, 1), QStringLiteral("马")) << setting;
        EXPECT_EQ(nameIn(2014014, 2), QStringLiteral("蛇")) << setting;
        // 6 and 30 lie 24 apart, two full cycles, so they share 鼠. The number 7 moves one sign on,
        // to 猪.
        EXPECT_EQ(nameIn(2025050, 30), QStringLiteral("鼠")) << setting;   // 2025 is a year of 蛇
        EXPECT_EQ(nameIn(2025050, 6), QStringLiteral("鼠")) << setting;
        EXPECT_EQ(nameIn(2025050, 7), QStringLiteral("猪")) << setting;
    }
    EXPECT_EQ(zodiacNameInYear(0, 2025), QString());
    // Issue 3000001 maps to a year with no New Year entry, so it gives no year at all.
    EXPECT_FALSE(drawZodiacYear(3000001, 3000002));
}

TEST(StatTexts, ColumnsSixToFifteen)
{
    verify::GsStat s;
    s.sglGsRate = 45.5f;
    s.lngGsTrueSum = 91;
    s.lngYsTotal = 200;
    s.intGsErrCon = 3;
    s.intGsTrueCon = 7;
    s.intGsErrLst = 0;
    s.intGsTrueLst = 2;
    s.sglGsRatePer = 12.5f;
    s.sglGsErrConPer = 1.5f;
    s.sglGsTrueConPer = 2;
    s.sglGsErrLstPer = 100.0f / 3;
    s.sglGsTrueLstPer = 0.25f;
    const auto t = statTexts(s, app::BanbenTema);
    // Column 6 joins the rate with the true count over the total. The value 100/3 prints as
    // 33.33333.
    const QStringList expected{"45.5% (91/200)", "3", "7", "0", "2", "12.5%", "1.5", "2", "33.33333", "0.25"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t[size_t(i)], expected[i]) << i + 6;

    // The sorted redraw of the special-number edition shows the rate alone; the others keep the sums.
    EXPECT_EQ(statTexts(s, app::BanbenTema, true)[0], QStringLiteral("45.5"));
    // Only the special-number edition drops the sums when sorted; the per-number rate in column 11
    // keeps its percent sign either way.
    EXPECT_EQ(statTexts(s, app::BanbenPingte, true)[0], QStringLiteral("45.5% (91/200)"));
    EXPECT_EQ(statTexts(s, app::BanbenTema, true)[5], QStringLiteral("12.5%"));

    // An empty window has no rate and no per-number figures.
    const auto e = statTexts(verify::GsStat{}, app::BanbenPingma);
    // A default GsStat leaves the rate and columns 11 to 15 empty, while the run counts show 0.
    EXPECT_EQ(e[0], QString());
    EXPECT_EQ(e[1], QStringLiteral("0"));
    for (int i = 5; i < 10; ++i) EXPECT_EQ(e[size_t(i)], QString()) << i + 6;
}
