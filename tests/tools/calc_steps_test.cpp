// The step text and value of one draw: the term rule where it gives the formula's value, the
// expression with its columns' values where it does not, and the engine's value throughout.
#include <gtest/gtest.h>

#include "tools/calc_steps.h"
#include "verify/formula_engine.h"
#include "verify/history.h"

using namespace tools;

namespace {

// One draw: numbers 12 20 25 8 41 30 + 3, D2B 5, issue 2014121/2014122.
verify::History fixtureDraw()
{
    verify::History h;
    const int r = h.appendRow();
    const int numbers[7] = {12, 20, 25, 8, 41, 30, 3};
    const int sorted[7] = {8, 12, 20, 25, 30, 41, 3};
    for (int i = 0; i < 7; ++i) {
        h.setValue(verify::attributeColumn(i + 1, 'A'), r, numbers[i]);
        h.setValue(verify::attributeColumn(i + 1, 'A', true), r, sorted[i]);
    }
    h.setValue(u"D2B", r, 5);
    h.setValue(u"L7C", r, 2);
    h.setValue(u"SQQH", r, 2014121);
    h.setValue(u"QQH", r, 2014122);
    h.setValue(u"PF", r, -7);
    return h;
}

StepRow steps(const verify::History& h, const QString& gongshi)
{
    const std::optional<verify::Program> p = verify::Program::compile(gongshi);
    return stepRow(gongshi, p ? &*p : nullptr, h, 0);
}

}  // namespace

TEST(CalculationSteps, NumbersInDrawnAndAscendingOrder)
{
    const verify::History h = fixtureDraw();
    EXPECT_EQ(drawNumbersText(h, 0, false), "12 20 25 08 41 30 + 03");
    EXPECT_EQ(drawNumbersText(h, 0, true), "08 12 20 25 30 41 + 03");
}

TEST(CalculationSteps, StepTextAndValueByTheTermRuleOrTheExpression)
{
    const verify::History h = fixtureDraw();
    struct Case {
        QString gongshi, text, value;
    };
    const Case cases[] = {
        // Bare columns, a remainder term in any letter case, a numeric last piece.
        {"L1A+D2B+(QQH MOD 1000)+7", "12+5+122+7", "146"},
        {"L1A+(qqh mod 1000)+7", "12+122+7", "141"},
        {"L1A+(QQH Mod 7)+1", "12+5+1", "18"},
        // A column standing last shows its value.
        {"L1A+D2B", "12+5", "17"},
        // No "+": one last piece.
        {"7", "7", "7"},
        {"L7C", "2", "2"},
        // A minus: the term rule would drop "L2A-L1A"; the expression shows the values instead.
        {"L2A-L1A+7", "20-12+7", "15"},
        // A left-out term whose value happens to be 0 still shows the expression.
        {"L1A-L1A+7", "12-12+7", "7"},
        {"(L1A + 1)*2+D2B", "(12 + 1)*2+5", "31"},
        {"[L1A]+ D2B", "12+ 5", "17"},
        // A remainder standing last.
        {"L1A+(QQH MOD 1000)", "12+(2014122 MOD 1000)", "134"},
        // A remainder of a negative value keeps the dividend's sign.
        {"(PF MOD 5)+10", "-2+10", "8"},
        // The whole issue passes 16 bits: the value is the engine's.
        {"QQH+L1A", "2014122+12", "2014134"},
        {"SQQH+QQH+L2A", "2014121+2014122+20", "4028263"},
        // A fraction: the engine's value; the term rule rounds 2.5 to 2, which is not the value.
        {"L1A+2.5", "12+2.5", "14.5"},
        // A divisor of 0: the formula has no value.
        {"L1A+(QQH MOD 0)", "12+(2014122 MOD 0)", ""},
        // Something the engine refuses: no value, the expression with its columns' values.
        {"L1A+XYZ", "12+XYZ", ""},
    };
    for (const Case& c : cases) {
        const StepRow s = steps(h, c.gongshi);
        EXPECT_EQ(s.text, c.text) << c.gongshi.toStdString();
        EXPECT_EQ(s.value, c.value) << c.gongshi.toStdString();
    }
}

TEST(CalculationSteps, TermRuleLeavesOutWhatItCannotRead)
{
    const verify::History h = fixtureDraw();
    // The rule on its own: unknown terms add nothing, not even their "+".
    EXPECT_EQ(termSteps("L1A+NOPE+D2B+3", h, 0).text, "12+5+3");
    EXPECT_EQ(termSteps("L1A+NOPE+D2B+3", h, 0).sum, 20);
    EXPECT_EQ(termSteps("L1A +D2B", h, 0).text, "5");       // blanks around a name
    EXPECT_EQ(termSteps("L1A+(L2A MOD x)+1", h, 0).text, "12+1");
    EXPECT_EQ(termSteps("L1A+2.5", h, 0).sum, 14);          // half to even
    EXPECT_EQ(termSteps("L1A+3.5", h, 0).sum, 16);
    EXPECT_EQ(termSteps("QQH+L1A", h, 0).sum, 2014134);     // no 16-bit limit
}
