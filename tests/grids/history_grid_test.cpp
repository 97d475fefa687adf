// The history grid: its draw columns per edition, the issue boxes, the formula columns with their
// pages, and the painting of a formula's column.
#include <QFontMetrics>

#include "grids_fixture.h"

using namespace app;

TEST_F(GridsTest, DrawRowsWithColoursZodiacColourAndElement)
{
    const QString db = folder.path("formula.mdb");
    addDrawWith(db, 2014013, {7, 5, 10, 1, 2, 3, 49}, 0, 3);   // before the 2014 New Year
    addDrawWith(db, 2014014, {11, 12, 13, 14, 15, 16, 49}, 1, 4);
    addDrawWith(db, 2014015, {11, 12, 13, 14, 15, 16, 5}, 9, 9);   // colour and element values outside the table
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid1;

    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 11);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("期号"));
    EXPECT_EQ(g.textMatrix(0, 10), QStringLiteral("特行"));
    EXPECT_EQ(column(g, 0), QStringList({"2014013", "2014014", "2014015"}));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("7"));
    EXPECT_EQ(foreColour(g, 1, 1), grids::kRed);
    EXPECT_EQ(foreColour(g, 1, 2), grids::kGreen);
    EXPECT_EQ(foreColour(g, 1, 3), grids::kBlue);
    g.setRow(1);
    g.setCol(7);
    EXPECT_EQ(g.cellFontName(), QStringLiteral("Modern No. 20"));
    EXPECT_TRUE(g.cellFontBold());
    EXPECT_EQ(column(g, 8), QStringList({"蛇", "马", "虎"}));
    EXPECT_EQ(column(g, 9), QStringList({"红", "蓝", ""}));
    EXPECT_EQ(foreColour(g, 2, 9), grids::kBlue);
    EXPECT_EQ(column(g, 10), QStringList({"火", "土", ""}));
    // The zodiac values left behind are those of the newest draw's lunar year.
    EXPECT_EQ(m1().intSx[6], 1);   // 马 holds 1, 13, 25 ... in 2014

    // The issue column shows all seven digits.
    const int needed = QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("2014013"));
    EXPECT_GT(g.colWidth(0) / platform::FlexGrid::kTwipsPerPixel, needed);
    EXPECT_GE(g.colWidth(0), 820);
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(g.colWidth(c), 600) << c;

    // The issue boxes: the next issue and the newest stored one.
    EXPECT_EQ(w.Text3->text(), QStringLiteral("2014015"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2014016"));
    EXPECT_EQ(m1().lngQihao, 2014016);
}

// The zodiac column names the number's zodiac in every zodiac value setting; the active values
// left behind follow the setting as before.
TEST_F(GridsTest, ZodiacColumnUnderEveryZodiacSetting)
{
    const QString db = folder.path("formula.mdb");
    addDrawWith(db, 2014013, {7, 5, 10, 1, 2, 3, 49}, 0, 3);
    addDrawWith(db, 2025050, {1, 2, 3, 4, 5, 6, 30}, 0, 3);
    frmMain& w = start(BanbenTema);
    for (const auto& [base, inOrder] : {std::pair{1, false}, {0, false}, {1, true}, {0, true}}) {
        m1().intSxIni = int16_t(base);
        m1().bolSxSetup = inOrder;
        w.AddHaoma();
        const std::string setting = "SxIni " + std::to_string(base) + (inOrder ? " in order" : " by age");
        EXPECT_EQ(column(*w.MSFlexGrid1, 8), QStringList({"蛇", "鼠"})) << setting;
        // 2025: 蛇 (k 5) holds the base by age, 鼠 (k 0) in order.
        EXPECT_EQ(m1().intSx[inOrder ? 0 : 5], base) << setting;
    }
}

TEST_F(GridsTest, PositionEditionDescribesTheChosenPosition)
{
    // Position 3 has its own database: the number there is 12, blue, water.
    addDrawWith(folder.path("formula3.mdb"), 2020001, {8, 3, 12, 20, 30, 40, 49}, 1, 2, 3);
    frmMain& w = start(BanbenPingwei);
    m1().intPingWei = 3;
    w.AddHaoma();
    platform::FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(0, 8), QStringLiteral("平3肖"));
    EXPECT_EQ(g.textMatrix(0, 10), QStringLiteral("平3行"));
    EXPECT_EQ(foreColour(g, 0, 3), grids::kMagenta);
    EXPECT_EQ(foreColour(g, 0, 1), grids::kBlack);
    EXPECT_EQ(g.textMatrix(1, 9), QStringLiteral("蓝"));
    EXPECT_EQ(g.textMatrix(1, 10), QStringLiteral("水"));
    EXPECT_FALSE(g.textMatrix(1, 8).isEmpty());
    g.setRow(1);
    g.setCol(3);
    EXPECT_EQ(g.cellFontName(), QStringLiteral("Book Antiqua"));
    EXPECT_TRUE(g.cellFontBold());
    g.setCol(1);
    EXPECT_EQ(g.cellFontName(), QStringLiteral("宋体"));
    EXPECT_FALSE(g.cellFontBold());
    g.setCol(7);
    EXPECT_EQ(g.cellFontName(), QStringLiteral("Modern No. 20"));
    EXPECT_FALSE(g.cellFontBold());
}

