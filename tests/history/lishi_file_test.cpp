// The history text file: the line rule with its carried state, the written form read back,
// and the checked reading that decides which lines are draws.
#include "history/history_fixture.h"
#include "history/lishi_file.h"

using history::checkHistoryLines;
using history::JiexiLishiHang;
using history::lishiLine;

namespace {

using Numbers = std::array<int16_t, 8>;
constexpr int32_t kCounter = 2006050;                       // the issue counter before each line
const Numbers kBefore = {0, 91, 92, 93, 94, 95, 96, 97};   // the numbers before each line

struct LineCase {
    QString line;
    int32_t issue;
    Numbers numbers;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line.toStdString() << '"'; }

const QString k14Digits = QStringLiteral("01020304050607");

std::vector<LineCase> lineCases()
{
    return {
        {"2007001 01 02 03 04 05 06 07", 2007001, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"2007001,01,02,03,04,05,06,07", 2007001, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"2007001 " + k14Digits, 2007001, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"2007001期01 02 03 04 05 06 07", 2007001, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"200700101 02 03 04 05 06 07", 2007001, {0, 2, 3, 4, 5, 6, 7, 97}},
        {"200701 01 02 03 04 05 06 07", 200701, {0, 2, 3, 4, 5, 6, 7, 97}},
        {"01 02 03 04 05 06 07", kCounter + 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"2007001 1 2 3 4 5 6 7", 2007001, kBefore},
        {"", kCounter + 1, kBefore},
        {"     ", kCounter + 1, kBefore},
        {"2007001 01 02 03 04 05 06 07 08", 2007001, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"2007001 100 05 11 12 13 14 15", 2007001, {0, 10, 5, 11, 12, 13, 14, 15}},
        // Blanks at both ends go before the positions are counted; the written form's last blank too.
        {"  2007001 05 12 23 34 41 49 08 ", 2007001, {0, 5, 12, 23, 34, 41, 49, 8}},
        // Pairs go up to 99; fewer than seven keep the rest.
        {"2007001 99 00 12", 2007001, {0, 99, 0, 12, 94, 95, 96, 97}},
        // Blanks inside the first seven characters: no issue.
        {"2007 01 02 03 04 05 06 07", kCounter + 1, {0, 20, 7, 1, 2, 3, 4, 5}},
    };
}

class LineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRule, SetsIssueAndNumbers)
{
    const LineCase& c = GetParam();
    int32_t issue = kCounter;
    Numbers numbers = kBefore;
    JiexiLishiHang(c.line, issue, numbers);
    EXPECT_EQ(issue, c.issue) << c.line.toStdString();
    EXPECT_EQ(numbers, c.numbers) << c.line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lines, LineRule, ::testing::ValuesIn(lineCases()));

TEST(LineRule, CountsTheDigitsThatFormNoNumber)
{
    const std::pair<const char*, int> cases[] = {
        {"2007001 01 02 03 04 05 06 07 ", 0}, {"2007001 01020304050607", 0}, {"2007001期01 02 03 04 05 06 07", 0},
        {"2007001 100 05 11 12 13 14 15", 1}, {"2007001 01 02 03 04 05 06 07 8", 1}, {"20070015 01 02", 1},
        {"200700101 02 03 04 05 06 07", 2},   {"2007001 1 2 3", 3},
    };
    for (const auto& [line, stray] : cases) {
        int32_t issue = kCounter;
        Numbers numbers = kBefore;
        EXPECT_EQ(JiexiLishiHang(line, issue, numbers).strayDigits, stray) << line;
    }
}

