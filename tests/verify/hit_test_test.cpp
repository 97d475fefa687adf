// The hit test of every edition, category and kill/keep flag, on small fixtures: a history of
// two draws whose second draw is judged against a constant formula (so the prediction is that
// constant).
#include <gtest/gtest.h>

#include <random>

#include "app/module1.h"
#include "verify/fixture.h"
#include "verify/verification.h"

using namespace verify;

namespace {

constexpr int32_t kIssue = 2014100;   // zodiac year 2014 (serial past the New Year entry 13)

struct Judged {
    History history;
    Evaluation ev;
};

// Judges value v on a draw with the given numbers (1-6 regular, 7 special), with the settings in m1().
Verdict judge(int64_t v, const std::array<int, 7>& nums, int maType, std::optional<bool> kill,
              int32_t issue = kIssue)
{
    History h(2);
    fixture::setDraw(h, 0, issue - 1, {10, 11, 12, 13, 14, 15, 16});
    fixture::setDraw(h, 1, issue, nums);
    const Settings s = Settings::fromModule1();
    const Verifier verifier(h, s);
    const auto program = Program::compile(QString::number(v));
    Evaluation ev;
    verifier.evaluate(&*program, Formula{1, maType, kill, QString::number(v)}, 0, 2, ev);
    EXPECT_EQ(ev.verdict(0), NoVerdict) << "the first draw has no prediction";
    return ev.verdict(1);
}

struct Case {
    const char* what;
    int64_t v;
    std::array<int, 7> nums;
    int maType;
    bool kill;
    Verdict expect;
};

void runCases(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(judge(c->v, c->nums, c->maType, c->kill), c->expect)
            << c->what << ": v " << c->v << (c->kill ? " kill" : " keep") << ", special " << c->nums[6];
}

template <size_t N>
void runCases(const Case (&cases)[N]) { runCases(cases, cases + N); }

// Regular numbers that none of the special-number cases below depends on.
std::array<int, 7> sp(int special) { return {20, 21, 22, 23, 24, 32, special}; }

}  // namespace

class HitTest : public ::testing::Test {
protected:
    void SetUp() override { fixture::fillModule1(app::BanbenTema); }
};

