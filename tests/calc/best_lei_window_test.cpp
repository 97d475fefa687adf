// The best-formula calculations of one category on a main window with six draws and eight
// formulas of 数尾: ranking by the sort dialog's keys, the stop, the draw in question of the next
// draw and of a past issue, the result texts by formula, and the runs that end early.
#include <QLineEdit>
#include <QTimer>

#include "calc/category_reading.h"
#include "calc/frmgscsarr.h"
#include "grids/formula_results.h"
#include "grids/grids_fixture.h"

using namespace app;

namespace {

using Counts = std::vector<int>;

Counts upTo(const std::array<int16_t, 50>& a, int n) { return Counts(a.begin(), a.begin() + n + 1); }

}  // namespace

class BestLeiTest : public GridsTest {
protected:
    void TearDown() override
    {
        delete calc::frmGsCsArr::instance();
        GridsTest::TearDown();
    }

    // Draws 2020001..2020006 with first number 11..16. 数尾 formulas ranked by sglGsRatePer
    // (the other keys empty, so ties fall to the expression): 1, 2, 3, 4, 5, 6, 8, 7.
    //   idx  expression  kill  rate   next (16)  past 2020006 (15)
    //   1    L1A+1       kill  0.9    7          6
    //   2    L1A+3       keep  0.8    9          8
    //   3    L1A+1       kill  0.7    unticked
    //   4    L1A/0       kill  0.6    Null       Null
    //   5    L1A+2       kill  0.5    8          7
    //   6    L1A+4       kill  0.5    0          9
    //   7    L1A+5       kill  empty  1          0
    //   8    L1A+6       kill  0.4    2          1
    frmMain& startFixture()
    {
        const QString db = folder.path(dbFile(BanbenTema));
        for (int i = 0; i < 6; ++i) addDraw(db, 2020001 + i, {11 + i, 2, 3, 4, 5, 6, 7});
        addFormulaRows(db, {{1, 3, true, std::nullopt, "L1A+1"},
                            {2, 3, false, std::nullopt, "L1A+3"},
                            {3, 3, true, std::nullopt, "L1A+1"},
                            {4, 3, true, std::nullopt, "L1A/0"},
                            {5, 3, true, std::nullopt, "L1A+2"},
                            {6, 3, true, std::nullopt, "L1A+4"},
                            {7, 3, true, std::nullopt, "L1A+5"},
                            {8, 3, true, std::nullopt, "L1A+6"},
                            {9, 1, true, std::nullopt, "L1A"}});   // 生肖
        frmMain& w = start(BanbenTema);
        // The figures the ranking reads, in place of those the start-up's verification wrote.
        platform::Database d;
        EXPECT_TRUE(d.open(db));
        EXPECT_TRUE(d.exec("UPDATE Gongshi SET sglGsRatePer = NULL, intGsTrueConPer = NULL, intGsTrueLstPer = NULL"));
        const std::map<int, double> rates{{1, 0.9}, {2, 0.8}, {3, 0.7}, {4, 0.6}, {5, 0.5}, {6, 0.5}, {8, 0.4}};
        for (const auto& [idx, rate] : rates)
            EXPECT_TRUE(d.exec("UPDATE Gongshi SET sglGsRatePer = ? WHERE idx = ?", {rate, idx}));
        auto& ticks = m1().bolGsXz();
        for (int idx = 1; idx <= 9; ++idx) ticks[size_t(idx)] = idx != 3;
        m1().intZhonglei = calc::maShuwei;
        w.bolXsLei = true;
        return w;
    }

