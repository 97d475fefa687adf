// The ticked formulas of all categories: the formula set, the tally of a run over it, and both
// procedures of the main window on a fixture database.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/lookup.h"
#include "calc/ticked_all.h"
#include "grids/grids_fixture.h"
#include "results/frmerrarr.h"
#include "verify/history.h"
#include "verify/verification.h"

using namespace app;

TEST(TickedAllCategoriesTest, FormulaSetByTheCategoryChoice)
{
    struct Case {
        bool option3;
        Banben banben;
        bool duoxuan;
        std::optional<std::vector<int>> expected;
    };
    const Case cases[] = {
        {false, BanbenTema, true, std::nullopt},          // the calculate button: every formula
        {true, BanbenTema, false, std::vector<int>{4}},   // the current category
        {true, BanbenTema, true, std::vector<int>{1, 9, 15}},
        {true, BanbenPingte, true, std::vector<int>{4}},  // only the special-number edition has several
        {true, BanbenPingwei, true, std::vector<int>{4}},
    };
    for (const Case& c : cases) {
        resetModule1(c.banben);
        m1().intZhonglei = 4;
        m1().bolDuoxuan = c.duoxuan;
        for (int k : {1, 9, 15}) m1().bolZhongleiXz[k] = true;
        EXPECT_EQ(calc::tickedAllCategories(c.option3, m1()), c.expected);
    }
}

namespace {

// A history of three draws whose special numbers are 5, 7 and 9.
verify::History threeDraws()
{
    verify::History h;
    const int specials[] = {5, 7, 9};
    for (int i = 0; i < 3; ++i) {
        const int r = h.appendRow();
        h.setValue(verify::SQQH, r, 2020001 + i);
        h.setValue(verify::attributeColumn(7, 'A'), r, specials[i]);
    }
    return h;
}

verify::Formula formula(int idx, int maType, std::optional<bool> kill, const QString& gongshi)
{
    return verify::Formula{idx, maType, kill, gongshi};
}

}  // namespace

TEST(TallyTickedAllTest, OnlyTickedFormulasWithAValueAddTheirVerdict)
{
    const verify::History h = threeDraws();
    const std::vector<verify::Formula> formulas = {
        formula(1, 0, std::nullopt, "L7A"),          // keep (a Null flag keeps)
        formula(2, 3, true, "L7A"),                  // 数尾 kill
        formula(3, 0, false, "10 / (L7A - 9)"),      // no value on the newest draw: passed over
        formula(4, 40, true, "1"),                   // no category: counted, adds nothing
        formula(5, 0, true, "L7A"),                  // not ticked
        formula(6, 0, true, "L7A +"),                // not a formula: passed over
        formula(7, 1, true, QString()),              // no expression: passed over
    };
    std::vector<bool> ticks(32768, true);
    ticks[5] = false;
    const calc::NumberSets sets(calc::NumberSetSettings{}, 2020);

    const calc::TickedAllRun run = calc::tallyTickedAll(h, formulas, 2, ticks, sets);
    EXPECT_EQ(run.tickedCount, 6);
    EXPECT_TRUE(run.zodiacCategory);
    const calc::NumberTally& t = run.tally;
    // 9: kept, then killed by 数尾 9; 19: against it by the keep and the kill; 1: the keep only.
    EXPECT_EQ(std::vector<int>({t.intETrrcount[9], t.intErrcount[9], t.intTrrcount[9], t.lngETrrcountPer[9]}),
              std::vector<int>({1, 1, 0, 9}));
    EXPECT_EQ(std::vector<int>({t.intETrrcount[19], t.intErrcount[19], t.intTrrcount[19], t.lngETrrcountPer[19]}),
              std::vector<int>({2, 1, 1, 58}));
    EXPECT_EQ(std::vector<int>({t.intETrrcount[1], t.intErrcount[1], t.intTrrcount[1], t.lngETrrcountPer[1]}),
              std::vector<int>({1, 0, 1, 49}));

    // No draw to read: every formula is passed over, a keep as much as a kill.
    const calc::TickedAllRun none = calc::tallyTickedAll(h, formulas, -1, ticks, sets);
    EXPECT_EQ(none.tickedCount, 6);
    for (int n = 1; n <= 49; ++n) ASSERT_EQ(none.tally.intETrrcount[n], 0) << n;
}

