/*
 * Checks the formula-word conversions against tables of cases: CanshuCibiao on parameter words,
 * AsReplace and Selection_Sort on small inputs, and ZhongleiCibiao on category words of every
 * edition. Each case is run through the function and compared with its expected text or code, and
 * the failure message names the input so a wrong row is easy to find. The last test ties
 * ZhongleiCibiao to categoryCaption by reading each of the 16 captions of each of the four
 * editions back as a header word and as a tail word.
 */
#include <gtest/gtest.h>

#include "app/module1.h"
#include "formulas/cibiao.h"
#include "formulas/qt_print.h"

using namespace formulas;
using app::Banben;

namespace {
// Settings of the issue words: YEAR and Dqkj.
enum Settings { Off = 0, Year = 1, Dqkj = 2, Both = 3 };
}  // namespace

// Each case gives the input text, the order letter put in front of position words ("L" or "D"),
// the issue-word settings as a bitmask and the expected output; the cases run in table order.
TEST(CanshuCibiao, ConvertsParameterWordsInTableOrder)
{
    struct Case { QString text; QString x; int settings; QString expected; };
    const Case cases[] = {
        // positions, numerals, 落, the special number keeps the order letter
        {"平一码+落2肖+特码", "L", Off, "L1A+L2B+L7A"},
        {"平一码+落2肖+特码", "D", Off, "D1A+D2B+D7A"},
        {"平3门", "L", Off, "(L3E + 1)"},
        {"3平门", "L", Off, "(L3E + 1)"},
        {"平1肖位+1肖位+平1位+1平位", "L", Off, "L1I+L1I+L1I+L1I"},
        {"平码4+4平码+平4码", "D", Off, "D4A+D4A+D4A"},
        {"平2合尾+2合尾+平2合单+平2合", "L", Off, "L2J+L2J+L2L+L2G"},
        {"平6单双+6大小+平6半单+6半波+平6半头", "L", Off, "L6K+L6M+L6N+L6P+L6Q"},
        {"特码数+特码肖+特肖+特号+特数", "L", Off, "L7A+L7B+L7B+L7A+L7A"},
        {"特合尾+特合单+特合+特肖位", "L", Off, "L7J+L7L+L7G+L7I"},
        // draw-level sums: longer words first
        {"平合尾+平合", "L", Off, "PHW+PH"},
        {"平分合", "L", Off, "PFH"},
        {"平分合尾+总分合尾+总分合+总合数+总分", "L", Off, "PFHW+ZFHW+ZFH+ZH+ZF"},
        {"1平合", "L", Off, "1PH"},    // 平合 goes before the position words
        // issue words by YEAR and Dqkj
        {"总期数", "L", Year, "QQH"},
        {"总期数", "L", Off, "(QQH MOD 1000)"},
        {"总期数", "L", Both, "SQQH"},
        {"总期数", "L", Dqkj, "(SQQH MOD 1000)"},
        {"年期数+年期号", "L", Off, "(QQH MOD 1000)+(QQH MOD 1000)"},
        {"年期数", "L", Both, "(QQH MOD 1000)"},
        {"上期合", "L", Off, "SQHH"},
        {"上期合", "L", Dqkj, "上SQHH"},
        {"上期数", "L", Year, "SQQH"},
        {"上期数", "L", Both, "上SQQH"},
        {"下期数", "L", Both, "QQH"},
        {"本期号+期号", "L", Dqkj, "(SQQH MOD 1000)+(SQQH MOD 1000)"},
        {"上期合尾+期合尾+期合", "L", Off, "QHHW+QHHW+QHH"},
        {"上期合尾+期合尾+期合", "L", Dqkj, "(SQHH MOD 10)+(SQHH MOD 10)+SQHH"},
        {"期数尾+期数合", "L", Off, "QHW+QHH"},
        {"期数尾+期数合", "L", Dqkj, "SQHW+SQHH"},
        {"上期尾+期尾", "L", Both, "SQQW+QHW"},
        // five-element words survive the numerals; 平五行 is still position 5
        {"3五行+五行4+特五行", "L", Off, "L3D+L4D+L7D"},
        {"平3五行", "L", Off, "平L3D"},   // not a word: 3五行 is
        {"平五行+平五码", "D", Off, "D5D+D5A"},
        // nothing to convert, or a word no row holds
        {"L1A+3", "L", Off, "L1A+3"},
        {"顺1码", "L", Off, "顺1码"},
    };
    // The two flags come from the bitmask, so Both (3) turns on YEAR and Dqkj together and Off (0)
    // turns both off; the ints from & are passed on as truth values.
    for (const Case& c : cases)
        EXPECT_EQ(CanshuCibiao(c.text, c.x, c.settings & Year, c.settings & Dqkj), c.expected)
            << c.text.toStdString() << " settings " << c.settings;
}

