// The number ranking window: the tallies stored in Errarr, the ranking and its statistics, the
// re-sort by any column, the direction that outlives the window, and the window's failures.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "results/ranking.h"
#include "results_fixture.h"

using namespace app;
using results::frmErrarr;

// With no tallies every number ties at 0, so the ranking keeps number order and the statistics
// grid holds one row for count 0.
TEST_F(ResultsTest, ZeroTalliesKeepEveryNumberInOneStatisticsRow)
{
    start(BanbenTema);
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The window is shown without a modal state, so the main window stays usable while it is open.
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->Command2->isVisibleTo(w));

    platform::FlexGrid& g = *w->MSFlexGrid1;
    // Heading row plus one row for each number 1 to 49.
    ASSERT_EQ(g.rows(), 50);
    EXPECT_EQ(g.textMatrix(0, 2), QStringLiteral("杀留Err值（公式排除值）"));
    EXPECT_EQ(column(g, 8), QStringList(49, QStringLiteral("保留")));
    // All counts tie, so rows follow the number: row 7 is number 7.
    EXPECT_EQ(g.textMatrix(7, 1), "7");
    EXPECT_EQ(foreColor(g, 7, 0), 0u);

    platform::FlexGrid& s = *w->MSFlexGrid3;
    ASSERT_EQ(s.rows(), 2);
    // One count occurs (0) and it covers all 49 numbers.
    EXPECT_EQ(s.textMatrix(1, 0), "0");
    EXPECT_EQ(s.textMatrix(1, 1), "49");
    QString first, rest;
    // Each number is written as two digits plus a space; 1 to 25 fill column 2 and 26 to 49 fill
    // column 3.
    for (int n = 1; n <= 25; ++n) first += QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'));
    for (int n = 26; n <= 49; ++n) rest += QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(s.textMatrix(1, 2), first);
    EXPECT_EQ(s.textMatrix(1, 3), rest);

    // A best-formula run hides the detail list's button.
    results::showNumberRanking(false);
    // Calling again with false updates the open window in place and hides Command2.
    EXPECT_FALSE(w->Command2->isVisibleTo(w));
}

// Numbers rank by ETrrcount ascending, ties by ascending number; the tallies are also written to
// Errarr for each number.
TEST_F(ResultsTest, TalliesAreStoredAndRankedFewestFirstTiesByNumber)
{
    start(BanbenTema);
    // KJ and ETrrKJ are set before the fill, so the assertions below show the fill writes only the
    // tally columns.
    ASSERT_TRUE(dbFormula().exec("UPDATE Errarr SET KJ = 4, ETrrKJ = 9 WHERE num = 5"));
    // ETrrcount ends as 5 → 3, 1 and 40 → 2, 9 → 1; the other 45 numbers stay at 0.
    kill(5, 3);
    kill(1, 2);
    kill(40, 2);
    m1().intETrrcount[9] = 1;   // a keep verdict that excludes 9
    m1().intTrrcount[9] = 1;
    m1().lngETrrcountPer[9] = 7;
    m1().lngTrrcountPer[9] = 7;
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    platform::FlexGrid& g = *w->MSFlexGrid1;

    const QStringList nums = column(g, 1);
    // The last four rows are 9 (1), then 1 and 40 (2, ordered by number), then 5 (3).
    EXPECT_EQ(nums.mid(45), (QStringList{"9", "1", "40", "5"}));
    EXPECT_EQ(nums.first(), "2");
    EXPECT_EQ(g.textMatrix(49, 0), "49");
    EXPECT_EQ(g.textMatrix(49, 2), "3");
    // Column 5 is ETrrcountPer: kill adds 10 per count, so 3 kills give 30.
    EXPECT_EQ(g.textMatrix(49, 5), "30");
    // Row 46 is number 9, whose Trrcount and TrrcountPer were set to 1 and 7.
    EXPECT_EQ(g.textMatrix(46, 4), "1");
    EXPECT_EQ(g.textMatrix(46, 7), "7");
    EXPECT_EQ(g.textMatrix(49, 8), QStringLiteral("滤杀"));
    // The last row's rank, column 4 and verdict cells all use this colour value.
    for (int c : {0, 4, 8}) EXPECT_EQ(foreColor(g, 49, c), 65280u);

    // The table holds the tallies; the comparison columns stay.
    auto q = dbFormula().select("SELECT ETrrcount, Errcount, Trrcount, ETrrcountPer, KJ, ETrrKJ FROM Errarr WHERE num = 5");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 3);
    // Errcount got the 3 from kill and Trrcount was never raised.
    EXPECT_EQ(q->value(1).toInt(), 3);
    EXPECT_EQ(q->value(2).toInt(), 0);
    EXPECT_EQ(q->value(3).toInt(), 30);
    // The comparison columns keep the values written before the fill.
    EXPECT_EQ(q->value(4).toInt(), 4);
    EXPECT_EQ(q->value(5).toInt(), 9);

    // Statistics: the counts that occur, ascending, numbers in ranking order.
    platform::FlexGrid& s = *w->MSFlexGrid3;
    // Four counts occur (0, 1, 2, 3), plus the heading row.
    ASSERT_EQ(s.rows(), 5);
    EXPECT_EQ(column(s, 0), (QStringList{"0", "1", "2", "3"}));
    // The counts cover 45 + 1 + 2 + 1 = 49 numbers.
    EXPECT_EQ(column(s, 1), (QStringList{"45", "1", "2", "1"}));
    // Row 3 is count 2, whose numbers keep their ranking order.
    EXPECT_EQ(s.textMatrix(3, 2), "01 40 ");
    EXPECT_EQ(s.textMatrix(2, 2), "09 ");
}

