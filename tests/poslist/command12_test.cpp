// The main window's Command12 in the 平位 edition: the question, the position's database and
// ticks, the progress bar and the list window on the position's number.
#include <QApplication>
#include <QProgressBar>

#include "app/history_needed.h"
#include "grids/grids_fixture.h"
#include "poslist/frmlslb.h"
#include "poslist/lslb_fill.h"
#include "poslist/position_list.h"

using namespace app;

class Command12Test : public GridsTest {
protected:
    void TearDown() override
    {
        if (auto* w = poslist::frmLslb::current()) w->close();
        QApplication::processEvents();
        poslist::storedList() = poslist::PositionList{};
        GridsTest::TearDown();
    }
};

TEST_F(Command12Test, RunsOnTheChosenPositionAndShowsTheList)
{
    // Position 2's database: three draws and a 特码 kill of 9 (ticked at position 2 only).
    const QString file = folder.path("formula2.mdb");
    addDraw(file, 2020001, {1, 11, 3, 4, 5, 6, 7});
    addDraw(file, 2020002, {1, 9, 3, 4, 5, 6, 7});
    addDraw(file, 2020003, {1, 12, 3, 4, 5, 6, 7});
    addFormulaRows(file, {{1, 0, true, std::nullopt, QStringLiteral("9")}});
    frmMain& w = start(BanbenPingwei);
    m1().intPingWei = 2;
    m1().bolGsXzPos[2].assign(32768, false);
    m1().bolGsXzPos[2][1] = true;

    // Cancel: nothing runs, no window.
    ui.answerButton(platform::MsgResult::Cancel);
    w.Command12->click();
    EXPECT_EQ(poslist::frmLslb::current(), nullptr);
    EXPECT_EQ(poslist::storedList().rows, 0);

    ui.answerButton(platform::MsgResult::Ok);
    w.Command12->click();
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_EQ(w.ProgressBar1->maximum(), 3);
    auto* list = poslist::frmLslb::current();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    platform::FlexGrid& g = *list->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(0, 3), QStringLiteral("码Err值"));
    EXPECT_EQ(list->Option1[0]->text(), QStringLiteral("号码"));
    // Row 1: draw 2's second number 9, at rank 49 of the ranking that killed 9.
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("9"));
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("49"));
    EXPECT_EQ(g.textMatrix(1, 3), QStringLiteral("1"));
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("12"));
    EXPECT_EQ(backColour(g, 1, 6 + 49), poslist::kBlue);
    // The newest draw's tallies went to the position's Errarr.
    EXPECT_EQ(m1().intETrrcount[9], 1);
    EXPECT_EQ(dbFormula().scalar("SELECT ETrrcount FROM Errarr WHERE num = 9").toInt(), 1);

    // A second run while the window is open refills that window.
    list->Option1[3]->click();
    ui.answerButton(platform::MsgResult::Ok);
    w.Command12->click();
    EXPECT_EQ(poslist::frmLslb::current(), list);
    EXPECT_EQ(list->intLslbLei, 3);
}

TEST_F(Command12Test, APositionWithFewerThanTwoDrawsIsToldAndOpensNothing)
{
    // Position 1 has draws, position 2 only one: the run reads the chosen position's.
    addDraw(folder.path("formula1.mdb"), 2020001);
    addDraw(folder.path("formula1.mdb"), 2020002);
    addDraw(folder.path("formula2.mdb"), 2020001);
    frmMain& w = start(BanbenPingwei);
    m1().intPingWei = 2;
    w.Command12->click();
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, historyNeededText(1, 2));
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_EQ(poslist::frmLslb::current(), nullptr);
}
