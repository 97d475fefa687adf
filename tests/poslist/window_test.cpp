// The list window: the filling of its grid, the category highlighting, the position picker and
// the two exports.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "app/module1.h"
#include "grids/xlsx_reader.h"
#include "platform/flexgrid.h"
#include "platform/launcher.h"
#include "platform/ui.h"
#include "poslist/frmlslb.h"
#include "poslist/lslb_fill.h"
#include "poslist/position_list.h"
#include "support/fixtures.h"

using poslist::PositionList;

namespace {

// A list of `rows` draws: ranking of row k given by err(k, rank) over the numbers 1..49 in
// order, drawn numbers tema(k) (position 1..7).
PositionList makeList(int rows, const std::function<int(int, int)>& err,
                      const std::function<std::array<int16_t, 8>(int)>& tema, int fixedPosition = 7)
{
    PositionList l;
    l.fixedPosition = fixedPosition;
    l.rows = rows;
    // Each per-draw vector gets rows + 1 entries so that draws are indexed 1..rows; entry 0 is
    // left zero or empty. With rows 0 only that unused entry exists.
    l.qihao.assign(size_t(rows) + 1, 0);
    l.tema.assign(size_t(rows) + 1, {});
    l.paixu.assign(size_t(rows) + 1, {});
    for (int k = 1; k <= rows; ++k) {
        // Draw k gets issue 2020000 + k. The grid's first data row shows 2020002, so grid row r
        // carries the issue of draw r + 1.
        l.qihao[size_t(k)] = 2020000 + k;
        l.tema[size_t(k)] = tema(k);
        // Rank c holds number c with Err err(k, c), so rank and number coincide. A number's rank
        // column is 6 + n and its Err column is 55 + n. Slot 0 of each ranking stays unset.
        for (int c = 1; c <= 49; ++c) l.paixu[size_t(k)][size_t(c)] = {int16_t(c), int16_t(err(k, c))};
    }
    return l;
}

// Positions 1..6 hold 1..6 and position 7 holds t, the position makeList reads by default. Passing
// t = 0 gives a draw with no drawn number in 1..49.
std::array<int16_t, 8> special(int t) { return {0, 1, 2, 3, 4, 5, 6, int16_t(t)}; }

// The grid reports colours only for its current cell, so this moves the current row and column as
// a side effect.
quint32 backAt(platform::FlexGrid& g, int r, int c)
{
    g.setRow(r);
    g.setCol(c);
    return g.cellBackColor();
}

// Same as backAt but for the fore colour. A result of 0 is what the tests take as "no category
// mark".
quint32 foreAt(platform::FlexGrid& g, int r, int c)
{
    g.setRow(r);
    g.setCol(c);
    return g.cellForeColor();
}

}  // namespace