class TickedAllTest : public GridsTest {
protected:
    // The six tallies of each number as table Errarr holds them.
    std::vector<std::vector<int>> errarr(Banben b = BanbenTema)
    {
        platform::Database db;
        EXPECT_TRUE(db.open(folder.path(dbFile(b))));
        auto q = db.select("SELECT num, ETrrcount, Errcount, Trrcount, ETrrcountPer, ErrcountPer, TrrcountPer FROM Errarr "
                           "ORDER BY num");
        std::vector<std::vector<int>> out;
        while (q && q->next()) {
            EXPECT_EQ(q->value(0).toInt(), int(out.size()) + 1);
            std::vector<int> row;
            for (int k = 1; k <= 6; ++k) row.push_back(q->value(k).toInt());
            out.push_back(row);
        }
        return out;
    }
    static std::vector<int> tallies(int n)
    {
        const Module1& m = m1();
        return {m.intETrrcount[n], m.intErrcount[n], m.intTrrcount[n], m.lngETrrcountPer[n], m.lngErrcountPer[n],
                m.lngTrrcountPer[n]};
    }
    static std::vector<std::vector<int>> allTallies()
    {
        std::vector<std::vector<int>> out;
        for (int n = 1; n <= 49; ++n) out.push_back(tallies(n));
        return out;
    }
    // Draws with special numbers 5, 7, 9 and the formulas of the run.
    frmMain& startWithFixture(Banben b = BanbenTema, const QString& file = QString())
    {
        const QString db = folder.path(file.isEmpty() ? dbFile(b) : file);
        addDrawWith(db, 2020001, {1, 2, 3, 4, 6, 8, 5}, 0, 0);
        addDrawWith(db, 2020002, {1, 2, 3, 4, 6, 8, 7}, 0, 0);
        addDrawWith(db, 2020003, {1, 2, 3, 4, 6, 8, 9}, 0, 0);
        addFormulaRows(db, {{1, 0, false, std::nullopt, "L7A"},
                            {2, 3, true, std::nullopt, "L7A"},
                            {3, 0, true, std::nullopt, "10 / (L7A - 9)"},
                            {4, 0, true, std::nullopt, "L7A"}});
        return start(b);
    }
};

TEST_F(TickedAllTest, NextAndPastRunsLeaveTheirTallies)
{
    frmMain& w = startWithFixture();
    m1().bolGsXz()[4] = false;

    w.CalcNextTickedAll();   // the newest draw, special number 9
    EXPECT_EQ(m1().lastCalcCase, 2);
    EXPECT_EQ(m1().intXxlbRows, 3);
    EXPECT_EQ(tallies(9), std::vector<int>({1, 1, 0, 9, 9, 0}));
    EXPECT_EQ(tallies(19), std::vector<int>({2, 1, 1, 58, 9, 49}));
    EXPECT_EQ(tallies(1), std::vector<int>({1, 0, 1, 49, 0, 49}));
    const auto next = allTallies();
    EXPECT_EQ(errarr(), next);
    results::frmErrarr* shown = results::frmErrarr::existing();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->Command2->isVisibleTo(shown));
    w.CalcNextTickedAll();   // a second run starts from zero
    EXPECT_EQ(allTallies(), next);
    EXPECT_EQ(errarr(), next);

    // The issue 2020003 is predicted by the draw before it (special number 7, where formula 3
    // gives −5: a kill of no number). The detail list's count stays.
    m1().intXxlbRows = 99;
    w.Text3->setText("2020003");
    w.CalcVerifyTickedAll();
    EXPECT_EQ(m1().lastCalcCase, 6);
    EXPECT_EQ(m1().intXxlbRows, 99);
    EXPECT_EQ(tallies(7), std::vector<int>({1, 1, 0, 9, 9, 0}));
    EXPECT_EQ(tallies(17), std::vector<int>({2, 1, 1, 58, 9, 49}));
    EXPECT_EQ(tallies(9), std::vector<int>({1, 0, 1, 49, 0, 49}));
    EXPECT_EQ(errarr(), allTallies());
}

TEST_F(TickedAllTest, AnIssueNotStoredRunsNothing)
{
    frmMain& w = startWithFixture();
    w.CalcNextTickedAll();
    const auto before = allTallies();
    for (const char* text : {"2019999", "abc"}) {
        ui.clear();
        w.Text3->setText(text);
        w.CalcVerifyTickedAll();
        ASSERT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1) << text;
        EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).at(0).text.contains(text));
        EXPECT_EQ(allTallies(), before);
    }
}

TEST_F(TickedAllTest, CategoryViewTakesItsCategoryOnly)
{
    frmMain& w = startWithFixture();
    m1().intZhonglei = 3;
    w.Option3->setChecked(true);
    w.CalcNextTickedAll();   // 数尾 kill of 9 alone
    EXPECT_EQ(m1().intXxlbRows, 1);
    EXPECT_EQ(tallies(19), std::vector<int>({1, 1, 0, 9, 9, 0}));
    EXPECT_EQ(tallies(1), std::vector<int>(6, 0));
}