TEST_F(ResultsTest, DoubleClickReSortsByTheClickedColumnAndFlipsTheDirection)
{
    start(BanbenTema);
    kill(5, 3);
    kill(1, 2);
    m1().intTrrcount[30] = 4;   // Trrcount alone: sorts apart from ETrrcount
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    platform::FlexGrid& g = *w->MSFlexGrid1;
    // Kept to show below that re-sorting the ranking grid does not change the statistics.
    const QString statsBefore = w->MSFlexGrid3->textMatrix(1, 2);

    struct Case {
        int col;
        bool descending;      // the direction after this double-click
        QString firstNum;     // number in row 1 afterwards
        QString lastNum;
    };
    // The direction flips at every double-click, also on the columns without a key (rank, verdict),
    // which keep the order.
    const Case cases[] = {
        {1, true, "49", "1"},      // by number, descending
        {1, false, "1", "49"},
        {4, true, "30", "49"},     // Trrcount descending, ties by number
        {0, false, "30", "49"},    // no key: order kept
        {8, true, "30", "49"},
        {2, false, "2", "5"},      // ETrrcount ascending
    };
    for (const Case& c : cases) {
        g.setRow(0);
        g.setCol(c.col);
        // Each case starts from the order the case before left, so the cases must run in this
        // order.
        w->MSFlexGrid1_DblClick();
        SCOPED_TRACE(c.col);
        EXPECT_EQ(frmErrarr::bolFanxiang(), c.descending);
        EXPECT_EQ(g.textMatrix(1, 1), c.firstNum);
        EXPECT_EQ(g.textMatrix(49, 1), c.lastNum);
        // The rank column is numbered again from 1 after each re-sort.
        EXPECT_EQ(g.textMatrix(1, 0), "1");
    }
    // The statistics grid is filled from the tallies and is not touched by a re-sort.
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, 2), statsBefore);
}