// Err 0 for 1..40, Err 1 for 41..46 and Err 2 for 47..49, with 43 drawn in every draw.
TEST(PositionListGrid, LevelsRankAndBlueCellsOfTheDrawnNumber)
{
    // 40 numbers at 0, six at 1, three at 2; the drawn number 43 is among the six.
    const auto l = makeList(2, [](int, int c) { return c <= 40 ? 0 : c <= 46 ? 1 : 2; },
                            [](int) { return special(43); });
    platform::FlexGrid g;
    const auto res = poslist::fillGrid(g, l, app::BanbenTema, 0);
    ASSERT_EQ(g.rows(), 2);
    ASSERT_EQ(g.cols(), 108);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("期号"));
    EXPECT_EQ(g.textMatrix(0, 7), QStringLiteral("排列1"));
    EXPECT_EQ(g.textMatrix(0, 104), QStringLiteral("Err值49"));
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("2020002"));
    // Columns 1..6 hold the drawn number, its rank, its Err, the number of distinct Err levels,
    // its level counted from 1, and how many numbers share that level. Here that gives 43, 43, 1,
    // three levels (0, 1, 2), level 2 and six numbers.
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("43"));
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("43"));
    EXPECT_EQ(g.textMatrix(1, 3), QStringLiteral("1"));
    EXPECT_EQ(g.textMatrix(1, 4), QStringLiteral("3"));
    EXPECT_EQ(g.textMatrix(1, 5), QStringLiteral("2"));
    EXPECT_EQ(g.textMatrix(1, 6), QStringLiteral("6"));
    // Rank 43 holds the drawn 43, so both its rank cell and its Err cell are blue, while rank 42
    // is not.
    EXPECT_EQ(backAt(g, 1, 6 + 43), poslist::kBlue);
    EXPECT_EQ(backAt(g, 1, 55 + 43), poslist::kBlue);
    EXPECT_NE(backAt(g, 1, 6 + 42), poslist::kBlue);
    EXPECT_EQ(res.errMin, 0);
    EXPECT_EQ(res.errMax, 2);
    // Columns from 105 on have one per Err value from errMin to errMax: 0, 1 and 2 give 105..107,
    // hence 108 columns. Each cell lists that row's numbers at that value as two digits, each
    // followed by a space.
    EXPECT_EQ(g.textMatrix(0, 105), QStringLiteral("0次"));
    EXPECT_EQ(g.textMatrix(0, 107), QStringLiteral("2次"));
    EXPECT_EQ(g.textMatrix(1, 106), QStringLiteral("41 42 43 44 45 46 "));
    EXPECT_EQ(g.textMatrix(1, 107), QStringLiteral("47 48 49 "));
    EXPECT_EQ(g.colWidth(106), poslist::kValueColumnWidth);
}

