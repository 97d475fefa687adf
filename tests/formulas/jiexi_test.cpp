#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "app/module1.h"
#include "formulas/cibiao.h"
#include "formulas/jiexi.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "verify/formula_engine.h"
#include "formulas/qt_print.h"

using namespace formulas;
using app::Banben;

namespace {

constexpr int16_t N = kNoCategory;
constexpr ParseStatus A = ParseStatus::Accepted;
constexpr ParseStatus R = ParseStatus::Rejected;
constexpr ParseStatus B = ParseStatus::Blank;
constexpr int16_t kCurrent = 3;   // intZhonglei in force: the category of an unknown category word

ParseSettings settings(Banben banben, bool killMode = true)
{
    ParseSettings s;
    s.banben = banben;
    s.bolKillMode = killMode;
    s.intZhonglei = kCurrent;
    return s;
}

// One line of a table: what the parse gives with bolKillMode True before it.
struct Case {
    QString line;
    ParseStatus status;
    QString gongshi;     // expected expression (accepted lines)
    int16_t category;
    bool kill;
    QString rejected;    // expected line for 无法识别公式.txt (rejected lines)
};

void expectCases(ParseVariant variant, Banben banben, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const ParseResult r = parseFormulaLine(c.line, variant, settings(banben));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.category, c.category);
        EXPECT_EQ(r.maType, c.category == N ? kCurrent : c.category);
        EXPECT_EQ(r.bolKill, c.kill);
        if (c.status == A) {
            EXPECT_EQ(r.gongshi, c.gongshi);
        } else if (c.status == R) {
            EXPECT_EQ(r.rejectedText, c.rejected);
        }
    }
}

// A formula line as the formula text export writes it: the Chinese text filled out with
// ideographic spaces to width + 1 characters, then the statistics tail.
QString exportLine(const QString& gongshiCN, qsizetype width)
{
    QString t = gongshiCN;
    while (t.size() <= width) t += QChar(0x3000);
    return t + QStringLiteral("连准：2期；最大连错：5期；最大连对：3期；加权正确率：45.5%。");
}

}  // namespace

