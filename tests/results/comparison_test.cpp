// The recent-draw comparison of both ranking windows: counts over the newest draws by the chosen
// balls, the sums, what is stored for the re-sort, and a draw count that is no whole number.
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <numeric>

#include "results/ranking.h"
#include "results_fixture.h"

using namespace app;
using results::frmErrarr;
using results::frmErrarrLei;

namespace {

int sumOf(const QStringList& cells)
{
    int s = 0;
    for (const QString& c : cells) s += c.toInt();
    return s;
}

}  // namespace

class ComparisonTest : public ResultsTest {
protected:
    // Three draws; the newest has the special number 17.
    void addThreeDraws()
    {
        addDrawValues(2025001, {{'A', {1, 2, 3, 4, 5, 6, 7}}});
        addDrawValues(2025002, {{'A', {8, 9, 10, 11, 12, 13, 14}}});
        addDrawValues(2025003, {{'A', {20, 21, 22, 23, 24, 25, 17}}});
    }
    frmErrarr* numberWindow(Banben b)
    {
        start(b);
        addThreeDraws();
        kill(17, 2);
        kill(3);
        results::showNumberRanking(true);
        return frmErrarr::existing();
    }
    static void press(const results::ComparisonFrame& f, const QString& n, int option)
    {
        f.Text1->setText(n);
        f.Option6[size_t(option)]->setChecked(true);
        f.Command3->click();
    }
};

TEST_F(ComparisonTest, OneDrawSpecialNumberCountsTheNewestSpecialNumberOnly)
{
    frmErrarr* w = numberWindow(BanbenTema);
    press(w->comparison, "1", 0);
    platform::FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_EQ(g.cols(), 11);
    EXPECT_EQ(g.textMatrix(0, 9), QStringLiteral("前期开出次数"));
    EXPECT_EQ(g.textMatrix(0, 10), QStringLiteral("杀留值加开出次"));
    // The designed width, widened so that the heading shows whole in the grid's font.
    EXPECT_GE(g.colWidth(10), 1300);
    EXPECT_GE(g.colWidth(10) / 15, QFontMetrics(g.font()).horizontalAdvance(g.textMatrix(0, 10)));
    EXPECT_EQ(sumOf(column(g, 9)), 1);
    for (int r = 1; r < g.rows(); ++r) {
        const int kj = g.textMatrix(r, 1) == "17" ? 1 : 0;
        EXPECT_EQ(g.textMatrix(r, 9).toInt(), kj);
        EXPECT_EQ(g.textMatrix(r, 10).toInt(), g.textMatrix(r, 2).toInt() + kj);
    }
    EXPECT_EQ(dbFormula().scalar("SELECT KJ FROM Errarr WHERE num = 17").toInt(), 1);
    EXPECT_EQ(dbFormula().scalar("SELECT ETrrKJ FROM Errarr WHERE num = 17").toInt(), 3);
    EXPECT_EQ(dbFormula().scalar("SELECT ETrrKJ FROM Errarr WHERE num = 3").toInt(), 1);
    EXPECT_EQ(g.row(), g.rows() - 1);
    EXPECT_EQ(g.col(), 10);
}

TEST_F(ComparisonTest, TotalsFollowTheBallsAndTheDrawsCounted)
{
    frmErrarr* w = numberWindow(BanbenTema);
    platform::FlexGrid& g = *w->MSFlexGrid1;
    struct Case {
        QString n;
        int option;
        int total;
    };
    // N above the stored draws counts all three; a second press replaces the first.
    for (const Case& c : {Case{"2", 0, 2}, Case{"2", 1, 12}, Case{"2", 2, 14}, Case{"10", 2, 21}, Case{"3", 1, 18}}) {
        press(w->comparison, c.n, c.option);
        EXPECT_EQ(sumOf(column(g, 9)), c.total) << c.n.toStdString() << " " << c.option;
        EXPECT_EQ(dbFormula().scalar("SELECT SUM(KJ) FROM Errarr").toInt(), c.total);
    }
    // The re-sort reads the counts back: a double-click on the count column orders by them.
    g.setCol(9);
    w->MSFlexGrid1_DblClick();
    EXPECT_EQ(g.textMatrix(1, 9), "1");
    EXPECT_EQ(g.textMatrix(49, 9), "0");
    EXPECT_EQ(g.textMatrix(1, 1), "1");
    EXPECT_EQ(g.textMatrix(1, 10), "1");
}

TEST_F(ComparisonTest, ADrawCountThatIsNoWholeNumberChangesNothing)
{
    frmErrarr* w = numberWindow(BanbenTema);
    ASSERT_TRUE(dbFormula().exec("UPDATE Errarr SET KJ = 5"));
    // The window's own box takes digits only: the other forms reach it from the program.
    for (const QString n : {"", "0", "1.5", "-2", "abc"}) {
        press(w->comparison, n, 0);
        EXPECT_EQ(w->MSFlexGrid1->cols(), 9) << n.toStdString();
    }
    EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 5);
    EXPECT_EQ(dbFormula().scalar("SELECT MIN(KJ) FROM Errarr").toInt(), 5);
}

