// The spreadsheet exports of the two grids, read back from the written workbooks.
#include <QDir>
#include <QFile>

#include "grids/grid_export.h"
#include "grids_fixture.h"
#include "xlsx_reader.h"

using namespace app;

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty file compare the same.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT_TRUE inside this void helper returns only from the helper. When the open fails, the
// failure is recorded but the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Exports a plain 3 by 2 grid and reads the workbook back. It checks the cells, where the grid's
// cursor is left, the single open request and that no temporary file remains.
TEST(GridExport, ThreeRowsByTwoColumnsFillA1ToB3AndOpenTheFile)
{
    // Stops at once with an install hint when testxlsx reports no unzip tool, before anything is
    // exported.
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    testfix::ProgramFolder folder;
    // Emptied first, so the single launch request counted below belongs to this export.
    platform::clearLaunchRequests();
    platform::FlexGrid g;
    g.setRows(3);
    g.setCols(2);
    const char* texts[3][2] = {{"期号", "特码"}, {"2020001", "7"}, {"2020002", "12"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) g.setTextMatrix(r, c, QString::fromUtf8(texts[r][c]));

    ASSERT_TRUE(grids::DaochuExcel(g, QStringLiteral("gongshi.xls")));
    const QString path = folder.path("gongshi.xls");
    const auto cells = testxlsx::readSheet(path);
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("期号"));
    EXPECT_EQ(cells.value("B1").text, QStringLiteral("特码"));
    EXPECT_EQ(cells.value("A2").text, QStringLiteral("2020001"));
    EXPECT_EQ(cells.value("B2").text, QStringLiteral("7"));
    EXPECT_EQ(cells.value("A3").text, QStringLiteral("2020002"));
    EXPECT_EQ(cells.value("B3").text, QStringLiteral("12"));
    // Exactly these six keys: the export writes no cell beyond row 3 or column B.
    EXPECT_EQ(cells.keys(), QStringList({"A1", "A2", "A3", "B1", "B2", "B3"}));
    // After the export the grid's current cell is its last row and column, (2, 1) for this 3 by 2
    // grid.
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);

    ASSERT_EQ(platform::launchRequests().size(), 1);
    EXPECT_EQ(platform::launchRequests()[0].kind, platform::LaunchRequest::Document);
    EXPECT_EQ(platform::launchRequests()[0].target, QFileInfo(path).absoluteFilePath());
    // Also looks at hidden files: no *.tmp may be left in the program folder once the workbook is
    // in place.
    EXPECT_TRUE(QDir(folder.dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
}

// History export with two formula columns, L and M, after the eleven draw columns. The export
// first asks before its long run. Cancel leaves the old file, and OK writes texts, fills and font
// colours.
TEST_F(GridsTest, HistoryExportWithFormulaColumnsAsksAndFillsTheVerdicts)
{
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    const QString db = folder.path("formula.mdb");
    addDrawWith(db, 2020001, {7, 2, 3, 4, 5, 6, 10}, 1, 0);
    addDrawWith(db, 2020002, {8, 2, 3, 4, 5, 6, 12}, 0, 1);
    addDrawWith(db, 2020003, {9, 2, 3, 4, 5, 6, 13}, 0, 2);
    addPlainFormulas(db, 2);
    frmMain& w = start(BanbenTema);
    platform::FlexGrid& g = *w.MSFlexGrid1;
    w.Check1->click();
    ASSERT_EQ(g.cols(), 13);
    // Three cells per formula column, from the first data row down. Only the blue and green ones
    // show up as fills in the sheet.
    grids::paintHistoryColumn(g, 11, {{"", grids::kWhite}, {"a2", grids::kBlue}, {"a3", grids::kGreen}});
    grids::paintHistoryColumn(g, 12, {{"", grids::kWhite}, {"b2", grids::kGreen}, {"b3", grids::kBlue}});

    const QString path = folder.path("lishi.xls");
    // Known bytes in place of the workbook, so that the cancelled run can be shown to leave the
    // file untouched.
    writeFile(path, "previous export");

    // Cancel: nothing is written, the previous file stays.
    ui.answerButton(platform::MsgResult::Cancel);
    grids::cmdDcexl_Click(w);
    ASSERT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
    const auto ask = ui.calls(platform::ScriptedUi::Kind::MessageBox)[0];
    EXPECT_EQ(ask.text, QStringLiteral("将本表导出到EXCEL，因为公式每一期验证数据较多可能需要数分钟，确认需要执行并等待吗？"));
    EXPECT_EQ(ask.title, QStringLiteral("查询等待确认"));
    EXPECT_EQ(ask.buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(ask.icon, platform::MsgIcon::Question);
    EXPECT_EQ(fileBytes(path), QByteArray("previous export"));
    EXPECT_TRUE(platform::launchRequests().isEmpty());

    // OK, from the history grid's pop-up menu.
    ui.answerButton(platform::MsgResult::Ok);
    // Same export through the pop-up menu. It must end with no reported problems, the grid visible
    // and the busy depth back at 0.
    grids::mnuDcls_Click(w);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
    EXPECT_FALSE(g.isHidden());
    EXPECT_EQ(ui.busyDepth(), 0);
    const auto cells = testxlsx::readSheet(path);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("期号"));
    EXPECT_EQ(cells.value("L1").text, QStringLiteral("公式1"));
    EXPECT_EQ(cells.value("A2").text, QStringLiteral("2020001"));
    EXPECT_EQ(cells.value("K2").text, QStringLiteral("金"));
    // Row 2 carries each formula's Chinese text over its column.
    EXPECT_EQ(cells.value("L2").text, chinese(1));
    EXPECT_EQ(cells.value("M2").text, chinese(2));
    EXPECT_EQ(cells.value("L3").text, QStringLiteral("a2"));
    // Colours are read back as ARGB hex, so FF0000FF is opaque blue.
    EXPECT_EQ(cells.value("L3").fill, std::optional<QString>("FF0000FF"));   // blue
    EXPECT_EQ(cells.value("L4").fill, std::optional<QString>("FF00FF00"));   // green
    EXPECT_EQ(cells.value("M3").fill, std::optional<QString>("FF00FF00"));
    EXPECT_EQ(cells.value("M4").fill, std::optional<QString>("FF0000FF"));
    // The text on the blue reads white, on the green black, as on screen.
    EXPECT_EQ(cells.value("L3").fontColor, std::optional<QString>("FFFFFFFF"));
    // A cell with no font colour counts as black, so either form passes.
    EXPECT_EQ(cells.value("L4").fontColor.value_or("FF000000"), QStringLiteral("FF000000"));
    // Red text is not a fill; the white first row has none either.
    EXPECT_EQ(cells.value("B2").text, QStringLiteral("7"));
    EXPECT_FALSE(cells.value("B2").fill);
    EXPECT_FALSE(cells.value("L2").fill);
    // One launch only: the cancelled run above opened nothing.
    ASSERT_EQ(platform::launchRequests().size(), 1);
}

// With no draws, the formula heading and the formula texts in row 2 are still written, and no draw
// row follows.
TEST_F(GridsTest, HistoryExportOfAnEmptyHistoryStillNamesTheFormulas)
{
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    addPlainFormulas(folder.path("formula.mdb"), 2);
    frmMain& w = start(BanbenTema);
    w.Check1->click();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 1);
    ui.answerButton(platform::MsgResult::Ok);
    grids::cmdDcexl_Click(w);
    const auto cells = testxlsx::readSheet(folder.path("lishi.xls"));
    EXPECT_EQ(cells.value("L1").text, QStringLiteral("公式1"));
    EXPECT_EQ(cells.value("L2").text, chinese(1));
    EXPECT_EQ(cells.value("M2").text, chinese(2));
    EXPECT_FALSE(cells.contains("A2"));
}

