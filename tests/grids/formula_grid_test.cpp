// The formula grid: the full list, the category views, the value columns of a view, the display
// switch and the sort, and that every row shows its own formula's results.
#include <QApplication>
#include <QTest>

#include "app/uifonts.h"
#include "grids_fixture.h"
#include "grids/formula_results.h"

using namespace app;
using grids::FormulaRow;

namespace {

std::vector<int> rowIdx()
{
    const auto& v = m1().intGsRowIdx;
    return std::vector<int>(v.begin() + (v.empty() ? 0 : 1), v.end());
}

QStringList texts(std::initializer_list<int> idx, QString (*f)(int))
{
    QStringList out;
    for (int i : idx) out << f(i);
    return out;
}

}  // namespace

TEST_F(GridsTest, FullListShowsEveryFormulaWithItsTickAndHiddenColumns)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}, {2, 11, false}, {3, 1, true}});
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;

    m1().bolGsXz()[2] = false;
    w.AddGongshi();
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 17);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(g.textMatrix(0, 6), QStringLiteral("正确率（加权算法）"));
    EXPECT_EQ(g.textMatrix(0, 16), QString());
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(g, 1), texts({1, 2, 3}, chinese));
    EXPECT_EQ(column(g, 2), QStringList({"特码", "波色", "生肖"}));
    EXPECT_EQ(column(g, 3), QStringList({"杀", "生", "杀"}));
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "3"}));
    EXPECT_EQ(backColour(g, 1, 0), grids::kBlue);
    EXPECT_EQ(backColour(g, 2, 0), grids::kButtonFace);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.colWidth(16), 0);
    EXPECT_EQ(g.colWidth(6), grids::formulaColumnTwips(6, false, true, g.font()));
    EXPECT_EQ(m1().intGsCount, 3);
    EXPECT_EQ(rowIdx(), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(w.strGsTextCN, chinese(3));
    EXPECT_FALSE(g.isHidden());

    // The weighted-rate setting names column 6; 平特 names categories 0 and 1 after its edition.
    m1().bolZqlJq = false;
    w.AddGongshi();
    EXPECT_EQ(g.textMatrix(0, 6), QStringLiteral("正确率"));
}

// The widest texts of the statistics columns fit their columns in the grid's font: the rate with
// eleven-digit weighted totals over every draw, five-digit row numbers and runs, per-number figures.
// The widths given for the grid are kept where they are wide enough.
TEST_F(GridsTest, CellsShowTheirWholeTextInTheGridsFont)
{
    verify::GsStat wide;
    wide.sglGsRate = 84.03642f;
    wide.lngGsTrueSum = 17601136123;
    wide.lngYsTotal = 20945050123;
    wide.intGsErrCon = wide.intGsTrueCon = wide.intGsErrLst = wide.intGsTrueLst = 32767;
    wide.sglGsRatePer = 98.66942f;
    wide.sglGsErrConPer = wide.sglGsErrLstPer = -0.08333334f;
    wide.sglGsTrueConPer = wide.sglGsTrueLstPer = 393204.f;
    const auto texts = grids::statTexts(wide, BanbenTema, false);
    ASSERT_EQ(texts[0], QStringLiteral("84.03642% (17601136123/20945050123)"));

    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}, {2, 1, false}});
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    for (const QFont& font : {app::uiFont(), QFont(QStringLiteral("DejaVu Sans"), 9), QFont(QStringLiteral("DejaVu Sans"), 12)}) {
        g.setFont(font);
        for (bool categoryView : {false, true}) {
            if (categoryView != w.Option3->isChecked()) grids::Option3_MouseUp(w);
            w.AddGongshi();
            const QFontMetrics fm(g.font());
            auto fits = [&](int c, const QString& text) {
                return fm.horizontalAdvance(text) + 6 <= g.colWidth(c) / platform::FlexGrid::kTwipsPerPixel;
            };
            const std::string where = font.family().toStdString() + (categoryView ? " view" : " list");
            EXPECT_TRUE(fits(0, QStringLiteral("32767"))) << where;
            for (int c = 6; c <= 15; ++c) {
                EXPECT_TRUE(fits(c, texts[size_t(c - 6)])) << where << " column " << c;
                EXPECT_TRUE(fits(c, g.textMatrix(0, c))) << where << " heading " << c;
                EXPECT_GE(g.colWidth(c), grids::formulaColumnWidth(c, categoryView)) << where << " column " << c;
            }
            EXPECT_EQ(g.colWidth(1), 4800);
            EXPECT_EQ(g.colWidth(2), 0);
            EXPECT_EQ(g.colWidth(16), 0);
        }
    }
}

