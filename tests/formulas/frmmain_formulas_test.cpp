// The main window's handlers of the formula library, driven through its controls.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/mainwindow_fixture.h"
#include "formulas/formula_file.h"
#include "formulas/online_update.h"
#include "platform/flexgrid.h"
#include "platform/launcher.h"
#include "platform/textfile.h"
#include "formulas/qt_print.h"

using namespace app;
using platform::FlexGrid;

namespace {

QPoint cellCentre(FlexGrid* g, int r, int c)
{
    return g->visualRect(g->model()->index(r - g->fixedRows(), c - g->fixedCols())).center();
}

// Column c of the formula grid's rows 1..n.
QStringList column(FlexGrid* g, int c)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, c);
    return out;
}

// The tick colours of the formula grid's rows, as 1 (blue) and 0 (button face).
QString tickColours(FlexGrid* g)
{
    QString out;
    const int row = g->row(), col = g->col();
    for (int r = 1; r < g->rows(); ++r) {
        g->setRow(r);
        g->setCol(0);
        out += g->cellBackColor() == 0xFF0000u ? u'1' : g->cellBackColor() == FlexGrid::kButtonFace ? u'0' : u'?';
    }
    g->setRow(row);
    g->setCol(col);
    return out;
}

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

TEST_F(MainWindowTest, TypedFormulaTicksAndTheFormulaGridMenu)
{
    addFormulas("formula.mdb", 3);   // 平2码+2 (生肖), 平3码+3, 平4码+4
    frmMain& w = start(BanbenTema);
    w.resize(1200, 800);
    w.show();
    settle();
    FlexGrid* g = w.MSFlexGrid2;
    ASSERT_EQ(g->rows(), 4);

    // the typed formula, headed by the selected category
    w.Text2->setText("L1A+L7B+3");
    w.Command1->click();
    EXPECT_TRUE(w.Text2->text().isEmpty());
    EXPECT_EQ(column(g, 1).value(3), "[L特码类]平码1+特码肖+3");
    EXPECT_EQ(tickColours(g), "1111");
    w.Text2->setText("L1A+Abs(L2A)");
    ui.answerButton(platform::MsgResult::Ok);
    w.Command1->click();
    EXPECT_EQ(w.Text2->text(), "L1A+Abs(L2A)");
    EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).value(0).title, "无法识别公式");
    EXPECT_EQ(g->rows(), 5);

    // invert, tick all, and a click on a formula's text
    w.Command5->click();
    EXPECT_EQ(tickColours(g), "0000");
    w.Command8->click();
    EXPECT_EQ(tickColours(g), "1111");
    settle();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 1));
    EXPECT_EQ(tickColours(g), "1101");
    EXPECT_FALSE(m1().bolGsXz()[3]);

    // a left click on row 1, then a right click on row 2: "删除该公式" deletes the row clicked last
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 3));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(g, 2, 3));
    EXPECT_EQ(w.intGsIdxSel, 2);
    EXPECT_TRUE(w.mnuMang->isVisible());
    w.mnuMang->close();
    w.mnuDelGS->trigger();
    EXPECT_EQ(column(g, 1), QStringList({"平2码+2", "平4码+4", "[L特码类]平码1+特码肖+3"}));
    EXPECT_EQ(column(g, 16), QStringList({"1", "2", "3"}));
    EXPECT_EQ(tickColours(g), "101");   // 平4码+4 keeps its cleared tick under its new number

    // delete the unticked: after the question, the one unticked formula goes
    ui.answerButton(platform::MsgResult::Ok);
    w.mnuDelNXzGS->trigger();
    EXPECT_EQ(column(g, 1), QStringList({"平2码+2", "[L特码类]平码1+特码肖+3"}));
    EXPECT_EQ(tickColours(g), "11");

    // a click on a value marks the rows of that category with that value
    g->setTextMatrix(1, 4, "7");
    g->setTextMatrix(2, 4, "7");
    ASSERT_EQ(column(g, 2), QStringList({"生肖", "特码"}));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 4));
    g->setRow(1);
    g->setCol(4);
    EXPECT_EQ(g->cellBackColor(), 65280u);
    g->setRow(2);
    EXPECT_EQ(g->cellBackColor(), 0xFFFFFFu);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
}

