// The exports of both ranking windows and the detail list window with its export.
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "../grids/xlsx_reader.h"
#include "platform/launcher.h"
#include "results/frmxxlb.h"
#include "results_fixture.h"

using namespace app;
using results::frmErrarr;
using results::frmErrarrLei;
using results::frmXxlb;

namespace {
// Builds a spreadsheet cell reference from a 0-based grid row and column, adding 1 to the row: (0,
// 1) gives "B1" and (41, 10) gives "K42". Only one letter is built for the column.
QString cellRef(int r, int c) { return QString(QChar('A' + c)) + QString::number(r + 1); }
}  // namespace

// The comparison adds two columns to the 9 the window opens with, and the export must copy all 11
// in the order the re-sort left on screen.
TEST_F(ResultsTest, NumberExportCopiesTheGridAsShownWithTheComparisonColumns)
{
    // Reading the saved sheet needs unzip, so the test stops here with an install hint rather than
    // failing on every cell.
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    start(BanbenTema);
    // One stored draw whose A values include 9, plus two kill verdicts on 9, gives number 9 a
    // known tally and a known hit for the comparison columns.
    addDrawValues(2025001, {{'A', {1, 2, 3, 4, 5, 6, 9}}});
    kill(9, 2);
    results::showNumberRanking(true);
    frmErrarr* w = frmErrarr::existing();
    // A comparison over 1 draw fills the comparison columns and raises the grid to the 11 columns
    // asserted below.
    w->comparison.Text1->setText("1");
    w->comparison.Command3->click();
    w->MSFlexGrid1->setCol(1);
    // The fixture resets the direction to ascending, and the first double-click flips it, so row 1
    // holds 49.
    w->MSFlexGrid1_DblClick();   // numbers 49 .. 1
    // Cleared here so the count checked below holds only the request the export itself made to
    // open the file.
    platform::clearLaunchRequests();
    w->Command1->click();

    const QString path = folder.path("ErrArr.xls");
    const auto cells = testxlsx::readSheet(path);
    platform::FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_EQ(g.cols(), 11);
    // Every cell is compared, headings included, so the file must match the grid's current order
    // and not the stored order.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            ASSERT_EQ(cells.value(cellRef(r, c)).text, g.textMatrix(r, c)) << cellRef(r, c).toStdString();
    EXPECT_EQ(cells.value("B2").text, "49");
    // Column J (index 9) is a comparison column, and 49 is not among the stored draw's values, so
    // it reads 0.
    EXPECT_EQ(cells.value("J2").text, "0");
    // In descending order row 1 holds 49, so grid row 41 holds 49 − 40 = 9.
    EXPECT_EQ(cells.value("K42").text, "3");   // number 9 in grid row 41: ETrrcount 2 + drawn once
    EXPECT_EQ(platform::launchRequests().size(), 1);
    // A good save shows no message, and every busy state it enters is left again (depth back to
    // 0).
    EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 0);
    EXPECT_EQ(ui.busyDepth(), 0);
    EXPECT_GE(ui.busyCount(), 1);
}

// The export must report a failed save in one message and must not request that the file be
// opened.
TEST_F(ResultsTest, AFailedSaveIsReportedAndKeepsWhatWasThere)
{
    start(BanbenTema);
    results::showNumberRanking(true);
    // A folder in the file's place: the save cannot replace it.
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("ErrArr.xls"));
    platform::clearLaunchRequests();
    // The save cannot replace the folder that stands where the export's file would go.
    frmErrarr::existing()->Command1->click();
    ASSERT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
    // The folder is still there, so the failed save did not delete what was in place.
    EXPECT_TRUE(QFileInfo(folder.path("ErrArr.xls")).isDir());
    EXPECT_TRUE(platform::launchRequests().isEmpty());
}

