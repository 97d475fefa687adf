/*
 * Tests the text-file helpers: decode picks the encoding of raw bytes, splitLines breaks text at
 * any line end, and readLines and writeLines combine these with file access. The encoding found is
 * reported through an optional pointer; failures give an empty optional or false, with a message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "platform/textfile.h"

using namespace platform::textfile;

namespace {
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
const QString kText = QStringLiteral("[L生肖类]平1肖+特肖+5　　连准：3期");
}  // namespace

TEST(TextFile, DecodesUtf8WithOrWithoutBomAndFallsBackToGb18030)
{
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    const QByteArray gbBytes = gb(kText);
    // Without this check the GB18030 case could decode as UTF-8 and would not reach the fallback.
    ASSERT_NE(gbBytes, kText.toUtf8());

    struct Case { QByteArray bytes; Encoding encoding; };
    // The BOM case must drop the three marker bytes yet report Utf8Bom; bytes that are not valid
    // UTF-8 are read as GB18030.
    const Case cases[] = {
        {kText.toUtf8(), Encoding::Utf8},
        {QByteArray("\xEF\xBB\xBF") + kText.toUtf8(), Encoding::Utf8Bom},
        {gbBytes, Encoding::Gb18030},
    };
    for (const Case& c : cases) {
        Encoding e{};
        EXPECT_EQ(decode(c.bytes, &e), kText);
        EXPECT_EQ(e, c.encoding);
    }
    // Plain ASCII is valid UTF-8.
    Encoding e{};
    EXPECT_EQ(decode("L1A+3", &e), "L1A+3");
    EXPECT_EQ(e, Encoding::Utf8);
}

TEST(TextFile, SplitsLinesAtEveryKindOfLineEnd)
{
    struct Case { QString text; QStringList lines; };
    // Only CR followed by LF is a single line end; LF then CR is two, so "a\n\rb" has an empty
    // middle line. A final line end adds no empty last line.
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFile, WritesUtf8WithCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("公式.txt");
    // Older, longer content shows that writing truncates the file rather than overwriting its
    // start.
    writeBytes(path, "old content that is longer than the new one\r\n");

    ASSERT_TRUE(writeLines(path, {kText, "", "L1A+3"}));
    // Every line, the last included, ends in CRLF, and no BOM is written.
    EXPECT_EQ(readBytes(path), kText.toUtf8() + "\r\n\r\nL1A+3\r\n");
    EXPECT_EQ(readLines(path), QStringList({kText, "", "L1A+3"}));

    ASSERT_TRUE(writeLines(path, {}));
    EXPECT_TRUE(readBytes(path).isEmpty());
}

TEST(TextFile, ReadsAGb18030FileWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gb.txt");
    QStringEncoder gb("GB18030");
    writeBytes(path, gb(kText + "\r\n平一码+落2肖\r\n"));
    Encoding e{};
    EXPECT_EQ(readLines(path, nullptr, &e), QStringList({kText, "平一码+落2肖"}));
    EXPECT_EQ(e, Encoding::Gb18030);
}

TEST(TextFile, FailuresAreReportedAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("no/such/folder/a.txt");
    QString error;
    EXPECT_FALSE(readLines(dir.filePath("absent.txt"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(writeLines(missingFolder, {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
    // Neither failed call leaves a file behind in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
