// Ticking formulas and the deletions of the formula grid's pop-up menu: the ticks stay on the
// right formulas.
#include <gtest/gtest.h>

#include "formulas/formula_ticks.h"
#include "formulas/library_fixture.h"

using namespace formulas;
using libfix::Library;
using platform::MsgResult;

namespace {

// Six formulas a..f, numbered 1..6; the Chinese text names each.
struct Six {
    explicit Six(app::Banben banben = app::BanbenTema) : lib(banben)
    {
        lib.put({"0|杀|L1A|a", "0|杀|L2A|b", "1|杀|L1B|c", "0|杀|L3A|d", "1|生|L2B|e", "0|杀|L4A|f"});
    }
    // The Chinese texts of the ticked formulas, in number order.
    QString ticked()
    {
        QString t;
        for (const GongshiRow& r : readGongshi(lib.db()))
            if (isTicked(r.idx)) t += r.gongshiCN;
        return t;
    }
    QString names()
    {
        QString t;
        for (const GongshiRow& r : readGongshi(lib.db())) t += r.gongshiCN;
        return t;
    }
    Library lib;
    int refreshes = 0;
    std::function<void()> refresh = [this] { ++refreshes; };
};

}  // namespace

TEST(FormulaTicks, TickAllInvertAndToggleActOnTheRowsShown)
{
    Six s;
    Library::setTicks("0000000");
    const QList<int> categoryView = {1, 2, 4, 6};   // the 特码 formulas
    tickShown(categoryView);
    EXPECT_EQ(Library::ticks(7), "1101010");
    invertShown(categoryView);
    EXPECT_EQ(Library::ticks(7), "0000000");
    invertShown({3, 5});
    EXPECT_EQ(Library::ticks(7), "0010100");
    EXPECT_FALSE(toggleTick(3));
    EXPECT_TRUE(toggleTick(3));
    EXPECT_EQ(Library::ticks(7), "0010100");
}

TEST(FormulaTicks, DeletingTheChosenFormulaKeepsEveryTickOnItsFormula)
{
    Six s;
    Library::setTicks("1011001");   // a c d ticked; the flag above the library stays
    const DeleteResult r = deleteChosenFormula(2, TickRule::FollowFormulas, s.refresh);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.deleted, 1);
    EXPECT_EQ(s.names(), "acdef");
    EXPECT_EQ(s.lib.idx(), Library::numbers(5));
    EXPECT_EQ(s.ticked(), "acd");
    EXPECT_EQ(Library::ticks(7), "1110001");
    EXPECT_EQ(s.refreshes, 1);
    EXPECT_TRUE(s.lib.ui.calls().isEmpty());   // no question

    // the last one
    deleteChosenFormula(5, TickRule::FollowFormulas, s.refresh);
    EXPECT_EQ(s.names(), "acde");
    EXPECT_EQ(s.ticked(), "acd");
}

TEST(FormulaTicks, DeletingWithTheLastFormulaMenuLeavesTheTicksAtTheirNumbers)
{
    Six s;
    Library::setTicks("101100");
    deleteChosenFormula(2, TickRule::StayAtNumbers, s.refresh);
    EXPECT_EQ(s.names(), "acdef");
    EXPECT_EQ(Library::ticks(6), "101100");   // c takes b's tick, d c's, e d's
    EXPECT_EQ(s.ticked(), "ade");

    Six t;
    Library::setTicks("101101");
    deleteChosenFormula(6, TickRule::StayAtNumbers, t.refresh);   // the last: no remaining tick moves
    EXPECT_EQ(t.ticked(), "acd");
}