TEST(JiexiGongshi, FileImportOfTheSpecialNumberEdition)
{
    expectCases(ParseVariant::FileImport, app::BanbenTema, {
        {"[L生肖类]平1肖+特肖+5", A, "L1B+L7B+5", 1, true, {}},
        {"[L类公式]平1码+平2码=下期杀生肖 连准：3期", A, "L1A+L2A", 1, true, {}},
        {"[D生肖类]平一码+落2肖+特码", A, "D1A+D2B+D7A", 1, true, {}},
        {"[L生肖类]L1A+D2B+3", A, "L1A+D2B+3", 1, true, {}},
        {"[L五行类]3五行+特五行", A, "L3D+L7D", 12, true, {}},
        {"[L合单双类]平1合单 ", A, "L1L", 6, true, {}},
        {"  [L生肖类]平1肖+特肖+5　　　　", A, "L1B+L7B+5", 1, true, {}},
        // kill/keep tails: 生/留 keep, anything else kills; a category word may follow 下期
        {"[L类公式]平1码=下期生肖", A, "L1A", 1, false, {}},
        {"[L类公式]平1码=下期特码", A, "L1A", 0, true, {}},
        {"[L类公式]平1码=下期杀一肖", A, "L1A", 1, true, {}},
        {"[L类公式]平1码=下期留一肖", A, "L1A", 1, false, {}},
        {"[L类公式]平1码=下期留单特", A, "L1A", 0, false, {}},
        {"[L类公式]平1码=下期杀生肖类", A, "L1A", N, true, {}},
        {"[L类公式]平1码=下期杀", A, "L1A", N, true, {}},
        // the first 下期 is the tail, also inside the expression
        {"[L生肖类]平1码+下期数", A, "L1A", N, true, {}},
        // category words: unknown ones take the current category; the caption 码单双 is known
        {"[L类公式]平1码", A, "L1A", N, true, {}},
        {"[L码单双类]平1码", A, "L1A", 5, true, {}},
        {"[L平特类]平1码", A, "L1A", N, true, {}},
        // the header ends at a "]" at 6, else 7, else 5, else after eight characters
        {"[L特码]]平1码", A, "L1A", N, true, {}},
        {"[L特码]平1码+5", A, "L1A+5", N, true, {}},
        {"平1码+平2码+平3码+5", R, {}, N, true, "13A+5"},
        // refused: what the formula engine cannot evaluate
        {"[S生肖类]平1码", R, {}, 1, true, "S1A"},
        {"[L生肖类]平1码+顺1码", R, {}, 1, true, "L1A+顺1码"},
        {"[L生肖类]   平1码+顺1码", R, {}, 1, true, "   L1A+顺1码"},
        {"[L生肖类]平1码+L2A\\2", R, {}, 1, true, "L1A+L2A\\2"},
        {"[L生肖类]1平合", R, {}, 1, true, "1PH"},
        {"[L生肖类]5行+1", R, {}, 1, true, "5行+1"},
        {"[L生肖类]平1码+(SELECT L1A FROM Lishi)", R, {}, 1, true, "L1A+(SELECT L1A FROM Lishi)"},
        {"[L生肖类]平1码+Abs(L2A)", R, {}, 1, true, "L1A+Abs(L2A)"},
        {"[L生肖类]平1码+select", R, {}, 1, true, "L1A+select"},
        {"[L生肖类]L1A+Lishi", R, {}, 1, true, "L1A+Lishi"},
        {"[L生肖类]平1码+", R, {}, 1, true, "L1A+"},
        {"[L生肖类]平1码\t", R, {}, 1, true, "L1A\t"},
        // nothing to evaluate: the Chinese text is reported
        {"[L生肖类]", R, {}, 1, true, "[L生肖类]"},
        {"[L生肖类]　　", R, {}, 1, true, "[L生肖类]"},
        {"[L类", R, {}, N, true, "[L类"},
        {"下期留生肖", R, {}, 1, false, "下期留生肖"},
        {"=下期杀生肖", R, {}, 1, true, "=下期杀生肖"},
        {"————————————50——————————————本公式由软件生成", R, {}, N, true,
         "————50——————————————本公式由软件生成"},
        // blank lines are no formulas
        {"", B, {}, N, true, {}},
        {"   ", B, {}, N, true, {}},
        {"　 　", B, {}, N, true, {}},
        {"连准：3期", B, {}, N, true, {}},
    });
}

TEST(JiexiGongshi, FileImportOfThePingweiEditionReadsTheTailByItsOwnRule)
{
    expectCases(ParseVariant::FileImport, app::BanbenPingwei, {
        {"[L类公式]平1码=下期特码", A, "L1A", 0, false, {}},   // 特 taken for the flag word: 码
        {"[L类公式]平1码=下期生肖", A, "L1A", 1, false, {}},
        {"[L类公式]平1码=下期杀一肖", A, "L1A", 1, true, {}},
        {"[L类公式]平1码=下期留一肖", A, "L1A", 1, false, {}},
        {"[L类公式]平1码=下期杀平码", A, "L1A", 0, true, {}},
        {"[L类公式]平1码=下期杀平位码", A, "L1A", 0, true, {}},
        {"[L类公式]平1码=下期生平位肖", A, "L1A", 1, false, {}},
        {"[L类公式]平1码=下期X生肖", A, "L1A", 1, false, {}},
        {"[L特码类]平1码", A, "L1A", 0, true, {}},
        {"[L平位码类]平1码", A, "L1A", 0, true, {}},
        {"[L平位肖类]平1码", A, "L1A", 1, true, {}},
        {"[L单特类]平1码", A, "L1A", N, true, {}},
    });
}

