// The expression compiler: the Jet arithmetic the formulas rely on, and the grammar's borders.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/vb.h"
#include "verify/formula_engine.h"
#include "verify/formula_generator.h"
#include "verify/history.h"

using namespace verify;

namespace {

// One draw: L1A 7, L2A -13, L3A 0, L4A 5, issue 2014122 / 2014123, L7A Null.
History oneDraw()
{
    History h(1);
    h.setValue(u"L1A", 0, 7);
    h.setValue(u"L2A", 0, -13);
    h.setValue(u"L3A", 0, 0);
    h.setValue(u"L4A", 0, 5);
    h.setValue(u"SQQH", 0, 2014122);
    h.setValue(u"QQH", 0, 2014123);
    return h;
}

std::optional<double> eval(const char* text)
{
    static const History h = oneDraw();
    QString error;
    const auto p = Program::compile(QString::fromLatin1(text), &error);
    EXPECT_TRUE(p.has_value()) << text << ": " << error.toStdString();
    return p ? p->evaluateRow(h, 0) : std::nullopt;
}

}  // namespace

TEST(JetArithmetic, Table)
{
    const std::optional<double> Null;
    struct Case { const char* expr; std::optional<double> value; };
    const Case cases[] = {
        // MOD keeps the sign of the dividend, \ truncates toward zero
        {"17 MOD 5", 2}, {"-17 MOD 5", -2}, {"17 MOD -5", 2}, {"-17 \\ 5", -3}, {"17 \\ -5", -3},
        {"L2A MOD 12", -1}, {"-L1A MOD 4", -3},
        // fractional operands of MOD and \ are rounded half to even first
        {"2.5 \\ 1", 2}, {"3.5 \\ 1", 4}, {"-2.5 \\ 1", -2}, {"7 \\ 2.5", 3}, {"L1A / 2 MOD 3", 1},
        {"5 / 2 MOD 2", 0},
        // precedence: unary minus, then * /, then \, then MOD, then + -, then comparisons
        {"10 MOD 4 * 2", 2}, {"10 \\ 3 MOD 2", 1}, {"10 MOD 3 \\ 2", 0}, {"1 + 10 MOD 4", 3},
        {"1 - 2 MOD 3", -1}, {"7 \\ 2 * 2", 1}, {"8 - 3 - 2", 3}, {"16 / 4 / 2", 2}, {"-2 * -3", 6},
        {"- -1", 1}, {"+5", 5}, {"L1A++5", 12}, {"L1A--L2A", -6}, {"(1 + 2) * 3", 9}, {"1 + 2 * 3", 7},
        // / is Double division
        {"L1A / 2", 3.5}, {"L1A / 2 * 2", 7}, {"1 / 3 * 3", 1},
        // division by zero is Null
        {"1 / 0", Null}, {"1 MOD 0", Null}, {"1 \\ L3A", Null}, {"5 MOD 0.4", Null}, {"0 / 0", Null},
        // Null propagates
        {"L7A + 1", Null}, {"L7A MOD 12", Null}, {"-L7A", Null}, {"L7A * 0", Null},
        // whole arithmetic is checked against the Long range; Double arithmetic is not
        {"2147483647 + 1", Null}, {"2147483647 + 1.0", 2147483648.0}, {"-2147483647 - 1", -2147483648.0},
        {"-2147483647 - 2", Null}, {"65536 * 32768", Null}, {"-65536 * 32768", -2147483648.0},
        {"46341 * 46341", Null}, {"46340 * 46340", 2147395600.0}, {"49 * 49 * 49 * 49", 5764801},
        {"3000000000 - 1", 2999999999.0}, {"3000000000 MOD 7", Null}, {"-(-2147483647 - 1)", Null},
        {"1E308 * 10", Null}, {"1E3 + 1", 1001}, {".5 * 4", 2},
        // columns and issue parts, any case, bracketed or not
        {"SQQH MOD 1000", 122}, {"(QQH MOD 1000)", 123}, {"sqqh mod 1000", 122}, {"[SQQH] Mod 1000", 122},
        {"[l1a]+[L4A]", 12}, {"(L1A + 1)", 8},
        // comparisons give True (-1) or False (0); NOT AND OR XOR are bitwise
        {"L1A = 7", -1}, {"L1A <> 7", 0}, {"L1A > L2A", -1}, {"L1A <= 6", 0}, {"L1A >= 7", -1},
        {"(L1A = 7) + 1", 0}, {"1 + 2 = 3", -1}, {"L7A = 1", Null}, {"NOT 0", -1}, {"NOT L1A", -8},
        {"7 AND 3", 3}, {"4 OR 1", 5}, {"6 XOR 3", 5}, {"1 = 1 AND 2 = 2", -1},
        {"L7A AND 0", 0}, {"L7A OR -1", -1}, {"L7A AND 1", Null}, {"L7A XOR 0", Null},
        // an operand beyond the Long range, or a Double that overflowed, is an error: Null
        {"3000000000 AND 0", Null}, {"0 AND 3000000000", Null}, {"3000000000 OR -1", Null},
        {"1E308 * 10 > 1", Null}, {"1 < 1E308 * 10", Null}, {"(1E308 * 10 = 0) OR -1", -1},
    };
    for (const Case& c : cases) {
        const auto v = eval(c.expr);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.expr << " gave " << (v ? *v : NAN);
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.expr;
        }
    }
}

