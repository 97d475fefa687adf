// The parameter-condition search's logic: candidates, typed rows, matching and combining.
#include <gtest/gtest.h>

#include "formulas/jiexi.h"
#include "formulas/qt_print.h"
#include "tools/condition_search.h"
#include "verify/history.h"

using namespace tools;

namespace {

// A history whose rows carry only the issue and the columns a test sets.
verify::History issues(std::initializer_list<int32_t> list)
{
    verify::History h(0);
    for (int32_t issue : list) {
        const int r = h.appendRow();
        h.setValue(verify::SQQH, r, issue);
    }
    return h;
}

int indexOf(const std::vector<ConditionParam>& c, const QString& code)
{
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].code == code) return int(i);
    return -1;
}

QStringList codes(const MatchResult& m, int element, int cls, const std::vector<ConditionParam>& c)
{
    QStringList out;
    for (int i : m.found[size_t(element)][size_t(cls)]) out << c[size_t(i)].code;
    return out;
}

}  // namespace

TEST(ConditionSearch, CandidatesInMatchingOrderWithTheirNames)
{
    const auto& c = conditionCandidates(false, false);
    ASSERT_EQ(c.size(), 245u);
    EXPECT_EQ(c[0].code, "L1A");
    EXPECT_EQ(c[0].name, "平1码");
    EXPECT_EQ(c[111].code, "L7Q");
    EXPECT_EQ(c[111].name, "特半头");
    EXPECT_EQ(c[112].code, "D1A");
    EXPECT_EQ(c[112].name, "平1码");   // the name does not tell the order
    EXPECT_EQ(c[224].code, "PH");
    EXPECT_EQ(c[236].code, "(QQH MOD 1000)");
    EXPECT_EQ(c[237].code, "(QQH MOD 1000)");
    EXPECT_EQ(c[236].name, "总期数");
    EXPECT_EQ(c[244].code, "(SQHH MOD 10)");
    EXPECT_EQ(attributeName(3, 'B'), "平3肖");
    EXPECT_EQ(attributeName(1, 'Q'), "平1半头");
    EXPECT_EQ(attributeName(7, 'J'), "特合尾");

    const auto& y = conditionCandidates(true, true);
    EXPECT_EQ(y[236].code, "QQH");
    EXPECT_EQ(y[242].code, "SQQH");
    EXPECT_EQ(y[236].name, "下期数");
    EXPECT_EQ(y[242].name, "总期数");
    // A 下期 name would cut the formula text at its kill/keep tail: the text carries the code.
    EXPECT_EQ(formulaTextOf(y[236], true, true), "QQH");
    EXPECT_EQ(formulaTextOf(y[238], true, true), "QHHW");
    EXPECT_EQ(formulaTextOf(y[241], true, true), "SQQW");   // 期数尾 reads back as another column
    EXPECT_EQ(formulaTextOf(y[224], true, true), "平合数");
}

TEST(ConditionSearch, TypedRowLinesAndIssues)
{
    TypedRow row;
    row.issue = 2014121;
    row.values = {0, 3, 12, 7, 1};
    EXPECT_EQ(typedRowLine(row, 4, offsetText(true, 0)), "2014121  3+12+7+1 + 0");
    EXPECT_EQ(typedRowLine(row, 4, offsetText(false, 5)), "2014121  3+12+7+1 - 5");
    // Before a confirmation the offset box still holds its first text "0".
    row.values = {0, 5};
    EXPECT_EQ(typedRowLine(row, 0, QStringLiteral("0")), "2014121  50");

    // The next row's issue is the next stored draw, across a year's end; plus one past the newest.
    const verify::History h = issues({2014150, 2014151, 2015001});
    EXPECT_EQ(nextTypedIssue(h, 2014150), 2014151);
    EXPECT_EQ(nextTypedIssue(h, 2014151), 2015001);
    EXPECT_EQ(nextTypedIssue(h, 2015001), 2015002);
    EXPECT_EQ(nextTypedIssue(h, 2014149), 2014150);
    EXPECT_EQ(previousTypedIssue(h, 2015001), 2014151);
    EXPECT_EQ(previousTypedIssue(h, 2014150), 2014149);
}