TEST(JiexiGongshi, OnlineUpdateReadsTheTailAsThePingweiImportDoes)
{
    for (Banben banben : {app::BanbenTema, app::BanbenPingte, app::BanbenPingma}) {
        SCOPED_TRACE(static_cast<int>(banben));
        expectCases(ParseVariant::OnlineUpdate, banben, {
            {"[L类公式]平1码=下期特码", A, "L1A", 0, false, {}},
            {"[L类公式]平1码=下期杀生肖", A, "L1A", 1, true, {}},
            {"[L类公式]平1码=下期留生肖 连准：3期", A, "L1A", 1, false, {}},
            {"[L类公式]平1码=下期生一肖", A, "L1A", 1, false, {}},
            {"[L生肖类]平1肖+特肖+5　　连准：5期", A, "L1B+L7B+5", 1, true, {}},
            {"</STYLE>", R, {}, N, true, "</STYLE>"},
            {"<HTML><BODY>", R, {}, N, true, "ODY>"},
        });
    }
}

TEST(JiexiGongshi, TypedFormula)
{
    struct TypedCase {
        QString text;
        ParseStatus status;
        QString gongshi;
        QString gongshiCN;
        int16_t maType;
        bool kill;
        bool setsZhonglei;
        bool hasHeader;
    };
    const TypedCase cases[] = {
        {"[L生肖类]平1肖+平2肖=下期杀生肖", A, "L1B+L2B", "[L生肖类]平1肖+平2肖", 1, true, true, true},
        {"[L生肖类]平1肖+平2肖", A, "L1B+L2B", "[L生肖类]平1肖+平2肖", 1, true, true, true},
        {" [L类公式]平1码 =下期留生肖 ", A, "L1A", "[L类公式]平1码", 1, false, true, true},
        // only 杀 kills, and the character after 下期 is always the flag word
        {"[L类公式]平1码=下期生肖", A, "L1A", "[L类公式]平1码", 1, false, true, true},
        {"[L类公式]平1码=下期特码", A, "L1A", "[L类公式]平1码", 0, false, true, true},
        // an expression in column codes is taken as it stands; its Chinese text is the caller's
        {"  L1A+L7B+3 ", A, "L1A+L7B+3", "", kCurrent, true, false, false},
        {"(L1A + 3) MOD 12", A, "(L1A + 3) MOD 12", "", kCurrent, true, false, false},
        {"L1A+顺1码", R, {}, "", kCurrent, true, false, false},
        {"L1A; DELETE FROM Gongshi", R, {}, "", kCurrent, true, false, false},
        // nothing is cut at 连准: a statistics tail stays in the expression and is refused
        {"[L生肖类]平1码 连准：3期", R, {}, "[L生肖类]平1码 连准：3期", 1, true, true, true},
        // a header whose category is unknown or empty, or no formula before the tail: refused
        {"[L类公式]平1码", R, {}, "[L类公式]平1码", kCurrent, true, false, true},
        {"[L类公式]平1码=下期杀", R, {}, "[L类公式]平1码=下期杀", kCurrent, true, false, true},
        {"[下期生生肖", R, {}, "[下期生生肖", 1, false, false, true},
        {"[L生肖类]", R, {}, "[L生肖类]", 1, true, true, true},
        {"[L生肖", R, {}, "[L生肖", kCurrent, true, false, true},
        {"   ", B, {}, "", kCurrent, true, false, true},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ParseResult r = parseFormulaLine(c.text, ParseVariant::TypedFormula, settings(app::BanbenTema));
        EXPECT_EQ(r.status, c.status);
        if (c.status == A) {
            EXPECT_EQ(r.gongshi, c.gongshi);
        }
        EXPECT_EQ(r.gongshiCN, c.gongshiCN);
        EXPECT_EQ(r.maType, c.maType);
        EXPECT_EQ(r.bolKill, c.kill);
        EXPECT_EQ(r.setsZhonglei, c.setsZhonglei);
        EXPECT_EQ(r.hasHeader, c.hasHeader);
        EXPECT_TRUE(r.statisticsTail.isEmpty());
    }
}