TEST_F(ComparisonTest, PingteAndPingmaCountOnly)
{
    for (Banben b : {BanbenPingte, BanbenPingma}) {
        frmErrarr* w = numberWindow(b);
        ASSERT_TRUE(dbFormula().exec("UPDATE Errarr SET ETrrKJ = 99"));
        press(w->comparison, "1", 2);
        EXPECT_EQ(w->MSFlexGrid1->cols(), 10);
        EXPECT_EQ(sumOf(column(*w->MSFlexGrid1, 9)), 7);
        EXPECT_EQ(dbFormula().scalar("SELECT SUM(KJ) FROM Errarr").toInt(), 7);
        EXPECT_EQ(dbFormula().scalar("SELECT MIN(ETrrKJ) FROM Errarr").toInt(), 99);
    }
}

TEST_F(ComparisonTest, ValueWindowCountsTheCategorysAttribute)
{
    start(BanbenTema);
    for (int k = 0; k < 12; ++k) m1().intSx[size_t(k)] = int16_t(k + 1);   // 鼠 1 ... 猪 12
    m1().intDsIni = 1;
    // B: zodiac values; H: segments; C: colour values (red 0, blue 1, green 2).
    addDrawValues(2025001, {{'B', {1, 1, 2, 3, 4, 5, 6}}, {'H', {1, 2, 3, 7, 7, 7, 7}}, {'C', {0, 0, 1, 2, 2, 2, 0}}});
    addDrawValues(2025002, {{'B', {7, 8, 9, 10, 11, 12, 12}}, {'H', {1, 1, 1, 1, 1, 1, 2}}, {'C', {0, 1, 1, 1, 2, 2, 2}}});

    struct Case {
        int cat;
        int option;
        QString row;   // name of the row looked at
        int count;     // its count
        int num;       // its record in ErrarrLei
        int total;     // all rows' counts
    };
    const Case cases[] = {
        {1, 2, "鼠", 2, 1, 14},     // two balls of one draw with one zodiac count twice
        {1, 0, "猪", 1, 0, 2},
        {7, 2, "牲畜", 7, 0, 14},   // 牛 2 in the first draw; 马, 羊, 鸡, 狗 and 猪 twice in the second
        {9, 2, "7", 4, 7, 14},      // the seventh segment in the record num 7
        {9, 1, "1", 7, 1, 12},
        {11, 2, "红", 4, 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat);
        m1().intJsZhonglei = int16_t(c.cat);
        m1().intLeiETrrcount = {};
        results::showValueRanking(true);
        frmErrarrLei* w = frmErrarrLei::existing();
        press(w->comparison, "2", c.option);
        platform::FlexGrid& g = *w->MSFlexGrid1;
        ASSERT_EQ(g.cols(), 8);
        EXPECT_EQ(sumOf(column(g, 6)), c.total);
        const int r = int(column(g, 1).indexOf(c.row)) + 1;
        ASSERT_GT(r, 0);
        EXPECT_EQ(g.textMatrix(r, 6).toInt(), c.count);
        EXPECT_EQ(g.textMatrix(r, 7).toInt(), c.count);
        EXPECT_EQ(dbFormula().scalar("SELECT KJ FROM ErrarrLei WHERE num = ?", {c.num}).toInt(), c.count);
        EXPECT_EQ(dbFormula().scalar("SELECT ETrrKJ FROM ErrarrLei WHERE num = ?", {c.num}).toInt(), c.count);
    }
    // A new calculation keeps the eight columns and shows no count it has not stored.
    results::showValueRanking(true);
    platform::FlexGrid& g = *frmErrarrLei::existing()->MSFlexGrid1;
    EXPECT_EQ(g.cols(), 8);
    EXPECT_EQ(column(g, 6), QStringList(g.rows() - 1, QString()));
}

TEST_F(ComparisonTest, ASumBeyondTheIntegerRangeLeavesTheRowAsItWas)
{
    start(BanbenTema);
    addThreeDraws();
    m1().intETrrcount[17] = 32767;
    m1().intErrcount[17] = 32767;
    ASSERT_TRUE(dbFormula().exec("UPDATE Errarr SET KJ = 5, ETrrKJ = 6"));
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    press(w->comparison, "1", 0);
    platform::FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_EQ(g.textMatrix(49, 1), "17");
    EXPECT_EQ(g.textMatrix(49, 9), "5");
    EXPECT_EQ(g.textMatrix(49, 10), "6");
    EXPECT_EQ(dbFormula().scalar("SELECT KJ FROM Errarr WHERE num = 17").toInt(), 5);
    EXPECT_EQ(g.textMatrix(1, 9), "0");   // the other rows are counted
}