// Text on the blue tick mark is white; the marks themselves keep their colour values.
TEST_F(GridsTest, TickedRowNumberIsWhiteOnBlue)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}, {2, 0, true}});
    frmMain& w = start(BanbenTema);
    m1().bolGsXz()[2] = false;
    w.AddGongshi();
    platform::FlexGrid& g = *w.MSFlexGrid2;
    EXPECT_EQ(backColour(g, 1, 0), grids::kBlue);
    EXPECT_EQ(g.shownTextColor(1, 0), QColor(Qt::white));
    EXPECT_NE(g.shownTextColor(2, 0), QColor(Qt::white));
    g.setRow(1);
    g.setCol(0);
    EXPECT_EQ(g.cellForeColor(), platform::FlexGrid::kButtonText);
}

TEST_F(GridsTest, FullListOpensAtItsEndFromThirtyRows)
{
    const QString db = folder.path("formula.mdb");
    addPlainFormulas(db, 28);
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    g.setTopRow(1);
    w.AddGongshi();
    EXPECT_EQ(g.rows(), 29);
    EXPECT_EQ(g.topRow(), 1);

    addFormulaRows(db, {{29, 0, true}});
    w.AddGongshi();
    EXPECT_EQ(g.rows(), 30);
    EXPECT_EQ(g.topRow(), 29);
}

TEST_F(GridsTest, EmptyLibraryLeavesTheHeadingRowAlone)
{
    frmMain& w = start(BanbenPingte);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 1);
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(0, 5), QStringLiteral("对应号码"));
    EXPECT_EQ(m1().intGsCount, 0);
}

TEST_F(GridsTest, SortShowsEachFormulasOwnResultsAndKeepsTheTicks)
{
    const QString db = folder.path("formula.mdb");
    addFormulaRows(db, {{1, 0, true, 40}, {2, 0, false, 10}, {3, 0, true, 30}, {4, 0, true}});
    frmMain& w = start(BanbenTema);
    storeRates(db, {{1, 40}, {2, 10}, {3, 30}});   // start-up's verification of no draws stored none
    platform::FlexGrid& g = *w.MSFlexGrid2;
    const std::map<int, float> rates{{1, 40}, {2, 10}, {3, 30}, {4, 20}};
    for (int r = 1; r <= 4; ++r) {
        const FormulaRow f = shownFormula(r);
        grids::showStatistics(g, f, figuresOf(f.idx, rates.at(f.idx)));
        grids::showValueTexts(g, f, {QStringLiteral("值%1").arg(f.idx), QStringLiteral("号%1").arg(f.idx)});
    }
    EXPECT_EQ(g.textMatrix(1, 6), QStringLiteral("40% (1/100)"));
    m1().bolGsXz()[3] = false;

    // Column 6: the formula without a stored rate first, then 10, 30, 40.
    for (int twice = 0; twice < 2; ++twice) {
        g.setRow(1);
        g.setCol(6);
        grids::MSFlexGrid2_DblClick(w);
        EXPECT_EQ(rowIdx(), std::vector<int>({4, 2, 3, 1}));
        EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(column(g, 16), QStringList({"4", "2", "3", "1"}));
        EXPECT_EQ(column(g, 1), texts({4, 2, 3, 1}, chinese));
        EXPECT_EQ(column(g, 3), QStringList({"杀", "生", "杀", "杀"}));
        // The special-number edition's sorted redraw shows the bare rate.
        EXPECT_EQ(column(g, 6), QStringList({"20", "10", "30", "40"}));
        EXPECT_EQ(column(g, 7), QStringList({"4", "2", "3", "1"}));
        EXPECT_EQ(column(g, 11), QStringList({"10%", "5%", "15%", "20%"}));
        EXPECT_EQ(column(g, 4), QStringList({"值4", "值2", "值3", "值1"}));
        EXPECT_EQ(column(g, 5), QStringList({"号4", "号2", "号3", "号1"}));
        EXPECT_EQ(foreColour(g, 1, 4), grids::kBlue);
        EXPECT_EQ(backColour(g, 3, 0), grids::kButtonFace);   // idx 3, unticked
        EXPECT_EQ(backColour(g, 1, 0), grids::kBlue);
    }

    // A double-click on a column below 6 redraws the same order with fresh tick colours.
    m1().bolGsXz()[3] = true;
    g.setCol(2);
    grids::MSFlexGrid2_DblClick(w);
    EXPECT_EQ(column(g, 16), QStringList({"4", "2", "3", "1"}));
    EXPECT_EQ(backColour(g, 3, 0), grids::kBlue);

    // A verification after the sort writes each formula's figures into the row that shows it.
    grids::showStatistics(g, shownFormula(4), figuresOf(1, 99));
    EXPECT_EQ(g.textMatrix(4, 6), QStringLiteral("99% (1/100)"));
    EXPECT_EQ(g.textMatrix(1, 6), QStringLiteral("20"));
}