TEST(JiexiGongshi, CategoryWordsDependOnTheEdition)
{
    struct EditionCase { QString line; int16_t tema, pingte, pingwei, pingma; };
    const EditionCase cases[] = {
        {"[L特码类]平1码", 0, N, 0, N},
        {"[L平特码类]平1码", N, 0, N, N},
        {"[L平特肖类]平1码", N, 1, N, N},
        {"[L平码类]平1码", N, N, 0, 0},
        {"[L平肖类]平1码", N, N, N, 1},
        {"[L平六类]平1码", N, N, N, 0},
        {"[L类公式]平1码=下期杀特肖", 1, N, N, N},
        {"[L类公式]平1码=下期杀平特", N, 0, N, N},
        {"[L类公式]平1码=下期杀平码", N, N, 0, 0},
        {"[L类公式]平1码=下期杀平肖", N, N, N, 1},
        {"[L类公式]平1码=下期杀平合", N, N, N, 4},
    };
    for (const EditionCase& c : cases) {
        const int16_t expected[4] = {c.tema, c.pingte, c.pingwei, c.pingma};
        for (int e = 0; e < 4; ++e) {
            const ParseResult r = parseFormulaLine(c.line, ParseVariant::FileImport, settings(static_cast<Banben>(e)));
            EXPECT_TRUE(r.accepted()) << c.line.toStdString();
            EXPECT_EQ(r.category, expected[e]) << c.line.toStdString() << " edition " << e;
        }
    }
}

TEST(JiexiGongshi, TheKillKeepChoiceCarriesFromLineToLine)
{
    app::resetModule1(app::BanbenTema);
    app::m1().intZhonglei = 7;
    auto kill = [](const QString& line, ParseVariant v = ParseVariant::FileImport) {
        return JiexiGongshi(line, v).bolKill;
    };
    EXPECT_TRUE(kill("[L生肖类]平1码"));                        // the choice at start: 杀
    EXPECT_FALSE(kill("[L类公式]平1码=下期生肖"));
    EXPECT_FALSE(app::m1().bolKillMode);
    EXPECT_FALSE(kill("[L生肖类]平2码"));                       // no tail: the choice in force
    EXPECT_TRUE(kill("[L类公式]平1码=下期杀生肖"));
    EXPECT_TRUE(kill("[L生肖类]平2码"));
    // a refused line with a tail changes the choice too
    EXPECT_FALSE(JiexiGongshi("[L类公式]顺1码=下期生生肖", ParseVariant::FileImport).accepted());
    EXPECT_FALSE(kill("[L生肖类]平2码"));
    // the same tail read by the online update and by the typed formula: only 杀 kills
    EXPECT_TRUE(kill("[L类公式]平1码=下期特码"));
    EXPECT_FALSE(kill("[L类公式]平1码=下期特码", ParseVariant::OnlineUpdate));
    EXPECT_FALSE(kill("[L生肖类]平2码", ParseVariant::TypedFormula));
    EXPECT_EQ(app::m1().intZhonglei, 1);                        // a typed header sets the category
    EXPECT_EQ(JiexiGongshi("[L类公式]平1码", ParseVariant::FileImport).maType, 1);
    JiexiGongshi("[L类公式]平1码", ParseVariant::TypedFormula);   // refused: the category stays
    EXPECT_EQ(app::m1().intZhonglei, 1);
    app::resetModule1(app::BanbenTema);
}

TEST(JiexiGongshi, TheIssueWordsFollowTheSettingsInForce)
{
    app::resetModule1(app::BanbenTema);
    EXPECT_EQ(JiexiGongshi("[L特码类]总期数+平1码", ParseVariant::FileImport).gongshi, "(QQH MOD 1000)+L1A");
    app::m1().bolYear = true;
    EXPECT_EQ(JiexiGongshi("[L特码类]总期数+平1码", ParseVariant::FileImport).gongshi, "QQH+L1A");
    app::m1().bolDqkj = true;
    EXPECT_EQ(JiexiGongshi("[L特码类]总期数+平1码", ParseVariant::FileImport).gongshi, "SQQH+L1A");
    EXPECT_FALSE(JiexiGongshi("[L特码类]上期合+平1码", ParseVariant::FileImport).accepted());
    app::resetModule1(app::BanbenTema);
}

