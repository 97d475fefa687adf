// The ticked formulas of one category, for the next draw and for a past issue, on a main window
// with a small history and formula library.
#include <QLineEdit>
#include <QRadioButton>

#include "app/history_needed.h"
#include "calc/category_reading.h"
#include "calc/run_opening.h"
#include "grids/grids_fixture.h"

using namespace app;

namespace {

using Counts = std::vector<int>;

Counts upTo(const std::array<int16_t, 50>& a, int n) { return Counts(a.begin(), a.begin() + n + 1); }

}  // namespace

class TickedLeiTest : public GridsTest {
protected:
    // Six draws whose first number is 11..16 (the newest 16); five 数尾 formulas (idx 1, 2, 4, 5,
    // 6) and one 特码 formula (idx 3). Ticked: 1 (kill, 16 + 1), 2 (keep, 16 + 3), 3, 5 (keep,
    // Null); unticked: 4 and 6.
    frmMain& startFixture(Banben b = BanbenTema)
    {
        const QString db = folder.path(dbFile(b));
        for (int i = 0; i < 6; ++i) addDraw(db, 2020001 + i, {11 + i, 2, 3, 4, 5, 6, 7});
        addFormulaRows(db, {{1, 3, true, std::nullopt, "L1A+1"},
                            {2, 3, false, std::nullopt, "L1A+3"},
                            {3, 0, true, std::nullopt, "L1A+30"},
                            {4, 3, true, std::nullopt, "L1A+5"},
                            {5, 3, false, std::nullopt, "L1A/0"},
                            {6, 3, true, std::nullopt, "L1A"}});
        frmMain& w = start(b);
        auto& ticks = m1().bolGsXz();
        for (int idx = 1; idx <= 6; ++idx) ticks[size_t(idx)] = idx != 4 && idx != 6;
        m1().intZhonglei = calc::maShuwei;
        w.bolXsLei = true;
        return w;
    }
    void presetResults()
    {
        Module1& m = m1();
        m.intLeiETrrcount.fill(-7);
        m.intLeiErrcount.fill(-7);
        m.intLeiTrrcount.fill(-7);
        m.intXxlbRows = 99;
        m.intJsZhonglei = 12;
    }
    // `told`: the start of the one message.
    void expectNoRunWithout(const char* table, const QString& told);
};

TEST_F(TickedLeiTest, NextDrawTalliesTheTickedFormulasAndRewritesTheirRows)
{
    frmMain& w = startFixture();
    presetResults();
    w.CalcNextTickedLei();

    const Module1& m = m1();
    EXPECT_EQ(m.lastCalcCase, 3);
    EXPECT_EQ(m.intJsZhonglei, calc::maShuwei);
    EXPECT_EQ(m.intXxlbRows, 3);   // the Null formula is ticked too
    // Kill on 7, keep of 9; the Null keep formula adds nothing.
    EXPECT_EQ(upTo(m.intLeiErrcount, 11), (Counts{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(upTo(m.intLeiTrrcount, 11), (Counts{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(upTo(m.intLeiETrrcount, 11), (Counts{1, 1, 1, 1, 1, 1, 1, 2, 1, 0, 1, 0}));

    platform::FlexGrid& g = *w.MSFlexGrid2;
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "4", "5", "6"}));
    EXPECT_EQ(column(g, 4), QStringList({"7", "9", "", "", ""}));
    // Column 5 as the refresh left it: the ticked formulas' number lists ("" without a value).
    const QStringList lists = column(g, 5);
    EXPECT_EQ(lists.value(0), QStringLiteral("7 17 27 37 47 "));
    EXPECT_EQ(lists.value(1), QStringLiteral("9 19 29 39 49 "));
    EXPECT_EQ(lists.value(3), QString());
    EXPECT_EQ(foreColour(g, 1, 4), grids::kBlue);
    EXPECT_EQ(foreColour(g, 2, 5), grids::kBlue);
    EXPECT_TRUE(w.Option3->isChecked());
    // The texts are kept with the formulas: a refill of the view shows them again.
    EXPECT_EQ(grids::formulaResults().find(shownFormula(1))->value.jsz, QStringLiteral("7"));
}

TEST_F(TickedLeiTest, SeveralCategoryViewKeepsEachRowToItsOwnFormula)
{
    frmMain& w = startFixture();
    Module1& m = m1();
    m.bolDuoxuan = true;
    m.bolZhongleiXz[0] = m.bolZhongleiXz[3] = true;
    w.CalcNextTickedLei();

    platform::FlexGrid& g = *w.MSFlexGrid2;
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "3", "4", "5", "6"}));
    // Row 3 shows the 特码 formula: it keeps its own next-draw value (16 + 30).
    EXPECT_EQ(column(g, 4), QStringList({"7", "9", "46", "", "", ""}));
}