TEST_F(GridsTest, SortOfACategoryViewInOtherEditionsKeepsTheSumsInColumnSix)
{
    const QString db = folder.path("trelmoor.mdb");
    addFormulaRows(db, {{1, 2, true, 50}, {2, 3, true, 5}, {3, 2, true, 20}});
    frmMain& w = start(BanbenPingte);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    grids::Option1_Click(w, 2);
    grids::Option3_MouseUp(w);
    ASSERT_EQ(column(g, 16), QStringList({"1", "3"}));
    storeRates(db, {{1, 50}, {3, 20}});   // the verification of no draws stored none
    grids::showStatistics(g, shownFormula(1), figuresOf(1, 50));
    grids::showStatistics(g, shownFormula(2), figuresOf(3, 20));

    g.setCol(9);
    grids::MSFlexGrid2_DblClick(w);   // last run of misses: both Null in the table, idx order
    EXPECT_EQ(column(g, 16), QStringList({"1", "3"}));
    g.setCol(6);
    grids::MSFlexGrid2_DblClick(w);
    EXPECT_EQ(column(g, 16), QStringList({"3", "1"}));
    EXPECT_EQ(column(g, 6), QStringList({"20% (3/100)", "50% (1/100)"}));
    EXPECT_EQ(g.rows(), 3);
}

TEST_F(GridsTest, CategoryViewsOfOneAndOfSeveralCategories)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 3, true}, {2, 7, true}, {3, 5, true}, {4, 3, false}, {5, 7, true}});
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    auto captionColour = [&](int k) { return w.Option1[size_t(k)]->palette().color(QPalette::WindowText); };

    // Several-category mode with nothing chosen: an empty view.
    w.TabStrip2->setCurrentIndex(1);
    EXPECT_TRUE(m1().bolDuoxuan);
    EXPECT_EQ(g.rows(), 6);   // the tab alone refills nothing
    grids::Option3_MouseUp(w);
    EXPECT_TRUE(w.bolXsLei);
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.colWidth(6), grids::formulaColumnTwips(6, true, true, g.font()));

    // Categories 3, 7 and 3 again: both categories together, in idx order.
    for (int k : {3, 7, 3}) grids::Option1_Click(w, k);
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(m1().intZhonglei, 3);
    EXPECT_EQ(captionColour(7), QColor(Qt::blue));
    EXPECT_EQ(m1().intGsCount, 4);

    // "清空多选": black captions, no refill; the next click shows that category alone.
    grids::Command27_Click(w);
    EXPECT_EQ(captionColour(3), QColor(Qt::black));
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "4", "5"}));
    grids::Option1_Click(w, 5);
    EXPECT_EQ(column(g, 16), QStringList({"3"}));

    // One-category mode shows the current category; the chosen set stays for the next switch.
    w.TabStrip2->setCurrentIndex(0);
    grids::Option1_Click(w, 7);
    EXPECT_EQ(column(g, 16), QStringList({"2", "5"}));
    w.TabStrip2->setCurrentIndex(1);
    grids::Option1_Click(w, 3);
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "3", "4", "5"}));   // 5, 7 and now 3

    // The view button up again: the full list, column 6 at its full width.
    grids::Option3_MouseUp(w);
    EXPECT_FALSE(w.bolXsLei);
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.colWidth(6), grids::formulaColumnTwips(6, false, true, g.font()));

    // With the view button up a category click only records the category.
    grids::Option1_Click(w, 7);
    EXPECT_EQ(m1().intZhonglei, 7);
    EXPECT_EQ(g.rows(), 6);
}

