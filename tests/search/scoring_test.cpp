// Scoring of search candidates: the program built from the drawn terms is the program of the
// candidate's text; verdicts and window statistics on small fixtures; and agreement with a plain
// per-draw scoring on the real history in all four editions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/module1.h"
#include "search/generator.h"
#include "search/plain_scoring.h"
#include "search/scoring.h"
#include "search/search_ticks.h"
#include "verify/fixture.h"
#include "verify/real_history.h"

using namespace search;

namespace {

// Builds a state with all sixteen kinds in order 0 to 15, the kill form, and the draw-level term
// lists that fillDrawLevel fills for the given year flag.
SearchState vocabularyState(bool year)
{
    SearchState s;
    s.intCsLeiCount = 16;
    for (int j = 1; j <= 16; ++j) s.intCsLei[static_cast<size_t>(j)] = static_cast<int16_t>(j - 1);
    s.strShaSheng = QStringLiteral("杀");
    fillDrawLevel(year, false, s.strQhCanshu, s.strQhCanshuCN);
    return s;
}

// Scores a literal expression through Scorer with the current search settings. The compile result
// is dereferenced, so the text must compile.
Score scoreConstant(const verify::History& h, const QString& value, int category, bool kill)
{
    Scorer scorer(h, searchSettings());
    return scorer.score(*verify::Program::compile(value), category, kill);
}

}  // namespace

// For each year setting, 400 random candidates must give the same program whether it is built from
// the drawn terms or compiled from the header text. Wholeness must match, and so must the value on
// every draw, with NaN on both sides standing for Null.
TEST(SearchScoring, ProgramFromTheTermsIsTheProgramOfTheText)
{
    fixture::fillModule1(app::BanbenTema);
    const verify::History h = fixture::randomHistory(60, 7);
    std::vector<double> fromTerms(size_t(h.rowCount())), fromText(size_t(h.rowCount()));
    for (bool year : {true, false}) {
        app::m1().bolYear = year;
        const SearchState s = vocabularyState(true);
        const TermColumns columns(s.strQhCanshu, year);
        SeededRandom rng(11);
        for (int i = 0; i < 400; ++i) {
            Candidate c;
            // The second argument cycles from 2 to 21 as i grows.
            drawReducedCandidate(rng, 2 + i % 20, true, 16, s.intCsLei, 48, c);
            // -c - 1 turns 0 into -1 and 5 into -6, so every third constant is negative.
            if (i % 3 == 0) c.constant = -c.constant - 1;   // negative constants too
            const Composed t = candidateTexts(c, s, TextForm::Header, 0);
            const auto compiled = verify::Program::compile(t.gongshi);
            ASSERT_TRUE(compiled) << t.gongshi.toStdString();
            const verify::Program built = columns.program(c);
            EXPECT_EQ(built.isWhole(), compiled->isWhole()) << t.gongshi.toStdString();
            // The same value on every draw (Null, NaN here, where the text's value is Null).
            built.evaluate(h, 0, h.rowCount(), fromTerms.data());
            compiled->evaluate(h, 0, h.rowCount(), fromText.data());
            for (int r = 0; r < h.rowCount(); ++r) {
                const double a = fromTerms[size_t(r)], b = fromText[size_t(r)];
                ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b)))
                    << t.gongshi.toStdString() << " on draw " << r << ": " << a << " against " << b;
            }
        }
    }
}

