// The search engine's logic: candidates from a scripted random source, the acceptance test, the
// free-search and plan ticks with a scripted scorer, the tuning's folding and written bounds, the
// timer engine's events and the all-categories tuning on it.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "app/module1.h"
#include "search/generator.h"
#include "search/scheduler.h"
#include "search/search_fixture.h"
#include "search/search_ticks.h"
#include "verify/fixture.h"

using namespace search;
using platform::MsgResult;

namespace {

// Returns the scripted fractions in order and starts again after the last; i counts calls so a
// test can check how many were taken.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> v) : values(std::move(v)) {}
    float next() override
    {
        const float r = values[i % values.size()];
        ++i;
        return r;
    }
    std::vector<float> values;
    size_t i = 0;
};

// Scores by a script of the candidates' order (1, 2, ...); counts the candidates scored.
class ScriptedScorer : public CandidateScorer {
public:
    // The default script returns a score that passes the default bounds used in these tests.
    std::function<Score(int n)> script = [](int) { return Score{100.f, 0, 300, 0, 100}; };
    int scored = 0;
    std::vector<int> categories;
    // Records each category asked for and hands the 1-based call count to the script, so a script
    // can pass or fail by position.
    Score score(const Candidate&, int category, bool) override
    {
        categories.push_back(category);
        return script(++scored);
    }
    int draws() const override { return 400; }
};

// Against the bounds {99..100, 0..1, 256..32768, 0..32768, 64..32768}, passing is inside every
// pair, and failing's rate of 50 is below 99.
Score passing() { return Score{100.f, 0, 300, 0, 100}; }
Score failing() { return Score{50.f, 9, 3, 9, 0}; }

RunContext runWith(RandomSource* rng, CandidateScorer* scorer)
{
    RunContext run;
    run.rng = rng;
    run.scorer = scorer;
    return run;
}

// Kinds 1..kindCount map to slots 0..kindCount−1, so all 16 kinds are allowed by default; the
// draw-level texts come from fillDrawLevel.
SearchState generatorState(int kindCount = 16, bool qihao = true)
{
    fixture::fillModule1(app::BanbenTema);
    SearchState s;
    s.intYuanshu = 3;
    s.bolCsQihao = qihao;
    s.intCsLeiCount = static_cast<int16_t>(kindCount);
    for (int j = 1; j <= kindCount; ++j) s.intCsLei[static_cast<size_t>(j)] = static_cast<int16_t>(j - 1);
    s.intZhongleiFanwei = kZhongleiFanwei;
    s.strShaSheng = QStringLiteral("杀");
    s.bolSsKill = true;
    fillDrawLevel(true, false, s.strQhCanshu, s.strQhCanshuCN);
    return s;
}

constexpr float kTop = 1.0f - 1.0f / 16777216.0f;   // the largest fraction of the source

}  // namespace