    // Runs `calc` with the sort dialog answered: OK with keep limit `limit`, or its close box.
    // Returns whether the dialog came up.
    bool runWith(const std::function<void()>& calc, std::optional<QString> limit)
    {
        bool shown = false;
        // A timer of this call only: when no dialog comes up it goes with the call.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            calc::frmGsCsArr* f = calc::frmGsCsArr::instance();
            if (!f->isVisible()) return;
            shown = true;
            if (limit) {
                f->Text1->setText(*limit);
                f->Command1->click();
            } else {
                f->close();
            }
        });
        answer.start(0);
        calc();
        return shown;
    }

    void presetResults()
    {
        Module1& m = m1();
        m.intLeiETrrcount.fill(-7);
        m.intLeiErrcount.fill(-7);
        m.intLeiTrrcount.fill(-7);
        m.intJsZhonglei = 12;
    }

    // The result text kept for formula idx.
    QString textOf(int idx)
    {
        for (const grids::FormulaRow& f : grids::gridsState().list)
            if (f.idx == idx)
                if (const grids::FormulaResult* r = grids::formulaResults().find(f)) return r->value.jsz;
        return QStringLiteral("<none>");
    }
    QStringList texts()
    {
        QStringList out;
        for (int idx = 1; idx <= 8; ++idx) out << textOf(idx);
        return out;
    }
};