// Two draws with intJsqs 0 put only row 1 in the window, predicted from the constant evaluated on
// row 0. The rate is therefore exactly 100 or 0, and the plain loop must give the same.
TEST(SearchScoring, VerdictsOnSmallFixtures)
{
    // Two draws with intJsqs 0: the window is the second draw alone, judged on the constant value.
    struct Case {
        const char* what;
        app::Banben banben;
        const char* value;
        std::array<int, 7> second;
        int category;
        bool kill;
        bool hit;
        // The setup runs after fillModule1 and the draws, so it can change one module setting for
        // its case alone.
        std::function<void()> setup = [] {};
    } cases[] = {
        {"keep 特码, multiple of 49, special 49", app::BanbenTema, "98", {1, 2, 3, 4, 5, 6, 49}, 0, false, true},
        {"kill 特码, multiple of 49, special 49", app::BanbenTema, "98", {1, 2, 3, 4, 5, 6, 49}, 0, true, false},
        {"kill 特码, multiple of 49, special 12", app::BanbenTema, "49", {1, 2, 3, 4, 5, 6, 12}, 0, true, true},
        {"keep 数合 of 49 is digit sum 13", app::BanbenTema, "49", {1, 2, 3, 4, 5, 6, 49}, 4, false, true},
        {"keep 数合 of 49, special 4", app::BanbenTema, "49", {1, 2, 3, 4, 5, 6, 4}, 4, false, false},
        {"keep 段数 with DsIni 1 reads 0 as 7", app::BanbenTema, "14", {1, 2, 3, 4, 5, 6, 49}, 9, false, true},
        {"keep 码单双 with DasSetup: parity of value + 1", app::BanbenTema, "4", {1, 2, 3, 4, 5, 6, 7}, 5, false, true,
         [] { app::m1().bolDasSetup = true; }},
        {"keep 码单双 without DasSetup", app::BanbenTema, "4", {1, 2, 3, 4, 5, 6, 7}, 5, false, false},
        {"keep 畜兽 by residues: 13 and 25 share a class", app::BanbenTema, "13", {1, 2, 3, 4, 5, 6, 25}, 7, false, true},
        {"kill 畜兽 by residues", app::BanbenTema, "13", {1, 2, 3, 4, 5, 6, 25}, 7, true, false},
        {"平特 keep 波色 when any ball has the colour", app::BanbenPingte, "6", {3, 4, 9, 10, 14, 15, 12}, 11, false, true},
        {"平特 kill 波色 when none has it", app::BanbenPingte, "6", {3, 4, 9, 10, 14, 15, 20}, 11, true, true},
        {"平特 kill 波色 when one has it", app::BanbenPingte, "6", {3, 4, 9, 10, 14, 15, 12}, 11, true, false},
        {"平码 keep 畜兽 when a regular ball has the class", app::BanbenPingma, "13", {25, 2, 3, 4, 5, 6, 7}, 7, false, true},
        {"平码 keep 特码 ignores the special number", app::BanbenPingma, "7", {1, 2, 3, 4, 5, 6, 7}, 0, false, false},
        {"平位 keep 数尾 at position 2", app::BanbenPingwei, "12", {1, 22, 3, 4, 5, 6, 7}, 3, false, true,
         [] { app::m1().intPingWei = 2; }},
    };
    for (const Case& c : cases) {
        fixture::fillModule1(c.banben);
        app::m1().intJsqs = 0;
        verify::History h(2);
        fixture::setDraw(h, 0, 2014099, {10, 11, 12, 13, 14, 15, 16});
        fixture::setDraw(h, 1, 2014100, c.second);
        c.setup();
        const Score s = scoreConstant(h, c.value, c.category, c.kill);
        // A one-draw window always has a rate, so an unset rate here means the window came out
        // empty.
        ASSERT_TRUE(s.sglSsRate) << c.what;
        EXPECT_EQ(*s.sglSsRate, c.hit ? 100.f : 0.f) << c.what;
        const Score p = plain::score(h, c.value, c.category, c.kill);
        EXPECT_EQ(p.sglSsRate, s.sglSsRate) << c.what << " (plain loop)";
    }
}

TEST(SearchScoring, WindowStatistics)
{
    fixture::fillModule1(app::BanbenTema);
    // Specials 5, 5, 9, 5: keep 数尾 of the constant 5 hits on the first and last of the window 2..4.
    verify::History h(4);
    const int specials[4] = {5, 5, 9, 5};
    for (int r = 0; r < 4; ++r) fixture::setDraw(h, r, 2014100 + r, {1, 2, 3, 4, 6, 7, specials[r]});
    app::m1().intJsqs = 2;    // the last three draws
    Score s = scoreConstant(h, "5", 3, false);
    // Keep 数尾 of 5 over rows 1 to 3 gives hit, miss, hit. Weights 1, 4 and 9 give (1 + 9) / 14.
    EXPECT_EQ(verify::singleText(*s.sglSsRate), "71.42857");   // (1 + 9) / 14
    EXPECT_EQ(s.intSsErrCon, 1);
    EXPECT_EQ(s.intSsTrueLst, 1);
    // bolZqlJq stays false for the rest of this test. The unweighted rate is then 2 / 3.
    app::m1().bolZqlJq = false;
    s = scoreConstant(h, "5", 3, false);
    EXPECT_FLOAT_EQ(*s.sglSsRate, 200.f / 3);

    app::m1().intJsqs = 10;   // a short history: every draw, the first (no prediction) a miss
    s = scoreConstant(h, "5", 3, false);
    // All four rows: row 0 is a miss with no prediction, followed by hit, miss, hit. Two of four
    // is 50%.
    EXPECT_FLOAT_EQ(*s.sglSsRate, 50.f);
    EXPECT_EQ(s.intSsErrCon, 1);
    EXPECT_EQ(s.intSsTrueCon, 1);

    app::m1().intJsqs = 0;    // every draw but the first; all hits on the constant of the specials
    // Kill over rows 1 to 3 gives miss, hit, miss, so the longest miss run is 1.
    s = scoreConstant(h, "5", 3, true);
    EXPECT_EQ(s.intSsErrCon, 1);
    verify::History allHit(3);
    for (int r = 0; r < 3; ++r) fixture::setDraw(allHit, r, 2014100 + r, {1, 2, 3, 4, 6, 7, 5});
    s = scoreConstant(allHit, "5", 3, false);
    EXPECT_EQ(s.intSsErrCon, 0);
    EXPECT_EQ(s.intSsErrLst, 0);
    EXPECT_EQ(s.intSsTrueCon, 2);
    EXPECT_EQ(s.intSsTrueLst, 2);

    verify::History one(1);
    fixture::setDraw(one, 0, 2014100, {1, 2, 3, 4, 6, 7, 5});
    // With one row and intJsqs 0 the window starts at row 1, past the end.
    EXPECT_FALSE(scoreConstant(one, "5", 3, false).sglSsRate) << "an empty window has no rate";
}