TEST(ConditionSearch, MatchingFindsTheParametersOfEveryRow)
{
    const auto& c = conditionCandidates(false, false);
    verify::History h = issues({2014120, 2014121, 2014122});
    // Ball 7's attributes stand in both orders; L1B and D2B differ on one draw.
    for (int r = 0; r < 3; ++r) {
        h.setValue(QStringLiteral("L7A"), r, 10 + r);
        h.setValue(QStringLiteral("D7A"), r, 10 + r);
        h.setValue(QStringLiteral("L1B"), r, 4);
        h.setValue(QStringLiteral("D2B"), r, r == 2 ? 5 : 4);
        h.setValue(QStringLiteral("PHW"), r, 4);
        h.setValue(QStringLiteral("QQH"), r, 2014121 + r);
    }
    std::vector<TypedRow> rows(2);
    rows[0].issue = 2014120;
    rows[1].issue = 2014121;
    rows[0].values = {0, 10, 4, 121};
    rows[1].values = {0, 11, 4, 122};
    const MatchResult m = matchParameters(h, rows, 3, c);
    EXPECT_FALSE(m.missingIssue);
    EXPECT_EQ(codes(m, 1, DrawnOrder, c), QStringList{"L7A"});
    EXPECT_EQ(codes(m, 1, SortedOrder, c), QStringList{"D7A"});
    EXPECT_EQ(codes(m, 2, DrawnOrder, c), QStringList{"L1B"});
    EXPECT_EQ(codes(m, 2, SortedOrder, c), QStringList{"D2B"});
    EXPECT_EQ(codes(m, 2, DrawLevel, c), QStringList{"PHW"});
    // With YEAR off, entries 12 and 13 are one expression: both match.
    EXPECT_EQ(codes(m, 3, DrawLevel, c), (QStringList{"(QQH MOD 1000)", "(QQH MOD 1000)"}));
    // With YEAR on, entry 12 is the whole issue, which no typed value reaches.
    const auto& cy = conditionCandidates(true, false);
    EXPECT_EQ(codes(matchParameters(h, rows, 3, cy), 3, DrawLevel, cy), QStringList{"(QQH MOD 1000)"});

    // A third row on which D2B differs drops it.
    rows.push_back(rows[1]);
    rows[2].issue = 2014122;
    rows[2].values = {0, 12, 4, 123};
    EXPECT_EQ(codes(matchParameters(h, rows, 3, c), 2, SortedOrder, c), QStringList{});

    // No typed row: every candidate matches, all of them kept.
    const MatchResult all = matchParameters(h, {}, 2, c);
    EXPECT_EQ(all.found[2][DrawnOrder].size(), 112u);
    EXPECT_EQ(all.found[2][SortedOrder].size(), 112u);
    EXPECT_EQ(all.found[2][DrawLevel].size(), 21u);

    // A typed issue that has no draw is named; nothing matches.
    rows[1].issue = 2014199;
    const MatchResult missing = matchParameters(h, rows, 3, c);
    ASSERT_TRUE(missing.missingIssue);
    EXPECT_EQ(*missing.missingIssue, 2014199);
    EXPECT_TRUE(missing.found[1][DrawnOrder].empty());
}

TEST(ConditionSearch, ListsStopAtTheFirstElementWithoutMatches)
{
    MatchResult m;
    m.elementCount = 4;
    m.found[1][DrawnOrder] = {1, 2};
    m.found[1][DrawLevel] = {230};
    m.found[2][SortedOrder] = {120};   // nothing in the drawn order, nothing at draw level
    m.found[3][DrawnOrder] = {5};
    const auto drawn = shownLists(m, DrawnOrder);
    EXPECT_EQ(drawn[1], (std::vector<int>{1, 2, 230}));
    EXPECT_TRUE(drawn[2].empty());
    EXPECT_TRUE(drawn[3].empty());
    const auto sorted = shownLists(m, SortedOrder);
    EXPECT_EQ(sorted[1], (std::vector<int>{230}));
    EXPECT_EQ(sorted[2], (std::vector<int>{120}));
    EXPECT_TRUE(sorted[3].empty());
}