// Fractions are written as (k + 0.5)/n, the middle of part k of n equal parts, so rounding cannot
// push a pick into the next entry.
TEST(SearchGenerator, CandidatesFollowTheDrawingOrderAndTheChoices)
{
    struct Case {
        const char* what;
        int order, kinds, elements;
        bool qihao, yearNow;
        QString text6;
        int form;
        std::vector<float> r;
        const char* gongshi;
        const char* line;
    } cases[] = {
        {"the worked example", 2, 16, 3, true, true, "7", 0,
         {3.5f / 8, 0, 5.5f / 8, 1.5f / 16, 0.01f, 1.5f / 20}, "L3A+L5B+PHW+7", "[L特码类]平3码+平5肖+平合尾+7"},
        {"the example with its tail", 2, 16, 3, true, true, "7", 1,
         {3.5f / 8, 0, 5.5f / 8, 1.5f / 16, 0.01f, 1.5f / 20}, "L3A+L5B+PHW+7", "[L类公式]平3码+平5肖+平合尾+7=下期杀特码"},
        {"ascending, position 7 reads 特, 3.5 gives 4", 1, 16, 2, false, true, "3.5", 0,
         {6.5f / 7, 1.5f / 16, 0, 0}, "D7B+D1A+4", "[D特码类]特肖+平1码+4"},
        {"random order, no kind ticked, 2.5 gives 2", 0, 0, 2, false, true, "2.5", 0,
         {0.75f, 2.5f / 7, kTop, 0.2f, 0, 0.5f}, "D3A+L1A+2", "[S特码类]顺3码+落1码+2"},
        {"kinds 14 and 15 take P and Q; an empty constant is 0", 2, 16, 2, false, true, "", 0,
         {1.5f / 7, 14.5f / 16, 0, 15.5f / 16}, "L2P+L1Q+0", "[L特码类]平2半波+平1半头+0"},
        {"YEAR off rewrites QQH; the top fraction draws entry 19", 2, 16, 2, true, false, "abc", 0,
         {0, 12.5f / 20, 0, kTop}, "(QQH MOD 1000)+SQHH+0", "[L特码类]总期数+上期合+0"},
    };
    for (const Case& c : cases) {
        SearchState s = generatorState(c.kinds, c.qihao);
        s.intYuanshu = static_cast<int16_t>(c.elements);
        SearchControls ctl;
        ctl.option3 = c.order;
        ctl.text6 = c.text6;
        app::m1().bolYear = c.yearNow;
        // drawChoices gives no value when the controls are refused, for example a fixed constant
        // outside 16 bits.
        const auto choices = drawChoices(s, ctl);
        ASSERT_TRUE(choices) << c.what;
        ScriptedRandom rng(c.r);
        Candidate cand;
        drawCandidate(rng, *choices, cand);
        // Each case's script is used up exactly, so the candidate takes as many random values as
        // the case lists and no more.
        EXPECT_EQ(rng.i, c.r.size()) << c.what;
        const Composed t = candidateTexts(cand, s, static_cast<TextForm>(c.form), 0);
        EXPECT_EQ(t.gongshi, QString::fromUtf8(c.gongshi)) << c.what;
        EXPECT_EQ(t.gongshiCN, QString::fromUtf8(c.line)) << c.what;
    }
}

TEST(SearchGenerator, EndConstantsAndPositions)
{
    // Halves go to the even integer: 3.5 gives 4 and 2.5 gives 2. Values outside the 16-bit range
    // give no value.
    EXPECT_EQ(fixedConstant("3.5"), 4);
    EXPECT_EQ(fixedConstant("2.5"), 2);
    EXPECT_EQ(fixedConstant(""), 0);
    EXPECT_EQ(fixedConstant("-7"), -7);
    EXPECT_EQ(fixedConstant("40000"), std::nullopt);
    SearchState s = generatorState();
    SearchControls c;
    c.text6 = "-32769";
    EXPECT_FALSE(drawChoices(s, c)) << "a fixed constant outside 16 bits is refused";
    // With a random constant, Text6 is not read, so the bad text no longer blocks the draw.
    c.option5Random = true;
    ASSERT_TRUE(drawChoices(s, c)) << "the random constant does not read Text6";

    // range 1 always 0; 特码's range reaches 47 and no further
    for (int range : {1, 48}) {
        // kTop is the highest fraction, so the constant is range − 1: 0 for range 1 and 47 for 48.
        ScriptedRandom rng({kTop});
        Candidate cand;
        drawReducedCandidate(rng, 0, true, 16, s.intCsLei, range, cand);
        EXPECT_EQ(cand.constant, range - 1);
    }

    // Seeded: positions 1..7 without Check2(16); with it position 0 about one in eight; entry 20 never.
    for (bool qihao : {false, true}) {
        SeededRandom rng(7);
        Candidate cand;
        int zero = 0, total = 0;
        std::set<int> entries;
        // 2000 seeded candidates give enough terms for the one-in-eight share to fall within 0.01.
        for (int i = 0; i < 2000; ++i) {
            drawReducedCandidate(rng, 8, qihao, 16, s.intCsLei, 48, cand);
            for (const Term& t : cand.terms) {
                ++total;
                ASSERT_GE(t.position, qihao ? 0 : 1);
                ASSERT_LE(t.position, 7);
                if (t.position == 0) {
                    ++zero;
                    entries.insert(t.kind);
                }
            }
        }
        if (qihao) {
            EXPECT_NEAR(double(zero) / total, 0.125, 0.01);
            // All 20 position-0 entries turn up and entry 19 is the highest, so entry 20 is never
            // drawn.
            EXPECT_EQ(entries.size(), 20u);
            EXPECT_EQ(*entries.rbegin(), 19);
        } else {
            EXPECT_EQ(zero, 0);
        }
    }
}