// The zodiac result depends on lngSxYear. Each constant 0 to 11 is compared with the plain loop in
// both forms for three years.
TEST(SearchScoring, ZodiacTakesTheYearOfTheIssueInHand)
{
    fixture::fillModule1(app::BanbenTema);
    app::m1().intJsqs = 0;
    verify::History h(2);
    fixture::setDraw(h, 0, 2014099, {10, 11, 12, 13, 14, 15, 16});
    fixture::setDraw(h, 1, 2014100, {1, 2, 3, 4, 5, 6, 7});
    for (int year : {2014, 2015, 2016}) {
        app::m1().lngSxYear = year;
        for (int v = 0; v < 12; ++v)
            for (bool kill : {false, true}) {
                const QString text = QString::number(v);
                EXPECT_EQ(scoreConstant(h, text, 1, kill).sglSsRate, plain::score(h, text, 1, kill).sglSsRate)
                    << year << " " << v << " " << kill;
            }
    }
}

// For each edition, 96 random candidates on the real history must match the plain loop on all five
// statistics. The category cycles 0 to 15, and kill is used when i / 16 is even.
TEST(SearchScoring, AgreesWithThePlainLoopOnTheRealHistory)
{
    for (app::Banben banben : {app::BanbenTema, app::BanbenPingte, app::BanbenPingma, app::BanbenPingwei}) {
        QString why;
        const auto real = fixture::loadRealHistory(banben, &why);
        ASSERT_TRUE(real) << why.toStdString();
        fixture::startupTables(banben);
        // Pingwei scores at position 3 throughout.
        if (banben == app::BanbenPingwei) app::m1().intPingWei = 3;
        const SearchState s = vocabularyState(app::m1().bolYear);
        std::optional<ProgramScorer> scorer;
        SeededRandom rng(2025 + int(banben));
        for (int i = 0; i < 96; ++i) {
            Candidate c;
            drawReducedCandidate(rng, 4 + i % 13, true, 16, s.intCsLei, 48, c);
            const int category = i % 16;
            const bool kill = (i / 16) % 2 == 0;
            if (i == 40) app::m1().intJsqs = 0;
            if (i == 70) app::m1().bolZqlJq = false;
            // A new ProgramScorer is built at i = 0, 40 and 70, the points where the module
            // settings above change.
            if (i == 0 || i == 40 || i == 70) scorer.emplace(real->history, searchSettings(), s);
            const Score a = scorer->score(c, category, kill);
            // The plain loop scores the candidate's text for the same category.
            const QString text = candidateTexts(c, s, TextForm::Header, category).gongshi;
            const Score b = plain::score(real->history, text, category, kill);
            ASSERT_EQ(a.sglSsRate, b.sglSsRate) << int(banben) << " " << text.toStdString() << " cat " << category;
            ASSERT_EQ(a.intSsErrCon, b.intSsErrCon) << text.toStdString();
            ASSERT_EQ(a.intSsTrueCon, b.intSsTrueCon) << text.toStdString();
            ASSERT_EQ(a.intSsErrLst, b.intSsErrLst) << text.toStdString();
            ASSERT_EQ(a.intSsTrueLst, b.intSsTrueLst) << text.toStdString();
        }
    }
}