TEST(LineRule, CarriesStateFromLineToLineOnTheProgramWideValues)
{
    history_test::resetState();
    app::Module1& m = app::m1();
    m.lngQihao = 2007002;   // the next issue the main window shows
    JiexiLishiHang("01 02 03 04 05 06 07");
    EXPECT_EQ(m.lngQihao, 2007003);
    JiexiLishiHang("2007010 11 12 13");
    EXPECT_EQ(m.lngQihao, 2007010);
    EXPECT_EQ(m.intLuoHaoma, (Numbers{0, 11, 12, 13, 4, 5, 6, 7}));
    JiexiLishiHang("");
    EXPECT_EQ(m.lngQihao, 2007011);
    EXPECT_EQ(m.intLuoHaoma, (Numbers{0, 11, 12, 13, 4, 5, 6, 7}));
}

TEST(LineWriter, WritesTheFormAndReadsBackTheSameDraw)
{
    EXPECT_EQ(lishiLine(2007001, {0, 5, 12, 23, 34, 41, 49, 8}), "2007001 05 12 23 34 41 49 08 ");
    const Numbers draws[] = {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 49, 48, 10, 9, 40, 1, 25}, {0, 10, 20, 30, 40, 45, 49, 7}};
    int32_t issue = 1993001;
    for (const Numbers& d : draws) {
        int32_t readIssue = 0;
        Numbers read{};
        const auto info = JiexiLishiHang(lishiLine(issue, d), readIssue, read);
        EXPECT_TRUE(info.hasIssue);
        EXPECT_EQ(info.numberCount, 7);
        EXPECT_EQ(readIssue, issue);
        EXPECT_EQ(read, d);
        issue += 999;
    }
}

TEST(CheckedReading, KeepsDrawsSkipsBlanksAndRepeats)
{
    const QStringList lines = {"2007001 01 02 03 04 05 06 07", "", "2007002 08 09 10 11 12 13 14 ",
                               "2007001 21 22 23 24 25 26 27", "2007003期15 16 17 18 19 20 21", "   ", ""};
    const auto r = checkHistoryLines(lines, 5, kBefore);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.draws.size(), 3);
    EXPECT_EQ(r.draws[0].issue, 2007001);
    EXPECT_EQ(r.draws[0].numbers, (Numbers{0, 1, 2, 3, 4, 5, 6, 7}));   // the first of a repeated issue
    EXPECT_EQ(r.draws[1].line, 3);
    EXPECT_EQ(r.draws[2].issue, 2007003);
    EXPECT_EQ(r.repeated, 1);
    // The carried state as the trailing blank lines left it.
    EXPECT_EQ(r.lngQihao, 2007005);
    EXPECT_EQ(r.intLuoHaoma, (Numbers{0, 15, 16, 17, 18, 19, 20, 21}));
}

TEST(CheckedReading, RefusesTheFileAtTheFirstLineThatIsNoDraw)
{
    struct Bad {
        QString line;
        const char* reason;
    };
    for (const Bad& b : {Bad{"01 02 03 04 05 06 07", "期号"}, Bad{"200701 01 02 03 04 05 06 07", "期号"},
                         Bad{"0000001 01 02 03 04 05 06 07", "期号"},
                         Bad{"2007002 01 02 03 04 05 06", "6 个"},
                         Bad{"2007002 01 02 03 04 05 06 07 08", "8 个"},
                         Bad{"2007002 00 02 03 04 05 06 07", "号码 00"}, Bad{"2007002 01 02 03 04 05 06 50", "号码 50"},
                         Bad{"2007002 01 02 03 04 05 06 01", "重复"}, Bad{"2007002 1 2 3 4 5 6 7", "有 0 个"},
                         // Seven pairs, but a digit left over: no draw of seven two-digit numbers.
                         Bad{"2007002 100 05 11 12 13 14 15", "不成两位数"},
                         Bad{"2007002 01 02 03 04 05 06 07 8", "不成两位数"},
                         Bad{"2007002 5 01 02 03 04 05 06 07", "不成两位数"},
                         Bad{"20070025 01 02 03 04 05 06 07", "不成两位数"},
                         Bad{"2007002\t01 02", "个"}}) {
        const auto r = checkHistoryLines({"2007001 01 02 03 04 05 06 07", b.line, "2007003 01 02 03 04 05 06 07"},
                                         kCounter, kBefore);
        EXPECT_FALSE(r.ok) << b.line.toStdString();
        EXPECT_TRUE(r.draws.isEmpty());
        EXPECT_TRUE(r.error.startsWith("第 2 行")) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(b.reason))) << r.error.toStdString();
    }
}