TEST(JetArithmetic, AgreesWithThePlatformRulesOnRandomOperands)
{
    // The evaluator works on blocks of numbers; its MOD and \ must give what the platform's VB rules
    // give, and its sums and products of whole numbers Null beyond the Long range, halves, negatives
    // and the edges of the Long range included.
    std::mt19937_64 rng(3);
    const double edges[] = {0, 0.5, 1.5, 2.5, -0.5, -2.5, 7, -7, 49, 2147483647.0, -2147483648.0, 2147483647.5,
                            -2147483648.5, 1e10, 12.49999, 0.4};
    auto pick = [&]() -> double {
        switch (rng() % 3) {
        case 0: return edges[rng() % std::size(edges)];
        case 1: return double(int64_t(rng() % 2001) - 1000) / 2.0;
        default: return double(int64_t(rng() % 4000000001ULL) - 2000000000LL);
        }
    };
    History h(1);
    for (int i = 0; i < 3000; ++i) {
        const double a = pick(), b = pick();
        const QString sa = QString::number(a, 'f', 1), sb = QString::number(b, 'f', 1);
        const auto mod = Program::compile(QStringLiteral("(%1) MOD (%2)").arg(sa, sb))->evaluateRow(h, 0);
        const auto div = Program::compile(QStringLiteral("(%1) \\ (%2)").arg(sa, sb))->evaluateRow(h, 0);
        EXPECT_EQ(mod, platform::vb::mod(platform::vb::Value(a), platform::vb::Value(b))) << sa.toStdString() << " MOD " << sb.toStdString();
        EXPECT_EQ(div, platform::vb::intDiv(platform::vb::Value(a), platform::vb::Value(b))) << sa.toStdString() << " \\ " << sb.toStdString();
        // (the literal 2147483648 is a Double, so -2147483648 written out is one too)
        if (a == std::trunc(a) && b == std::trunc(b) && std::fabs(a) <= 2147483647.0 && std::fabs(b) <= 2147483647.0) {
            const QString ia = QString::number(qint64(a)), ib = QString::number(qint64(b));
            const auto sum = Program::compile(QStringLiteral("(%1) + (%2)").arg(ia, ib))->evaluateRow(h, 0);
            const auto product = Program::compile(QStringLiteral("(%1) * (%2)").arg(ia, ib))->evaluateRow(h, 0);
            // Whole operands give a Long: Null (an overflow) outside its range.
            auto asLong = [](double r) { return r >= -2147483648.0 && r <= 2147483647.0 ? std::optional<double>(r) : std::nullopt; };
            EXPECT_EQ(sum, asLong(a + b)) << ia.toStdString() << " + " << ib.toStdString();
            EXPECT_EQ(product, asLong(a * b)) << ia.toStdString() << " * " << ib.toStdString();
        }
    }
}

TEST(JetArithmetic, ResultTypeFollowsTheOperands)
{
    EXPECT_TRUE(Program::compile(u"L1A + L2B * 3 MOD 7 - (SQQH \\ 1000)")->isWhole());
    EXPECT_FALSE(Program::compile(u"L1A / 2")->isWhole());
    EXPECT_FALSE(Program::compile(u"L1A + 0.5")->isWhole());
    EXPECT_TRUE(Program::compile(u"(L1A / 2) MOD 3")->isWhole());
}

TEST(JetArithmetic, EvaluatesColumnsOverARangeOfRows)
{
    History h(600);   // more rows than one block of the evaluator
    for (int r = 0; r < 600; ++r) {
        h.setValue(u"L1A", r, r % 49 + 1);
        h.setValue(u"L2B", r, r % 12 + 1);
        if (r != 300) h.setValue(u"PH", r, r);
    }
    const auto p = Program::compile(u"L1A * 2 + L2B MOD 5 - PH \\ 7");
    ASSERT_TRUE(p);
    std::vector<double> out(590);
    p->evaluate(h, 5, 595, out.data());
    for (int r = 5; r < 595; ++r) {
        const double expect = (r % 49 + 1) * 2 + (r % 12 + 1) % 5 - r / 7;
        if (r == 300) {
            EXPECT_TRUE(std::isnan(out[r - 5]));
        } else {
            EXPECT_EQ(out[r - 5], expect) << r;
        }
    }
}