TEST(SearchAcceptance, BoundsAreInclusiveWithinATenThousandth)
{
    // Bounds come in (min, max) pairs, one pair for each of the five score fields.
    const std::array<double, 10> defaults{99, 100, 0, 1, 256, 32768, 0, 32768, 64, 32768};
    // 98.99995 is 0.00005 below 99 and passes; 98.9998 is 0.0002 below and fails.
    EXPECT_TRUE(withinBounds(Score{98.99995f, 1, 256, 0, 64}, defaults));
    EXPECT_FALSE(withinBounds(Score{98.9998f, 1, 256, 0, 64}, defaults));
    EXPECT_FALSE(withinBounds(Score{99.5f, 2, 256, 0, 64}, defaults));
    EXPECT_FALSE(withinBounds(Score{std::nullopt, 0, 300, 0, 100}, defaults)) << "no rate, not kept";
    const std::array<double, 10> equal{50, 50, 3, 3, 7, 7, 2, 2, 5, 5};
    EXPECT_TRUE(withinBounds(Score{50.f, 3, 7, 2, 5}, equal));
    const std::array<double, 10> crossed{60, 50, 0, 9, 0, 999, 0, 99, 0, 99};
    // A pair whose minimum is above its maximum (60, 50) accepts no rate.
    EXPECT_FALSE(withinBounds(Score{55.f, 1, 10, 1, 1}, crossed));
}

TEST(SearchTuning, FoldsTowardsBetterValuesAndWritesRoundedBounds)
{
    Tuned t;
    fold(t, Score{std::nullopt, 0, 0, 0, 0});
    EXPECT_EQ(t.folded, 0) << "a candidate without a rate is not folded";
    // Each higher rate moves the value halfway towards it and a lower one is skipped: 40, then (40
    // + 50)/2 = 45, 44 skipped, (45 + 47)/2 = 46.
    for (float r : {40.f, 50.f, 44.f, 47.f}) fold(t, Score{r, 6, 3, 6, 0});
    EXPECT_FLOAT_EQ(t.rate, 46.f);   // 40 -> 45 -> 45 -> 46

    struct Case { float errCon, trueLst; const char* text3; const char* text8; } cases[] = {
        {6.5f, 0.f, "7", "1"}, {6.25f, 0.75f, "6", "1"}, {1.f, 1.4f, "1", "1"}, {1.f, 1.5f, "1", "2"},
    };
    for (const Case& c : cases) {
        SearchControls ctl;
        // Here halves round up (6.5 → 7, 10.5 → 11), unlike fixedConstant, and the bound in
        // text1[8] is never below 1: 0 and 0.75 both give 1.
        Tuned v{45.5f, c.errCon, 10.5f, 2.4f, c.trueLst, 3};
        writeTunedBounds(v, ctl);
        EXPECT_EQ(ctl.text1[0], "45.5");
        EXPECT_EQ(ctl.text1[3], c.text3);
        EXPECT_EQ(ctl.text1[4], "11");
        EXPECT_EQ(ctl.text1[7], "2");
        EXPECT_EQ(ctl.text1[8], c.text8);
        EXPECT_EQ(ctl.text1[1], "100") << "the untuned bounds stay";
    }
    SearchControls untouched;
    writeTunedBounds(Tuned{}, untouched);
    // An empty Tuned has no rate, so the boxes keep their defaults.
    EXPECT_EQ(untouched.text1[0], "99") << "a run with no rate leaves the boxes";
}