TEST_F(HitTest, SpecialNumberEditionByCategory)
{
    const Case cases[] = {
        // 特码: multiples of 49 predict 49; negative remainders equal no number
        {"特码", 98, sp(49), 0, false, Hit}, {"特码", 98, sp(12), 0, false, Miss},
        {"特码", 98, sp(49), 0, true, Miss}, {"特码", 98, sp(12), 0, true, Hit},
        {"特码", 0, sp(49), 0, false, Hit}, {"特码", -49, sp(49), 0, false, Hit},
        {"特码", 50, sp(1), 0, false, Hit}, {"特码", 7, sp(7), 0, false, Hit}, {"特码", 7, sp(7), 0, true, Miss},
        {"特码", -3, sp(46), 0, false, Miss}, {"特码", -3, sp(3), 0, true, Hit},
        // a number 0 (which a history line can carry) is predicted by a multiple of 49: the
        // keep statement compares the bare remainder
        {"特码", 49, sp(0), 0, false, Hit},
        // 生肖, a draw of the newest draw's zodiac year: v and L7B equal modulo 12 (13 is 1 in 2014)
        {"生肖", 13, sp(13), 1, false, Hit}, {"生肖", 25, sp(13), 1, false, Hit},
        {"生肖", 14, sp(13), 1, false, Miss}, {"生肖", 14, sp(13), 1, true, Hit},
        // 数头, 数尾
        {"数头", 7, sp(25), 2, false, Hit}, {"数头", 7, sp(17), 2, false, Miss},
        {"数头", -3, sp(3), 2, false, Miss}, {"数头", -3, sp(3), 2, true, Hit},
        {"数尾", 17, sp(7), 3, false, Hit}, {"数尾", 17, sp(8), 3, true, Hit},
        // 数合: a multiple of 49 predicts 13, 48 predicts 12, 50 predicts 1
        {"数合", 49, sp(49), 4, false, Hit}, {"数合", 49, sp(48), 4, false, Miss},
        {"数合", 48, sp(39), 4, false, Hit}, {"数合", 48, sp(39), 4, true, Miss},
        {"数合", 50, sp(10), 4, false, Hit}, {"数合", 49, sp(4), 4, true, Hit},
        {"数合", -5, sp(5), 4, false, Miss}, {"数合", -5, sp(5), 4, true, Hit},
        // 码单双 and 合单双: (v + 2) Mod 2; a negative odd value matches no stored parity
        {"码单双", 3, sp(7), 5, false, Hit}, {"码单双", 3, sp(8), 5, false, Miss},
        {"码单双", -3, sp(7), 5, false, Miss}, {"码单双", -3, sp(8), 5, false, Miss},
        {"码单双", -3, sp(8), 5, true, Hit},
        {"合单双", 2, sp(11), 6, false, Hit}, {"合单双", 2, sp(12), 6, false, Miss},
        // 半波: (v Mod 6) \ 2 is the colour (3 is blue), with the parity of v
        {"半波", 3, sp(3), 8, false, Hit}, {"半波", 3, sp(9), 8, false, Hit},
        {"半波", 3, sp(4), 8, false, Miss}, {"半波", 3, sp(4), 8, true, Hit},
        {"半波", 3, sp(1), 8, false, Miss}, {"半波", 3, sp(1), 8, true, Hit}, {"半波", 3, sp(3), 8, true, Miss},
        // 段数 with segments from 1: remainder 0 is segment 7, -3 folds to 4
        {"段数", 14, sp(49), 9, false, Hit}, {"段数", -3, sp(22), 9, false, Hit},
        {"段数", -3, sp(22), 9, true, Miss}, {"段数", 1, sp(1), 9, false, Hit},
        // 大小: an odd value predicts big; a negative odd value predicts small
        {"大小", 3, sp(30), 10, false, Hit}, {"大小", 3, sp(3), 10, false, Miss},
        {"大小", -3, sp(3), 10, false, Hit}, {"大小", -3, sp(30), 10, true, Hit},
        // 波色: (v Mod 6) Mod 3 (7 gives blue)
        {"波色", 7, sp(3), 11, false, Hit}, {"波色", 7, sp(1), 11, false, Miss}, {"波色", 7, sp(1), 11, true, Hit},
        // 肖位: v Mod 12 against the special number's own residue
        {"肖位", 24, sp(36), 13, false, Hit}, {"肖位", 24, sp(13), 13, false, Miss},
        {"肖位", 0, sp(12), 13, false, Hit}, {"肖位", 0, sp(48), 13, true, Miss},
        // 大小双: v Mod 4 of 2 or 3 predicts big, with the parity
        {"大小双", 2, sp(26), 14, false, Hit}, {"大小双", 2, sp(27), 14, false, Miss},
        {"大小双", 2, sp(27), 14, true, Hit}, {"大小双", 1, sp(26), 14, false, Miss},
        // 半头: (v Mod 10) \ 2 is the tens digit, with the parity
        {"半头", 7, sp(31), 15, false, Hit}, {"半头", 7, sp(33), 15, false, Hit},
        {"半头", 7, sp(32), 15, false, Miss}, {"半头", 7, sp(32), 15, true, Hit},
        // 畜兽 in 2014: 1 stands for a 马 (domestic), 2 for a 蛇 (wild); 13 is a 马, 2 a 蛇
        {"畜兽", 1, sp(13), 7, false, Hit}, {"畜兽", 1, sp(2), 7, false, Miss},
        {"畜兽", 1, sp(2), 7, true, Hit}, {"畜兽", 2, sp(2), 7, false, Hit}, {"畜兽", 2, sp(13), 7, true, Hit},
    };
    runCases(cases);
}

TEST_F(HitTest, FiveElementsCompareThePredictedRemainder)
{
    // With the remainder setting the predicted element is v Mod 5; which number carries which
    // element comes from the element table, so the drawn side is read from the fixture.
    History h(1);
    fixture::setDraw(h, 0, kIssue, sp(5));
    const int element = int(*h.value(attributeColumn(7, 'D'), 0));
    EXPECT_EQ(judge(element, sp(5), 12, false), Hit);
    EXPECT_EQ(judge(element + 5, sp(5), 12, false), Hit);
    EXPECT_EQ(judge(element + 1, sp(5), 12, false), Miss);
    EXPECT_EQ(judge(element + 1, sp(5), 12, true), Hit);
    EXPECT_EQ(judge(-element - 1, sp(5), 12, false), Miss);   // a negative remainder is no element
}

TEST_F(HitTest, SettingsThatChangeAPrediction)
{
    // Parity with DasSetup on: draws stored under it carry inverted parities, and an odd value
    // still predicts an odd number.
    app::m1().bolDasSetup = true;
    EXPECT_EQ(judge(3, sp(7), 5, false), Hit);
    EXPECT_EQ(judge(3, sp(8), 5, false), Miss);
    EXPECT_EQ(judge(4, sp(8), 5, false), Hit);
    app::m1().bolDasSetup = false;

    // 段数 with segments from 0: the value Mod 7 is the segment.
    app::m1().intDsIni = 0;
    EXPECT_EQ(judge(0, sp(7), 9, false), Hit);    // 1..7 are segment 0
    EXPECT_EQ(judge(14, sp(49), 9, false), Miss);
    EXPECT_EQ(judge(6, sp(49), 9, false), Hit);
    app::m1().intDsIni = 1;

    // 波色 by the colour lists: 7 stands for the number 7, red.
    app::m1().bolBsQzSetup = false;
    EXPECT_EQ(judge(7, sp(1), 11, false), Hit);
    EXPECT_EQ(judge(7, sp(3), 11, false), Miss);
    EXPECT_EQ(judge(56, sp(1), 11, false), Hit);   // 56 stands for 7
    app::m1().bolBsQzSetup = true;
}