TEST_F(MainWindowTest, FormulaFileAndExportThroughTheWindow)
{
    addFormulas("formula.mdb", 2);
    frmMain& w = start(BanbenTema);
    FlexGrid* g = w.MSFlexGrid2;
    m1().lngQihao = 2024005;
    w.Text2->setText("typed");

    const QString path = folder.path("new.txt");
    ASSERT_TRUE(platform::textfile::writeLines(path, {"[L生肖类]平1肖+特肖", "[L生肖类]平1肖+特肖", "下期"}));
    ui.answerFile(path);
    ui.answerButton(platform::MsgResult::Cancel);   // the line 下期 was refused: not looked at
    w.Command10->click();
    EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).value(0).title, "无法识别公式");
    EXPECT_EQ(column(g, 1).value(2), "[L生肖类]平1肖+特肖");
    EXPECT_EQ(g->rows(), 4);   // the repeat removed by the rebuild
    EXPECT_TRUE(w.Text2->text().isEmpty());
    EXPECT_EQ(w.CommonDialog1.FileName, path);
    EXPECT_EQ(w.CommonDialog1.Filter, "Text(*.txt)|*.txt");

    // the export switches the grid to the Chinese texts, the tab with it, and writes the file
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_FALSE(m1().bolGsCN);
    EXPECT_EQ(column(g, 1).value(2), "L1B+L7B");
    platform::clearLaunchRequests();
    w.Command20->click();
    EXPECT_TRUE(m1().bolGsCN);
    EXPECT_EQ(w.TabStrip1->currentIndex(), 0);
    EXPECT_EQ(column(g, 1).value(2), "[L生肖类]平1肖+特肖");
    const auto lines = platform::textfile::readLines(folder.path("2024005期特码公式.txt"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 5 + 3 + 1);
    EXPECT_TRUE(lines->value(7).startsWith("[L生肖类]平1肖+特肖"));
    ASSERT_EQ(platform::launchRequests().size(), 1);
    EXPECT_EQ(platform::launchRequests()[0].target, folder.path("2024005期特码公式.txt"));
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
}

// Both single deletions of the pop-up menu act on the row right-clicked; after "删除该公式" every
// remaining formula keeps its own tick, after "删除最后公式" the ticks stay at their numbers.
class SingleDeletionTest : public MainWindowTest,
                           public ::testing::WithParamInterface<std::pair<QAction* frmMain::*, const char*>> {};

TEST_P(SingleDeletionTest, ActsOnTheRowRightClicked)
{
    addFormulas("formula.mdb", 3);   // 平2码+2, 平3码+3, 平4码+4
    frmMain& w = start(BanbenTema);
    w.resize(1200, 800);
    w.show();
    settle();
    FlexGrid* g = w.MSFlexGrid2;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 1));   // untick 平4码+4
    ASSERT_EQ(tickColours(g), "110");
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(g, 2, 3));
    w.mnuMang->close();
    (w.*GetParam().first)->trigger();
    EXPECT_EQ(column(g, 1), QStringList({"平2码+2", "平4码+4"}));
    EXPECT_EQ(tickColours(g), GetParam().second);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenuItems, SingleDeletionTest, ::testing::Values(std::make_pair(&frmMain::mnuDelGS, "10"),
                                                                     std::make_pair(&frmMain::mnuDelLst, "11")));

// The 序号 cell of every row shows the stored tick of the row's formula (bolGsXz by the idx in
// column 16; in 平位 the ticks of the position shown), whatever added, removed or reticked the
// formulas, and from start-up on: a library of more than 320 formulas, a click on a formula's
// text, a formula file of two more formulas, a typed formula and a second start-up.
class TickMarksTest : public MainWindowTest, public ::testing::WithParamInterface<Banben> {
protected:
    // Rows whose mark differs from the stored tick, as "row:tick/colour"; empty when all agree.
    static QString mismatches(FlexGrid* g)
    {
        QStringList out;
        const int row = g->row(), col = g->col();
        for (int r = 1; r < g->rows(); ++r) {
            const int idx = g->textMatrix(r, 16).toInt();
            const bool ticked = m1().bolGsXz().at(static_cast<size_t>(idx));
            g->setRow(r);
            g->setCol(0);
            const quint32 colour = g->cellBackColor();
            if (colour != (ticked ? 0xFF0000u : FlexGrid::kButtonFace))
                out << QStringLiteral("%1:%2/%3").arg(r).arg(ticked).arg(colour, 0, 16);
        }
        g->setRow(row);
        g->setCol(col);
        return out.join(' ');
    }
    // Unticked rows, as their numbers.
    static QList<int> unticked(FlexGrid* g)
    {
        QList<int> out;
        for (int r = 1; r < g->rows(); ++r)
            if (!m1().bolGsXz().at(static_cast<size_t>(g->textMatrix(r, 16).toInt()))) out << r;
        return out;
    }
    // A left click on row r's formula text, the row scrolled into view first.
    static void clickText(FlexGrid* g, int r)
    {
        g->setTopRow(r);
        settle();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, r, 1));
        settle();
    }
    void putFormulas(const QString& file, int count)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(folder.path(file)));
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                                {i % 16, -1, QString("L1A+%1").arg(i), QString("[L特码类]平1码+%1").arg(i), i}));
    }
    frmMain& startShown()
    {
        frmMain& w = start(GetParam());
        w.resize(1200, 800);
        w.show();
        settle();
        return w;
    }
};

