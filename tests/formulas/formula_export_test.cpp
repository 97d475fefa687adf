// The formula text export (Command20): its file, its lines, and reading it back.
#include <gtest/gtest.h>

#include <QFile>

#include "formulas/cibiao.h"
#include "formulas/formula_export.h"
#include "formulas/formula_file.h"
#include "formulas/jiexi.h"
#include "formulas/library_fixture.h"
#include "formulas/online_update.h"
#include "platform/textfile.h"

using namespace formulas;
using libfix::Library;

namespace {

// U+3000, the ideographic space, is the fill the export puts after a formula text shorter than the
// column width.
constexpr QChar kFill = QChar(0x3000);

// Builds an export row with the counts 5, 3 and 2, which tail() expects as 最大连错 5, 最大连对 3 and 连准
// 2. The default rate carries spaces and a bracketed count, of which the written line keeps only
// 45.5%.
ExportRow row(const QString& text, const QString& rate = " 45.5% (91/200) ")
{
    return {text, rate, "5", "3", "2"};
}

// The expected text after the fill: the three counts in the order the export writes them, then the
// label and the rate cut to its percentage, so the rate "  12.5%  " is expected as tail("12.5%").
QString tail(const QString& rate = "45.5%", const QString& label = "加权正确率：")
{
    return "连准：2期；最大连错：5期；最大连对：3期；" + label + rate + "。";
}

// The text before 连准 of a formula line.
QString head(const QString& line) { return line.left(line.indexOf("连准：")); }

}  // namespace

TEST(FormulaExport, FillsTheLinesOutFiftyAtATimeAndCountsThem)
{
    Library lib;
    // This value turns up in the third header line as the file name 2024012期特码公式.txt.
    app::m1().lngQihao = 2024012;
    QList<ExportRow> rows;
    rows << row("[L生肖类]平1肖");                       // width 9 + 10 = 19 for rows 1 to 50
    for (int r = 2; r <= 48; ++r) rows << row("[L特码类]平" + QString::number(r % 6 + 1) + "码+" + QString::number(r));
    rows << row("[L特码类]平1码+平2码+平3码+平4码+平5码+平6码");   // longer than 19: not filled
    rows << row("[L数尾类]平1尾+特尾+平1尾+平2尾+平3尾+7", "60%");   // row 50 sets the next width: 33 + 10
    rows << row("[L特码类]平1码", "  12.5%  ");

    const QStringList lines = formulaExportLines(rows);
    // Five header lines, fifty formulas, a marker after the fiftieth, the fifty-first formula and
    // a closing line make 58.
    ASSERT_EQ(lines.size(), 5 + 50 + 1 + 1 + 1);
    EXPECT_TRUE(lines[0].contains("特码版"));
    EXPECT_TRUE(lines[1].startsWith(QString(10, ' ') + "《六合彩公式分析》"));
    EXPECT_TRUE(lines[2].endsWith("/lhgs/2024012期特码公式.txt"));
    EXPECT_TRUE(lines[4].isEmpty());

    // 9 characters of text plus 11 fills make 20, one past the width of 19.
    EXPECT_EQ(lines[5], "[L生肖类]平1肖" + QString(11, kFill) + tail());
    for (int r = 1; r <= 48; ++r) EXPECT_EQ(head(lines[4 + r]).size(), 20) << r;
    EXPECT_EQ(lines[4 + 49], rows[48].text + tail());   // longer than the width: no fill
    EXPECT_EQ(head(lines[4 + 50]), rows[49].text);
    EXPECT_TRUE(lines[4 + 50].endsWith(tail("60%")));
    EXPECT_TRUE(lines[55].startsWith(QString(12, QChar(0x2014)) + "50" + QString(14, QChar(0x2014))));
    // After the marker the width is taken again from row 50: its length plus 10, with one more
    // character of padding. The 9-character text therefore gets width + 1 − 9 fills.
    EXPECT_EQ(lines[56], "[L特码类]平1码" + QString(rows[49].text.size() + 10 + 1 - 9, kFill) + tail("12.5%"));
    // The closing line has the marker's form, carrying the count of formulas, here 51.
    EXPECT_EQ(lines[57], QString(lines[55]).replace("50", "51"));

    // the label follows the weighted-rate setting
    app::m1().bolZqlJq = false;
    // With bolZqlJq off, the label loses 加权 and the rest of the line stays the same.
    EXPECT_EQ(formulaExportLines({row("[L生肖类]平1肖")})[5], "[L生肖类]平1肖" + QString(11, kFill) + tail("45.5%", "正确率："));
}