TEST(Grammar, AcceptsEveryFormTheFormulaReadersProduce)
{
    const char* accepted[] = {
        "L1A+L2B+L7A",
        "D1A+D2B+D7A",
        "L1B+L7F+PHW+5",
        "(L3E + 1)+(D6E + 1)",
        "PHW+PH+PFW+PF+ZHW+ZH+ZFW+ZF+PFHW+PFH+ZFHW+ZFH",
        "(QQH MOD 1000)+(SQQH MOD 1000)+(SQHH MOD 10)",
        "QQH+SQQH+QHH+SQHH+QHW+QHHW+SQQW+SQHW",
        "L1A*2-L2A/3+(L3A-L4A)*(L5A+1)",
        "  L1A  +  3  ",
        "l1a+d7q",
        "[L1A]+[sqqh]",
        "L1A - -3",
        "-L1A",
        "L1A+-5",
        "L1A \\ 2 MOD 3",
        "10",
        "L1A++5",
        "(((L1A)))",
    };
    for (const char* text : accepted) EXPECT_TRUE(isValidFormula(QString::fromLatin1(text))) << text;

    FormulaGenerator gen(7);
    for (int i = 0; i < 500; ++i) {
        const auto f = gen.next(GeneratorOptions{2, 12, true, i % 2 == 1});
        EXPECT_TRUE(isValidFormula(f.gongshi)) << f.gongshi.toStdString();
    }
}

TEST(Grammar, RefusesWhatIsNotAFormula)
{
    const char* refused[] = {
        "",                                   // nothing to evaluate
        "   ",
        "L1A+",                               // incomplete
        "(L1A+2",
        "L1A+2)",
        "L1A L2A",
        "S1A+3",                              // no such column
        "L8A",
        "L1O",
        "canshu+1",                           // work columns are no parameters
        "PreCanshu",
        "GSCS",
        "[L1A ]",
        "[L1A",
        "1; DROP TABLE Gongshi",              // SQL of any kind
        "L1A FROM Lishi",
        "(SELECT L1A FROM Lishi)",
        "L1A' OR '1'='1",
        "L1A -- comment",
        "1 UNION SELECT 2",
        "L1A; UPDATE Gongshi SET idx = 0",
        "Abs(L1A)",                           // no functions
        "L1A ^ 2",
        "L1A & L2A",
        "3.5.2",
        "L1A,L2A",
        "平1码+3",
        "L1A+\"3\"",
        "L1A MOD",
        "MOD 3",
        "NOT",
    };
    for (const char* text : refused) EXPECT_FALSE(isValidFormula(QString::fromUtf8(text))) << text;
}

TEST(Grammar, DeepNestingIsRefusedNotCrashed)
{
    QString deep = QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')'));
    EXPECT_FALSE(isValidFormula(deep));
    QString negs = QString(5000, QLatin1Char('-')) + QStringLiteral("1");
    EXPECT_FALSE(isValidFormula(negs));
    QString ok = QString(100, QLatin1Char('(')) + QStringLiteral("L1A") + QString(100, QLatin1Char(')'));
    EXPECT_TRUE(isValidFormula(ok));
}

// Chains are compiled without a call per operator: a chain far longer than any formula the
// program writes compiles and evaluates right, and any text past the length limit is refused
// before it is read, however deep it nests.
TEST(Grammar, LongChainsAndOutsizedTextsNeitherCrashNorOverflow)
{
    const History h = oneDraw();
    // 4,999 additions and a subtraction chain of the same length, inside the limit
    QString sum = QStringLiteral("L1A");
    while (sum.size() + 4 <= kMaxFormulaLength) sum += QStringLiteral("+L1A");
    const int terms = int(sum.count(QLatin1Char('+'))) + 1;
    auto p = Program::compile(sum);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->evaluateRow(h, 0), 7.0 * terms);
    QString mixed = QStringLiteral("0");
    while (mixed.size() + 8 <= kMaxFormulaLength) mixed += QStringLiteral("-L4A*2+9");
    p = Program::compile(mixed);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->evaluateRow(h, 0), -1.0 * ((mixed.size() - 1) / 8));

    QString error;
    const QString chain = QStringLiteral("1") + QStringLiteral("+1").repeated(499'999);   // 999,999 characters
    EXPECT_FALSE(Program::compile(chain, &error).has_value());
    EXPECT_TRUE(error.contains(QString::number(kMaxFormulaLength))) << error.toStdString();
    EXPECT_FALSE(isValidFormula(QString(100'000, QLatin1Char('(')) + u'1' + QString(100'000, QLatin1Char(')'))));
    EXPECT_FALSE(isValidFormula(QStringLiteral("NOT ").repeated(60'000) + u'1'));
    EXPECT_FALSE(isValidFormula(sum + QStringLiteral("+L1A")));   // one term past the limit
}

TEST(Grammar, ColumnNamesMatchInAsciiLettersOnly)
{
    // U+017F (long s) folds to s, U+212A (Kelvin sign) to k
    for (const char16_t* text : {u"[\u017FQQH]", u"[\u017Fqqh]", u"[\u017FQHW]", u"[L1\u212A]", u"[d1\u212A]"})
        EXPECT_FALSE(isValidFormula(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    for (const char* text : {"[sqqh]", "SqQh", "[l1a]", "d7q"}) EXPECT_TRUE(isValidFormula(QString::fromLatin1(text))) << text;
}