TEST_P(TickMarksTest, EveryRowShowsTheStoredTick)
{
    const bool pingwei = GetParam() == BanbenPingwei;
    putFormulas(pingwei ? "formula1.mdb" : edition(GetParam()).dbFiles.first(), 325);
    if (pingwei) putFormulas("formula2.mdb", 3);
    frmMain& w = startShown();
    FlexGrid* g = w.MSFlexGrid2;
    ASSERT_EQ(g->rows(), 326);
    EXPECT_EQ(mismatches(g), "");
    EXPECT_EQ(unticked(g), QList<int>());

    // one click toggles the tick once, and the mark with it
    clickText(g, 323);
    EXPECT_EQ(unticked(g), QList<int>({323}));
    EXPECT_EQ(mismatches(g), "");
    clickText(g, 2);
    clickText(g, 323);
    EXPECT_EQ(unticked(g), QList<int>({2}));
    EXPECT_EQ(mismatches(g), "");

    // a file of two more formulas: every formula ticked, every mark blue
    const QString path = folder.path("two.txt");
    ASSERT_TRUE(platform::textfile::writeLines(path, {"[L生肖类]平1肖+特肖=下期杀生肖", "[L特码类]平1码+平2码=下期杀特码"}));
    ui.answerFile(path);
    w.Command10->click();
    settle();
    ASSERT_EQ(g->rows(), 328);
    EXPECT_EQ(unticked(g), QList<int>());
    EXPECT_EQ(mismatches(g), "");

    // a typed formula after a click: the clicked one stays unticked, the new one is ticked
    clickText(g, 326);
    w.Text2->setText("L1A+L2A+L3A");
    w.Command1->click();
    settle();
    ASSERT_EQ(g->rows(), 329);
    EXPECT_EQ(unticked(g), QList<int>({326}));
    EXPECT_EQ(mismatches(g), "");

    // 平位: another position and back, each with its own ticks
    if (pingwei) {
        w.Option4[2]->setChecked(true);
        settle();
        EXPECT_EQ(g->rows(), 4);
        EXPECT_EQ(mismatches(g), "");
        w.Option4[1]->setChecked(true);
        settle();
        EXPECT_EQ(unticked(g), QList<int>({326}));
        EXPECT_EQ(mismatches(g), "");
    }

    // a second start-up ticks every formula
    frmMain& again = startShown();
    g = again.MSFlexGrid2;
    ASSERT_EQ(g->rows(), 329);
    EXPECT_EQ(unticked(g), QList<int>());
    EXPECT_EQ(mismatches(g), "");
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
}

// After "删除选中所有公式" and "删除未选中公式" every formula left is ticked and painted so, the
// formulas of the categories not shown too.
TEST_P(TickMarksTest, BulkDeletionsTickEveryFormulaLeft)
{
    const QString file = GetParam() == BanbenPingwei ? "formula1.mdb" : edition(GetParam()).dbFiles.first();
    putFormulas(file, 40);   // idx i of category i Mod 16
    frmMain& w = startShown();
    FlexGrid* g = w.MSFlexGrid2;
    ASSERT_EQ(g->rows(), 41);

    // the ticked ones of the whole list, with rows 3 and 20 unticked: those two are left, ticked
    clickText(g, 3);
    clickText(g, 20);
    ASSERT_EQ(unticked(g), QList<int>({3, 20}));
    ui.answerButton(platform::MsgResult::Ok);
    w.mnuDelXzGS->trigger();
    settle();
    EXPECT_EQ(column(g, 1), QStringList({"[L特码类]平1码+3", "[L特码类]平1码+20"}));
    EXPECT_EQ(unticked(g), QList<int>());
    EXPECT_EQ(mismatches(g), "");
    EXPECT_EQ(tickColours(g), "11");

    // the unticked ones of category 1's view: idx 1 and 17 go; idx 2 (category 2, unticked, not
    // shown) stays and is ticked, in the view and back in the whole list
    {
        platform::Database db;
        ASSERT_TRUE(db.open(folder.path(file)));
        ASSERT_TRUE(db.exec("DELETE FROM Gongshi"));
    }
    putFormulas(file, 40);
    frmMain& v = startShown();
    g = v.MSFlexGrid2;
    clickText(g, 1);
    clickText(g, 2);
    clickText(g, 17);
    ASSERT_EQ(unticked(g), QList<int>({1, 2, 17}));
    QTest::mouseClick(v.Option1[1], Qt::LeftButton);
    QTest::mouseClick(v.Option3, Qt::LeftButton);
    settle();
    ASSERT_TRUE(v.Option3->isChecked());
    ASSERT_EQ(column(g, 16), QStringList({"1", "17", "33"}));
    ui.answerButton(platform::MsgResult::Ok);
    v.mnuDelNXzGS->trigger();
    settle();
    EXPECT_EQ(column(g, 16), QStringList({"31"}));
    EXPECT_EQ(mismatches(g), "");
    QTest::mouseClick(v.Option3, Qt::LeftButton);
    settle();
    ASSERT_FALSE(v.Option3->isChecked());
    ASSERT_EQ(g->rows(), 39);
    EXPECT_EQ(unticked(g), QList<int>());
    EXPECT_EQ(mismatches(g), "");
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, TickMarksTest, ::testing::Values(BanbenTema, BanbenPingwei),
                         [](const auto& info) { return info.param == BanbenTema ? "Tema" : "Pingwei"; });