TEST(FormulaExport, FiftyFormulasEndWithTheMarkerAndTheClosingLine)
{
    Library lib;
    QList<ExportRow> rows;
    for (int r = 1; r <= 50; ++r) rows << row("[L特码类]平1码+" + QString::number(r));
    const QStringList lines = formulaExportLines(rows);
    // 5 header lines + 50 formulas + marker + closing line. At exactly fifty formulas the marker
    // and the closing line are the same text, both carrying 50.
    ASSERT_EQ(lines.size(), 57);
    EXPECT_EQ(lines[55], lines[56]);
    EXPECT_TRUE(lines[56].startsWith(QString(12, QChar(0x2014)) + "50"));
}

TEST(FormulaExport, HeaderLinesOfTheEditions)
{
    struct Case {
        app::Banben banben;
        const char* word;
        int headerLines;
    };
    // The 平位 edition has one header line fewer. Each edition's header ends with a blank line.
    for (const Case& c : {Case{app::BanbenPingte, "平特版", 5}, Case{app::BanbenPingma, "平码版", 5},
                          Case{app::BanbenPingwei, "平位版", 4}}) {
        SCOPED_TRACE(c.word);
        Library lib(c.banben);
        const QStringList lines = formulaExportLines({row("[L特码类]平1码")});
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.word)));
        EXPECT_TRUE(lines[c.headerLines - 1].isEmpty());
        EXPECT_TRUE(lines[c.headerLines].startsWith("[L特码类]平1码"));
        // The header, the one formula and the closing line, with no marker below fifty.
        EXPECT_EQ(lines.size(), c.headerLines + 2);
    }
}

// A library exported and read into an empty library gives the same formulas; the frame lines are
// refused. The export replaces the downloaded file of the issue.
TEST(FormulaExport, WritesTheFileOfTheIssueThatReadsBackToTheSameFormulas)
{
    Library lib;
    app::m1().lngQihao = 2024003;
    QStringList source;
    for (int k = 0; k < 16; ++k) {
        const QString caption = categoryCaption(app::BanbenTema, k);
        source << "[L" + caption + "类]平1码+特肖*" + QString::number(k + 1);
        source << "[D类公式]平2尾+期数合-" + QString::number(k) + "=下期杀" + caption;
        source << "[L类公式]3五行+特五行=下期留" + caption;
    }
    ASSERT_TRUE(importFormulaLines(lib.db(), source).ok);
    const QStringList before = lib.rows();
    // Sixteen categories with three formulas each.
    ASSERT_EQ(before.size(), 48);
    QList<ExportRow> rows;
    for (const GongshiRow& r : readGongshi(lib.db())) rows << row(r.gongshiCN);

    // A file already at the target name shows that the export overwrites it.
    ASSERT_TRUE(platform::textfile::writeLines(lib.folder.path("2024003期特码公式.txt"), {"downloaded"}));
    const FormulaExportResult r = exportFormulaText(rows);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.path, lib.folder.path("2024003期特码公式.txt"));
    EXPECT_EQ(formulaTextFileName(), "2024003期特码公式.txt");
    // The written file is handed to the editor once.
    ASSERT_EQ(platform::launchRequests().size(), 1);
    EXPECT_EQ(platform::launchRequests()[0].kind, platform::LaunchRequest::Editor);
    EXPECT_EQ(platform::launchRequests()[0].target, r.path);
    QFile f(r.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // CR LF ends every line, the last one included. That gives 5 header lines, 48 formulas and the
    // closing line, with no marker below fifty.
    EXPECT_EQ(bytes.count("\r\n"), 5 + 48 + 1);

    ASSERT_TRUE(lib.db().exec("DELETE FROM Gongshi"));
    app::m1().bolKillMode = true;
    const FormulaImportResult back = importFormulaFile(lib.db(), r.path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.rejected, 4 + 1);   // four header lines and the closing line
    // header-only lines carry no flag: they take the one in force, as they did the first time
    EXPECT_EQ(lib.rows(), before);
}

TEST(FormulaExport, AnEmptyListWritesNothing)
{
    Library lib;
    app::m1().lngQihao = 2024003;
    ASSERT_TRUE(platform::textfile::writeLines(lib.folder.path("2024003期特码公式.txt"), {"downloaded"}));
    // With no rows the export fails. The file keeps its downloaded line, one message is shown and
    // no editor is opened.
    EXPECT_FALSE(exportFormulaText({}).ok);
    EXPECT_EQ(platform::textfile::readLines(lib.folder.path("2024003期特码公式.txt")), QStringList({"downloaded"}));
    EXPECT_EQ(lib.ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
    EXPECT_TRUE(platform::launchRequests().isEmpty());
}