// Rows are ordered by Errcount ascending, and the file has a heading row, so value k sits in
// spreadsheet row k + 1.
TEST_F(ResultsTest, ValueExportListsTheTableByKillCountWithNames)
{
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    start(BanbenTema);
    // Category 15 has ten named values, the slots 0 to 9 filled below.
    m1().intJsZhonglei = 15;
    // ETrrcount and Errcount in different orders: the file follows Errcount.
    for (int i = 0; i < 10; ++i) {
        // Errcount falls as i rises while ETrrcount rises, so an ETrrcount order would list slot 0
        // first and an Errcount order lists slot 9 first.
        m1().intLeiErrcount[size_t(i)] = int16_t(9 - i);
        m1().intLeiTrrcount[size_t(i)] = int16_t(2 * i);
        m1().intLeiETrrcount[size_t(i)] = int16_t(9 + i);
    }
    results::showValueRanking(true);
    frmErrarrLei::existing()->Command1->click();
    const auto cells = testxlsx::readSheet(folder.path("ErrarrLei.xls"));
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("排序序号"));
    EXPECT_EQ(cells.value("B1").text, QStringLiteral("排序结果"));
    EXPECT_EQ(cells.value("C1").text, QStringLiteral("杀留Err值（公式错误值）"));
    EXPECT_EQ(cells.value("A2").text, "1");
    EXPECT_EQ(cells.value("B2").text, QStringLiteral("4头单"));   // slot 9: Errcount 0
    // ETrrcount of slot 9 is 9 + 9 = 18.
    EXPECT_EQ(cells.value("C2").text, "18");
    // Row 9 is rank 8, which by Errcount is slot 9 − 7 = 2.
    EXPECT_EQ(cells.value("B9").text, QStringLiteral("1头双"));
    EXPECT_EQ(cells.value("A11").text, "10");
    EXPECT_EQ(cells.value("B11").text, QStringLiteral("0头双"));
    // Ten values make a heading plus rows 2 to 11, so row 12 is empty.
    EXPECT_FALSE(cells.contains("A12"));
}

TEST_F(ResultsTest, AnEmptyValueTableGivesTheFailureBoxAndNoFile)
{
    start(BanbenTema);
    m1().intJsZhonglei = 3;
    results::showValueRanking(true);
    // The rows are removed after the window has filled, so the export finds an empty table while
    // the grid still shows values.
    ASSERT_TRUE(dbFormula().exec("DELETE FROM ErrarrLei"));
    frmErrarrLei::existing()->Command1->click();
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("您的电脑没有安装Microsoft Excel表格软件，多参数列表无法显示"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("列表显示错误"));
    EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::OkOnly);
    EXPECT_EQ(boxes[0].icon, platform::MsgIcon::None);
    // The failure box comes instead of a save, so no file is left.
    EXPECT_FALSE(QFileInfo::exists(folder.path("ErrarrLei.xls")));
}

TEST_F(ResultsTest, DetailListCopiesTheMarkedRowsWithRoomForEach)
{
    // Six formulas give the main grid 6 data rows plus its heading, as asserted next.
    addFormulas(folder.path(dbFile(BanbenTema)), 6);
    frmMain& main = start(BanbenTema);
    platform::FlexGrid& fg = *main.MSFlexGrid2;
    ASSERT_EQ(fg.rows(), 7);
    // Every data row gets texts in columns 1 to 5 and the plain cell colour in column 0, so only
    // the two rows marked below differ.
    for (int r = 1; r < fg.rows(); ++r) {
        for (int c = 1; c <= 5; ++c) fg.setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        fg.setRow(r);
        fg.setCol(0);
        fg.setCellBackColor(platform::FlexGrid::kButtonFace);
    }
    // A row counts as marked by the background colour of its column-0 cell.
    auto mark = [&](int r) {
        fg.setRow(r);
        fg.setCol(0);
        fg.setCellBackColor(0xFF0000);
    };
    mark(2);
    mark(5);

    struct Case {
        int xxlbRows;
        int rows;   // the list's row count
    };
    // Fewer marks than the calculation took: empty rows after them; more: a row for each.
    for (const Case& c : {Case{4, 5}, Case{1, 3}, Case{0, 3}}) {
        m1().intXxlbRows = int16_t(c.xxlbRows);
        frmXxlb list;
        platform::FlexGrid& d = *list.MSFlexGrid1;
        ASSERT_EQ(d.rows(), c.rows);
        EXPECT_EQ(d.textMatrix(0, 5), QStringLiteral("号码"));
        EXPECT_EQ(column(d, 0).mid(0, 2), (QStringList{"1", "2"}));
        // The marked rows 2 and 5 become list rows 1 and 2 in their main-grid order.
        EXPECT_EQ(d.textMatrix(1, 1), "r2c1");
        EXPECT_EQ(d.textMatrix(2, 5), "r5c5");
        if (c.rows > 3) {
            EXPECT_EQ(d.textMatrix(3, 1), QString());
        }
    }

    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    // Three rows for two marks leave list row 3 empty.
    m1().intXxlbRows = 3;
    frmXxlb list;
    list.Command1->click();
    const auto cells = testxlsx::readSheet(folder.path("gongshi.xls"));
    EXPECT_EQ(cells.value("B1").text, QStringLiteral("公式"));
    EXPECT_EQ(cells.value("B3").text, "r5c1");
    // The empty third list row writes no cell in spreadsheet row 4.
    EXPECT_FALSE(cells.contains("B4"));
}
