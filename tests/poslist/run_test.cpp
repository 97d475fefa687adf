// Command12's run on a database: the question box, the formula set of the main window's view, the
// stored list, the six tallies and table Errarr.
#include <gtest/gtest.h>

#include "app/databases.h"
#include "app/history_needed.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "poslist/position_list.h"
#include "support/fixtures.h"
#include "verify/fixture.h"

namespace {

class PositionListRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::fillModule1(app::BanbenTema);
        ASSERT_TRUE(app::openDatabases().isEmpty());
        platform::Database& db = app::dbFormula();
        // Eight draws; the special number of draw k is 10 + k.
        for (int k = 1; k <= 8; ++k)
            ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                {2014000 + k, k, k + 1, k + 2, k + 3, k + 20, k + 30, k + 10}));
        // 特码 kill of 5, 生肖 kill of 1 (1, 13, 25, 37, 49), 波色 kill of 0 (red), 数尾 keep of 2.
        const struct {
            int maType;
            bool kill;
            const char* gongshi;
        } rows[] = {{0, true, "5"}, {1, true, "1"}, {11, true, "0"}, {3, false, "L1A - L1A + 2"}};
        int idx = 0;
        for (const auto& r : rows)
            ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                                {r.maType, r.kill, QString::fromUtf8(r.gongshi), QString(), ++idx}));
        app::m1().bolGsXz().assign(32768, false);
        for (int i = 1; i <= 4; ++i) app::m1().bolGsXz()[size_t(i)] = true;
        app::m1().lngQihao = 2014009;
    }
    void TearDown() override
    {
        app::closeDatabases();
        poslist::storedList() = poslist::PositionList{};
    }
    bool run(bool option3, platform::MsgResult answer = platform::MsgResult::Ok, int draws = 8)
    {
        ui.answerButton(answer);
        int started = -1, last = -1;
        const bool ok = poslist::runPositionList(app::dbFormula(), option3,
                                                 {[&](int max) { started = max; }, [&](int done) { last = done; }, {}});
        if (ok) {
            EXPECT_EQ(started, draws);
            EXPECT_EQ(last, draws - 1);
        }
        return ok;
    }
    // Err of number n in list row k.
    static int errOf(int k, int n)
    {
        for (const auto& [num, err] : poslist::storedList().paixu[size_t(k)])
            if (num == n) return err;
        return -1;
    }

    testfix::ProgramFolder folder{true};
    platform::ScriptedUi ui;
    platform::ScopedUi scoped{ui};
};

}  // namespace

TEST_F(PositionListRun, AsksFirstAndStoresTheListTalliesAndErrarr)
{
    ASSERT_TRUE(run(false));
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("查询等待确认"));
    EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_TRUE(boxes[0].busy);
    EXPECT_EQ(ui.busyDepth(), 0);

    const auto& l = poslist::storedList();
    ASSERT_EQ(l.rows, 8);
    EXPECT_EQ(l.qihao[8], 2014008);
    EXPECT_EQ(l.drawn(8, 0), 18);
    // The keep of 数尾 2 first leaves out everything but 2, 12, ..., then the kills add.
    EXPECT_EQ(errOf(8, 2), 2);    // red, and kept after the kill: not taken back
    EXPECT_EQ(errOf(8, 5), 2);
    EXPECT_EQ(errOf(8, 1), 3);    // keep, 生肖, red
    EXPECT_EQ(errOf(8, 3), 1);    // blue
    EXPECT_EQ(errOf(8, 22), 0);   // green, kept
    // 1 and 13 share the largest Err value: by number.
    EXPECT_EQ(l.paixu[8][48][0], 1);
    EXPECT_EQ(l.paixu[8][49][0], 13);

    // The newest draw's tallies in Module1 and in Errarr.
    EXPECT_EQ(app::m1().intETrrcount[1], 3);
    EXPECT_EQ(app::m1().intErrcount[1], 2);
    EXPECT_EQ(app::m1().intTrrcount[1], 1);
    EXPECT_EQ(app::m1().lngETrrcountPer[1], 12 + 3 + 9);   // 生肖, 波色, 数尾
    auto q = app::dbFormula().select("SELECT num, ETrrcount, Errcount, Trrcount, ETrrcountPer, ErrcountPer, TrrcountPer "
                                     "FROM Errarr ORDER BY num");
    ASSERT_TRUE(q);
    int rows = 0;
    while (q->next()) {
        const size_t n = size_t(q->value(0).toInt());
        ASSERT_TRUE(n >= 1 && n <= 49);
        ++rows;
        EXPECT_EQ(q->value(1).toInt(), app::m1().intETrrcount[n]) << n;
        EXPECT_EQ(q->value(2).toInt(), app::m1().intErrcount[n]) << n;
        EXPECT_EQ(q->value(3).toInt(), app::m1().intTrrcount[n]) << n;
        EXPECT_EQ(q->value(4).toInt(), app::m1().lngETrrcountPer[n]) << n;
        EXPECT_EQ(q->value(5).toInt(), app::m1().lngErrcountPer[n]) << n;
        EXPECT_EQ(q->value(6).toInt(), app::m1().lngTrrcountPer[n]) << n;
    }
    EXPECT_EQ(rows, 49);
}

TEST_F(PositionListRun, CancelKeepsTheEarlierList)
{
    ASSERT_TRUE(run(false));
    const auto before = poslist::storedList().paixu;
    app::m1().bolGsXz().assign(32768, false);
    EXPECT_FALSE(run(false, platform::MsgResult::Cancel));
    EXPECT_EQ(poslist::storedList().paixu, before);
    EXPECT_EQ(poslist::storedList().rows, 8);
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(PositionListRun, TheViewChoosesTheFormulaSet)
{
    // Several categories, 生肖 and 波色, while the category view is shown: the 特码 kill of 5 and
    // the 数尾 keep stay out.
    app::m1().bolDuoxuan = true;
    app::m1().bolZhongleiXz[1] = true;
    app::m1().bolZhongleiXz[11] = true;
    ASSERT_TRUE(run(true));
    EXPECT_EQ(errOf(3, 5), 0);
    EXPECT_EQ(errOf(3, 1), 2);
    EXPECT_EQ(errOf(3, 2), 1);
    // Every formula while the view button is up.
    ASSERT_TRUE(run(false));
    EXPECT_EQ(errOf(3, 5), 2);
    // One category.
    app::m1().bolDuoxuan = false;
    app::m1().intZhonglei = 0;
    ASSERT_TRUE(run(true));
    EXPECT_EQ(errOf(3, 5), 1);
    EXPECT_EQ(errOf(3, 1), 0);
}

TEST_F(PositionListRun, FewerThanTwoDrawsAreToldAndChangeNothing)
{
    ASSERT_TRUE(run(false));
    const poslist::PositionList before = poslist::storedList();
    const auto tallies = app::m1().intETrrcount;
    for (const int keep : {1, 0}) {
        SCOPED_TRACE(keep);
        ASSERT_TRUE(app::dbFormula().exec("DELETE FROM Lishi WHERE SQQH > ?", {2014000 + keep}));
        ui.clear();
        EXPECT_FALSE(poslist::runPositionList(app::dbFormula(), false));
        const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);   // no question box after it
        EXPECT_EQ(boxes[0].text, app::historyNeededText(keep, 2));
        EXPECT_EQ(boxes[0].title, poslist::kRunTitle);
        EXPECT_EQ(poslist::storedList().rows, before.rows);
        EXPECT_EQ(poslist::storedList().paixu, before.paixu);
        EXPECT_EQ(app::m1().intETrrcount, tallies);
    }
}