TEST(SearchTuning, TickScoresTheSampleCountThenWrites)
{
    SearchState s = generatorState();
    SearchControls c;
    ScriptedScorer scorer;
    scorer.script = [](int n) { return Score{float(30 + n), 5, 3, 2, 1}; };
    SeededRandom rng(1);
    RunContext run;
    run.rng = &rng;
    run.scorer = &scorer;
    c.text7 = "20";
    // Each tick scores one sample and showCandidate shows the running count in text3.
    for (int i = 1; i <= 20; ++i) {
        ASSERT_EQ(tuningTick(s, c, run), TickResult::Continue);
        showCandidate(s, c, run);
        EXPECT_EQ(c.text3, QString::number(i));
    }
    EXPECT_EQ(c.text1[0], "99") << "nothing written before the 21st tick";
    // The tick after the sample count writes the folded bounds and stops without scoring again.
    EXPECT_EQ(tuningTick(s, c, run), TickResult::Stop);
    EXPECT_EQ(scorer.scored, 20);
    EXPECT_NE(c.text1[0], "99");
    // Tuning only scores, so nothing goes into the found list.
    EXPECT_TRUE(c.text11.isEmpty());
    EXPECT_TRUE(c.list1.isEmpty());
}

TEST(SearchFreeTick, KeepsFoundFormulasAndStopsAtTheLimitCountingEarlierFinds)
{
    SearchState s = generatorState();
    SearchControls c;
    // 48 finds are in place before the search, so the limit of 50 is reached after two more
    // accepts.
    for (int i = 0; i < 48; ++i) s.found.add("L1A+0", "x", 0, true);
    s.strSsFanwei = {"99", "100", "0", "1", "256", "32768", "0", "32768", "64", "32768"};
    c.check1 = true;
    c.text1[15] = "50";
    ScriptedScorer scorer;
    // Odd calls fail and even ones pass: ticks 2 and 4 give the 49th and 50th finds.
    scorer.script = [](int n) { return n % 2 ? failing() : passing(); };
    SeededRandom rng(3);
    RunContext run = runWith(&rng, &scorer);
    s.intSsZhonglei = 3;
    EXPECT_EQ(freeSearchTick(s, c, run), TickResult::Continue);   // rejected
    EXPECT_EQ(freeSearchTick(s, c, run), TickResult::Continue);   // 49th
    EXPECT_EQ(freeSearchTick(s, c, run), TickResult::Continue);
    EXPECT_EQ(freeSearchTick(s, c, run), TickResult::Stop);       // 50th
    EXPECT_EQ(s.found.intHegeCount, 50);
    EXPECT_EQ(c.text4, "50");
    // list1 shows only the finds of this run, not the 48 added beforehand.
    EXPECT_EQ(c.list1.size(), 2);
    EXPECT_TRUE(c.list1[0].startsWith(QStringLiteral("[L数尾类]"))) << "the word of the category searched";
    EXPECT_EQ(s.found.intHegeZhonglei[50], 3);
    // Four candidates were scored, one per tick, including the rejected ones.
    EXPECT_EQ(s.lngYanzhengCount, 4);

    c.text1[15] = "";   // Val 0: the next accepted candidate stops
    scorer.script = [](int) { return passing(); };
    EXPECT_EQ(freeSearchTick(s, c, run), TickResult::Stop);
    c.check1 = false;
    // With check1 off the count sets no limit, so an accepted candidate does not stop the run.
    EXPECT_EQ(freeSearchTick(s, c, run), TickResult::Continue);
}

