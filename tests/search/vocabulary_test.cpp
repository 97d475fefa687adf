// The generator's vocabulary, and its texts read back by the formula text reader.
#include <gtest/gtest.h>

#include "formulas/cibiao.h"
#include "formulas/jiexi.h"
#include "search/vocabulary.h"

using namespace search;

namespace {

using Table = std::array<QString, kDrawLevelEntries>;

// Builds both draw-level tables for one YEAR/Dqkj pair: expr holds the expressions and words holds
// their Chinese words, and each test reads entries from them by index.
struct Tables {
    Tables(bool year, bool dqkj) { fillDrawLevel(year, dqkj, expr, words); }
    Table expr, words;
};

}  // namespace

TEST(SearchVocabulary, DrawLevelEntriesFollowYearAndDqkj)
{
    // Each row lists the entries that change with the two switches: entries 12 and 18 of both
    // tables, and word entries 14, 17 and 20. For example, with YEAR off entry 12 is "(QQH MOD
    // 1000)", and with YEAR on it is the bare "QQH".
    const struct {
        bool year, dqkj;
        const char *e12, *w12, *e18, *w18, *w14, *w17, *w20;
    } cases[] = {
        {false, false, "(QQH MOD 1000)", "总期数", "(SQQH MOD 1000)", "上期数", "期合尾", "上期尾", "上期合尾"},
        {true, false, "QQH", "总期数", "SQQH", "上期数", "期合尾", "上期尾", "上期合尾"},
        // Dqkj on: the words with 下期 are written as their expressions
        {false, true, "(QQH MOD 1000)", "(QQH MOD 1000)", "(SQQH MOD 1000)", "总期数", "QHHW", "期数尾", "期合尾"},
        {true, true, "QQH", "QQH", "SQQH", "总期数", "QHHW", "期数尾", "期合尾"},
    };
    for (const auto& c : cases) {
        // Names the switch pair so that a failed check shows which row broke.
        SCOPED_TRACE(QStringLiteral("YEAR %1 Dqkj %2").arg(c.year).arg(c.dqkj).toStdString());
        const Tables t(c.year, c.dqkj);
        EXPECT_EQ(t.expr[12], c.e12);
        EXPECT_EQ(t.words[12], c.w12);
        EXPECT_EQ(t.expr[18], c.e18);
        EXPECT_EQ(t.words[18], c.w18);
        EXPECT_EQ(t.words[14], c.w14);
        EXPECT_EQ(t.words[17], c.w17);
        EXPECT_EQ(t.words[20], c.w20);
        // The four checks from here on cover entries that every row expects the same, whatever the
        // switches.
        EXPECT_EQ(t.expr[0], "PH");
        EXPECT_EQ(t.words[11], "总分合");
        EXPECT_EQ(t.expr[20], "(SQHH MOD 10)");
        EXPECT_EQ(t.words[13], "年期数");
    }
}

TEST(SearchVocabulary, TermsAndFormulas)
{
    // YEAR on, Dqkj off, so expression entry 12 is "QQH", which the last case below expects.
    const Tables t(true, false);
    // In a term the first number is the ball, where 0 takes the draw-level entry of that index
    // ({0, 12} gives expr[12], "QQH"). The second number is the kind, whose letter follows the
    // ball ({2, 14} gives "L2P", since kindLetter(14) is 'P'). The order changes only the Chinese:
    // D3B reads 平3肖 in ascending order but 顺3肖 in random order.
    const struct {
        Term term;
        Order order;
        const char *expr, *chinese;
    } cases[] = {
        {{2, 14, u'L'}, Order::Drawn, "L2P", "平2半波"},
        {{7, 13, u'L'}, Order::Drawn, "L7N", "特半单"},
        {{3, 1, u'D'}, Order::Ascending, "D3B", "平3肖"},
        {{3, 1, u'D'}, Order::Random, "D3B", "顺3肖"},
        {{6, 8, u'L'}, Order::Random, "L6I", "落6肖位"},
        {{7, 0, u'D'}, Order::Random, "D7A", "特码"},
        {{0, 0, u'L'}, Order::Drawn, "PH", "平合数"},
        {{0, 12, u'L'}, Order::Drawn, "QQH", "总期数"},
    };
    for (const auto& c : cases) {
        // The final true is the YEAR flag used at writing time; the last test passes false against
        // tables built with YEAR on.
        EXPECT_EQ(termExpression(c.term, t.expr, true), c.expr) << c.expr;
        EXPECT_EQ(termChinese(c.term, c.order, t.expr, t.words, true), c.chinese) << c.expr;
    }
    EXPECT_EQ(kindLetter(13), u'N');
    EXPECT_EQ(kindLetter(14), u'P');
    EXPECT_EQ(kindCaption(16), "期号及总平合分");

    // one draw-level term, end constant 0, category 数尾 in drawn order
    const Composed one = compose({{0, 0, u'L'}}, 0, Order::Drawn, TextForm::Header, "数尾", "杀", t.expr, t.words, true);
    // Header form puts the category in the bracket, "[L数尾类]", and writes no kill word or target.
    EXPECT_EQ(one.gongshi, "PH+0");
    EXPECT_EQ(one.gongshiCN, "[L数尾类]平合数+0");
    const std::vector<Term> terms = {{3, 1, u'L'}, {0, 0, u'L'}, {7, 0, u'L'}};
    // With HeaderAndTail the bracket becomes the generic "[L类公式]", and the tail "=下期杀特码" joins the
    // kill word to the category.
    const Composed tail = compose(terms, 5, Order::Drawn, TextForm::HeaderAndTail, "特码", "杀", t.expr, t.words, true);
    EXPECT_EQ(tail.gongshi, "L3B+PH+L7A+5");
    EXPECT_EQ(tail.gongshiCN, "[L类公式]平3肖+平合数+特码+5=下期杀特码");
}

