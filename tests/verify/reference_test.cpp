// The engine against the slow reference: generated formulas over a random history that crosses
// several lunar New Years, in every edition and under the settings that change a verdict.
#include <gtest/gtest.h>

#include <functional>

#include "app/module1.h"
#include "verify/fixture.h"
#include "verify/formula_engine.h"
#include "verify/formula_generator.h"
#include "verify/reference.h"
#include "verify/verification.h"

using namespace verify;

namespace {

// `oddNumbers` is passed to `randomHistory` for the variants labelled "numbers outside 1..49".
struct Variant {
    const char* name;
    app::Banben banben;
    std::function<void(app::Module1&)> tweak;
    bool oddNumbers = false;
};

// Seed 2024 with 160 generated formulas gives 160 + 11 × 16 × 2 + 3 = 515 formulas in all; every
// third generated formula has the last option false.
std::vector<Formula> formulas(uint64_t seed, int count)
{
    std::vector<Formula> out;
    FormulaGenerator gen(seed);
    for (int i = 0; i < count; ++i) {
        const GeneratedFormula g = gen.next(GeneratorOptions{1, 6, true, i % 3 != 0});
        out.push_back(Formula{i + 1, g.maType, g.bolKill, g.gongshi});
    }
    // Values that stress the rules: multiples of 49, negatives, fractions, failures, big values.
    const char* edge[] = {"L7A * 49", "0 - L1A", "L1A / 4", "L1A * 7 / 2", "10 / (L1A - L2A)", "L1A - 25",
                          "SQQH * 1000", "QQH - 2147483000", "S1A + 1", "(L1A MOD 3) - 1.5", "-L2B * 13"};
    // Each edge text is tried in all 16 categories, both as kill and as keep.
    for (const char* e : edge)
        for (int cat = 0; cat < 16; ++cat)
            for (int kill = 0; kill < 2; ++kill)
                out.push_back(Formula{int(out.size()) + 1, cat, kill == 1, QString::fromLatin1(e)});
    // A category beyond the 16 used elsewhere.
    out.push_back(Formula{int(out.size()) + 1, 17, true, QStringLiteral("L1A")});
    // A kill flag that is Null, as a Null database field gives it.
    out.push_back(Formula{int(out.size()) + 1, 5, std::nullopt, QStringLiteral("L1A+L2A")});
    out.push_back(Formula{int(out.size()) + 1, 0, std::nullopt, QStringLiteral("L7A+1")});
    return out;
}

}  // namespace