TEST(SearchPlanTick, PassesOverSearchesAndEndsKinds)
{
    struct Case {
        const char* what;
        bool baoyou;
        QString target;
        int16_t held;
        int accepts;       // candidates accepted before the kind may end (script: all pass)
        int ticks;         // ticks spent on kind 0
        int scored;
    } cases[] = {
        {"empty target passes over", true, "", 0, 0, 1, 0},
        {"held equals target passes over", true, "30", 30, 0, 1, 0},
        {"held above target passes over", true, "20", 30, 0, 1, 0},
        {"remaining 2.5 ends after the third", true, "32.5", 30, 3, 3, 3},
        {"added 0 is searched for one tick", false, "0", 30, 1, 1, 1},
        {"added 2 ends after the second", false, "2", 30, 2, 2, 2},
    };
    // Each case ticks until the plan moves past kind 0, with at most 10 ticks.
    for (const Case& cs : cases) {
        SearchState s = generatorState();
        SearchControls c;
        s.bolBaoyou = cs.baoyou;
        s.intLeiGsCount[0] = cs.held;
        c.text5[0] = cs.target;
        // Category 0's bank 0 bounds are set so a passing score is accepted; they are copied to
        // the boxes when the kind starts.
        s.sglGsFanwei[0][0][0] = 90;
        s.sglGsFanwei[0][1][0] = 100;
        s.sglGsFanwei[0][5][0] = 32768;
        s.sglGsFanwei[0][7][0] = 32768;
        s.sglGsFanwei[0][9][0] = 32768;
        s.sglGsFanwei[0][3][0] = 1.5f;
        ScriptedScorer scorer;
        SeededRandom rng(5);
        RunContext run = runWith(&rng, &scorer);
        // The kind's label turns from red to blue when it ends, and the next kind's label becomes
        // red.
        c.label4Colour[0] = kLabelRed;
        int ticks = 0;
        while (s.intFanganZhonglei == 0 && ticks < 10) {
            ASSERT_EQ(planTick(s, c, run), TickResult::Continue) << cs.what;
            ++ticks;
        }
        EXPECT_EQ(ticks, cs.ticks) << cs.what;
        EXPECT_EQ(scorer.scored, cs.scored) << cs.what;
        EXPECT_EQ(s.found.intHegeCount, cs.accepts) << cs.what;
        EXPECT_EQ(c.label4Colour[0], kLabelBlue) << cs.what;
        EXPECT_EQ(c.label4Colour[1], kLabelRed) << cs.what;
        EXPECT_EQ(c.option1, 1) << cs.what;
        if (cs.scored > 0) {
            // The bounds shown and used come from the category's stored bank, and the count box
            // starts again at 0.
            EXPECT_EQ(c.text1[0], "90") << cs.what;
            EXPECT_EQ(c.text1[3], "1.5") << cs.what;
            EXPECT_EQ(s.strSsFanwei[3], "1.5") << cs.what;
            EXPECT_EQ(c.text4, "0") << cs.what;
        }
    }
}

// Each kind with no target is passed over in one tick. After the 16th, chkAutApd asks for an
// append.
TEST(SearchPlanTick, AnEmptyPlanEndsInSixteenTicksAndAppends)
{
    SearchState s = generatorState();
    SearchControls c;
    s.bolBaoyou = true;
    ScriptedScorer scorer;
    SeededRandom rng(5);
    RunContext run = runWith(&rng, &scorer);
    c.chkAutApd = true;
    s.intLeiHegeCount = 4;
    for (int k = 0; k < 15; ++k) ASSERT_EQ(planTick(s, c, run), TickResult::Continue);
    EXPECT_EQ(planTick(s, c, run), TickResult::StopAndAppend);
    EXPECT_EQ(s.intFanganZhonglei, 16);
    EXPECT_EQ(scorer.scored, 0);
    EXPECT_EQ(c.option1, 15);
    // Passing over kinds adds no finds, so the count stays at 4.
    EXPECT_EQ(s.intLeiHegeCount, 4) << "passing over keeps the count";
    for (int k = 0; k < 16; ++k) EXPECT_EQ(c.label4Colour[static_cast<size_t>(k)], kLabelBlue);
    EXPECT_EQ(planTick(s, c, run), TickResult::Stop) << "after the end the plan reads no kind";

    c.chkAutApd = false;
    s.intFanganZhonglei = 15;
    // Without chkAutApd the end of the last kind only stops.
    EXPECT_EQ(planTick(s, c, run), TickResult::Stop);
}