TEST(PositionListGrid, CasesOfTheFilling)
{
    struct Case {
        const char* name;
        int rows;
        std::function<int(int, int)> err;
        int drawn;
        int cols;
        std::vector<std::tuple<int, int, const char*>> cells;   // row, column, text
    };
    // Column counts follow 105 + (errMax − errMin + 1): all zero gives 106, 2..5 gives 109, Err =
    // number gives 154, and 600..601 gives 107. With one row or none only the heading row remains
    // and no value columns are added. In "Err 2..5", grid row 1 lists the Err-2 numbers, which
    // only draw 1 has, so a grid row pairs draw r's ranking with draw r + 1's issue.
    const Case cases[] = {
        {"all zero", 2, [](int, int) { return 0; }, 7, 106,
         {{1, 2, "7"}, {1, 4, "1"}, {1, 5, "1"}, {1, 6, "49"}, {0, 105, "0次"}}},
        {"Err 2..5 over the rows", 3, [](int k, int c) { return k == 1 ? 2 + (c > 10) : 4 + (c > 30); }, 1, 109,
         {{0, 105, "2次"}, {0, 108, "5次"}, {1, 105, "01 02 03 04 05 06 07 08 09 10 "}, {2, 106, ""},
          {2, 107, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "}}},
        {"drawn number missing", 2, [](int, int c) { return c; }, 0, 105 + 49,
         {{1, 1, "0"}, {1, 2, ""}, {1, 3, ""}, {1, 4, "49"}, {1, 5, "0"}, {1, 6, "0"}}},
        {"fewer than two rows", 1, [](int, int) { return 0; }, 7, 105, {{0, 1, "开奖结果"}}},
        {"no rows", 0, [](int, int) { return 0; }, 7, 105, {}},
        {"Err above 512", 2, [](int, int c) { return 600 + (c == 49); }, 49, 107,
         {{0, 105, "600次"}, {0, 106, "601次"}, {1, 106, "49 "}, {1, 3, "601"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto l = makeList(c.rows, c.err, [&](int) { return special(c.drawn); });
        platform::FlexGrid g;
        poslist::fillGrid(g, l, app::BanbenTema, 0);
        EXPECT_EQ(g.rows(), std::max(c.rows, 1));
        EXPECT_EQ(g.cols(), c.cols);
        for (const auto& [r, col, text] : c.cells) EXPECT_EQ(g.textMatrix(r, col), QString::fromUtf8(text)) << r << "," << col;
        // With drawn number 0, no rank or Err cell of the data row may be blue.
        if (c.drawn == 0) {
            for (int col = 7; col <= 104; ++col) EXPECT_NE(backAt(g, 1, col), poslist::kBlue);
        }
    }
}

TEST(PositionListGrid, EditionsHeadingsAndPositionColours)
{
    // Fixed position 0 and the last argument 7 select position 7, so column 1 shows 17.
    const auto l = makeList(2, [](int, int) { return 0; }, [](int) { return std::array<int16_t, 8>{0, 11, 12, 13, 14, 15, 16, 17}; }, 0);
    platform::FlexGrid g;
    poslist::fillGrid(g, l, app::BanbenPingte, 7);
    EXPECT_EQ(g.textMatrix(0, 5), QStringLiteral("该码位次"));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("17"));
    // In 平特 the number at position 1 (11) and the one at position 6 (16) get their own position
    // colours, and the chosen position's number gets red. With 平码 and position 1, 17 is no longer
    // red.
    EXPECT_EQ(backAt(g, 1, 6 + 11), 42u << 16);
    EXPECT_EQ(backAt(g, 1, 55 + 16), 255u << 16);
    EXPECT_EQ(backAt(g, 1, 6 + 17), poslist::kRed);
    poslist::fillGrid(g, l, app::BanbenPingma, 1);
    EXPECT_EQ(g.textMatrix(0, 3), QStringLiteral("平Err值"));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("11"));
    EXPECT_EQ(backAt(g, 1, 6 + 13), 128u << 16);
    EXPECT_NE(backAt(g, 1, 6 + 17), poslist::kRed);
    EXPECT_EQ(poslist::columnHeading(app::BanbenPingwei, 3), QStringLiteral("码Err值"));
    EXPECT_EQ(poslist::columnHeading(app::BanbenTema, 6), QStringLiteral("特位码数"));
}

TEST(PositionListHighlight, CategoryTests)
{
    poslist::HighlightTables t;   // zodiac base 1
    // Slot 0 of the first table holds 1..12 at indices 1..12, and the second table holds 13..21
    // after an unused 0.
    for (int i = 1; i <= 12; ++i) t.intWxHaoma[0][size_t(i)] = int16_t(i);   // 12 in slot 12
    t.intWxHaoma[1] = {0, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    const struct {
        int lei, n, t;
        bool marked;
    } cases[] = {
        {0, 5, 5, false},   {9, 7, 13, true},   {9, 6, 7, false},   {9, 49, 49, true}, {9, 48, 49, false},
        {15, 21, 23, true}, {15, 24, 26, false}, {10, 24, 25, false}, {10, 25, 49, true}, {14, 24, 26, false},
        {14, 25, 49, true}, {11, 25, 26, true}, {8, 25, 26, false}, {8, 25, 37, true},  {7, 2, 7, true},
        {7, 2, 14, true},   {7, 1, 3, true},    {7, 1, 2, false},   {12, 12, 12, false}, {12, 1, 11, true},
        {12, 1, 13, false}, {12, 13, 21, true}, {1, 1, 49, true},   {13, 2, 14, true},  {2, 20, 29, true},
        {3, 3, 43, true},   {4, 19, 46, true},  {5, 3, 8, false},   {6, 12, 30, true},  {6, 12, 31, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(poslist::sameValue(c.lei, c.n, c.t, t), c.marked) << c.lei << ": " << c.n << " with " << c.t;
    // Every category but 12 marks a number as matching itself. Category 12 goes by the tables,
    // where 12 with 12 is unmarked.
    for (int lei = 1; lei <= 15; ++lei)
        if (lei != 12) {
            EXPECT_TRUE(poslist::sameValue(lei, 30, 30, t)) << lei;
        }
}

class PositionListWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // processEvents lets the close take effect, so current() is null for the next test; the
        // stored list is cleared so no test sees another's draws.
        if (auto* w = poslist::frmLslb::current()) w->close();
        QApplication::processEvents();
        poslist::storedList() = PositionList{};
    }
};

TEST_F(PositionListWindow, PickerDefaultsChoiceAndReset)
{
    struct {
        app::Banben banben;
        int defaultMawei;
        bool hasSeventh;
    } editions[] = {{app::BanbenPingte, 7, true}, {app::BanbenPingma, 1, false}, {app::BanbenTema, 0, false}};
    for (const auto& e : editions) {
        app::resetModule1(e.banben);
        // Draw k + 1 holds 2, 4, 5, ...: position 3 has the odd 5, position 1 the even 2.
        poslist::storedList() = makeList(3, [](int, int) { return 0; },
                                         [](int) { return std::array<int16_t, 8>{0, 2, 4, 5, 8, 10, 12, 14}; },
                                         poslist::fixedPositionOf(e.banben, 1));
        auto* w = poslist::frmLslb::showList();
        EXPECT_EQ(w->intMawei, e.defaultMawei);
        EXPECT_EQ(w->intLslbLei, 0);
        EXPECT_EQ(w->Frame2 != nullptr, e.banben != app::BanbenTema);
        // 特码 has no position picker (Frame2 is null), so only the defaults are checked.
        if (e.banben == app::BanbenTema) {
            w->close();
            continue;
        }
        EXPECT_EQ(w->Option2[7] != nullptr, e.hasSeventh);
        EXPECT_TRUE(w->Option2[size_t(e.defaultMawei)]->isChecked());
        // Choosing a position and categories only records the choice; the marks appear after
        // Command2_Click.
        w->Option2[3]->click();
        w->Option1[1]->click();
        w->Option1[5]->click();   // 码单双
        EXPECT_EQ(w->intMawei, 3);
        EXPECT_EQ(w->intLslbLei, 5);
        w->Command2_Click();
        // Odd numbers are marked, with the number at position 3 (5), for both data rows.
        for (int r = 1; r <= 2; ++r) {
            // Category 5 compares odd and even with position 3's 5. Rank 9, holding 9, is marked
            // green in both its rank and Err cells, and rank 8, holding 8, is not.
            EXPECT_EQ(foreAt(*w->MSFlexGrid1, r, 6 + 9), poslist::kGreen);
            EXPECT_EQ(foreAt(*w->MSFlexGrid1, r, 55 + 9), poslist::kGreen);
            EXPECT_EQ(foreAt(*w->MSFlexGrid1, r, 6 + 8), 0u);
        }
        // Another category without a press leaves the marks.
        w->Option1[2]->click();
        EXPECT_EQ(foreAt(*w->MSFlexGrid1, 1, 6 + 9), poslist::kGreen);
        // 特码 clears the marks; the blue of positions stays.
        w->Option1[0]->click();
        w->Command2_Click();
        EXPECT_EQ(foreAt(*w->MSFlexGrid1, 1, 6 + 9), 0u);
        EXPECT_EQ(backAt(*w->MSFlexGrid1, 1, 6 + 2), 42u << 16);
        // A run ending while the window is open keeps the choice; closing resets it.
        EXPECT_EQ(poslist::frmLslb::showList(), w);
        EXPECT_EQ(w->intMawei, 3);
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(poslist::frmLslb::current(), nullptr);
        w = poslist::frmLslb::showList();
        EXPECT_EQ(w->intMawei, e.defaultMawei);
        EXPECT_EQ(w->intLslbLei, 0);
        w->close();
        QApplication::processEvents();
    }
}

// A category or a position chosen from the keyboard or by assistive technology counts as a click.
TEST_F(PositionListWindow, CategoryAndPositionFollowEveryWayOfChoosing)
{
    app::resetModule1(app::BanbenPingte);
    poslist::storedList() = makeList(3, [](int, int) { return 0; },
                                     [](int) { return std::array<int16_t, 8>{0, 2, 4, 5, 8, 10, 12, 14}; },
                                     poslist::fixedPositionOf(app::BanbenPingte, 1));
    auto* w = poslist::frmLslb::showList();
    // ASSERT inside the lambda only ends the lambda, not the test. The toggle action reaches the
    // buttons the way assistive technology would.
    const auto toggle = [](QRadioButton* b) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(w->Option1[12]);
    EXPECT_TRUE(w->Option1[12]->isChecked());
    EXPECT_EQ(w->intLslbLei, 12);
    w->Option1[3]->setFocus();
    QTest::keyClick(w->Option1[3], Qt::Key_Space);
    EXPECT_EQ(w->intLslbLei, 3);
    toggle(w->Option2[2]);
    EXPECT_EQ(w->intMawei, 2);
    w->Option2[5]->setFocus();
    QTest::keyClick(w->Option2[5], Qt::Key_Space);
    EXPECT_EQ(w->intMawei, 5);
    w->Option2[5]->click();   // a click on the chosen button keeps the choice
    EXPECT_EQ(w->intMawei, 5);
}

TEST_F(PositionListWindow, ExportsWriteEveryCellAsTextAndAFailureKeepsTheOldFile)
{
    // readSheet needs unzip to open the workbook.
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    testfix::ProgramFolder folder;
    platform::ScriptedUi ui;
    // While scoped is alive, message boxes go to the scripted UI, which records them and returns
    // queued answers.
    platform::ScopedUi scoped(ui);
    app::resetModule1(app::BanbenTema);
    // Draw k has Err k for 1..45 and k + 1 for 46..49. Grid rows 1 and 2 use draws 1 and 2, so the
    // values run 1..3 and give 108 columns.
    poslist::storedList() = makeList(3, [](int k, int c) { return k + (c > 45); }, [](int k) { return special(k); });
    auto* w = poslist::frmLslb::showList();
    w->Option1[1]->click();
    w->Command2_Click();
    w->Command1_Click();
    const auto print = testxlsx::readSheet(folder.path("Print.xls"));
    // Sheet cells sit one column and one row after grid cells. DB1 is grid (0, 105), DC2 is grid
    // (1, 106), I2 is grid (1, 8) (rank 2), and B3 is grid row 2's drawn number, from draw 3.
    EXPECT_EQ(print.value("A1").text, QStringLiteral("期号"));
    EXPECT_EQ(print.value("A2").text, QStringLiteral("2020002"));
    EXPECT_EQ(print.value("B3").text, QStringLiteral("3"));
    EXPECT_EQ(print.value("DB1").text, QStringLiteral("1次"));   // column 105
    // The export writes text only, so the grid's blue rank cell carries no fill in the sheet.
    EXPECT_FALSE(print.value("I2").fill.has_value());          // rank 2 holds 2, drawn in row 1: blue in the grid
    EXPECT_EQ(w->MSFlexGrid1->cols(), 105 + 3);
    EXPECT_EQ(print.value("DC2").text, QStringLiteral("46 47 48 49 "));

    // The double-click writes the other file, heading cell or not; the grid is visible again.
    w->MSFlexGrid1_DblClick();
    EXPECT_TRUE(w->MSFlexGrid1->isVisible());
    const auto jieguo = testxlsx::readSheet(folder.path("Jieguo.xls"));
    // The double-click file must hold exactly the same cells and texts as Print.xls.
    EXPECT_EQ(jieguo.keys(), print.keys());
    for (const QString& ref : print.keys()) EXPECT_EQ(jieguo.value(ref).text, print.value(ref).text) << ref.toStdString();
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());

    // A folder in the place of the file: the workbook cannot be put there.
    QFile::remove(folder.path("Print.xls"));
    // A directory with the file's name makes the save fail while the old entry stays in place.
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("Print.xls"));
    // The answer is queued so the failure's message box can return.
    ui.answerButton(platform::MsgResult::Ok);
    w->Command1_Click();
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, poslist::kExportFailText);
    EXPECT_EQ(boxes[0].title, poslist::kExportFailTitle);
    EXPECT_FALSE(boxes[0].busy);
    EXPECT_TRUE(QFileInfo(folder.path("Print.xls")).isDir());
    // The double-click fails silently.
    QFile::remove(folder.path("Jieguo.xls"));
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("Jieguo.xls"));
    // A failing double-click export adds no message box, so the count stays at the one box from
    // Command1.
    w->MSFlexGrid1_DblClick();
    EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
}
