// The three tool windows on a main window: the codes window's two states and its copy, the filter
// on the formula grid's views, and the steps window opened from the formula grid's pop-up menu.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/history_needed.h"
#include "grids/grids_fixture.h"
#include "grids/grid_handlers.h"
#include "tools/frmgsbz.h"
#include "tools/frmgsguolv.h"
#include "tools/frmshuoming.h"

using namespace app;

namespace {

class ToolsTest : public GridsTest {
protected:
    // Sets columns of the newest draw of a database file.
    void setColumns(const QString& file, int issue, const std::map<QString, int>& values)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        for (const auto& [column, v] : values)
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Lishi SET %1 = ? WHERE SQQH = ?").arg(column), {v, issue}));
    }

    // Gives each formula row of the grid its figures: the rate and 最大连错 as asked.
    void giveFigures(frmMain& w, const std::map<int, std::pair<float, int>>& byIdx)
    {
        platform::FlexGrid& g = *w.MSFlexGrid2;
        for (int r = 1; r < g.rows(); ++r) {
            const grids::FormulaRow f = shownFormula(r);
            if (!byIdx.count(f.idx)) continue;
            verify::GsStat s = figuresOf(f.idx, byIdx.at(f.idx).first);
            s.intGsErrCon = byIdx.at(f.idx).second;
            grids::showStatistics(g, f, s);
        }
    }

    // The filter with one range replaced, applied; returns the message shown.
    QString filterWith(int from, const QString& lo, int to, const QString& hi)
    {
        tools::frmGSGuolv* f = tools::frmGSGuolv::instance();
        f->Form_Activate();
        f->Text1[size_t(from)]->setText(lo);
        f->Text1[size_t(to)]->setText(hi);
        ui.answerButton(platform::MsgResult::Ok);
        f->Command1_Click();
        const auto calls = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        if (calls.isEmpty()) return QString();
        EXPECT_EQ(calls.last().title, "公式过滤结果");
        return calls.last().text;
    }

    static std::vector<int> tickedOf(int slot)
    {
        std::vector<int> out;
        const std::vector<bool>& t = m1().bolGsXzPos[size_t(slot)];
        for (size_t i = 1; i < t.size() && i <= 20; ++i)
            if (t[i]) out.push_back(int(i));
        return out;
    }
};

}  // namespace

TEST_F(ToolsTest, CodesWindowShowsCodesThenValuesAndCopiesACell)
{
    const QString db = folder.path("formula.mdb");
    addDraw(db, 2014120);
    addDraw(db, 2014121, {3, 17, 25, 8, 41, 30, 12});
    setColumns(db, 2014121, {{"L5C", 2}, {"D7Q", 9}, {"PH", 33}, {"SQHH", 4}});
    frmMain& w = start(BanbenTema);
    w.Command4_Click();
    tools::frmShuoming* s = tools::frmShuoming::instance();
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->isModal());
    platform::FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 53);
    ASSERT_EQ(g.cols(), 9);
    EXPECT_EQ(g.textMatrix(3, 5), "L5C");
    EXPECT_EQ(g.textMatrix(41, 8), "(QQH MOD 1000)");

    s->Command1->click();
    EXPECT_EQ(g.textMatrix(3, 5), "2");
    EXPECT_EQ(g.textMatrix(1, 3), "25");
    EXPECT_EQ(g.textMatrix(40, 7), "9");
    EXPECT_EQ(g.textMatrix(17, 8), "33");
    EXPECT_EQ(g.textMatrix(41, 8), "122");
    EXPECT_EQ(g.textMatrix(46, 8), "121");
    EXPECT_EQ(g.textMatrix(47, 8), "4");
    EXPECT_EQ(g.textMatrix(17, 3), "");
    EXPECT_EQ(g.textMatrix(0, 1), "平1位");
    EXPECT_EQ(g.textMatrix(5, 0), "落地头");

    // A click copies the current cell's text.
    g.setRow(40);
    g.setCol(7);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "9");

    // The YEAR setting shows in the codes after Command2, in the values at the next Command1.
    m1().bolYear = true;
    EXPECT_EQ(g.textMatrix(41, 8), "122");
    s->Command2->click();
    EXPECT_EQ(g.textMatrix(41, 8), "QQH");
    EXPECT_EQ(g.textMatrix(46, 8), "SQQH");
    EXPECT_EQ(g.textMatrix(3, 5), "L5C");
    s->Command1->click();
    EXPECT_EQ(g.textMatrix(41, 8), "2014122");
    EXPECT_EQ(g.textMatrix(42, 8), "122");

    // Closing unloads it; the next use builds the codes afresh.
    s->close();
    QApplication::processEvents();
    w.Command4_Click();
    EXPECT_EQ(tools::frmShuoming::instance()->MSFlexGrid1->textMatrix(3, 5), "L5C");
}

