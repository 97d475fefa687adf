// The per-category breakdown under the number ranking's tabs: the ticked formulas of each
// category read on the ranking's draw, tallied per value, ranked in the window's direction; the
// one-category result in ErrarrLei and Module1 stays as it was.
#include <QLineEdit>

#include "results_fixture.h"

using namespace app;
using results::frmErrarr;

namespace {

struct F {
    int idx;
    int maType;
    bool kill;
    QString gongshi;
    bool ticked = true;
};

}  // namespace

class BreakdownTest : public ResultsTest {
protected:
    frmMain& startWith(const std::vector<F>& formulas, Banben b = BanbenTema)
    {
        {
            platform::Database db;
            EXPECT_TRUE(db.open(folder.path(dbFile(b))));
            for (const F& f : formulas)
                EXPECT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                                    {f.maType, f.kill ? -1 : 0, f.gongshi, f.gongshi, f.idx}));
        }
        frmMain& w = start(b);
        std::vector<bool>& ticks = m1().bolGsXz();
        ticks.assign(100, false);
        for (const F& f : formulas) ticks[size_t(f.idx)] = f.ticked;
        return w;
    }
    // Counts of the row named `name` in the grid of category cat: ETrrcount, Errcount, Trrcount.
    static QStringList rowOf(int cat, const QString& name)
    {
        platform::FlexGrid& g = *frmErrarr::existing()->MSFlexGrid2[size_t(cat + 1)];
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 1) == name) return {g.textMatrix(r, 2), g.textMatrix(r, 3), g.textMatrix(r, 4), g.textMatrix(r, 5)};
        return {};
    }
};

TEST_F(BreakdownTest, TickedFormulasOfEachCategoryAreTalliedByValue)
{
    startWith({
        {1, 0, true, "98"},           // 特码 kill: 49
        {2, 0, true, "50"},           // 1
        {3, 0, false, "7"},           // keep 7: every other number once
        {4, 0, true, "5", false},     // not ticked
        {5, 4, true, "38"},           // 数合 3 + 8
        {6, 15, true, "7"},           // 半头 slot 7
        {7, 15, false, "L1A"},        // no draw value: nothing
    });
    addDrawValues(2025001, {{'A', {0, 0, 0, 0, 0, 0, 9}}});
    ASSERT_TRUE(dbFormula().exec("UPDATE Lishi SET L1A = NULL"));
    // The one-category result of an earlier calculation.
    Module1& m = m1();
    m.intJsZhonglei = 3;
    m.intLeiETrrcount[4] = 5;
    results::showValueRanking(true);
    m.intGsCount = 77;
    m.intGsRowIdx.assign(5, 9);
    const auto leiBefore = m.intLeiETrrcount;
    const QVariant tableBefore = dbFormula().scalar("SELECT group_concat(num || ':' || ETrrcount) FROM ErrarrLei");

    m.lastCalcCase = 2;
    results::showNumberRanking(true);
    EXPECT_EQ(rowOf(0, "49"), (QStringList{"2", "1", "1", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(0, "1"), (QStringList{"2", "1", "1", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(0, "7"), (QStringList{"0", "0", "0", QStringLiteral("保留")}));
    EXPECT_EQ(rowOf(0, "5"), (QStringList{"1", "0", "1", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(4, "11"), (QStringList{"1", "1", "0", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(15, QStringLiteral("3头单")), (QStringList{"1", "1", "0", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(15, QStringLiteral("0头双")), (QStringList{"0", "0", "0", QStringLiteral("保留")}));
    platform::FlexGrid& g = *frmErrarr::existing()->MSFlexGrid2[1];
    EXPECT_EQ(g.rows(), 50);
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("排序结果"));
    EXPECT_EQ(foreColor(g, 49, 3), 65280u);
    EXPECT_EQ(frmErrarr::existing()->MSFlexGrid2[16]->rows(), 11);

    // Shared state stays.
    EXPECT_EQ(m.intJsZhonglei, 3);
    EXPECT_EQ(m.intLeiETrrcount, leiBefore);
    EXPECT_EQ(m.intGsCount, 77);
    EXPECT_EQ(m.intGsRowIdx, std::vector<int16_t>(5, 9));
    EXPECT_EQ(dbFormula().scalar("SELECT group_concat(num || ':' || ETrrcount) FROM ErrarrLei"), tableBefore);

    // With the add-one setting 98 stands for 1 and 50 for 2.
    m.bolMaAddIni = true;
    results::showNumberRanking(true);
    EXPECT_EQ(rowOf(0, "1"), (QStringList{"2", "1", "1", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(0, "2"), (QStringList{"2", "1", "1", QStringLiteral("滤杀")}));
    EXPECT_EQ(rowOf(0, "49"), (QStringList{"1", "0", "1", QStringLiteral("滤杀")}));
}

TEST_F(BreakdownTest, ReadsTheDrawTheRankingRestsOnAndFollowsItsDirection)
{
    frmMain& w = startWith({{1, 0, true, "L1A"}, {2, 3, true, "L1A"}});
    addDrawValues(2025001, {{'A', {10, 1, 1, 1, 1, 1, 1}}});
    addDrawValues(2025002, {{'A', {20, 1, 1, 1, 1, 1, 1}}});
    addDrawValues(2025003, {{'A', {31, 1, 1, 1, 1, 1, 1}}});

    struct Case {
        int calcCase;
        QString text3;
        QString killed;   // 特码 row killed
        QString tail;     // 数尾 row killed
    };
    // A verification of 2025002 reads the draw before it; a next-draw run the newest draw.
    for (const Case& c : {Case{6, "2025002", "10", "0"}, Case{2, "2025002", "31", "1"}, Case{4, "2025003", "20", "0"}}) {
        m1().lastCalcCase = int16_t(c.calcCase);
        w.Text3->setText(c.text3);
        results::showNumberRanking(c.calcCase == 2 || c.calcCase == 6);
        SCOPED_TRACE(c.calcCase);
        EXPECT_EQ(rowOf(0, c.killed).value(0), "1");
        EXPECT_EQ(rowOf(3, c.tail).value(0), "1");
        EXPECT_EQ(frmErrarr::existing()->MSFlexGrid2[1]->textMatrix(49, 1), c.killed);
    }

    // Descending after a double-click on the ranking: the killed values come first.
    frmErrarr::existing()->MSFlexGrid1->setCol(2);
    frmErrarr::existing()->MSFlexGrid1_DblClick();
    results::showNumberRanking(true);
    EXPECT_EQ(frmErrarr::existing()->MSFlexGrid2[1]->textMatrix(1, 1), "20");
    EXPECT_EQ(frmErrarr::existing()->MSFlexGrid2[4]->textMatrix(1, 1), "0");
}

TEST_F(BreakdownTest, PingweiReadsThePositionsFormulasAndTicks)
{
    {
        platform::Database db;
        ASSERT_TRUE(db.open(folder.path("formula2.mdb")));
        ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (0, -1, '12', '12', 1), "
                            "(0, -1, '13', '13', 2)"));
    }
    start(BanbenPingwei);
    m1().intPingWei = 2;
    addDrawValues(2025001, {{'A', {1, 2, 3, 4, 5, 6, 7}}});
    m1().bolGsXzPos[1].assign(10, true);    // position 1's ticks do not count here
    m1().bolGsXzPos[2].assign(10, false);
    m1().bolGsXzPos[2][2] = true;
    m1().lastCalcCase = 2;
    results::showNumberRanking(true);
    EXPECT_EQ(rowOf(0, "13").value(0), "1");
    EXPECT_EQ(rowOf(0, "12").value(0), "0");
}