TEST_F(GridsTest, HistoryOpensAtItsEndFromTheEditionsThreshold)
{
    struct Case { Banben b; int draws; bool scrolls; };
    for (Case c : {Case{BanbenTema, 28, false}, {BanbenTema, 29, true}, {BanbenPingte, 38, false}, {BanbenPingte, 39, true}}) {
        window.reset();
        closeDatabases();
        const QString db = folder.path(dbFile(c.b));
        {
            platform::Database d;
            ASSERT_TRUE(d.open(db));
            ASSERT_TRUE(d.exec("DELETE FROM Lishi"));
        }
        addDraws(db, c.draws);
        frmMain& w = start(c.b);
        w.MSFlexGrid1->setTopRow(1);
        w.AddHaoma();
        EXPECT_EQ(w.MSFlexGrid1->rows(), c.draws + 1);
        EXPECT_EQ(w.MSFlexGrid1->topRow() == c.draws, c.scrolls) << c.b << " " << c.draws;
    }
}

TEST_F(GridsTest, EmptyHistoryKeepsTheHeadingsAndTheIssueInHand)
{
    frmMain& w = start(BanbenTema);
    m1().lngQihao = 2020010;
    w.AddHaoma();
    w.QihaoXianshi();
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(0, 7), QStringLiteral("特码"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2020010"));
}

TEST_F(GridsTest, FormulaColumnsFollowTheSwitch)
{
    const QString db = folder.path("formula.mdb");
    addDraws(db, 3);
    addPlainFormulas(db, 120);
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid1;

    w.Check1->click();
    EXPECT_EQ(g.cols(), 131);
    EXPECT_EQ(g.textMatrix(0, 11), QStringLiteral("公式1"));
    EXPECT_EQ(g.textMatrix(0, 109), QStringLiteral("公式99"));
    EXPECT_EQ(g.textMatrix(0, 110), QStringLiteral("式100"));
    EXPECT_EQ(g.textMatrix(0, 130), QStringLiteral("式120"));
    EXPECT_EQ(g.colWidth(130), 760);
    EXPECT_EQ(w.HScroll1->maximum(), 1);
    EXPECT_FALSE(g.isHidden());
    EXPECT_EQ(ui.busyDepth(), 0);
    EXPECT_GE(ui.busyCount(), 1);

    // A category view narrows the columns to the formulas of the view.
    grids::Option1_Click(w, 0);
    grids::Option3_MouseUp(w);
    EXPECT_EQ(g.cols(), 131);   // all 120 formulas are of category 0
    grids::Option1_Click(w, 4);
    EXPECT_EQ(g.cols(), 11);

    grids::Option3_MouseUp(w);
    w.Check1->click();
    EXPECT_EQ(g.cols(), 11);
    EXPECT_EQ(w.HScroll1->maximum(), 0);   // the special-number edition closes the pages
}

TEST_F(GridsTest, RefillOfAGridThatCannotHoldEveryFormulaColumn)
{
    // 600 draws and 30000 formulas pass the grid's capacity; 523 columns fit. Before the refill
    // the grid had one page of formula columns, as the switch leaves it after such a refusal.
    struct Case { Banben b; int cols; QString lastHeading; };
    for (const Case& c : {Case{BanbenTema, 523, QStringLiteral("式512")}, Case{BanbenPingma, 523, QStringLiteral("式512")},
                          Case{BanbenPingte, 511, QStringLiteral("式500")}}) {
        window.reset();
        closeDatabases();
        addDraws(folder.path(dbFile(c.b)), 600);
        frmMain& w = start(c.b);
        platform::FlexGrid& g = *w.MSFlexGrid1;
        w.Check1->setChecked(true);
        ASSERT_EQ(g.setCols(grids::kPageFallbackCols), 0);
        g.setTextMatrix(5, 300, QStringLiteral("old"));
        m1().intGsCount = 30000;
        w.AddHaoma();
        EXPECT_EQ(g.cols(), c.cols) << c.b;
        EXPECT_EQ(g.rows(), 601) << c.b;
        EXPECT_EQ(g.textMatrix(0, 109), QStringLiteral("公式99")) << c.b;
        EXPECT_EQ(g.textMatrix(0, c.cols - 1), c.lastHeading) << c.b;
        EXPECT_EQ(g.colWidth(c.cols - 1), 760) << c.b;
        EXPECT_EQ(g.textMatrix(5, 300), QString()) << c.b;

        // The switch turned on in such a grid: one page of formula columns, headed.
        w.Check1->setChecked(false);
        w.AddHaoma();
        w.Check1->click();
        EXPECT_EQ(g.cols(), 511) << c.b;
        EXPECT_EQ(g.textMatrix(0, 11), QStringLiteral("公式1")) << c.b;
        EXPECT_EQ(g.textMatrix(0, 510), QStringLiteral("式500")) << c.b;
        EXPECT_EQ(g.colWidth(510), 760) << c.b;
    }
}

TEST_F(GridsTest, PagesOfFormulaColumns)
{
    const QString db = folder.path("trelmoor.mdb");
    addDraws(db, 2);
    addPlainFormulas(db, 1200);
    frmMain& w = start(BanbenPingte);
    platform::FlexGrid& g = *w.MSFlexGrid1;

    w.Check1->click();
    EXPECT_EQ(w.HScroll1->maximum(), 1001);
    EXPECT_EQ(g.cols(), 1211);
    EXPECT_EQ(grids::historyColumnOf(g, 1), 11);
    EXPECT_EQ(grids::historyColumnOf(g, 1200), 1210);

    // One step right: formulas 501 to 1200, the page being 501 to 1000.
    w.HScroll1->setValue(501);
    EXPECT_EQ(g.cols(), 711);
    EXPECT_EQ(g.textMatrix(0, 11), QStringLiteral("式501"));
    EXPECT_EQ(g.textMatrix(0, 710), QStringLiteral("式1200"));
    EXPECT_EQ(grids::historyColumnOf(g, 501), 11);
    EXPECT_EQ(grids::historyColumnOf(g, 1000), 510);
    EXPECT_EQ(grids::historyColumnOf(g, 500), -1);
    EXPECT_TRUE(grids::onHistoryPage(1000));
    EXPECT_FALSE(grids::onHistoryPage(1001));
    EXPECT_FALSE(grids::onHistoryPage(500));
    EXPECT_FALSE(g.isHidden());

    // A value inside a page shows the page that holds it.
    w.HScroll1->setValue(777);
    EXPECT_EQ(w.HScroll1->value(), 501);
    EXPECT_EQ(g.textMatrix(0, 11), QStringLiteral("式501"));

    // Back to the first page: every column headed 式 and its number.
    w.HScroll1->setValue(1);
    EXPECT_EQ(g.cols(), 1211);
    EXPECT_EQ(g.textMatrix(0, 11), QStringLiteral("式1"));
    EXPECT_EQ(g.textMatrix(0, 109), QStringLiteral("式99"));

    // Off again: no formula columns; this edition keeps the page maximum.
    w.Check1->click();
    EXPECT_EQ(g.cols(), 11);
    EXPECT_EQ(w.HScroll1->maximum(), 1001);
}

TEST_F(GridsTest, PaintingAFormulaColumn)
{
    const QString db = folder.path("formula.mdb");
    addDraws(db, 5);
    addPlainFormulas(db, 2);
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid1;
    w.Check1->click();
    ASSERT_EQ(g.cols(), 13);

    const std::vector<uint32_t> colours{grids::kWhite, grids::kBlue, grids::kGreen, grids::kBlue, 0x80000005u};
    grids::paintHistoryColumn(g, 12, cells("v", colours));
    EXPECT_EQ(column(g, 12), QStringList({"v1", "v2", "v3", "v4", "v5"}));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(backColour(g, r, 12), colours[size_t(r - 1)]) << r;

    // Never into the draw columns, never past the last row.
    grids::paintHistoryColumn(g, 10, cells("x", colours));
    EXPECT_EQ(g.textMatrix(2, 10), QStringLiteral("金"));
    grids::paintHistoryColumn(g, 11, cells("y", {grids::kBlue, grids::kBlue, grids::kBlue, grids::kBlue, grids::kBlue, grids::kBlue}));
    EXPECT_EQ(g.rows(), 6);

    // A refill clears the columns; the verification that follows paints them again.
    w.AddHaoma();
    EXPECT_EQ(g.cols(), 13);
    EXPECT_EQ(column(g, 12), QStringList({"", "", "", "", ""}));
    EXPECT_NE(backColour(g, 3, 12), grids::kGreen);
}

TEST_F(GridsTest, VerificationListFollowsTheViewAndItsColumns)
{
    const QString db = folder.path("formula.mdb");
    addDraws(db, 2);
    addFormulaRows(db, {{1, 3, true}, {2, 7, false}, {3, 3, true}});
    frmMain& w = start(BanbenTema);
    auto idxs = [](const std::vector<verify::Formula>& fs) {
        std::vector<int> out;
        for (const auto& f : fs) out.push_back(f.idx);
        return out;
    };
    EXPECT_EQ(idxs(grids::verificationFormulas(false)), std::vector<int>({1, 2, 3}));
    m1().intZhonglei = 3;
    EXPECT_EQ(idxs(grids::verificationFormulas(true)), std::vector<int>({1, 3}));
    m1().bolDuoxuan = true;
    m1().bolZhongleiXz[7] = true;
    EXPECT_EQ(idxs(grids::verificationFormulas(true)), std::vector<int>({2}));
    const auto f = grids::verificationFormulas(false)[1];
    EXPECT_EQ(f.maType, 7);
    EXPECT_EQ(f.bolKill, std::optional<bool>(false));
    EXPECT_EQ(f.gongshi, expr(2));

    // Results given by the verification's own formula reach the row that shows it.
    grids::showStatistics(*w.MSFlexGrid2, f, figuresOf(2, 25));
    grids::showValueTexts(*w.MSFlexGrid2, f, {QStringLiteral("码单"), QStringLiteral("1 3 ")});
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(2, 6), QStringLiteral("25% (2/100)"));
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(2, 4), QStringLiteral("码单"));
}