TEST_F(TickedLeiTest, PastIssueReadsTheDrawBeforeIt)
{
    frmMain& w = startFixture();
    presetResults();

    w.Text3->setText("2020006");   // the last issue: values on 2020005 (first number 15)
    w.CalcVerifyTickedLei();
    const Module1& m = m1();
    EXPECT_EQ(m.lastCalcCase, 7);
    EXPECT_EQ(m.intXxlbRows, 99);
    EXPECT_EQ(m.intJsZhonglei, calc::maShuwei);
    EXPECT_EQ(upTo(m.intLeiErrcount, 10), (Counts{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(upTo(m.intLeiETrrcount, 10), (Counts{1, 1, 1, 1, 1, 1, 2, 1, 0, 1, 1}));
    // The grid keeps the next-draw texts of the refresh.
    EXPECT_EQ(column(*w.MSFlexGrid2, 4), QStringList({"7", "9", "", "", ""}));
}

TEST_F(TickedLeiTest, PastIssueThatIsNotStoredIsNamedAndNothingChanges)
{
    frmMain& w = startFixture();
    for (const QString& text : {QStringLiteral("2020099"), QStringLiteral("abc"), QString()}) {
        presetResults();
        ui.clear();
        ui.answerButton(platform::MsgResult::Ok);
        w.Text3->setText(text);
        w.CalcVerifyTickedLei();
        const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1) << text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("“%1”").arg(text))) << boxes[0].text.toStdString();
        EXPECT_EQ(m1().intLeiETrrcount[0], -7);
        EXPECT_EQ(m1().intJsZhonglei, 12);
    }
}

TEST_F(TickedLeiTest, PositionEditionTicksAndReadsThePositionsOwnFormulas)
{
    // Position 1: idx 1 kills 16 + 1 (数尾 7). Position 2: the same formula, unticked there.
    for (int position : {1, 2}) {
        const QString file = folder.path(QStringLiteral("formula%1.mdb").arg(position));
        for (int i = 0; i < 3; ++i) addDraw(file, 2020001 + i, {11 + i + (position == 2 ? 0 : 3), 2, 3, 4, 5, 6, 7});
        addFormulaRows(file, {{1, 3, true, std::nullopt, "L1A+1"}});
    }
    frmMain& w = start(BanbenPingwei);
    Module1& m = m1();
    m.intZhonglei = calc::maShuwei;
    w.bolXsLei = true;
    m.bolGsXzPos[1][1] = true;
    m.bolGsXzPos[2][1] = false;

    w.Option4[2]->setChecked(true);
    w.CalcNextTickedLei();
    EXPECT_EQ(m.intXxlbRows, 0);
    EXPECT_EQ(upTo(m.intLeiErrcount, 10), Counts(11, 0));

    w.Option4[1]->setChecked(true);   // position 1: newest first number 16
    w.CalcNextTickedLei();
    EXPECT_EQ(m.intXxlbRows, 1);
    EXPECT_EQ(m.intLeiErrcount[7], 1);
    EXPECT_EQ(column(*w.MSFlexGrid2, 4), QStringList({"7"}));
}

// A table that cannot be read: a message, and nothing computed or changed.
void TickedLeiTest::expectNoRunWithout(const char* table, const QString& told)
{
    frmMain& w = startFixture();
    {
        platform::Database db;
        ASSERT_TRUE(db.open(folder.path(dbFile(BanbenTema))));
        ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
    }
    presetResults();
    ui.answerButton(platform::MsgResult::Ok);
    w.CalcNextTickedLei();
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(told)) << boxes[0].text.toStdString();
    EXPECT_EQ(m1().intLeiETrrcount[0], -7);
    EXPECT_EQ(m1().intXxlbRows, 99);
}

TEST_F(TickedLeiTest, UnreadableLibraryRunsNothing) { expectNoRunWithout("Gongshi", calc::libraryUnreadableText({})); }
TEST_F(TickedLeiTest, UnreadableHistoryRunsNothing) { expectNoRunWithout("Lishi", historyUnreadableText({})); }