// Every formula text the program writes (the header and tail forms with the category captions,
// the words of the generated formulas) parses, and its exported line parses again to the same
// formula in every edition and variant.
TEST(JiexiGongshi, AnExportedLineReadsBackToTheSameFormula)
{
    QStringList words;
    const char16_t* const elements[] = {u"码", u"肖", u"波", u"行", u"头", u"尾", u"合", u"段",
                                        u"肖位", u"合尾", u"单双", u"合单", u"大小", u"半单", u"半波", u"半头"};
    for (int i = 1; i <= 6; ++i)
        for (const char16_t* e : elements) words << "平" + QString::number(i) + QString::fromUtf16(e);
    for (const char16_t* e : elements) words << "特" + QString::fromUtf16(e);
    words << "3五行" << "五行4" << "特五行" << "平一码" << "落2肖" << "平3门";
    for (const char* w : {"平合数", "平合尾", "平分数", "平分尾", "总合数", "总合尾", "总分数", "总分尾", "平分合尾",
                          "平分合", "总分合尾", "总分合", "总期数", "年期数", "期合尾", "期数合", "期数尾", "上期尾",
                          "上期数", "上期合"})
        words << QString::fromUtf8(w);
    const QString expression = words.join("+") + "+5";
    const QString shortExpression = "平1码+特肖*2-(平3尾+7)/3";

    for (int e = 0; e < 4; ++e) {
        const auto banben = static_cast<Banben>(e);
        QStringList lines;
        for (int k = 0; k < 16; ++k) {
            const QString caption = categoryCaption(banben, k);
            for (const QString& x : {QString("L"), QString("D")}) {
                lines << "[" + x + caption + "类]" + expression;
                lines << "[" + x + "类公式]" + shortExpression + "=下期杀" + caption;
                lines << "[" + x + "类公式]" + shortExpression + "=下期生" + caption;
            }
        }
        for (ParseVariant v : {ParseVariant::FileImport, ParseVariant::OnlineUpdate, ParseVariant::TypedFormula}) {
            if (v == ParseVariant::OnlineUpdate && banben == app::BanbenPingwei) continue;   // no update there
            for (int bits = 0; bits < 4; ++bits) {
                ParseSettings s = settings(banben, bits & 1);
                s.bolYear = bits & 2;
                for (const QString& line : lines) {
                    SCOPED_TRACE(line.toStdString());
                    const ParseResult first = parseFormulaLine(line, v, s);
                    ASSERT_TRUE(first.accepted());
                    ASSERT_NE(first.category, N);
                    // the file reads back what the export wrote; the typed formula stores the
                    // text without its tail, which a file then reads with the category of its header
                    const bool tailDropped = v == ParseVariant::TypedFormula && first.hasKillTail;
                    // filled out to the export's width (ten more than the text), and not filled
                    for (qsizetype width : {first.gongshiCN.size() + 10, qsizetype(0)}) {
                        const ParseResult again =
                            parseFormulaLine(exportLine(first.gongshiCN, width), ParseVariant::FileImport, s);
                        ASSERT_TRUE(again.accepted()) << again.rejectedText.toStdString();
                        EXPECT_EQ(again.gongshi, first.gongshi);
                        EXPECT_EQ(again.gongshiCN, first.gongshiCN);
                        if (!tailDropped) {
                            EXPECT_EQ(again.maType, first.maType);
                            EXPECT_EQ(again.bolKill, first.bolKill);
                        }
                    }
                }
            }
        }
    }
}

