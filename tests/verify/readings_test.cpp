// What a value stands for: its number, zodiac, colour and element readings, the zodiac year of a
// draw, and the prediction carried to the next draw.
#include <gtest/gtest.h>

#include "app/module1.h"
#include "app/lookup.h"
#include "verify/fixture.h"
#include "verify/verification.h"

using namespace verify;

namespace {

History drawsOf(std::initializer_list<std::pair<int32_t, std::array<int, 7>>> draws)
{
    History h(int(draws.size()));
    int r = 0;
    for (const auto& [issue, nums] : draws) fixture::setDraw(h, r++, issue, nums);
    return h;
}

}  // namespace

class ValueReadings : public ::testing::Test {
protected:
    void SetUp() override { fixture::fillModule1(app::BanbenTema); }
};

TEST_F(ValueReadings, TheNumberAValueStandsFor)
{
    struct Case { std::optional<double> value; std::optional<int32_t> number; };
    const Case cases[] = {
        {1, 1}, {49, 49}, {50, 1}, {98, 49}, {99, 1}, {-48, 1}, {-97, 1}, {0, 0}, {-1, -1}, {-50, -1},
        {2.5, 3}, {3.5, 3}, {1.5, 1}, {std::nullopt, std::nullopt}, {3e9, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(numberOf(c.value), c.number) << (c.value ? *c.value : -999);
}

TEST_F(ValueReadings, ZodiacColourAndElementOfAValue)
{
    const History h = drawsOf({{2014100, {1, 2, 3, 4, 5, 6, 7}}});
    auto verifier = [&] { return Verifier(h, Settings::fromModule1()); };
    {
        const Verifier v = verifier();
        // Zodiac in 2014 (a 马 year): 1 and 50 are 马 (value 7 with SxIni 1); 0 and -1 are no number: 猪.
        EXPECT_EQ(v.zodiacValue(1, 0), 7);
        EXPECT_EQ(v.zodiacValue(50, 0), 7);
        EXPECT_EQ(v.zodiacValue(2, 0), 6);
        EXPECT_EQ(v.zodiacValue(12, 0), 8);
        EXPECT_EQ(v.zodiacValue(0, 0), 12);
        EXPECT_EQ(v.zodiacValue(-1, 0), 12);
        EXPECT_EQ(v.zodiacValue(2.5, 0), v.zodiacValue(3.5, 0));
        EXPECT_FALSE(v.zodiacValue(std::nullopt, 0).has_value());
        // Colour by remainder (default): value Mod 6, negative for negative values.
        EXPECT_EQ(v.colourValue(0), 0);
        EXPECT_EQ(v.colourValue(-1), -1);
        EXPECT_EQ(v.colourValue(7), 1);
        EXPECT_EQ(v.colourValue(2.5), 2);
        EXPECT_FALSE(v.colourValue(std::nullopt).has_value());
        // Element by remainder, as Yansuan stores it: value Mod 5.
        EXPECT_EQ(v.elementValue(0), 0);
        EXPECT_EQ(v.elementValue(-1), -1);
        EXPECT_EQ(v.elementValue(7), 2);
        EXPECT_FALSE(v.elementValue(std::nullopt).has_value());
    }
    {
        // Colour by the lists (BsIni 1): 7 red, 3 blue, 5 green; 0 and -1 are no number: green.
        app::m1().bolBsQzSetup = false;
        app::m1().intBsHong = 1;
        app::m1().intBsLan = 2;
        app::m1().intBsLv = 3;
        const Verifier v = verifier();
        EXPECT_EQ(v.colourValue(7), 1);
        EXPECT_EQ(v.colourValue(3), 2);
        EXPECT_EQ(v.colourValue(5), 3);
        EXPECT_EQ(v.colourValue(0), 3);
        EXPECT_EQ(v.colourValue(-1), 3);
        EXPECT_EQ(v.colourValue(56), 1);   // stands for 7
    }
    {
        // Element by the number sets: the element of the number; no number gives 土.
        fixture::fillModule1(app::BanbenTema);
        app::m1().bolWxQzSetup = true;
        const Verifier v = verifier();
        for (int n = 1; n <= 49; ++n) {
            int e = 4;
            for (int k = 0; k < 4; ++k)
                if (app::m1().strWxHaoma[k].contains(QString::asprintf("%02d|", n))) {
                    e = k;
                    break;
                }
            EXPECT_EQ(v.elementValue(n), e) << n;
            EXPECT_EQ(v.elementValue(n + 49), e) << n;
        }
        EXPECT_EQ(v.elementValue(0), 4);
        EXPECT_EQ(v.elementValue(-1), 4);
    }
}

TEST_F(ValueReadings, TheMappedElementRuleOfThePagingRun)
{
    const History h = drawsOf({{2014100, {1, 2, 3, 4, 5, 6, 7}}});
    for (int wxIni : {0, 1}) {
        fixture::fillModule1(app::BanbenTema);
        app::Module1& m = app::m1();
        m.intWxIni = int16_t(wxIni);
        m.intWxJin = int16_t(wxIni);
        m.intWxMu = int16_t(wxIni + 1);
        m.intWxShui = int16_t(wxIni + 2);
        m.intWxHuo = int16_t(wxIni + 3);
        m.intWxTu = int16_t(wxIni + 4);
        Settings s = Settings::fromModule1();
        s.elementRule = ElementRule::Mapped;
        const Verifier mapped(h, s);
        s.elementRule = ElementRule::Bare;
        const Verifier bare(h, s);
        // 0: 金 with WxIni 0, 土 with WxIni 1; -1 and Null: 土.
        EXPECT_EQ(mapped.elementValue(0), wxIni == 0 ? 0 : 5);
        EXPECT_EQ(mapped.elementValue(-1), wxIni + 4);
        EXPECT_EQ(mapped.elementValue(std::nullopt), wxIni + 4);
        EXPECT_EQ(bare.elementValue(-1), -1);
        // The rules agree on values of 0 or more, but for multiples of 5 with WxIni 1.
        for (int x = 0; x < 30; ++x) {
            if (wxIni == 1 && x % 5 == 0) {
                EXPECT_EQ(mapped.elementValue(x), 5);
                EXPECT_EQ(bare.elementValue(x), 0);
            } else {
                EXPECT_EQ(mapped.elementValue(x), bare.elementValue(x)) << x;
            }
        }
    }
}

TEST_F(ValueReadings, ZodiacYearOfADraw)
{
    const auto& cj = app::m1().intChunjie;
    EXPECT_EQ(zodiacYear(2010019, cj), 2009);
    EXPECT_EQ(zodiacYear(2010020, cj), 2010);
    EXPECT_EQ(zodiacYear(2007020, cj), 2006);
    EXPECT_EQ(zodiacYear(2007021, cj), 2007);
    EXPECT_EQ(zodiacYear(2012009, cj), 2011);
    EXPECT_EQ(zodiacYear(2012010, cj), 2012);
    EXPECT_EQ(zodiacYear(2017011, cj), 2016);
    EXPECT_EQ(zodiacYear(2017012, cj), 2017);
    EXPECT_EQ(zodiacYear(2006012, cj), 2005);
    EXPECT_EQ(zodiacYear(2006013, cj), 2006);
    EXPECT_EQ(zodiacYear(2030001, cj), 2030);   // a year without an entry: its calendar year
    EXPECT_EQ(zodiacYear(2100000, cj), 2100);   // beyond the table: the calendar year, as app::zodiacYear
    EXPECT_EQ(zodiacYear(2100000, cj), app::zodiacYear(2100000));

    // The zodiac sets of a draw are those of its own zodiac year: 1 is a 虎 in 2010 and a 牛 in 2009.
    const History h = drawsOf({{2010019, {1, 2, 3, 4, 5, 6, 7}}, {2010020, {1, 2, 3, 4, 5, 6, 7}}});
    const Verifier v(h, Settings::fromModule1());
    EXPECT_EQ(v.zodiacYear(0), 2009);
    EXPECT_EQ(v.zodiacValue(1, 0), 2);   // 牛
    EXPECT_EQ(v.zodiacValue(1, 1), 3);   // 虎
    EXPECT_EQ(v.newestZodiacYear(), 2010);
}

TEST_F(ValueReadings, PredictionsAreTheRoundedValueOfTheDrawBefore)
{
    // canshu 2.5 and 3.5 on draws 1 and 2 (L1A / 2): draws 2 and 3 predict 2 and 4.
    const History h = drawsOf({{2014100, {5, 2, 3, 4, 6, 8, 9}}, {2014101, {7, 2, 3, 4, 5, 6, 9}},
                               {2014102, {1, 2, 3, 4, 5, 6, 9}}});
    const Verifier v(h, Settings::fromModule1());
    const auto program = Program::compile(u"L1A / 2");
    Evaluation ev;
    v.evaluate(&*program, Formula{1, 0, false, QStringLiteral("L1A / 2")}, 0, 3, ev);
    EXPECT_EQ(ev.value(0), 2.5);
    EXPECT_EQ(ev.value(1), 3.5);
    EXPECT_FALSE(ev.prediction(0).has_value());
    EXPECT_EQ(ev.prediction(1), 2);
    EXPECT_EQ(ev.prediction(2), 4);
    // A value beyond the Long range predicts nothing.
    const auto big = Program::compile(u"3000000000.0 + L1A");
    v.evaluate(&*big, Formula{1, 0, false, QStringLiteral("x")}, 0, 3, ev);
    EXPECT_TRUE(ev.value(0).has_value());
    EXPECT_EQ(ev.verdict(1), NoVerdict);
}

TEST_F(ValueReadings, HitTestOnTheReadingsOfTheShownValue)
{
    // As of a past issue the other editions compare the readings of the displayed value; with
    // LsXs on that is the draw's own value. 波色 with colour by remainder: 7 Mod 6 Mod 3 = 1.
    fixture::fillModule1(app::BanbenPingte);
    app::m1().bolLsXs = true;
    const History h = drawsOf({{2014100, {3, 20, 21, 22, 23, 24, 32}},
                               {2014101, {1, 2, 5, 6, 11, 16, 17}}});      // red and green, none blue
    const Verifier v(h, Settings::fromModule1());
    const auto program = Program::compile(u"7 + L1A - L1A");
    const Formula f{1, 11, false, QStringLiteral("7")};
    Evaluation byPrediction, byShown;
    v.evaluate(&*program, f, 0, 2, byPrediction);
    v.evaluate(&*program, f, 0, 2, byShown, true);
    EXPECT_EQ(byPrediction.verdict(1), Miss);
    EXPECT_EQ(byShown.verdict(1), Miss);
    const auto own = Program::compile(u"L1A * 0 + 7 * (L1A - 1) / 2");   // 7 on draw 1 (3), 0 on draw 2 (1)
    v.evaluate(&*own, f, 0, 2, byPrediction);
    v.evaluate(&*own, f, 0, 2, byShown, true);
    EXPECT_EQ(byPrediction.verdict(1), Miss);   // predicted 7: blue, and no ball of draw 2 is blue
    EXPECT_EQ(byShown.verdict(1), Hit);         // shown 0: red, and draw 2 has the red 1
}