// A zero slice runs one tick per event and an hour-long slice runs the whole search in one event;
// with the same seed both must find the same list.
TEST(SearchEngine, OneTickPerEventAndFullSlicesFindTheSame)
{
    auto runWith = [](std::chrono::microseconds slice, int* events) {
        SearchState s = generatorState();
        s.intYuanshu = 8;
        SearchControls c;
        c.check1 = true;
        c.text1[15] = "30";
        s.strSsFanwei = {"99", "100", "0", "1", "256", "32768", "0", "32768", "64", "32768"};
        TimerEngine engine(s, c);
        engine.seed = [] { return uint64_t(99); };
        engine.scorerFactory = [](const SearchState&, QString*) {
            auto sc = std::make_unique<ScriptedScorer>();
            // Every seventh candidate passes, so 30 finds take 7 × 30 = 210 candidates.
            sc->script = [](int n) { return n % 7 == 0 ? passing() : failing(); };
            return std::unique_ptr<CandidateScorer>(std::move(sc));
        };
        engine.slice = slice;
        engine.setRunning(Activity::FreeSearch, true);
        *events = 0;
        while (engine.isRunning(Activity::FreeSearch) && *events < 1000) {
            engine.runEvent(Activity::FreeSearch);
            ++*events;
        }
        EXPECT_EQ(c.text3, "210") << "the boxes end on the last candidate";
        EXPECT_FALSE(c.text11.isEmpty());
        return c.list1;
    };
    int oneEach = 0, whole = 0;
    const QStringList a = runWith(std::chrono::microseconds(0), &oneEach);
    const QStringList b = runWith(std::chrono::hours(1), &whole);
    EXPECT_EQ(a.size(), 30);
    // The slice only changes how ticks are grouped into events, not what is drawn.
    EXPECT_EQ(a, b);
    EXPECT_EQ(oneEach, 210);
    EXPECT_EQ(whole, 1);
}

TEST(SearchEngine, StartingOneActivityPausesTheOthersAndABadConstantIsRefused)
{
    searchfix::Window w;
    auto l = w.loaded();
    TimerEngine engine(w.state, w.controls);
    engine.scorerFactory = [](const SearchState&, QString*) { return std::unique_ptr<CandidateScorer>(new ScriptedScorer); };
    // Only one activity runs at a time; starting the free search stops the tuning.
    engine.setRunning(Activity::Tuning, true);
    engine.setRunning(Activity::FreeSearch, true);
    EXPECT_TRUE(engine.isRunning(Activity::FreeSearch));
    EXPECT_FALSE(engine.isRunning(Activity::Tuning));
    engine.setRunning(Activity::FreeSearch, false);

    w.controls.text6 = "99999";
    // The scripted answer must be queued before the message box it answers.
    w.lib.ui.answerButton(platform::MsgResult::Ok);
    engine.setRunning(Activity::FreeSearch, true);
    EXPECT_FALSE(engine.isRunning(Activity::FreeSearch));
    ASSERT_EQ(w.lib.ui.calls().size(), 1);
    EXPECT_TRUE(w.lib.ui.calls()[0].text.contains("99999"));

    // typed while the search runs: the search pauses with the same message
    w.controls.text6 = "3";
    engine.setRunning(Activity::FreeSearch, true);
    ASSERT_TRUE(engine.isRunning(Activity::FreeSearch));
    // The constant is checked again on each event, so a bad value entered while running stops the
    // search.
    w.controls.text6 = "-40000";
    w.lib.ui.answerButton(platform::MsgResult::Ok);
    engine.runEvent(Activity::FreeSearch);
    EXPECT_FALSE(engine.isRunning(Activity::FreeSearch));
    ASSERT_EQ(w.lib.ui.calls().size(), 2);
    EXPECT_TRUE(w.lib.ui.calls()[1].text.contains("-40000"));
}