TEST_F(BestLeiTest, NextDrawReadsInRankOrderUntilTheLimit)
{
    frmMain& w = startFixture();
    presetResults();
    EXPECT_TRUE(runWith([&] { w.CalcNextBestLei(); }, "7"));   // stop at 3 killed values

    const Module1& m = m1();
    EXPECT_EQ(m.intJsZhonglei, calc::maShuwei);
    EXPECT_EQ(m.intBaoliu, 7);
    // Kills 7, 8, 0 (the Null formula passed over), the keep of 9; formulas 8 and 7 unread.
    EXPECT_EQ(upTo(m.intLeiErrcount, 11), (Counts{1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(upTo(m.intLeiTrrcount, 11), (Counts{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(upTo(m.intLeiETrrcount, 11), (Counts{2, 1, 1, 1, 1, 1, 1, 2, 2, 0, 1, 0}));
    EXPECT_EQ(w.strGsJs, QStringLiteral("L1A+4"));
    EXPECT_EQ(m.intGsCount, 8);
    EXPECT_EQ(texts(), QStringList({"7", "9", "", "", "8", "0", "", ""}));

    // The texts stay with their formulas when the grid is sorted again.
    platform::FlexGrid& g = *w.MSFlexGrid2;
    g.setRow(1);
    g.setCol(6);
    grids::MSFlexGrid2_DblClick(w);
    const QStringList idxs = column(g, 16), shown = column(g, 4);
    ASSERT_EQ(idxs.size(), 8);
    for (int r = 0; r < idxs.size(); ++r) EXPECT_EQ(shown[r], textOf(idxs[r].toInt())) << "idx " << idxs[r].toStdString();
    EXPECT_EQ(shown[idxs.indexOf("6")], QStringLiteral("0"));

    // A second run starts from zero.
    EXPECT_TRUE(runWith([&] { w.CalcNextBestLei(); }, "7"));
    EXPECT_EQ(upTo(m.intLeiETrrcount, 11), (Counts{2, 1, 1, 1, 1, 1, 1, 2, 2, 0, 1, 0}));
}

TEST_F(BestLeiTest, PastIssueReadsTheDrawBeforeIt)
{
    frmMain& w = startFixture();
    presetResults();
    w.Text3->setText("2020006");   // values on 2020005 (first number 15)
    EXPECT_TRUE(runWith([&] { w.CalcVerifyBestLei(); }, "7"));
    const Module1& m = m1();
    EXPECT_EQ(upTo(m.intLeiErrcount, 11), (Counts{0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(upTo(m.intLeiTrrcount, 11), (Counts{1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(texts(), QStringList({"6", "8", "", "", "7", "9", "", ""}));
}

TEST_F(BestLeiTest, PastIssueRankedByTheFiguresBeforeIt)
{
    frmMain& w = startFixture();
    m1().bolDqjsSetup = true;
    w.Text3->setText("2020006");
    EXPECT_TRUE(runWith([&] { w.CalcVerifyBestLei(); }, "0"));
    // The as-of-then figures were computed for the category's formulas and ranked by.
    platform::Database d;
    ASSERT_TRUE(d.open(folder.path(dbFile(BanbenTema))));
    QSqlQuery q(d.handle());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM Gongshi WHERE MaType = 3 AND sglGsRatePerTmp IS NOT NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8);
    EXPECT_EQ(m1().intJsZhonglei, calc::maShuwei);
}

TEST_F(BestLeiTest, BadIssueIsNamedAndNothingRuns)
{
    frmMain& w = startFixture();
    for (const QString& text : {QStringLiteral("2020099"), QStringLiteral("abc")}) {
        presetResults();
        ui.clear();
        ui.answerButton(platform::MsgResult::Ok);
        w.Text3->setText(text);
        EXPECT_FALSE(runWith([&] { w.CalcVerifyBestLei(); }, "7"));
        const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("“%1”").arg(text)));
        EXPECT_EQ(m1().intLeiETrrcount[0], -7);
    }
}

TEST_F(BestLeiTest, ClosedDialogEndsTheRunAfterTheRefill)
{
    frmMain& w = startFixture();
    presetResults();
    // Formulas added behind the window's back: the refill shows them.
    addFormulaRows(folder.path(dbFile(BanbenTema)), {{10, 3, true, std::nullopt, "L1A"}});
    EXPECT_TRUE(runWith([&] { w.CalcNextBestLei(); }, std::nullopt));
    EXPECT_EQ(w.MSFlexGrid2->rows(), 10);
    EXPECT_EQ(m1().intLeiETrrcount[0], -7);
    EXPECT_EQ(m1().intJsZhonglei, 12);
}

TEST_F(BestLeiTest, LimitAtTheNumberOfValuesReadsNothing)
{
    frmMain& w = startFixture();
    presetResults();
    EXPECT_TRUE(runWith([&] { w.CalcNextBestLei(); }, "10"));
    EXPECT_EQ(upTo(m1().intLeiETrrcount, 49), Counts(50, 0));
    EXPECT_EQ(texts(), QStringList(8, QString()));
}

TEST_F(BestLeiTest, PositionEditionUsesThePositionsLibraryAndTicks)
{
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
    EXPECT_TRUE(runWith([&] { w.CalcNextBestLei(); }, "0"));
    EXPECT_EQ(upTo(m.intLeiErrcount, 10), Counts(11, 0));

    w.Option4[1]->setChecked(true);   // position 1: newest first number 16
    EXPECT_TRUE(runWith([&] { w.CalcNextBestLei(); }, "0"));
    EXPECT_EQ(m.intLeiErrcount[7], 1);
}

TEST_F(BestLeiTest, ZodiacRunLeavesTheYearOfThePredictedIssue)
{
    frmMain& w = startFixture();
    m1().intZhonglei = calc::maShengxiao;
    const struct {
        bool past;
        const char* issue;
        int year;
    } cases[] = {{false, "2012009", 2011}, {false, "2012010", 2012}, {false, "2013001", 2012}, {true, "2020006", 2019}};   // 2020 begins after its 7th draw
    for (const auto& c : cases) {
        m1().lngSxYear = 1;
        (c.past ? w.Text3 : w.Text1)->setText(c.issue);
        EXPECT_TRUE(runWith([&] { c.past ? w.CalcVerifyBestLei() : w.CalcNextBestLei(); }, "0"));
        EXPECT_EQ(m1().lngSxYear, c.year) << c.issue;
    }
}

TEST_F(BestLeiTest, UnreadableLibraryGetsAMessageAndNoResult)
{
    frmMain& w = startFixture();
    {
        platform::Database d;
        ASSERT_TRUE(d.open(folder.path(dbFile(BanbenTema))));
        ASSERT_TRUE(d.exec("ALTER TABLE Gongshi RENAME TO Gone"));
    }
    presetResults();
    ui.answerButton(platform::MsgResult::Ok);
    runWith([&] { w.CalcNextBestLei(); }, "7");
    EXPECT_FALSE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());
    EXPECT_EQ(m1().intLeiETrrcount[0], -7);
    EXPECT_EQ(m1().intJsZhonglei, 12);
}
