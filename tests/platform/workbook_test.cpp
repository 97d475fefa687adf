/*
 * Tests the spreadsheet writer: converting VB colours to RGB, saving cells, fills and fonts as an
 * xlsx zip under a .xls name, refusing cells outside the sheet's limits, and leaving the earlier
 * file in place when a save fails. The saved content is checked by running the external unzip tool
 * to print single members of the zip, so those checks need unzip on the PATH. Each save test first
 * writes a placeholder file at the target path, so both overwriting and keeping can be observed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "platform/workbook.h"

using namespace platform;

namespace {

// An unreadable or missing file gives an empty array, so comparing it with expected content fails
// instead of throwing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One member of the saved zip, through unzip; empty when unzip is missing or the member is not there.
QByteArray zipMember(const QString& zip, const QString& member)
{
    // unzip -p writes the member to standard output. A run longer than 10 seconds or a nonzero
    // exit, such as for a missing member, returns empty, so the contains() checks then fail rather
    // than hang.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

bool haveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover dot-named temporary file would break the
    // single-file comparisons.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(Workbook, VbColoursHaveRedInTheLowByte)
{
    // A VB colour holds red in the low byte and blue in the high byte: 0x123456 has red 0x56,
    // green 0x34 and blue 0x12, giving RGB 0x563412.
    struct Case { VbColor vb; uint32_t rgb; };
    for (Case c : {Case{0xFF0000, 0x0000FF}, {65280, 0x00FF00}, {0x0000FF, 0xFF0000},
                   {0x123456, 0x563412}, {0, 0}, {0xFFFFFF, 0xFFFFFF}})
        EXPECT_EQ(vbColorToRgb(c.vb), c.rgb) << std::hex << c.vb;
}

TEST(Workbook, SavesCellsColoursAndFontsAsXlsxUnderTheXlsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lishi.xls");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }

    Workbook book;
    Worksheet& s = book.sheet();
    EXPECT_EQ(s.name(), QStringLiteral("Sheet1"));
    EXPECT_TRUE(s.setText(0, 0, QStringLiteral("期号")));
    EXPECT_TRUE(s.setText(1, 0, QStringLiteral("2007001")));       // a text that reads as a number stays text
    EXPECT_TRUE(s.setNumber(1, 1, 12.5));
    EXPECT_TRUE(s.setFill(1, 11, 0xFF0000));                        // blue before its text
    EXPECT_TRUE(s.setText(1, 11, QStringLiteral("[特码类]L1A+7")));
    EXPECT_TRUE(s.setFill(2, 11, 65280));                           // green
    EXPECT_TRUE(s.setFontColor(2, 0, 0));                           // black font colour
    EXPECT_TRUE(s.setFontColor(3, 0, 0x0000FF));                    // red font colour
    EXPECT_TRUE(s.setBold(0, 0));
    EXPECT_TRUE(s.setFontName(0, 0, QStringLiteral("宋体")));
    EXPECT_EQ(s.text(1, 0), std::optional<QString>(QStringLiteral("2007001")));
    EXPECT_EQ(s.number(1, 1), std::optional<double>(12.5));
    book.addSheet(QStringLiteral("Sheet2")).setText(0, 0, QStringLiteral("二"));

    // Saving replaces the placeholder written above.
    const Workbook::SaveResult saved = book.save(path);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_TRUE(saved.error.isEmpty());
    // The zip local-header signature shows xlsx content, despite the .xls name.
    EXPECT_TRUE(readAll(path).startsWith("PK\x03\x04"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"lishi.xls"});       // no temporary file left

    ASSERT_TRUE(haveUnzip()) << "unzip is not installed (scripts/install-deps.sh installs it)";
    const QByteArray workbook = zipMember(path, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("name=\"Sheet1\""));
    EXPECT_TRUE(workbook.contains("name=\"Sheet2\""));
    const QByteArray strings = zipMember(path, "xl/sharedStrings.xml");
    for (const char* t : {"期号", "2007001", "[特码类]L1A+7", "二"})
        EXPECT_TRUE(strings.contains(t)) << t;
    const QByteArray sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    // A number is written inline as a value, not through the shared strings. Zero-based row 1 and
    // column 1 become the reference B2.
    EXPECT_TRUE(sheet.contains("<c r=\"B2\"><v>12.5</v></c>")) << "a number cell";
    EXPECT_TRUE(sheet.contains("r=\"L2\""));
    EXPECT_TRUE(sheet.contains("r=\"L3\""));                        // a fill alone makes a cell
    const QByteArray styles = zipMember(path, "xl/styles.xml");
    // Style colours are ARGB with an FF alpha byte in front of the converted RGB.
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FF0000FF\"/>")) << "VB &HFF0000 is blue";
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FF00FF00\"/>")) << "VB 65280 is green";
    EXPECT_TRUE(styles.contains("<color rgb=\"FF000000\"/>")) << "black font";
    EXPECT_TRUE(styles.contains("<color rgb=\"FFFF0000\"/>")) << "VB &H0000FF is red";
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(styles.contains("宋体"));
}

// Rows and columns are zero-based, and maxRows, maxCols and maxTextLength are the first values out
// of range.
TEST(Workbook, RejectsCellsASheetCannotHold)
{
    Workbook book;
    Worksheet& s = book.sheet();
    EXPECT_FALSE(s.setText(-1, 0, "x"));
    EXPECT_FALSE(s.setText(0, -1, "x"));
    EXPECT_FALSE(s.setText(Worksheet::maxRows, 0, "x"));
    EXPECT_FALSE(s.setText(0, Worksheet::maxCols, "x"));
    EXPECT_TRUE(s.setText(Worksheet::maxRows - 1, Worksheet::maxCols - 1, "x"));
    EXPECT_FALSE(s.setText(0, 0, QString(Worksheet::maxTextLength + 1, QLatin1Char('a'))));
    EXPECT_FALSE(s.setNumber(0, 0, std::nan("")));
    EXPECT_FALSE(s.setNumber(0, 0, std::numeric_limits<double>::infinity()));
    // The high bit is set, so this value lies outside the 24-bit RGB range the fill accepts.
    EXPECT_FALSE(s.setFill(0, 0, 0x8000000F));   // a system colour, not an RGB value
    // All the rejected writes to cell (0,0) left it without text.
    EXPECT_EQ(s.text(0, 0), std::nullopt);
}

TEST(Workbook, AFailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gongshi.xls");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }

    Workbook bad;
    bad.sheet().setText(0, 0, "x");
    // The sheet name with brackets makes the save fail, and the save reports a non-empty error.
    bad.addSheet(QStringLiteral("bad[name]"));        // a name the format does not allow
    Workbook::SaveResult r = bad.save(path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // The failed save left the placeholder's bytes and no other file.
    EXPECT_EQ(readAll(path), QByteArray("previous export"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"gongshi.xls"});

    Workbook good;
    good.sheet().setText(0, 0, "x");
    r = good.save(dir.filePath("missing/gongshi.xls"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // Saving does not create missing parent folders.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));

    ASSERT_TRUE(QDir(dir.path()).mkdir("Print.xls"));
    // A folder already standing at the target path also makes the save fail.
    EXPECT_FALSE(good.save(dir.filePath("Print.xls")).ok);   // a folder in the file's place

    // After these failures the same workbook still saves to a usable path and replaces the
    // placeholder.
    EXPECT_TRUE(good.save(path).ok);
    EXPECT_TRUE(readAll(path).startsWith("PK"));
}
