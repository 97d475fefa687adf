// Verification in the main window: Yansuan over the formula list (statistics into the formula
// grid and table Gongshi, next-draw values of ticked formulas, the zodiac state it leaves, the
// history grid's formula columns) and YansuanA over one page of formula columns.
#include <QSqlQuery>

#include "grids/grids_fixture.h"
#include "verify/history_column.h"

using namespace app;

namespace {

// Five draws whose special numbers are 5, 5, 7, 7, 7.
const int kSpecials[] = {5, 5, 7, 7, 7};

constexpr quint32 kBlue = 0xFF0000u, kGreen = 0x00FF00u, kWhite = 0xFFFFFFu, kNone = 0x80000005u;

struct StoredFigures {
    QVariant rate;
    int errCon, trueCon, errLst, trueLst;
};

StoredFigures stored(const QString& file, int idx)
{
    platform::Database db;
    EXPECT_TRUE(db.open(file));
    auto q = db.select("SELECT sglGsRate, intGsErrCon, intGsTrueCon, intGsErrLst, intGsTrueLst FROM Gongshi WHERE idx = ?",
                       {idx});
    if (!q || !q->next()) return {};
    return {q->value(0), q->value(1).toInt(), q->value(2).toInt(), q->value(3).toInt(), q->value(4).toInt()};
}

}  // namespace

class YansuanTest : public GridsTest {
protected:
    QString db;
    void SetUp() override
    {
        GridsTest::SetUp();
        db = folder.path("formula.mdb");
    }
    void addFixtureDraws()
    {
        for (int i = 0; i < 5; ++i) addDrawWith(db, 2020001 + i, {1, 2, 3, 4, 6, 8, kSpecials[i]}, 0, 0);
    }
    // Texts and back colours of a history grid column, rows 1..
    QStringList texts(frmMain& w, int c) { return column(*w.MSFlexGrid1, c); }
    std::vector<quint32> colours(frmMain& w, int c)
    {
        std::vector<quint32> out;
        for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) out.push_back(backColour(*w.MSFlexGrid1, r, c));
        return out;
    }
    QStringList row(frmMain& w, int r, int from, int to)
    {
        QStringList out;
        for (int c = from; c <= to; ++c) out << w.MSFlexGrid2->textMatrix(r, c);
        return out;
    }
};

TEST_F(YansuanTest, WholeListStatisticsNextDrawValuesAndTheFormulaTable)
{
    addFixtureDraws();
    addFormulaRows(db, {{1, 0, false, std::nullopt, "L7A"},               // 特码 keep: draw 2, 4, 5 right
                        {2, 0, true, std::nullopt, "L7A"},                // 特码 kill: draw 3 right
                        {3, 13, false, std::nullopt, "L7A"},              // 肖位 keep
                        {4, 0, false, std::nullopt, "10 / (L7A - 5)"}});  // no value on draws 1 and 2
    frmMain& w = start(BanbenTema);   // start-up verifies every formula (window 300, weighted)

    // Row k shows the formula with idx k. The window is all five draws, the first without a
    // prediction: weights 1, 4, 9, 16, 25.
    EXPECT_EQ(row(w, 1, 4, 15), QStringList({"7", "7", "81.81818% (45/55)", "1", "2", "0", "2", "81.81818%", "1", "2",
                                             "0", "2"}));
    EXPECT_EQ(row(w, 2, 6, 10), QStringList({"16.36364% (9/55)", "2", "1", "2", "0"}));
    EXPECT_EQ(row(w, 3, 4, 5), QStringList({"7", "7 19 31 43 "}));
    // Draws 1 and 2 give no value: no verdict on draws 1 to 3 (misses in the window), and the
    // newest value 5 predicts 5.
    EXPECT_EQ(row(w, 4, 4, 10), QStringList({"5", "5", "0% (0/55)", "5", "0", "5", "0"}));
    EXPECT_EQ(foreColour(*w.MSFlexGrid2, 1, 4), kBlue);
    EXPECT_EQ(foreColour(*w.MSFlexGrid2, 1, 5), kBlue);

    const StoredFigures f1 = stored(db, 1);
    EXPECT_FLOAT_EQ(f1.rate.toFloat(), 81.81818f);
    EXPECT_EQ(std::vector<int>({f1.errCon, f1.trueCon, f1.errLst, f1.trueLst}), std::vector<int>({1, 2, 0, 2}));
    EXPECT_EQ(stored(db, 2).errCon, 2);

    // A new draw (special number 9) stored by another connection is seen by the next run; an
    // unticked formula keeps the next-draw texts it was given.
    addDrawWith(db, 2020006, {1, 2, 3, 4, 6, 8, 9}, 0, 0);
    m1().bolGsXz()[3] = false;
    w.Yansuan();
    EXPECT_EQ(row(w, 1, 4, 6), QStringList({"9", "9", "49.45055% (45/91)"}));   // weight 36 more, a miss
    EXPECT_EQ(row(w, 3, 4, 5), QStringList({"7", "7 19 31 43 "}));
    EXPECT_FLOAT_EQ(stored(db, 1).rate.toFloat(), 49.45055f);
}