// AsReplace changes the string it is given and also returns it, which is why the variable is
// checked after the call as well as the returned value.
TEST(TextHelpers, ReplaceAllRestartsAfterEachReplacement)
{
    QString t = "平平合";
    EXPECT_EQ(AsReplace(t, "平合", "PH"), "平PH");
    EXPECT_EQ(t, "平PH");
    QString none = "L1A+3";
    EXPECT_EQ(AsReplace(none, "平合", "PH"), "L1A+3");
    // The search starts again from the beginning: a replacement can make a new occurrence.
    QString again = "abb";
    // Traced: "abb" becomes "ab" after the first replacement, and the search from the start finds
    // "ab" again, giving "a".
    EXPECT_EQ(AsReplace(again, "ab", "a"), "a");
    QString many = "平合+平合+平合";
    EXPECT_EQ(AsReplace(many, "平合", "PH"), "PH+PH+PH");
}

// The expected vectors show entry 0 left where it is and, from index 1 on, the nonzero values
// sorted ascending in the slots they held: 5, 3, 1 at indexes 1, 3 and 5 become 1, 3, 5.
TEST(TextHelpers, SelectionSortKeepsZerosInPlace)
{
    std::vector<int16_t> v{9, 5, 0, 3, 0, 1};
    Selection_Sort(v);
    EXPECT_EQ(v, (std::vector<int16_t>{9, 1, 0, 3, 0, 5}));
    std::vector<int16_t> w{0, 4, 4, 2, 7};
    Selection_Sort(w);
    EXPECT_EQ(w, (std::vector<int16_t>{0, 2, 4, 4, 7}));
}