TEST_F(HitTest, ZodiacOfEarlierYearsShiftsByTheYear)
{
    // A history from 2013 into 2015. The newest draw (2015030) is of zodiac year 2015, whose New
    // Year entry 20 decides for every year: a 2013 draw predicts one higher than in 2014 ... and
    // the 2014 draw of serial 15 (after its own entry 13, at or before 20) counts as 2013.
    History h(4);
    fixture::setDraw(h, 0, 2013050, {1, 2, 3, 4, 5, 6, 7});
    fixture::setDraw(h, 1, 2013051, {1, 2, 3, 4, 5, 6, 13});
    fixture::setDraw(h, 2, 2014015, {1, 2, 3, 4, 5, 6, 13});
    fixture::setDraw(h, 3, 2015030, {1, 2, 3, 4, 5, 6, 13});
    const Verifier verifier(h, Settings::fromModule1());
    ASSERT_EQ(verifier.newestZodiacYear(), 2015);
    auto predicted = [&](int row) {
        // the value v whose keep verdict is a hit on `row`, among 0..11
        for (int v = 0; v < 12; ++v) {
            Evaluation ev;
            const QString text = QString::number(v);
            const auto program = Program::compile(text);
            verifier.evaluate(&*program, Formula{1, 1, false, text}, 0, 4, ev);
            if (ev.verdict(row) == Hit) return v;
        }
        return -1;
    };
    auto drawnB = [&](int row) { return int(*h.value(attributeColumn(7, 'B'), row)) % 12; };
    // Newest year: v equal to L7B modulo 12.
    EXPECT_EQ(predicted(3), drawnB(3));
    // One zodiac year earlier (2014015 counts as 2013 under the threshold 20, as do the 2013
    // draws): two years before 2015, so the prediction is two higher.
    EXPECT_EQ((predicted(2) + 2) % 12, drawnB(2));
    EXPECT_EQ((predicted(1) + 2) % 12, drawnB(1));
}

TEST_F(HitTest, FlagsAndCategoriesWithoutATest)
{
    // An empty flag is a keep formula in the special-number edition.
    EXPECT_EQ(judge(7, sp(7), 0, std::nullopt), Hit);
    // A category outside 0..15 (or Null) has no test: no verdict.
    EXPECT_EQ(judge(7, sp(7), 16, false), NoVerdict);
    EXPECT_EQ(judge(7, sp(7), -1, true), NoVerdict);
    EXPECT_EQ(judge(7, sp(7), kNullCategory, true), NoVerdict);
}

TEST_F(HitTest, AnyOfEditions)
{
    const std::array<int, 7> regular49 = {49, 2, 3, 4, 5, 6, 8};
    const std::array<int, 7> special49 = {1, 2, 3, 4, 5, 6, 49};
    for (auto banben : {app::BanbenPingte, app::BanbenPingma}) {
        fixture::fillModule1(banben);
        const bool pingte = banben == app::BanbenPingte;
        SCOPED_TRACE(pingte ? "平特" : "平码");
        // 49 among the regular numbers counts in both; as the special number only in 平特.
        EXPECT_EQ(judge(49, regular49, 0, false), Hit);
        EXPECT_EQ(judge(98, regular49, 0, true), Miss);
        EXPECT_EQ(judge(49, special49, 0, false), pingte ? Hit : Miss);
        EXPECT_EQ(judge(49, special49, 0, true), pingte ? Miss : Hit);
        // The any-of statement of 特码 wants a remainder other than 0 as well: a ball 0 is no 49.
        EXPECT_EQ(judge(49, {0, 2, 3, 4, 5, 6, 8}, 0, false), Miss);
        // Two balls with the value count as one hit.
        EXPECT_EQ(judge(1, {1, 11, 21, 30, 40, 45, 8}, 3, false), Hit);
        // An empty flag is judged as kill.
        EXPECT_EQ(judge(49, regular49, 0, std::nullopt), Miss);
        EXPECT_EQ(judge(48, regular49, 0, std::nullopt), Hit);
        // 畜兽 (2014): 1 predicts the domestic group; 7 5 4 3 2 11 19 are all wild, 13 is a 马.
        EXPECT_EQ(judge(1, {7, 5, 4, 3, 2, 11, 19}, 7, false), Miss);
        EXPECT_EQ(judge(1, {7, 5, 4, 3, 2, 11, 19}, 7, true), Hit);
        EXPECT_EQ(judge(1, {7, 5, 4, 3, 2, 11, 13}, 7, false), pingte ? Hit : Miss);
        EXPECT_EQ(judge(1, {7, 5, 4, 3, 13, 11, 19}, 7, true), Miss);
        // 段数 with segments from 0: a kill formula is right when no ball lies in the segment.
        app::m1().intDsIni = 0;
        EXPECT_EQ(judge(0, {8, 15, 22, 29, 36, 43, 1}, 9, true), pingte ? Miss : Hit);
        EXPECT_EQ(judge(0, {8, 15, 22, 29, 36, 43, 1}, 9, false), pingte ? Hit : Miss);
        app::m1().intDsIni = 1;
        // No test for a category outside 0..15: no verdict rather than a hit for every kill formula.
        EXPECT_EQ(judge(49, regular49, 20, true), NoVerdict);
    }
}