TEST_F(YansuanTest, CategoryViewRewritesItsOwnFormulasOnly)
{
    addFixtureDraws();
    addFormulaRows(db, {{1, 0, false, std::nullopt, "L7A"},
                        {2, 13, false, std::nullopt, "L7A"},
                        {3, 0, true, std::nullopt, "L7A"}});
    frmMain& w = start(BanbenTema);
    const QVariant weighted2 = stored(db, 2).rate;

    // Unweighted now, and the view of category 0: rows 1 and 2 show idx 1 and 3.
    m1().bolZqlJq = false;
    grids::Option1_Click(w, 0);
    grids::Option3_MouseUp(w);
    ASSERT_EQ(column(*w.MSFlexGrid2, 16), QStringList({"1", "3"}));
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 6), QStringLiteral("60% (3/5)"));
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(2, 6), QStringLiteral("20% (1/5)"));
    EXPECT_FLOAT_EQ(stored(db, 1).rate.toFloat(), 60.0f);
    EXPECT_FLOAT_EQ(stored(db, 3).rate.toFloat(), 20.0f);
    EXPECT_EQ(stored(db, 2).rate, weighted2);   // not in the view: its figures from the last run
}

TEST_F(YansuanTest, HistoryColumnsShowTheValueShownOnItsVerdictsColour)
{
    addFixtureDraws();
    addFormulaRows(db, {{1, 0, false, std::nullopt, "L7A"}, {2, 0, false, std::nullopt, "10 / (L7A - 5)"}});
    frmMain& w = start(BanbenTema);
    const QStringList drawColumns = column(*w.MSFlexGrid1, 7);

    w.Check1->click();
    ASSERT_EQ(w.MSFlexGrid1->cols(), 13);
    // Each row shows the prediction for its draw, coloured by that draw's verdict; the first draw
    // has none (empty and white); a draw whose prediction is Null shows nothing and no colour.
    EXPECT_EQ(texts(w, 11), QStringList({"", "5", "5", "7", "7"}));
    EXPECT_EQ(colours(w, 11), std::vector<quint32>({kWhite, kBlue, kGreen, kBlue, kBlue}));
    EXPECT_EQ(texts(w, 12), QStringList({"", "", "", "5", "5"}));
    EXPECT_EQ(colours(w, 12), std::vector<quint32>({kWhite, kNone, kNone, kGreen, kGreen}));
    EXPECT_EQ(column(*w.MSFlexGrid1, 7), drawColumns);

    // LsXs on: each row shows the value computed on its draw, coloured by the next draw's verdict;
    // the newest row waits for a draw to come.
    m1().bolLsXs = true;
    m1().strCanshuCol = QStringLiteral("Canshu");
    w.Yansuan();
    EXPECT_EQ(texts(w, 11), QStringList({"5", "5", "7", "7", "7"}));
    EXPECT_EQ(colours(w, 11), std::vector<quint32>({kBlue, kGreen, kBlue, kBlue, kNone}));

    // The statistics do not depend on the columns being shown.
    const QString withColumns = w.MSFlexGrid2->textMatrix(1, 6);
    w.Check1->click();
    EXPECT_EQ(w.MSFlexGrid1->cols(), 11);
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 6), withColumns);
}