TEST(ConditionSearch, CombinedFormulasReadBackThroughTheParser)
{
    const auto& c = conditionCandidates(false, false);
    auto param = [&](const char* code) { return &c[size_t(indexOf(c, QString::fromLatin1(code)))]; };

    CombineInput in;
    in.maType = 1;
    in.offset = 5;
    in.chosen = {param("L1B"), param("L7F"), param("PHW")};
    formulas::NewFormula f = combineFormula(in);
    EXPECT_EQ(f.gongshiCN, "[L生肖类]平1肖+特尾+平合尾+5");
    EXPECT_EQ(f.gongshi, "L1B+L7F+PHW+5");
    EXPECT_EQ(f.maType, 1);
    in.withTail = true;
    f = combineFormula(in);
    EXPECT_EQ(f.gongshiCN, "[L类公式]平1肖+特尾+平合尾+5=下期杀生肖");
    // A "-" offset subtracts, in both texts.
    in.offsetPlus = false;
    in.offset = 3;
    in.bolKill = false;
    f = combineFormula(in);
    EXPECT_EQ(f.gongshiCN, "[L类公式]平1肖+特尾+平合尾-3=下期生生肖");
    EXPECT_EQ(f.gongshi, "L1B+L7F+PHW-3");
    EXPECT_FALSE(f.bolKill);

    // Every edition, category, order, form and setting reads back to the same formula.
    struct Setting {
        bool year, dqkj;
    };
    for (app::Banben banben : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma})
        for (Setting s : {Setting{false, false}, Setting{true, true}, Setting{false, true}})
            for (int maType = 0; maType < 16; ++maType)
                for (bool sorted : {false, true})
                    for (bool tail : {false, true}) {
                        const auto& cs = conditionCandidates(s.year, s.dqkj);
                        CombineInput k;
                        k.banben = banben;
                        k.bolYear = s.year;
                        k.bolDqkj = s.dqkj;
                        k.sortedOrder = sorted;
                        k.withTail = tail;
                        k.maType = maType;
                        k.bolKill = maType % 2 == 0;
                        k.offsetPlus = maType % 3 != 0;
                        k.offset = maType;
                        // A ball parameter of the chosen order and every draw-level entry.
                        k.chosen.push_back(&cs[size_t(sorted ? 112 + 3 * 16 + maType : maType * 7 % 112)]);
                        for (size_t e = 224; e < cs.size(); ++e) k.chosen.push_back(&cs[e]);
                        const formulas::NewFormula g = combineFormula(k);
                        formulas::ParseSettings ps;
                        ps.banben = banben;
                        ps.bolYear = s.year;
                        ps.bolDqkj = s.dqkj;
                        ps.intZhonglei = int16_t((maType + 5) % 16);   // never the formula's own
                        const formulas::ParseResult p =
                            formulas::parseFormulaLine(g.gongshiCN, formulas::ParseVariant::FileImport, ps);
                        const std::string what = g.gongshiCN.toStdString();
                        ASSERT_TRUE(p.accepted()) << what;
                        EXPECT_EQ(p.gongshi, g.gongshi) << what;
                        EXPECT_EQ(p.maType, maType) << what;
                        if (tail) {
                            EXPECT_EQ(p.bolKill, g.bolKill) << what;
                        }
                    }
}

TEST(ConditionSearch, NoElementsGivesTheConstantAlone)
{
    CombineInput in;
    in.maType = 3;
    in.offset = 7;
    EXPECT_EQ(combineFormula(in).gongshi, "7");
    EXPECT_EQ(combineFormula(in).gongshiCN, "[L数尾类]7");
}

TEST(ConditionSearch, TheCategoryWordIsTheWindowsCaptionWhereverTheParserReadsIt)
{
    const struct {
        app::Banben banben;
        int maType;
        const char* word;
    } cases[] = {
        {app::BanbenTema, 0, "特码"},     {app::BanbenTema, 1, "生肖"},   {app::BanbenPingte, 0, "平特码"},
        {app::BanbenPingte, 1, "生肖"},   {app::BanbenPingma, 0, "平码"}, {app::BanbenPingma, 1, "生肖"},
        {app::BanbenPingma, 3, "数尾"},   {app::BanbenPingwei, 1, "生肖"},
        {app::BanbenPingwei, 0, "平位码"},   // the caption 号码 names no category to the parser
    };
    for (const auto& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        SCOPED_TRACE(c.word);
        CombineInput in;
        in.banben = c.banben;
        in.maType = c.maType;
        in.offset = 1;
        EXPECT_EQ(combineFormula(in).gongshiCN, "[L" + word + "类]1");
        in.withTail = true;
        const formulas::NewFormula f = combineFormula(in);
        EXPECT_EQ(f.gongshiCN, "[L类公式]1=下期杀" + word);
        EXPECT_EQ(f.maType, c.maType);
        EXPECT_EQ(f.gongshi, "1");
    }
}