TEST_F(TickedAllTest, ZodiacYearOfThePredictedIssue)
{
    // 畜兽 formula "12" names the sign of 1, 13, 25, 37, 49: 猪 (domestic) in zodiac year 2007,
    // 鼠 (wild) in 2008. Serial 16 of 2008 lies before the New Year, serial 17 after it.
    const QString db = folder.path(dbFile(BanbenTema));
    for (int s = 15; s <= 17; ++s) addDrawWith(db, 2008000 + s, {1, 2, 3, 4, 6, 8, 9}, 0, 0);
    addFormulaRows(db, {{1, 7, true, std::nullopt, "12"}});
    frmMain& w = start(BanbenTema);
    ASSERT_EQ(m1().intChunjie[2008], 16);

    w.Text3->setText("2008016");
    w.CalcVerifyTickedAll();
    EXPECT_EQ(m1().lngSxYear, 2007);
    EXPECT_EQ(m1().intErrcount[2], 1);    // 狗, domestic
    EXPECT_EQ(m1().intErrcount[10], 0);   // 虎, wild

    w.Text3->setText("2008017");
    w.CalcVerifyTickedAll();
    EXPECT_EQ(m1().lngSxYear, 2008);
    EXPECT_EQ(m1().intErrcount[2], 0);    // 猪, domestic
    EXPECT_EQ(m1().intErrcount[10], 1);   // 兔, wild
}

TEST_F(TickedAllTest, PingweiRunsOnThePositionsDatabaseAndTicks)
{
    const QString second = app::edition(BanbenPingwei).dbFiles.at(1);
    frmMain& w = startWithFixture(BanbenPingwei, second);
    m1().intPingWei = 2;
    m1().bolGsXzPos[1][2] = false;   // position 1's ticks play no part
    m1().bolGsXzPos[2][1] = false;   // position 2: the keep is not ticked
    w.CalcNextTickedAll();
    EXPECT_EQ(m1().intXxlbRows, 3);
    EXPECT_EQ(tallies(19), std::vector<int>({1, 1, 0, 9, 9, 0}));
    EXPECT_EQ(tallies(9), std::vector<int>({2, 2, 0, 58, 58, 0}));   // 数尾 9 and 特码 9
    EXPECT_EQ(tallies(1), std::vector<int>(6, 0));

    m1().intPingWei = 1;   // position 1 has a draw and no formulas
    addDraws(folder.path(app::edition(BanbenPingwei).dbFiles.at(0)), 1);
    w.CalcNextTickedAll();
    EXPECT_EQ(m1().intXxlbRows, 0);
    EXPECT_EQ(tallies(9), std::vector<int>(6, 0));
}

TEST_F(TickedAllTest, AFormulaTableThatCannotBeReadRunsNothing)
{
    frmMain& w = startWithFixture();
    w.CalcNextTickedAll();
    const auto before = allTallies();
    {
        platform::Database db;
        ASSERT_TRUE(db.open(folder.path(dbFile(BanbenTema))));
        ASSERT_TRUE(db.exec("ALTER TABLE Gongshi RENAME TO GongshiOld"));
    }
    m1().intXxlbRows = 7;
    w.CalcNextTickedAll();
    ASSERT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
    EXPECT_EQ(allTallies(), before);
    EXPECT_EQ(m1().intXxlbRows, 7);
}

TEST_F(TickedAllTest, TheCalculateButtonRunsBothCases)
{
    frmMain& w = startWithFixture();
    w.Option6[1]->setChecked(true);   // 计算选中公式
    w.Option7[0]->setChecked(true);   // 计算所有类公式
    w.Option3->setChecked(true);      // the button puts it up: every formula is taken
    m1().intZhonglei = 5;

    w.Option5[0]->setChecked(true);   // 计算下期结果
    w.Command23->click();
    EXPECT_EQ(m1().lastCalcCase, 2);
    EXPECT_EQ(m1().intXxlbRows, 4);
    EXPECT_EQ(m1().intErrcount[19], 1);

    w.Text3->setText("2020003");
    w.Option5[1]->setChecked(true);   // 验证历史结果
    w.Command23->click();
    EXPECT_EQ(m1().lastCalcCase, 6);
    EXPECT_EQ(m1().intErrcount[17], 1);
    EXPECT_EQ(m1().intErrcount[19], 0);
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());
}