TEST_F(YansuanTest, ZodiacStateLeftBehind)
{
    addFixtureDraws();   // 2020001 .. 2020005: zodiac year 2019 (the New Year after serial 7)
    addFormulaRows(db, {{1, 1, false, std::nullopt, "L7A"}});
    frmMain& w = start(BanbenTema);
    Module1& m = m1();

    // The newest draw's zodiac sets and values, and the year of the issue in Text1.
    w.Text1->setText(QStringLiteral("2021050"));
    w.Yansuan();
    EXPECT_EQ(m.lngSxYear, 2021);
    EXPECT_EQ(m.intSx[0], 12);   // ((2019 - 1972) Mod 12) + 1
    EXPECT_EQ(m.strSxHaoma[0], QStringLiteral("12、24、36、48"));
    EXPECT_EQ(m.strSxHaoma[11], QStringLiteral("01、13、25、37、49"));

    // A text that is no issue leaves the year where the walk left it: the newest draw's.
    w.Text1->setText(QStringLiteral("abc"));
    w.Yansuan();
    EXPECT_EQ(m.lngSxYear, 2019);
}

TEST_F(YansuanTest, EmptyHistoryGivesNoFiguresAndNoNextDrawTexts)
{
    addFormulaRows(db, {{1, 0, false, 42.0, "L7A"}, {2, 3, true, std::nullopt, "L7A"}});
    frmMain& w = start(BanbenTema);
    // No rate (empty, not an earlier figure) and runs of 0; the table's 42 gives way to no rate.
    EXPECT_EQ(row(w, 1, 4, 15), QStringList({"", "", "", "0", "0", "0", "0", "", "0", "0", "0", "0"}));
    EXPECT_TRUE(stored(db, 1).rate.isNull());
}

TEST_F(YansuanTest, UnreadableHistoryStoresNothingOverTheTable)
{
    addFixtureDraws();
    addFormulaRows(db, {{1, 0, false, std::nullopt, "L7A"}});
    frmMain& w = start(BanbenTema);
    EXPECT_FLOAT_EQ(stored(db, 1).rate.toFloat(), 81.81818f);
    // Table Lishi gone (a damaged file): the run shows no figures and keeps the stored ones.
    {
        platform::Database other;
        ASSERT_TRUE(other.open(db));
        ASSERT_TRUE(other.exec("ALTER TABLE Lishi RENAME TO LishiGone"));
    }
    w.Yansuan();
    EXPECT_EQ(row(w, 1, 6, 6), QStringList({""}));
    EXPECT_FLOAT_EQ(stored(db, 1).rate.toFloat(), 81.81818f);
}

TEST_F(YansuanTest, PagingPaintsThePageOnly)
{
    addDraws(db, 3);   // 落1码 is 1 on every draw
    addPlainFormulas(db, 1200);   // formula i: 特码 kill, L1A+i
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid1;
    auto tema = [](int i) { return QString::number((1 + i) % 49 == 0 ? 49 : (1 + i) % 49); };

    w.Check1->click();
    ASSERT_EQ(g.cols(), 1211);
    EXPECT_EQ(g.textMatrix(2, 11), tema(1));
    EXPECT_EQ(g.textMatrix(2, 1210), tema(1200));

    // Value 501: formulas 501 to 1000 in columns 11 to 510; the columns behind the page stay empty.
    w.HScroll1->setValue(501);
    EXPECT_EQ(g.textMatrix(2, 11), tema(501));
    EXPECT_EQ(g.textMatrix(3, 510), tema(1000));
    EXPECT_EQ(g.textMatrix(2, 511), QString());
    EXPECT_EQ(g.textMatrix(0, 511), QStringLiteral("式1001"));
    // A verification run on this page (a new look-back window) paints every formula into the
    // column headed with its number, never formula 1 under 式501.
    w.Yansuan();
    EXPECT_EQ(g.textMatrix(2, 11), tema(501));
    EXPECT_EQ(g.textMatrix(2, 511), tema(1001));
    EXPECT_EQ(g.textMatrix(2, 710), tema(1200));

    // Value 1001: the last 200 formulas in columns 11 to 210.
    w.HScroll1->setValue(1001);
    EXPECT_EQ(g.cols(), 211);
    EXPECT_EQ(g.textMatrix(2, 11), tema(1001));
    EXPECT_EQ(g.textMatrix(2, 210), tema(1200));
    EXPECT_EQ(backColour(g, 1, 210), kWhite);
    // Nothing but the history grid changes: no statistics are recomputed.
    EXPECT_FALSE(w.MSFlexGrid2->isHidden());
}