// bolFanxiang is static, so a direction set in one window still holds when a new window fills.
TEST_F(ResultsTest, DirectionOutlivesAClosedWindow)
{
    start(BanbenTema);
    kill(5, 3);
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    // From the reset ascending state, one double-click on ETrrcount gives descending.
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_DblClick();
    w->close();
    // close() only schedules deletion; the posted delete must run before existing() can return
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmErrarr::existing(), nullptr);

    results::showNumberRanking(true);
    w = frmErrarr::existing();
    ASSERT_NE(w, nullptr);
    // The new window has none of the old one's comparison columns, only the 9 base columns.
    EXPECT_EQ(w->MSFlexGrid1->cols(), 9);
    // Descending by ETrrcount puts 5, the only number with tallies, first.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 1), "5");   // descending
    EXPECT_EQ(w->TabStrip1->currentIndex(), 0);
}

// A later call with false must refresh the window already open instead of making another, for each
// edition listed.
TEST_F(ResultsTest, ACalculationRefreshesTheOpenWindowInEveryEdition)
{
    for (Banben b : {BanbenPingte, BanbenPingwei, BanbenPingma}) {
        SCOPED_TRACE(edition(b).program.toStdString());
        start(b);
        results::showNumberRanking(true);
        frmErrarr* w = frmErrarr::existing();
        EXPECT_EQ(w->MSFlexGrid1->textMatrix(49, 8), QStringLiteral("保留"));
        // The tally is changed after the window has filled, so only a refresh can show it.
        kill(12);
        results::showNumberRanking(false);
        EXPECT_EQ(frmErrarr::existing(), w);
        // Number 12 is the only one with a tally, so it ranks last.
        EXPECT_EQ(w->MSFlexGrid1->textMatrix(49, 1), "12");
        EXPECT_EQ(w->TabStrip1->tabText(0), b == BanbenPingma ? QStringLiteral("平码") : QStringLiteral("特码"));
    }
}

TEST_F(ResultsTest, TabShowsItsOwnGridAlone)
{
    start(BanbenTema);
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    EXPECT_EQ(w->TabStrip1->count(), 16);
    EXPECT_EQ(w->TabStrip1->tabText(14), QStringLiteral("半单双"));
    w->TabStrip1->setCurrentIndex(15);
    w->TabStrip1->setCurrentIndex(2);
    // MSFlexGrid2 is indexed 1 to 16, so tab index 2 shows grid 3. Tab 15 selected first shows
    // that a switch hides the grid shown before.
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(w->MSFlexGrid2[size_t(i)]->isVisibleTo(w), i == 3) << i;
}

TEST_F(ResultsTest, DrawCountTakesDigitsOnlyInTheSpecialNumberEdition)
{
    for (Banben b : {BanbenTema, BanbenPingte}) {
        start(b);
        results::showNumberRanking(true);
        QLineEdit* t = frmErrarr::existing()->comparison.Text1;
        t->setFocus();
        t->end(false);
        QTest::keyClicks(t, "1a-");
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, "2");
        // Both editions start from the same text. In 特码 only the digits are added, and the letter,
        // minus sign and backspace change nothing, giving 312. In the other edition the backspace
        // removes the '-'.
        EXPECT_EQ(t->text(), b == BanbenTema ? "312" : "31a2");
    }
}

TEST_F(ResultsTest, AnErrarrWithoutTheRowsOneToFortyNineIsReported)
{
    start(BanbenTema);
    // With number 17 missing, the fill refuses the table before writing any tally.
    ASSERT_TRUE(dbFormula().exec("DELETE FROM Errarr WHERE num = 17"));
    kill(3);
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    ASSERT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
    // Only the heading row stays, so no partial ranking is shown.
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 1), QStringLiteral("号码"));
    EXPECT_EQ(w->MSFlexGrid3->rows(), 1);
    // Nothing was written.
    EXPECT_EQ(dbFormula().scalar("SELECT ETrrcount FROM Errarr WHERE num = 3").toInt(), 0);

    // A duplicated number is refused the same way.
    ASSERT_TRUE(dbFormula().exec("INSERT INTO Errarr (num) VALUES (3)"));
    results::showNumberRanking(true);
    // A second showing checks again and gives a second message.
    EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 2);
}