// 平码 has no formula columns, so the export asks nothing. The sheet ends at column K, and no cell
// carries a fill.
TEST_F(GridsTest, HistoryExportWithoutFormulaColumnsAsksNothing)
{
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    addDrawWith(folder.path(dbFile(BanbenPingma)), 2020001, {7, 2, 3, 4, 5, 6, 10}, 1, 0);
    frmMain& w = start(BanbenPingma);
    w.cmdDcexl->click();
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());
    const auto cells = testxlsx::readSheet(folder.path("lishi.xls"));
    EXPECT_EQ(cells.value("K1").text, QStringLiteral("特行"));
    EXPECT_EQ(cells.value("G2").text, QStringLiteral("6"));
    EXPECT_FALSE(cells.contains("L1"));
    for (const auto& c : cells) EXPECT_FALSE(c.fill);
}

// The formula grid export writes all 17 columns, A to Q. This includes the zero-width category
// column C and the idx column Q, whose empty heading leaves Q1 unwritten.
TEST_F(GridsTest, FormulaGridExportHasAllSeventeenColumns)
{
    ASSERT_TRUE(testxlsx::haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    // Formula 1 is in category 11 and ticked, which shows as 波色 in C2. Formula 2 is unticked,
    // which gives 生 in D3.
    addFormulaRows(folder.path("formula.mdb"), {{1, 11, true}, {2, 0, false}});
    frmMain& w = start(BanbenTema);
    w.mnuExl->trigger();
    const auto cells = testxlsx::readSheet(folder.path("gongshi.xls"));
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("序号"));
    EXPECT_EQ(cells.value("C2").text, QStringLiteral("波色"));   // the hidden category column
    EXPECT_EQ(cells.value("D3").text, QStringLiteral("生"));
    EXPECT_FALSE(cells.contains("Q1"));
    EXPECT_EQ(cells.value("Q2").text, QStringLiteral("1"));
    EXPECT_EQ(cells.value("Q3").text, QStringLiteral("2"));
    EXPECT_EQ(cells.value("P1").text, QStringLiteral("码均最后连对"));
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());
}

TEST_F(GridsTest, FailedExportKeepsThePreviousFileAndSaysSo)
{
    addFormulaRows(folder.path("formula.mdb"), {{1, 0, true}});
    frmMain& w = start(BanbenTema);
    // A folder in the place of the file: the workbook cannot be put there.
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("gongshi.xls"));
    // A file inside that directory shows the failed export removed and replaced nothing.
    writeFile(folder.path("gongshi.xls/keep.txt"), "kept");
    ui.answerButton(platform::MsgResult::Ok);
    // DaochuExcel reports the failure by returning false. The message box must name the file and
    // say the earlier file is unchanged, and nothing is opened.
    EXPECT_FALSE(grids::DaochuExcel(*w.MSFlexGrid2, QStringLiteral("gongshi.xls")));
    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("gongshi.xls")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("原有文件未改动")));
    EXPECT_EQ(fileBytes(folder.path("gongshi.xls/keep.txt")), QByteArray("kept"));
    EXPECT_TRUE(platform::launchRequests().isEmpty());
}