TEST(FormulaTicks, DeletingTheTickedOrTheUntickedRowsShown)
{
    // the ticked ones of a category view: the other category's formulas stay whatever their
    // ticks, and afterwards every formula left is ticked, shown or not
    {
        Six s;
        Library::setTicks("110110");   // a b d e ticked; c and f not
        s.lib.ui.answerButton(MsgResult::Ok);
        const DeleteResult r = deleteShownFormulas({1, 2, 4, 6}, true, s.refresh);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.deleted, 3);
        EXPECT_EQ(s.names(), "cef");
        EXPECT_EQ(s.lib.idx(), Library::numbers(3));
        EXPECT_EQ(s.ticked(), "cef");   // c and f, unticked and not shown, ticked too
        const auto m = s.lib.ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].title, "删除公式");
        EXPECT_EQ(m[0].text, "确实要删除选中的所有公式(公式列表序号蓝色表示)吗?");
        EXPECT_EQ(m[0].buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(m[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(s.refreshes, 1);
    }
    // the unticked ones of the whole list
    {
        Six s;
        Library::setTicks("110110");
        s.lib.ui.answerButton(MsgResult::Ok);
        deleteShownFormulas(Library::numbers(6), false, s.refresh);
        EXPECT_EQ(s.names(), "abde");
        EXPECT_EQ(s.ticked(), "abde");
        EXPECT_EQ(s.lib.ui.calls().value(0).text, "确实要删除选未中的所有公式(公式列表序号灰色表示)吗?");
    }
    // nothing ticked: nothing deleted, the grids refreshed all the same
    {
        Six s;
        Library::setTicks("000000");
        s.lib.ui.answerButton(MsgResult::Ok);
        EXPECT_EQ(deleteShownFormulas(Library::numbers(6), true, s.refresh).deleted, 0);
        EXPECT_EQ(s.names(), "abcdef");
        EXPECT_EQ(s.ticked(), "abcdef");
        EXPECT_EQ(s.refreshes, 1);
    }
    // Cancel: nothing
    {
        Six s;
        Library::setTicks("110110");
        s.lib.ui.answerButton(MsgResult::Cancel);
        EXPECT_FALSE(deleteShownFormulas(Library::numbers(6), true, s.refresh).ok);
        EXPECT_EQ(s.names(), "abcdef");
        EXPECT_EQ(s.refreshes, 0);
        EXPECT_EQ(Library::ticks(6), "110110");
    }
}

TEST(FormulaTicks, AFailedDeletionIsReportedAndChangesNothing)
{
    Six s;
    Library::setTicks("101010");
    ASSERT_TRUE(s.lib.db().exec("CREATE TEMP TRIGGER full BEFORE UPDATE OF idx ON main.Gongshi "
                                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const DeleteResult r = deleteChosenFormula(1, TickRule::FollowFormulas, s.refresh);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(s.names(), "abcdef");   // the delete was undone with the failed renumbering
    EXPECT_EQ(Library::ticks(6), "101010");
    EXPECT_EQ(s.refreshes, 0);
    const auto m = s.lib.ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].text.contains("disk is full"));
}

TEST(FormulaTicks, ThePingweiEditionTouchesTheCurrentPositionOnly)
{
    Six s(app::BanbenPingwei);
    app::m1().intPingWei = 1;
    Library::put(app::dbFormulaAt(3), {"0|杀|L1A|x", "0|杀|L2A|y"});
    app::m1().bolGsXzPos[3][1] = true;
    app::m1().bolGsXzPos[3][2] = false;
    Library::setTicks("010000");
    deleteChosenFormula(1, TickRule::FollowFormulas, s.refresh);
    EXPECT_EQ(s.names(), "bcdef");
    EXPECT_EQ(Library::ticks(5), "10000");
    EXPECT_EQ(Library::rows(app::dbFormulaAt(3)).size(), 2);
    EXPECT_TRUE(app::m1().bolGsXzPos[3][1]);
    EXPECT_FALSE(app::m1().bolGsXzPos[3][2]);

    // a bulk deletion ticks the formulas of the current position only
    Library::setTicks("10100");
    s.lib.ui.answerButton(MsgResult::Ok);
    deleteShownFormulas({1, 2}, true, s.refresh);
    EXPECT_EQ(s.names(), "cdef");
    EXPECT_EQ(Library::ticks(5), "11110");
    EXPECT_FALSE(app::m1().bolGsXzPos[3][2]);
}