// A line longer than kMaxFormulaLineLength is refused by every reader, however short its
// expression, and reported as it stands; the longest line that the program writes (the longest
// expression with a kill/keep tail, filled out and followed by its statistics as the export writes
// it) is read.
TEST(JiexiGongshi, ALineLongerThanTheLineLimitIsRefusedByEveryReader)
{
    const QString head = "[L类公式]平1码+平2码=下期杀一生肖 ";
    const auto longTail = [&head](qsizetype size) { return head + QString(size - head.size(), u'x'); };
    const QString longest = "平1码" + QString("+平1码").repeated(4998) + "+1234";
    ASSERT_EQ(longest.size(), verify::kMaxFormulaLength);
    const QString written = "[L类公式]" + longest + "=下期杀一生肖";
    const struct {
        QString line;
        ParseStatus status;
    } rows[] = {
        {longTail(kMaxFormulaLineLength), A},
        {longTail(kMaxFormulaLineLength + 1), R},
        {head + QString(1'000'000, u'x'), R},
        {exportLine(written, written.size() + 10), A},
    };
    for (ParseVariant v : {ParseVariant::FileImport, ParseVariant::OnlineUpdate, ParseVariant::TypedFormula}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "variant " << int(v) << ", " << row.line.size() << " characters");
            const ParseResult r = parseFormulaLine(row.line, v, settings(app::BanbenTema));
            EXPECT_EQ(r.status, row.status);
            if (row.status == R) {
                EXPECT_TRUE(r.rejectedText == row.line) << r.rejectedText.left(40).toStdString();
            } else {
                EXPECT_EQ(r.category, 1);
                EXPECT_TRUE(r.bolKill);
            }
        }
    }
}

// The import as the file reader runs it: a GB18030 file of export lines, line by line; each
// refused line gives the converted text that 无法识别公式.txt gets for it.
TEST(JiexiGongshi, RefusedLinesOfAnExportFileGiveTheirConvertedTexts)
{
    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    app::resetModule1(app::BanbenTema);
    const QStringList fileLines = {
        "本公式由六合彩公式软件特码版搜索生成",
        "          《软件》下载地址：https://example.invalid/download/",
        "",
        exportLine("[L生肖类]平1肖+特肖+5", 22),
        exportLine("[L类公式]平1码+平2码=下期生生肖", 22),
        exportLine("[L生肖类]平1码+(SELECT MAX(L1A) FROM Lishi)", 22),
        exportLine("[L特码类]平1码+顺2码", 22),
        exportLine("[L特码类]平1码+Abs(L2A)", 22),
        exportLine("[L特码类]平1码;DROP TABLE Gongshi", 22),
        "[L数尾类]平7码+特尾",
        "[L数尾类]平1码+特尾",
        "————————————7——————————————本公式由软件生成",
    };
    const QString path = folder.filePath("2024001期特码公式.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringEncoder gb("GB18030");
        f.write(gb(fileLines.join("\r\n") + "\r\n"));
    }
    const auto lines = platform::textfile::readLines(path);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(*lines, fileLines);

    QStringList stored, refused;
    for (const QString& line : *lines) {
        const ParseResult r = JiexiGongshi(line, ParseVariant::FileImport);
        if (r.accepted())
            stored << QString("%1|%2|%3").arg(r.gongshi).arg(r.maType).arg(r.bolKill ? "杀" : "生");
        else if (r.status == ParseStatus::Rejected)
            refused << r.rejectedText;
    }
    EXPECT_EQ(stored, QStringList({"L1B+L7B+5|1|杀", "L1A+L2A|1|生", "L1A+L7F|3|生"}));
    EXPECT_EQ(refused, QStringList({
        "式软件公7A版搜索生成",                    // the converted text: no header, 特码 read
        "：https://example.invalid/download/",
        "L1A+(SELECT MAX(L1A) FROM Lishi)",
        "L1A+顺2码",
        "L1A+Abs(L2A)",
        "L1A;DROP TABLE Gongshi",
        "平7码+L7F",
        "————7——————————————本公式由软件生成",
    }));
    platform::setProgramFolder({});
    app::resetModule1(app::BanbenTema);
}