TEST(SearchEngine, AllCategoriesTuningStoresEveryBankAndEndsOnKillOfCategoryZero)
{
    searchfix::Window w;
    auto loadLogic = w.loaded();
    TimerEngine engine(w.state, w.controls);
    int factories = 0;
    engine.scorerFactory = [&factories](const SearchState&, QString*) {
        ++factories;
        auto sc = std::make_unique<ScriptedScorer>();
        sc->script = [](int n) { return Score{float(40 + n % 5), 3, 20, 1, 4}; };
        return std::unique_ptr<CandidateScorer>(std::move(sc));
    };
    GsglLogic l(w.state, w.controls, w.settings, engine);
    w.lib.ui.answerButton(platform::MsgResult::Ok);
    // Tunes every category for each side in turn and stores each bank's bounds, 32 × 11 setting
    // writes in all.
    l.command12();
    EXPECT_EQ(w.settings.writes, 32 * 11);
    EXPECT_EQ(w.state.intSsZhonglei, 0);
    EXPECT_EQ(w.state.intDqZhonglei, 0);
    EXPECT_TRUE(w.state.bolSsKill);
    EXPECT_TRUE(w.controls.option2Kill);
    EXPECT_EQ(w.controls.option1, 0);
    EXPECT_EQ(w.controls.text3, "20");
    EXPECT_TRUE(w.settings.values["0/0"].startsWith("43.8906")) << w.settings.values["0/0"].toStdString();
    EXPECT_EQ(w.settings.values["15/13"], "3");
    EXPECT_EQ(w.settings.values["7/18"], "4");
    // The validation count is back at 0 when the tuning ends.
    EXPECT_EQ(w.state.lngYanzhengCount, 0);
}

TEST(SearchEngine, PlanEndAppendsOnceWithItsTimerOff)
{
    SearchState s = generatorState();
    s.bolBaoyou = false;
    SearchControls c;
    c.chkAutApd = true;
    c.text5[2] = "1";   // one formula of category 2, the other categories passed over
    // Even indexes (minimums) are 0 and odd ones (maximums) are 100000, so any score with a rate
    // is accepted.
    for (int b = 0; b < 10; ++b) s.sglGsFanwei[2][b][0] = b % 2 ? 100000.f : 0.f;
    TimerEngine engine(s, c);
    engine.scorerFactory = [](const SearchState&, QString*) { return std::unique_ptr<CandidateScorer>(new ScriptedScorer); };
    engine.slice = std::chrono::hours(1);
    int appends = 0;
    bool runningAtAppend = true;
    // Records whether the plan search is still running when the append is made.
    engine.append = [&] {
        ++appends;
        runningAtAppend = engine.isRunning(Activity::PlanSearch);
    };
    engine.setRunning(Activity::PlanSearch, true);
    engine.runEvent(Activity::PlanSearch);
    EXPECT_EQ(appends, 1);
    // The engine stops the plan search before it calls append.
    EXPECT_FALSE(runningAtAppend);
    EXPECT_EQ(s.intFanganZhonglei, 16);
    ASSERT_EQ(s.found.intHegeCount, 1);
    // The single find is recorded under category 2, the only category with a target.
    EXPECT_EQ(s.found.intHegeZhonglei[1], 2);
    EXPECT_TRUE(c.list1[0].startsWith(QStringLiteral("[L数头类]")));
    EXPECT_EQ(c.option1, 15);
}