TEST_F(ToolsTest, CodesWindowWithoutDrawsKeepsTheCodes)
{
    start(BanbenTema);
    tools::frmShuoming* s = tools::frmShuoming::instance();
    s->Command1_Click();
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(3, 5), "L5C");
    EXPECT_TRUE(s->MSFlexGrid1->isVisibleTo(s));
}

TEST_F(ToolsTest, FilterProposesAndUnticksByEachRowsOwnFormula)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}, {2, 0, true}, {3, 1, true}, {4, 1, false}});
    frmMain& w = start(BanbenTema);
    giveFigures(w, {{1, {40, 2}}, {2, {60, 5}}, {3, {33.333332f, 3}}, {4, {50, 4}}});
    m1().bolGsXz()[4] = false;

    // The full view re-sorted: rows 1..4 show formulas 4, 3, 2, 1.
    std::vector<grids::FormulaRow> reversed(grids::gridsState().list.rbegin(), grids::gridsState().list.rend());
    grids::redrawFormulaRows(*w.MSFlexGrid2, reversed, false);
    ASSERT_EQ(column(*w.MSFlexGrid2, 16), QStringList({"4", "3", "2", "1"}));

    tools::frmGSGuolv* f = tools::frmGSGuolv::instance();
    f->Form_Activate();
    EXPECT_EQ(f->Text1[0]->text(), "33.33333");   // over 1, 2, 3 (4 is not ticked)
    EXPECT_EQ(f->Text1[1]->text(), "60");
    EXPECT_EQ(f->Text1[2]->text(), "2");
    EXPECT_EQ(f->Text1[3]->text(), "5");

    // 最大连错 2.5 to 4.5: formula 3 (3) stays, 1 (2) and 2 (5) go; 4 stays unticked.
    EXPECT_EQ(filterWith(2, "2.5", 3, "4.5"), "过滤后公式剩余1条");
    EXPECT_EQ(tickedOf(0), std::vector<int>({3}));
    EXPECT_FALSE(f->isVisible());
    platform::FlexGrid& g = *w.MSFlexGrid2;
    EXPECT_EQ(backColour(g, 2, 0), grids::kBlue);          // row 2 shows formula 3
    for (int r : {1, 3, 4}) EXPECT_EQ(backColour(g, r, 0), grids::kButtonFace) << r;

    // The next proposal starts from the rows left ticked.
    f->Form_Activate();
    EXPECT_EQ(f->Text1[0]->text(), "33.33333");
    EXPECT_EQ(f->Text1[1]->text(), "33.33333");
    EXPECT_EQ(filterWith(0, "33.33333", 1, "33.33333"), "过滤后公式剩余1条");
}

TEST_F(ToolsTest, FilterOfACategoryViewLeavesOtherCategoriesAlone)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}, {2, 2, true}, {3, 2, true}, {4, 0, true}});
    frmMain& w = start(BanbenTema);
    grids::Option1_Click(w, 2);
    grids::Option3_MouseUp(w);
    ASSERT_EQ(column(*w.MSFlexGrid2, 16), QStringList({"2", "3"}));
    giveFigures(w, {{2, {40, 1}}, {3, {60, 1}}});

    // Nothing ticked in the view: the start values, which untick the whole view.
    m1().bolGsXz()[2] = m1().bolGsXz()[3] = false;
    tools::frmGSGuolv* f = tools::frmGSGuolv::instance();
    f->Form_Activate();
    EXPECT_EQ(f->Text1[0]->text(), "100");
    EXPECT_EQ(f->Text1[1]->text(), "0");
    EXPECT_EQ(f->Text1[2]->text(), "32767");
    EXPECT_EQ(f->Text1[19]->text(), "100");
    EXPECT_EQ(f->Text1[16]->text(), "0");

    m1().bolGsXz()[2] = m1().bolGsXz()[3] = true;
    EXPECT_EQ(filterWith(0, "50", 1, "70"), "过滤后公式剩余1条");
    EXPECT_EQ(tickedOf(0), std::vector<int>({1, 3, 4}));
}