TEST(Reference, EngineAgreesWithThePlainLoop)
{
    const Variant variants[] = {
        {"special, window 100", app::BanbenTema, [](app::Module1& m) { m.intJsqs = 100; }},
        {"special, all draws, unweighted, SyBq off", app::BanbenTema,
         [](app::Module1& m) { m.intJsqs = 0; m.bolZqlJq = false; m.bolSyBq = false; }},
        {"special, other readings", app::BanbenTema, [](app::Module1& m) {
             m.intJsqs = 300;
             m.bolDasSetup = true;
             m.bolBsQzSetup = false;
             m.bolWxQzSetup = true;
             m.intDsIni = 0;
         }},
        {"special, zodiac by order from 0", app::BanbenTema, [](app::Module1& m) {
             // Zodiac order runs 0..11 from a start of 0, and every age entry is lowered by one.
             m.intSxIni = 0;
             m.bolSxSetup = true;
             for (int k = 0; k < 12; ++k) {
                 m.intSxShunxu[k] = int16_t(k);
                 m.intSxNianling[k] = int16_t(m.intSxNianling[k] - 1);
             }
         }},
        {"平特", app::BanbenPingte, [](app::Module1& m) { m.intJsqs = 200; }},
        {"平特, numbers outside 1..49", app::BanbenPingte, [](app::Module1& m) { m.intJsqs = 0; }, true},
        {"平码, colour by lists", app::BanbenPingma, [](app::Module1& m) { m.bolBsQzSetup = false; m.bolDasSetup = true; }},
        {"special, numbers outside 1..49", app::BanbenTema, [](app::Module1& m) { m.bolWxQzSetup = true; }, true},
        {"平位 4", app::BanbenPingwei, [](app::Module1& m) { m.intPingWei = 4; m.intJsqs = 0; }},
    };
    const std::vector<Formula> list = formulas(2024, 160);
    for (const Variant& v : variants) {
        // Failures inside this loop carry the variant's name.
        SCOPED_TRACE(v.name);
        // The tables are refilled for the variant's edition before its tweak, so no tweak carries
        // over to the next variant.
        fixture::fillModule1(v.banben, 2016);
        v.tweak(app::m1());
        // 2006001 .. 2016020: the newest draw is of zodiac year 2016, whose New Year entry (16)
        // decides the 生肖 test for every year.
        const History h = fixture::randomHistory(260, 99, 2006001, 24, v.oddNumbers);
        // Read after the tweak, so the settings reflect it.
        const Settings s = Settings::fromModule1();
        const Verifier verifier(h, s);
        const VerificationRun run = verifyFormulas(h, list, s);
        int mismatches = 0;
        for (size_t i = 0; i < list.size() && mismatches < 5; ++i) {
            const Formula& f = list[i];
            const reference::Result ref = reference::verify(h, f, s);
            const auto program = Program::compile(f.gongshi);
            Evaluation ev;
            verifier.evaluate(program ? &*program : nullptr, f, 0, h.rowCount(), ev);
            bool same = true;
            // Verdicts must match on every draw, not just in the figures derived from them.
            for (int r = 0; r < h.rowCount(); ++r) same = same && ev.verdict(r) == ref.verdicts[r];
            const GsStat& a = run.results[i].stat;
            const GsStat& b = ref.stat;
            same = same && a.sglGsRate == b.sglGsRate && a.intGsErrCon == b.intGsErrCon &&
                   a.intGsTrueCon == b.intGsTrueCon && a.intGsErrLst == b.intGsErrLst &&
                   a.intGsTrueLst == b.intGsTrueLst && a.lngGsTrueSum == b.lngGsTrueSum &&
                   a.lngYsTotal == b.lngYsTotal && a.sglGsRatePer == b.sglGsRatePer &&
                   a.sglGsErrConPer == b.sglGsErrConPer && a.sglGsTrueConPer == b.sglGsTrueConPer &&
                   a.sglGsErrLstPer == b.sglGsErrLstPer && a.sglGsTrueLstPer == b.sglGsTrueLstPer;
            // Values are compared as well, so a formula with equal verdicts but different values
            // still fails.
            for (int r = 0; r < h.rowCount(); ++r) {
                const auto x = reference::evaluate(f.gongshi, h, r);
                const auto y = ev.value(r);
                same = same && x.has_value() == y.has_value() && (!x || *x == *y);
            }
            if (!same) {
                ++mismatches;
                // A Null kill flag prints as -1.
                ADD_FAILURE() << "formula " << f.gongshi.toStdString() << " category " << f.maType << " kill "
                              << (f.bolKill ? int(*f.bolKill) : -1) << ": engine "
                              << rateText(a).toStdString() << ", reference " << rateText(b).toStdString();
            }
        }
    }
}

// NOT, AND, OR and XOR of a number beyond the Long range are an overflow (Null), while a Null
// operand gives way to a deciding False (AND) or True (OR): engine and reference agree.
TEST(Reference, BooleanOperatorsAgreeOnOperandsBeyondTheLongRange)
{
    // A one-row history: only L1A is written, and every other column reads as Null.
    History h(1);
    h.setValue(u"L1A", 0, 7);   // L7A stays Null
    const std::optional<double> Null;
    struct Case { const char* expr; std::optional<double> value; };
    // Worked cases: 2147483647 has all 31 low bits set, so AND 7 gives 7; NOT -2147483648 gives
    // 2147483647; 2147483647.4 is within the Long range after rounding, while 3000000000 is beyond
    // it and gives Null.
    const Case cases[] = {
        {"3000000000 AND 0", Null}, {"0 AND 3000000000", Null}, {"3000000000 OR -1", Null},
        {"-1 OR -3000000000", Null}, {"3000000000 XOR 1", Null}, {"NOT 3000000000", Null},
        {"L7A AND 0", 0}, {"0 AND L7A", 0}, {"L7A OR -1", -1}, {"L7A AND 1", Null}, {"L7A XOR 0", Null},
        {"2147483647 AND L1A", 7}, {"NOT -2147483648", 2147483647}, {"2147483647.4 OR 0", 2147483647},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.expr);
        const auto program = Program::compile(text);
        ASSERT_TRUE(program.has_value()) << c.expr;
        bool ok = false;
        // `ok` must be true even where the value is Null, which keeps an overflow apart from text
        // outside the grammar.
        EXPECT_EQ(reference::evaluate(text, h, 0, &ok), c.value) << c.expr;
        EXPECT_TRUE(ok) << c.expr;
        // The engine's own one-row evaluation must give the same value or Null as the reference.
        EXPECT_EQ(program->evaluateRow(h, 0), c.value) << c.expr;
    }
}