TEST(SearchFoundList, AFullListStopsTheSearchWithOneMessageUntilItIsStored)
{
    searchfix::Window w;
    w.loaded();
    TimerEngine engine(w.state, w.controls);
    engine.scorerFactory = [](const SearchState&, QString*) { return std::unique_ptr<CandidateScorer>(new ScriptedScorer); };
    engine.slice = std::chrono::hours(1);   // one event runs until the search stops
    GsglLogic l(w.state, w.controls, w.settings, engine);
    // Two finds are already in place, so three more fill the list of 5.
    w.state.found.limit = 5;
    w.state.found.add("L1A+1", "[L特码类]平1码+1", 0, true);
    w.state.found.add("L1A+2", "[L特码类]平1码+2", 0, true);

    l.command1();
    ASSERT_TRUE(engine.isRunning(Activity::FreeSearch));
    w.lib.ui.answerButton(MsgResult::Ok);
    engine.runEvent(Activity::FreeSearch);
    EXPECT_FALSE(engine.isRunning(Activity::FreeSearch));
    EXPECT_EQ(w.state.found.intHegeCount, 5);
    // list1 shows only the three finds made in this run.
    EXPECT_EQ(w.controls.list1.size(), 3);
    EXPECT_EQ(w.controls.text4, "5");
    ASSERT_EQ(w.lib.ui.calls().size(), 1);
    EXPECT_EQ(w.lib.ui.calls()[0].text, foundListFullMessage(5));
    EXPECT_TRUE(w.lib.ui.calls()[0].text.contains("5 条"));

    // no search takes more until the list is stored
    for (Activity a : {Activity::FreeSearch, Activity::PlanSearch}) {
        w.lib.ui.answerButton(MsgResult::Ok);
        engine.setRunning(a, true);
        EXPECT_FALSE(engine.isRunning(a));
    }
    ASSERT_EQ(w.lib.ui.calls().size(), 3);
    EXPECT_EQ(w.lib.ui.calls()[2].text, foundListFullMessage(5));
    w.lib.ui.answerButton(MsgResult::Ok);   // 公式追加完毕！
    // Storing moves all 5 finds to the library and empties the list, so the next start is
    // accepted.
    l.command3();
    EXPECT_EQ(w.lib.rows().size(), 5);
    EXPECT_EQ(w.state.found.intHegeCount, 0);
    l.command1();
    EXPECT_TRUE(engine.isRunning(Activity::FreeSearch));
    engine.setRunning(Activity::FreeSearch, false);

    // the plan search stops in the middle of a category and goes on with it afterwards
    SearchState s = generatorState();
    s.bolBaoyou = false;
    s.found.limit = 3;
    SearchControls c;
    c.text5[2] = "10";
    for (int b = 0; b < 10; ++b) s.sglGsFanwei[2][b][0] = b % 2 ? 100000.f : 0.f;
    ScriptedScorer scorer;
    SeededRandom rng(5);
    RunContext run = runWith(&rng, &scorer);
    s.intFanganZhonglei = 2;
    EXPECT_EQ(planTick(s, c, run), TickResult::Continue);
    EXPECT_EQ(planTick(s, c, run), TickResult::Continue);
    // The third accept fills the list of 3. The next tick returns Full without drawing, and the
    // category does not advance.
    EXPECT_EQ(planTick(s, c, run), TickResult::Full);
    EXPECT_EQ(planTick(s, c, run), TickResult::Full);
    EXPECT_EQ(scorer.scored, 3) << "nothing drawn once the list is full";
    EXPECT_EQ(s.intFanganZhonglei, 2);
    EXPECT_EQ(s.intLeiHegeCount, 3);
    s.found.clear();
    // Once the list is cleared, the same category goes on and its count rises from 3 to 4.
    EXPECT_EQ(planTick(s, c, run), TickResult::Continue);
    EXPECT_EQ(s.intLeiHegeCount, 4);
}