TEST_F(ToolsTest, PositionToolsWorkOnTheCurrentPosition)
{
    for (int p = 1; p <= 6; ++p)
        addFormulaRows(folder.path(QStringLiteral("formula%1.mdb").arg(p)),
                       {{1, 0, true, std::nullopt, QStringLiteral("L1A+%1").arg(p)}, {2, 0, true}});
    frmMain& w = start(BanbenPingwei);
    w.Option4[3]->setChecked(true);
    ASSERT_EQ(m1().intPingWei, 3);

    // The filter leaves the ticks of the other positions alone.
    giveFigures(w, {{1, {40, 1}}, {2, {60, 1}}});
    EXPECT_EQ(filterWith(0, "50", 1, "70"), "过滤后公式剩余1条");
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(tickedOf(p), p == 3 ? std::vector<int>({2}) : std::vector<int>({1, 2})) << p;

    // The steps window reads the formula and the draws of the position's own database.
    addDraws(folder.path("formula3.mdb"), 1);
    w.intGsIdxSel = 1;
    w.mnuCulate->trigger();
    EXPECT_EQ(tools::strGongshi, "L1A+3");
}

TEST_F(ToolsTest, FilterBoxSelectsItsTextOnFocus)
{
    frmMain& w = start(BanbenTema);
    w.show();
    tools::frmGSGuolv* f = tools::frmGSGuolv::instance();
    f->show();
    QApplication::setActiveWindow(f);
    f->Text1[5]->setFocus();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(f->Text1[5]->selectedText(), f->Text1[5]->text());
    EXPECT_FALSE(f->Text1[5]->text().isEmpty());
    f->hide();
}

TEST_F(ToolsTest, StepsWindowFromThePopUpMenu)
{
    const QString db = folder.path("formula.mdb");
    addDraws(db, 3, 2014120);
    addFormulaRows(db, {{1, 0, true, std::nullopt, "L1A+(QQH MOD 1000)+7"}, {2, 0, true, std::nullopt, "L7A-L1A"}});
    frmMain& w = start(BanbenTema);

    // No formula under the pointer: nothing opens.
    w.intGsIdxSel = 9;
    w.mnuCulate->trigger();
    EXPECT_EQ(tools::frmGsbz::existing(), nullptr);

    w.intGsIdxSel = 1;
    w.mnuCulate->trigger();
    tools::frmGsbz* s = tools::frmGsbz::existing();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(tools::strGongshi, "L1A+(QQH MOD 1000)+7");
    platform::FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 5);
    EXPECT_EQ(g.textMatrix(0, 0), "期号");
    EXPECT_EQ(g.textMatrix(0, 1), "历史当期号码(落地码）");
    EXPECT_EQ(g.textMatrix(0, 3), chinese(1));
    EXPECT_EQ(g.textMatrix(0, 4), "计算值(算下期)");
    EXPECT_EQ(g.textMatrix(1, 0), "2014120");
    EXPECT_EQ(g.textMatrix(1, 1), "01 02 03 04 05 06 + 01");
    EXPECT_EQ(g.textMatrix(3, 3), "1+123+7");   // the last draw: L1A 1, QQH 2014123
    EXPECT_EQ(g.textMatrix(3, 4), "131");
    EXPECT_EQ(g.colWidth(3), 10310);
    EXPECT_EQ(g.colAlignment(4), platform::FlexGrid::AlignRightTop);
    EXPECT_EQ(g.toolTip(), "双击该表可以导出到Excel");

    // Another formula while the window is open: the window is rebuilt for it.
    w.intGsIdxSel = 2;
    w.mnuCulate->trigger();
    EXPECT_EQ(tools::frmGsbz::existing(), s);
    EXPECT_EQ(g.textMatrix(0, 3), chinese(2));
    EXPECT_EQ(g.textMatrix(1, 3), "1-1");
    EXPECT_EQ(g.textMatrix(1, 4), "0");
    EXPECT_EQ(g.textMatrix(2, 3), "2-1");   // L7A of the second draw is 2
    EXPECT_EQ(g.textMatrix(2, 4), "1");

    // A double click exports the grid beside the program and opens it.
    s->MSFlexGrid1_DblClick();
    EXPECT_TRUE(QFileInfo::exists(folder.path("LSJS.xls")));
    ASSERT_FALSE(platform::launchRequests().isEmpty());
    EXPECT_EQ(platform::launchRequests().last().target, QFileInfo(folder.path("LSJS.xls")).absoluteFilePath());
}

TEST_F(ToolsTest, StepsWindowWithoutDrawsIsToldAndOpensNothing)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true, std::nullopt, "L1A+7"}});
    frmMain& w = start(BanbenTema);
    tools::strGongshi = QStringLiteral("L2A");
    w.intGsIdxSel = 1;
    w.mnuCulate->trigger();
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, historyNeededText(0, 1));
    EXPECT_EQ(boxes[0].title, tools::kStepsTitle);
    EXPECT_EQ(tools::frmGsbz::existing(), nullptr);
    EXPECT_EQ(tools::strGongshi, "L2A");
}