TEST_F(HitTest, PositionEdition)
{
    fixture::fillModule1(app::BanbenPingwei);
    app::m1().intPingWei = 3;
    EXPECT_EQ(judge(49, {1, 2, 49, 4, 5, 6, 8}, 0, false), Hit);
    EXPECT_EQ(judge(49, {49, 2, 3, 4, 5, 6, 49}, 0, false), Miss);   // other balls never count
    EXPECT_EQ(judge(49, {49, 2, 3, 4, 5, 6, 49}, 0, true), Hit);
    EXPECT_EQ(judge(13, {1, 2, 13, 4, 5, 6, 8}, 0, std::nullopt), Hit);   // empty flag: keep
    app::m1().intPingWei = 2;
    EXPECT_EQ(judge(49, {1, 2, 49, 4, 5, 6, 8}, 0, false), Miss);
    app::m1().intPingWei = 7;   // no such position: no test
    EXPECT_EQ(judge(49, {1, 2, 49, 4, 5, 6, 8}, 0, false), NoVerdict);
}

TEST_F(HitTest, OneBallJudgedAlikeInEveryEdition)
{
    // With the same number on every ball, the any-of tests and the position test give the
    // special-number edition's verdicts.
    struct Random { int n; int64_t v; int cat; bool kill; };
    std::mt19937 rng(5);
    std::vector<Random> cases;
    for (int i = 0; i < 600; ++i)
        cases.push_back({int(rng() % 49) + 1, int64_t(rng() % 200) - 60, int(rng() % 16), rng() % 2 == 1});
    std::vector<Verdict> expect;
    for (const Random& c : cases) expect.push_back(judge(c.v, {c.n, c.n, c.n, c.n, c.n, c.n, c.n}, c.cat, c.kill));
    for (auto b : {app::BanbenPingte, app::BanbenPingma, app::BanbenPingwei}) {
        fixture::fillModule1(b);
        for (size_t i = 0; i < cases.size(); ++i) {
            const Random& c = cases[i];
            app::m1().intPingWei = int16_t(1 + i % 6);
            EXPECT_EQ(judge(c.v, {c.n, c.n, c.n, c.n, c.n, c.n, c.n}, c.cat, c.kill), expect[i])
                << "edition " << b << " v " << c.v << " n " << c.n << " category " << c.cat;
        }
    }
}

TEST_F(HitTest, ADrawAfterAFailedValueHasNoVerdict)
{
    // 10 / (L1A - 5) cannot be computed on the draw whose first number is 5: the next draw has no
    // prediction, and so no verdict; nothing is carried over from an earlier draw.
    History h(5);
    for (int r = 0; r < 5; ++r) fixture::setDraw(h, r, kIssue + r, {r == 2 ? 5 : 9, 20, 21, 22, 23, 24, 40});
    const Verifier verifier(h, Settings::fromModule1());
    const QString text = QStringLiteral("10 / (L1A - 5)");
    Evaluation ev;
    const auto program = Program::compile(text);
    verifier.evaluate(&*program, Formula{1, 0, true, text}, 0, 5, ev);
    EXPECT_FALSE(ev.value(2).has_value());
    EXPECT_EQ(ev.verdict(0), NoVerdict);
    EXPECT_EQ(ev.verdict(3), NoVerdict);
    EXPECT_NE(ev.verdict(2), NoVerdict);
    EXPECT_NE(ev.verdict(4), NoVerdict);
    EXPECT_EQ(ev.prediction(4), 2);   // 10 / (9 - 5) = 2.5, rounded half to even
}