// A letter carries no digit: like a blank or a comma it only separates numbers, so a line with
// words about its draw (copied from a web page, say) reads as the draw it holds.
TEST(CheckedReading, LettersSeparateNumbersLikeAnyOtherCharacter)
{
    const QString lines[] = {
        "2007002期 01 02 03 04 05 06 特 07",
        "2007002 期 01 02 03 04 05 06 07",
        "2007002 01 02 03 04 05 06 07 abc",
        "2007002X01 02 03 04 05 06 07",
        "2007002 01a02b03c04d05e06f07",
        "2007002期01 02 03 04 05 06 07 第",
        "2007002 01 02 03 04 05 06 07 \U0001D400",   // a letter beyond 16 bits
        "2007002,01,02,03,04,05,06,07",
        "2007002 01/02/03/04/05/06/07。",
    };
    for (const QString& line : lines) {
        const auto r = checkHistoryLines({"2007001 11 12 13 14 15 16 17", line}, kCounter, kBefore);
        ASSERT_TRUE(r.ok) << line.toStdString() << ": " << r.error.toStdString();
        ASSERT_EQ(r.draws.size(), 2) << line.toStdString();
        EXPECT_EQ(r.draws[1].issue, 2007002) << line.toStdString();
        EXPECT_EQ(r.draws[1].numbers, (Numbers{0, 1, 2, 3, 4, 5, 6, 7})) << line.toStdString();
    }
}

// The import of newer draws passes over the lines at or below the newest stored issue unread:
// an old line that is no draw refuses nothing. A line without a seven-digit issue, and every line
// above the newest stored issue, is checked as before.
TEST(CheckedReading, LinesAtOrBelowTheNewestStoredIssueArePassedOverUnread)
{
    const QStringList oldBad = {"2007002 01 02 03 04 05 06 50", "2007003 05 05", "2007001 1 2 3", "2007004 01 02 03 04 05 06 07"};
    const auto r = checkHistoryLines(oldBad, kCounter, kBefore, 2007003);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.passedOver, 3);
    ASSERT_EQ(r.draws.size(), 1);
    EXPECT_EQ(r.draws[0].issue, 2007004);
    EXPECT_EQ(r.draws[0].line, 4);

    // Only old lines: nothing to store, and no refusal.
    const auto old = checkHistoryLines(oldBad.mid(0, 3), kCounter, kBefore, 2007003);
    EXPECT_TRUE(old.ok) << old.error.toStdString();
    EXPECT_TRUE(old.draws.isEmpty());

    struct Bad {
        QString line;
        const char* reason;
    };
    for (const Bad& b : {Bad{"2007004 01 02 03 04 05 06 50", "号码 50"}, Bad{"01 02 03 04 05 06 07", "期号"},
                         Bad{"200701 01 02 03 04 05 06 07", "期号"}}) {
        const auto bad = checkHistoryLines({"2007002 01 02 03 04 05 06 07", b.line}, kCounter, kBefore, 2007003);
        EXPECT_FALSE(bad.ok) << b.line.toStdString();
        EXPECT_TRUE(bad.error.startsWith("第 2 行") && bad.error.contains(QString::fromUtf8(b.reason)))
            << bad.error.toStdString();
    }
}

TEST(CheckedReading, RefusesAFileWithoutDraws)
{
    for (const QStringList& lines : {QStringList{}, QStringList{"", "  "}}) {
        const auto r = checkHistoryLines(lines, kCounter, kBefore);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

}  // namespace