TEST_F(GridsTest, ViewButtonAnswersTheReleaseOfAnyMouseButton)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 3, true}, {2, 7, true}});
    frmMain& w = start(BanbenTema);
    m1().intZhonglei = 7;
    struct Step { Qt::MouseButton button; bool pressed; int rows; };
    for (Step s : {Step{Qt::LeftButton, true, 2}, {Qt::RightButton, false, 3}, {Qt::RightButton, true, 2},
                   {Qt::MiddleButton, false, 3}}) {
        QTest::mouseClick(w.Option3, s.button);
        EXPECT_EQ(w.bolXsLei, s.pressed) << s.button;
        EXPECT_EQ(w.Option3->isChecked(), s.pressed) << s.button;
        EXPECT_EQ(w.MSFlexGrid2->rows(), s.rows) << s.button;
    }
}

TEST_F(GridsTest, OtherEditionsHaveOneCategoryViewsOnly)
{
    addFormulaRows(folder.path("vandrel.mdb"), {{1, 3, true}, {2, 7, true}, {3, 3, true}});
    frmMain& w = start(BanbenPingma);
    EXPECT_EQ(w.TabStrip2, nullptr);
    m1().bolDuoxuan = true;   // never set in this edition; it must not matter
    grids::Option1_Click(w, 3);
    EXPECT_FALSE(m1().bolZhongleiXz[3]);
    grids::Option3_MouseUp(w);
    EXPECT_EQ(column(*w.MSFlexGrid2, 16), QStringList({"1", "3"}));
    EXPECT_EQ(column(*w.MSFlexGrid2, 2), QStringList({"数尾", "数尾"}));
}

TEST_F(GridsTest, CategoryViewShowsNextDrawValuesOfTickedFormulas)
{
    const QString db = folder.path("formula.mdb");
    addDrawWith(db, 2020001, {3, 2, 3, 4, 5, 6, 7}, 0, 0);
    addDrawWith(db, 2020002, {10, 2, 3, 4, 5, 6, 7}, 0, 0);   // the newest draw: 落1码 is 10
    addFormulaRows(db, {{1, 2, true, std::nullopt, "L1A+1"},    // 数头 of 11: 1
                        {2, 2, false, std::nullopt, "L1A+12"},  // 数头 of 22: 2
                        {3, 0, true, std::nullopt, "L1A+39"},   // 特码 49
                        {4, 2, true, std::nullopt, "L1A/0"},    // no value
                        {5, 0, true, std::nullopt, "L1A+40"}}); // 特码 of 50: 1
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;

    grids::Option1_Click(w, 2);
    grids::Option3_MouseUp(w);
    grids::showStatistics(g, shownFormula(2), figuresOf(2, 50));
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "4"}));
    EXPECT_EQ(column(g, 4), QStringList({"1", "2", ""}));
    EXPECT_EQ(column(g, 5), QStringList({"10 11 12 13 14 15 16 17 18 19 ", "20 21 22 23 24 25 26 27 28 29 ", ""}));
    EXPECT_EQ(foreColour(g, 2, 5), grids::kBlue);
    EXPECT_EQ(column(g, 6).value(1), QStringLiteral("50% (2/100)"));

    // Unticked: no value, and its own earlier number list.
    m1().bolGsXz()[2] = false;
    grids::Option1_Click(w, 2);
    EXPECT_EQ(column(g, 4), QStringList({"1", "", ""}));
    EXPECT_EQ(column(g, 5)[1], QStringLiteral("20 21 22 23 24 25 26 27 28 29 "));
    EXPECT_EQ(backColour(g, 2, 0), grids::kButtonFace);

    // 特码: 49 stays 49, 50 is 1.
    grids::Option1_Click(w, 0);
    EXPECT_EQ(column(g, 4), QStringList({"49", "1"}));
    EXPECT_EQ(column(g, 5), QStringList({"49", "1"}));
}

// The view maps a value by its own rules, which part from the verification run's for negative
// values; a value without an element row costs only its own list.
TEST_F(GridsTest, CategoryViewMapsNegativeValuesByItsOwnRules)
{
    const QString db = folder.path("formula.mdb");
    addDrawWith(db, 2020001, {10, 2, 3, 4, 5, 6, 7}, 0, 0);   // 落1码 is 10
    addFormulaRows(db, {{1, 14, true, std::nullopt, "L1A-11"},   // 大小双 of -1
                        {2, 12, true, std::nullopt, "L1A-11"},   // 五行 of -1
                        {3, 12, true, std::nullopt, "L1A-3"},    // 五行 of 7
                        {4, 3, true, std::nullopt, "L1A-13"}});  // 数尾 of -3
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    auto viewOf = [&](int category) {
        m1().intZhonglei = int16_t(category);
        w.AddGongshiZhonglei();
        w.AddGongshiCsZhonglei();
    };

    viewOf(14);
    EXPECT_EQ(column(g, 4), QStringList({"小单"}));
    EXPECT_EQ(column(g, 5), QStringList({"2 4 6 8 10 12 14 16 18 20 22 24 "}));

    viewOf(12);
    QString water;
    for (int j = 1; j <= 11; ++j)
        if (const int n = m1().intWxHaoma[2][size_t(j)]; n > 0) water += QString::number(n) + QLatin1Char(' ');
    ASSERT_FALSE(water.isEmpty());
    EXPECT_EQ(column(g, 16), QStringList({"2", "3"}));
    EXPECT_EQ(column(g, 4), QStringList({"土", "水"}));
    EXPECT_EQ(column(g, 5), QStringList({"", water}));
    EXPECT_EQ(foreColour(g, 2, 5), grids::kBlue);

    viewOf(3);
    EXPECT_EQ(column(g, 4), QStringList({"-3"}));
    EXPECT_EQ(column(g, 5), QStringList({"-3 7 17 27 37 "}));
}