TEST(SearchVocabulary, YearSwitchedOffAfterTheLoadRewritesTheIssueTerms)
{
    const Tables onAtLoad(true, false);
    const std::vector<Term> terms = {{0, 12, u'L'}, {0, 18, u'L'}};
    // The tables were filled with YEAR on, which gives "QQH", yet the false flag here still writes
    // the issue terms reduced MOD 1000.
    EXPECT_EQ(compose(terms, 1, Order::Drawn, TextForm::Header, "特码", "杀", onAtLoad.expr, onAtLoad.words, false).gongshi,
              "(QQH MOD 1000)+(SQQH MOD 1000)+1");
    const Tables dqkj(true, true);
    // With Dqkj on, word entry 12 is written as its expression, and entry 18 reads 总期数, as in the
    // table rows of the first test.
    EXPECT_EQ(compose(terms, 1, Order::Drawn, TextForm::Header, "特码", "杀", dqkj.expr, dqkj.words, false).gongshiCN,
              "[L特码类](QQH MOD 1000)+总期数+1");
}

// Every L and D text the search writes reads back, through the formula file reader, to the same
// expression, category and kill/keep flag; S texts are refused.
TEST(SearchVocabulary, GeneratedTextsReadBackToTheSameFormula)
{
    // Round trip over four editions, both YEAR values, both Dqkj values and both text forms, each
    // read by a parser set to the same switches.
    for (app::Banben banben : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma})
        for (bool year : {false, true})
            for (bool dqkj : {false, true})
                for (TextForm form : {TextForm::Header, TextForm::HeaderAndTail}) {
                    SCOPED_TRACE(QStringLiteral("edition %1 YEAR %2 Dqkj %3 form %4")
                                     .arg(banben).arg(year).arg(dqkj).arg(static_cast<int>(form)).toStdString());
                    const Tables t(year, dqkj);
                    formulas::ParseSettings ps;
                    ps.banben = banben;
                    ps.bolYear = year;
                    ps.bolDqkj = dqkj;
                    // A Header text carries no kill word, which is why the check at the end
                    // expects false for that form.
                    ps.bolKillMode = false;   // a text without a tail takes this
                    ps.intZhonglei = 9;
                    for (Order order : {Order::Drawn, Order::Ascending, Order::Random}) {
                        // Ascending order writes D terms, and both other orders write L terms.
                        const QChar letter = order == Order::Ascending ? u'D' : u'L';
                        // every kind at every ball position, and every draw-level entry the search draws
                        std::vector<std::vector<Term>> formulasToTry;
                        for (int kind = 0; kind < 16; ++kind)
                            formulasToTry.push_back({{1 + kind % 6, kind, letter}, {7, kind, letter}, {0, kind, letter}});
                        for (int e = 16; e < 20; ++e) formulasToTry.push_back({{0, e, letter}, {2, 0, letter}});
                        int n = 0;
                        for (const auto& terms : formulasToTry) {
                            // n is raised before kill is read, so the first formula has category
                            // 0, end constant 1 and kill on; the second has category 1, constant 2
                            // and kill off.
                            const int category = n++ % 16;
                            const bool kill = n % 2;
                            const Composed c = compose(terms, n, order, form, formulas::categoryCaption(banben, category),
                                                       kill ? "杀" : "生", t.expr, t.words, year);
                            const auto r = formulas::parseFormulaLine(c.gongshiCN, formulas::ParseVariant::FileImport, ps);
                            // Texts in random order must be refused by the reader, so nothing else
                            // is compared for them.
                            if (order == Order::Random) {
                                EXPECT_FALSE(r.accepted()) << c.gongshiCN.toStdString();
                                continue;
                            }
                            ASSERT_TRUE(r.accepted()) << c.gongshiCN.toStdString();
                            QString back = r.gongshi;
                            if (dqkj) back.replace("SQHW", "SQQW");   // the same column's value
                            EXPECT_EQ(back, c.gongshi) << c.gongshiCN.toStdString();
                            // The category must come back as the same index as the caption written
                            // into the bracket.
                            EXPECT_EQ(r.maType, category) << c.gongshiCN.toStdString();
                            // The kill flag is read only from the tail, so a Header text comes
                            // back with the parser's bolKillMode of false.
                            EXPECT_EQ(r.bolKill, form == TextForm::HeaderAndTail ? kill : false) << c.gongshiCN.toStdString();
                        }
                    }
                }
}