// N (kNoCategory) is the expected code where an edition has no such word; the four columns are the
// editions in Banben order 0 to 3, matching the cast in the loop below.
TEST(ZhongleiCibiao, CategoryWordsOfEachEdition)
{
    constexpr int16_t N = kNoCategory;
    struct Case { CategoryWords list; QString word; int16_t tema, pingte, pingwei, pingma; };
    const auto T = CategoryWords::Tail;
    const auto H = CategoryWords::Header;
    // An empty tail word and several near-misses of the real words must give N in all four
    // editions rather than a category.
    const Case cases[] = {
        {T, "特码", 0, 0, 0, 0},       {T, "码", 0, 0, 0, 0},        {T, "单特", 0, N, N, N},
        {T, "平特", N, 0, N, N},       {T, "平特码", N, 0, N, N},    {T, "单平", N, N, 0, N},
        {T, "平码", N, N, 0, 0},       {T, "平六", N, N, N, 0},      {T, "特肖", 1, N, N, N},
        {T, "特码肖", 1, N, N, N},     {T, "平特肖", N, 1, N, N},    {T, "平肖", N, N, N, 1},
        {T, "平码肖", N, N, N, 1},     {T, "头", 2, 2, 2, 2},        {T, "平头", N, N, N, 2},
        {T, "特尾", 3, N, N, N},       {T, "平特合", N, 4, N, N},    {T, "平合", N, N, N, 4},
        {T, "单双", 5, 5, 5, 5},       {T, "合单双", 6, 6, 6, 6},    {T, "畜兽", 7, 7, 7, 7},
        {T, "半波", 8, 8, 8, 8},       {T, "码段", 9, 9, 9, 9},      {T, "特段", 9, N, N, N},
        {T, "大小", 10, 10, 10, 10},   {T, "波", 11, 11, 11, 11},    {T, "平码波", N, N, N, 11},
        {T, "行", 12, 12, 12, 12},     {T, "特行", 12, N, N, N},     {T, "肖位", 13, 13, 13, 13},
        {T, "半单双", 14, 14, 14, 14}, {T, "大小双", 14, 14, 14, 14}, {T, "半头", 15, 15, 15, 15},
        {T, "生肖类", N, N, N, N},     {T, "", N, N, N, N},
        {H, "特码类", 0, N, 0, N},     {H, "单特类", 0, N, N, N},    {H, "平特类", N, 0, N, N},
        {H, "单平类", N, N, 0, 0},     {H, "平码类", N, N, 0, 0},    {H, "平六类", N, N, N, 0},
        {H, "生肖类", 1, 1, 1, 1},     {H, "平特肖", N, 1, N, N},    {H, "平肖类", N, N, N, 1},
        {H, "数头类", 2, 2, 2, 2},     {H, "尾数类", 3, 3, 3, 3},    {H, "合数类", 4, 4, 4, 4},
        {H, "单双类", 5, 5, 5, 5},     {H, "合单双", 6, 6, 6, 6},    {H, "段数类", 9, 9, 9, 9},
        {H, "半单双", 14, 14, 14, 14}, {H, "大小双", 14, 14, 14, 14}, {H, "半头类", 15, 15, 15, 15},
        {H, "生肖", N, N, N, N},       {H, "类公式", N, N, N, N},    {H, "特码", N, N, N, N},
        // the captions the program writes itself
        {T, "码单双", 5, 5, 5, 5},     {H, "码单双", 5, 5, 5, 5},    {H, "平特码", N, 0, N, N},
        {T, "平位码", N, N, 0, N},     {T, "平位肖", N, N, 1, N},    {H, "平位码", N, N, 0, N},
        {H, "平位肖", N, N, 1, N},
    };
    // The expected codes are put into an array so that edition e is checked against expected[e].
    for (const Case& c : cases) {
        const int16_t expected[4] = {c.tema, c.pingte, c.pingwei, c.pingma};
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(ZhongleiCibiao(static_cast<Banben>(e), c.list, c.word), expected[e])
                << c.word.toStdString() << (c.list == T ? " (tail)" : " (header)") << " edition " << e;
    }
}

TEST(ZhongleiCibiao, EveryCategoryCaptionReadsBackInHeaderAndTail)
{
    // The program writes "[L" + caption + "类]" and "=下期杀" + caption; the header word is the
    // three characters after the order letter, the tail word at most three characters.
    for (int e = 0; e < 4; ++e) {
        const auto banben = static_cast<Banben>(e);
        for (int k = 0; k < 16; ++k) {
            // An empty caption would make both lookups below meaningless, so the test stops there.
            const QString caption = categoryCaption(banben, k);
            ASSERT_FALSE(caption.isEmpty());
            // A two-character caption with 类 added gives a three-character word, so "特码" is looked
            // up as "特码类"; a caption of three or more characters loses the 类 to left(3).
            EXPECT_EQ(ZhongleiCibiao(banben, CategoryWords::Header, (caption + "类").left(3)), k)
                << "edition " << e << " header " << caption.toStdString();
            EXPECT_EQ(ZhongleiCibiao(banben, CategoryWords::Tail, caption.left(3)), k)
                << "edition " << e << " tail " << caption.toStdString();
        }
    }
}