TEST_F(GridsTest, DisplaySwitchChangesOnlyTheFormulaText)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}, {2, 0, true}});
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    grids::showStatistics(g, shownFormula(1), figuresOf(1, 12.5f));

    w.TabStrip1->setCurrentIndex(1);   // the user picks 公式英文显示
    EXPECT_FALSE(m1().bolGsCN);
    EXPECT_EQ(column(g, 1), texts({1, 2}, expr));
    EXPECT_EQ(g.textMatrix(1, 6), QStringLiteral("12.5% (1/100)"));

    // Called by code (the formula text export) the switch also moves the tab.
    grids::TabStrip1_Click(w);
    EXPECT_TRUE(m1().bolGsCN);
    EXPECT_EQ(w.TabStrip1->currentIndex(), 0);
    EXPECT_EQ(column(g, 1), texts({1, 2}, chinese));
    EXPECT_EQ(g.textMatrix(1, 6), QStringLiteral("12.5% (1/100)"));
}

TEST_F(GridsTest, RefillLeavesNoCellOfAnotherFormula)
{
    const QString db = folder.path("formula.mdb");
    addFormulaRows(db, {{1, 0, true}, {2, 0, true}, {3, 0, true}});
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid2;
    for (int r = 1; r <= 3; ++r) grids::showStatistics(g, shownFormula(r), figuresOf(r, 10.0f * r));

    // The library is replaced and renumbered: idx 1 is now another formula, idx 2 is gone.
    {
        platform::Database d;
        ASSERT_TRUE(d.open(db));
        ASSERT_TRUE(d.exec("DELETE FROM Gongshi"));
    }
    addFormulaRows(db, {{1, 5, false}});
    w.AddGongshi();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("码单双"));
    for (int c = 4; c <= 15; ++c) EXPECT_EQ(g.textMatrix(1, c), QString()) << c;

    // A fill with more formulas: the new rows start empty.
    addFormulaRows(db, {{2, 0, true}, {3, 0, true}});
    w.AddGongshi();
    EXPECT_EQ(g.rows(), 4);
    // idx 2 and 3 hold the same formulas as before the replacement, and show their figures.
    EXPECT_EQ(g.textMatrix(2, 6), QStringLiteral("20% (2/100)"));
    EXPECT_EQ(g.textMatrix(3, 6), QStringLiteral("30% (3/100)"));
    EXPECT_EQ(g.textMatrix(1, 6), QString());
}

// A refill that opens the grids at their end shows the newest row whole, above the horizontal
// scroll bar, in the formula grid and in the history grid.
TEST_F(GridsTest, NewestRowIsWhollyVisibleAfterARefill)
{
    const QString db = folder.path("formula.mdb");
    addPlainFormulas(db, 45);
    addDraws(db, 60);
    frmMain& w = start(BanbenTema);
    w.resize(1280, 700);
    w.show();
    QApplication::processEvents();
    auto lastRowShown = [](platform::FlexGrid& g) {
        const QRect cell = g.visualRect(g.model()->index(g.rows() - 2, 0));
        return cell.isValid() && cell.top() >= 0 && cell.bottom() < g.viewport()->height();
    };
    for (int round = 0; round < 2; ++round) {
        w.AddGongshi();
        w.AddHaoma();
        w.Yansuan();
        QApplication::processEvents();
        EXPECT_TRUE(lastRowShown(*w.MSFlexGrid2)) << round;
        EXPECT_TRUE(lastRowShown(*w.MSFlexGrid1)) << round;
        w.resize(1280, 760);
        QApplication::processEvents();
    }
}