TEST_F(YansuanTest, PagingMapsTheElementRemainderOntoTheElements)
{
    addFixtureDraws();
    addFormulaRows(db, {{1, 12, false, std::nullopt, "L1A * 0 + 10"}});   // 五行 of 10: remainder 0
    frmMain& w = start(BanbenTema);
    Module1& m = m1();
    m.intWxIni = 1;
    m.intWxJin = 1, m.intWxMu = 2, m.intWxShui = 3, m.intWxHuo = 4, m.intWxTu = 5;

    // Yansuan keeps the bare remainder 0, which names no element with WxIni 1; the paging run
    // reads it as 土.
    w.Check1->click();
    EXPECT_EQ(texts(w, 11), QStringList({"", "", "", "", ""}));
    w.YansuanA();
    EXPECT_EQ(texts(w, 11), QStringList({"", "土", "土", "土", "土"}));
}

TEST_F(YansuanTest, PositionEditionPagingLeavesTheFormulaGridShown)
{
    const QString file = folder.path("formula1.mdb");
    addDraws(file, 2);
    addPlainFormulas(file, 3);
    frmMain& w = start(BanbenPingwei);
    w.Check1->click();
    w.MSFlexGrid2->setVisible(false);
    w.YansuanA();
    EXPECT_FALSE(w.MSFlexGrid2->isHidden());
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 13), QStringLiteral("4"));   // L1A + 3 on position 1's draws
}

TEST_F(YansuanTest, PositionEditionKeepsEachPositionsFiguresApart)
{
    const QString one = folder.path("formula1.mdb"), two = folder.path("formula2.mdb");
    addDraws(one, 5);
    addDraws(two, 3);
    for (const QString& f : {one, two}) addFormulaRows(f, {{1, 0, true}, {2, 3, true}});
    auto toPositionTwoInCategoryZero = [&] {
        frmMain& w = start(BanbenPingwei);   // position 1: every formula verified
        grids::Option1_Click(w, 0);
        grids::Option3_MouseUp(w);           // the view of category 0: idx 1 only
        m1().bolGsXzPos[2][1] = false;       // idx 1 unticked on position 2 only
        w.Option4[2]->setChecked(true);
        return &w;
    };
    frmMain* w = toPositionTwoInCategoryZero();
    ASSERT_FALSE(stored(one, 2).rate.isNull());

    // Position 2 verified its formula of the view; its idx 2, the same formula as position 1's,
    // was never verified on position 2's draws: neither its row in the table nor in the grid
    // takes position 1's figures.
    EXPECT_EQ(stored(two, 1).rate.toString(), QStringLiteral("0"));
    EXPECT_TRUE(stored(two, 2).rate.isNull());
    ASSERT_EQ(column(*w->MSFlexGrid2, 16), QStringList({"1", "2"}));
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 6), QStringLiteral("0% (0/14)"));
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(2, 6), QString());
    // The tick of position 2 decides: no next-draw value, though position 1 has idx 1 ticked.
    EXPECT_TRUE(m1().bolGsXzPos[1][1]);
    EXPECT_EQ(row(*w, 1, 4, 5), QStringList({"", ""}));

    // Position 2's whole list verified, then its figures cleared: a new main window does not
    // bring back the figures of the old one.
    grids::Option3_MouseUp(*w);
    ASSERT_FALSE(stored(two, 2).rate.isNull());
    {
        platform::Database db;
        ASSERT_TRUE(db.open(two));
        ASSERT_TRUE(db.exec("UPDATE Gongshi SET sglGsRate = NULL"));
    }
    toPositionTwoInCategoryZero();
    EXPECT_TRUE(stored(two, 2).rate.isNull());
}
