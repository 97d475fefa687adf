/*
 * Produces random formula texts from a Mersenne Twister seeded at construction, so that equal
 * seeds and equal options give the same sequence of formulas. next() picks a category, a flag, an
 * element count and an end constant. It then builds the expression in one of two ways: element()
 * draws single names in the plain form, and mixed() draws operators, literals and nested groups
 * around element() in the mixed form. Every random choice goes through uniform() and chance(), in
 * a fixed order.
 */
#include "verify/formula_generator.h"

#include <QStringList>

namespace verify {

namespace {

// Issue and aggregate parameters as the formula search draws them (the year left out of the issues).
const char* const kParameters[] = {
    "PH", "PHW", "PF", "PFW", "ZH", "ZHW", "ZF", "ZFW", "PFHW", "PFH", "ZFHW", "ZFH",
    "(QQH MOD 1000)", "(QQH MOD 1000)", "QHHW", "QHH", "QHW", "SQQW", "(SQQH MOD 1000)", "SQHH"};

// Range of the random end constant per category.
const int kConstantRange[16] = {48, 11, 4, 9, 12, 1, 1, 1, 5, 6, 1, 2, 4, 11, 1, 9};

// Sixteen attribute letters, one picked by uniform(0, 15).
const char kAttributeLetters[] = "ABCDEFGHIJKLMNPQ";

}  // namespace

int FormulaGenerator::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

bool FormulaGenerator::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

QString FormulaGenerator::element(const GeneratorOptions& o)
{
    // With issue parameters, position 0 (one draw in eight) picks a parameter. Otherwise the draw
    // is a ball number from 1 to 7.
    const int position = o.issueParameters ? uniform(0, 7) : uniform(1, 7);
    // Each of the 20 entries is equally likely, so "(QQH MOD 1000)", listed twice, comes twice as
    // often.
    if (position == 0) return QString::fromLatin1(kParameters[uniform(0, 19)]);
    const QChar order = chance(0.5) ? u'L' : u'D';
    const QChar letter = QLatin1Char(kAttributeLetters[uniform(0, 15)]);
    QString name = QString(order) + QString::number(position) + letter;
    if (o.mixedOperators) {
        if (chance(0.1)) name = name.toLower();
        if (chance(0.1)) name = QLatin1Char('[') + name + QLatin1Char(']');
        if (chance(0.05)) name = QStringLiteral("(%1 + 1)").arg(name);
    }
    return name;
}

QString FormulaGenerator::mixed(const GeneratorOptions& o, int elements, int depth)
{
    static const char* const kOps[] = {" + ", "+", "-", " - ", "*", " * ", " MOD ", " mod ", "\\", " \\ ", "/"};
    QString out;
    int left = elements;
    // Each pass spends the elements its term uses: one for a name or literal, `inner` for a group.
    // The text therefore holds exactly `elements` elements.
    while (left > 0) {
        if (!out.isEmpty()) {
            // Mostly sums, as stored formulas are; the other operators now and then.
            out += chance(0.6) ? QStringLiteral("+") : QString::fromLatin1(kOps[uniform(2, 10)]);
        }
        QString term;
        // Groups nest at most three levels deep. Each group holds 2 to 4 elements, never more than
        // remain.
        if (depth < 3 && left >= 2 && chance(0.2)) {
            const int inner = uniform(2, std::min(left, 4));
            term = QLatin1Char('(') + mixed(o, inner, depth + 1) + QLatin1Char(')');
            left -= inner;
        } else if (chance(0.12)) {
            term = QString::number(uniform(0, 60));
            --left;
        } else {
            term = element(o);
            --left;
        }
        // A leading minus may follow a "-" operator, giving "--x", which the grammar's unary rule
        // accepts.
        if (chance(0.08)) term = QLatin1Char('-') + term;
        out += term;
    }
    return out;
}

GeneratedFormula FormulaGenerator::next(const GeneratorOptions& o)
{
    GeneratedFormula f;
    f.maType = uniform(0, 15);
    f.bolKill = chance(0.5);
    // A maximum below the minimum collapses to the minimum.
    const int n = uniform(o.minElements, std::max(o.minElements, o.maxElements));
    // A range of 1 always gives the constant 0.
    const int constant = uniform(0, kConstantRange[f.maType] - 1);
    if (!o.mixedOperators) {
        QStringList parts;
        for (int i = 0; i < n; ++i) parts << element(o);
        parts << QString::number(constant);
        // For example three elements and constant 5 give "L3A+PH+D7Q+5".
        f.gongshi = parts.join(QLatin1Char('+'));
    } else {
        f.gongshi = mixed(o, n, 0) + QLatin1Char('+') + QString::number(constant);
    }
    return f;
}

}  // namespace verify
