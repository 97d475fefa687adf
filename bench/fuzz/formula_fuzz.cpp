// Fuzz run of the formula engine and the formula text parser: random and mutated texts through
// verify::Program::compile / evaluate and formulas::parseFormulaLine. Not a test: it is meant to
// be built with -fsanitize=address,undefined in a build folder of its own and run by hand:
//
//   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
//         -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
//   cmake --build build-asan --target fuzz_formulas -j3
//   build-asan/bin/fuzz_formulas [inputs per target = 1000000] [seed = 1]
//
// Besides the sanitizers' findings it checks what must hold for every input: a compiled
// program evaluates the same over a block of rows as row by row, the same twice, and the
// parser accepts only expressions the engine compiles. It prints a line per finding and the
// totals, and exits non-zero when anything was found.
#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/module1.h"
#include "formulas/jiexi.h"
#include "verify/formula_engine.h"
#include "verify/formula_generator.h"
#include "verify/history.h"

namespace {

// One generator for every random choice, seeded in main from the command line, so the same seed
// and count give the same inputs.
std::mt19937_64 rng;

// Both ends inclusive: uniform(0, 5) gives one of six values.
int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
// Picks any element of a fixed array with equal chance.
template <typename T, size_t N>
const T& pick(const T (&a)[N]) { return a[size_t(uniform(0, int(N) - 1))]; }

// Engine tokens together with near misses: unbalanced brackets, non-ASCII letters whose case
// mapping gives S or K, integers and doubles at and past their ranges, SQL words, a surrogate pair
// and a NUL.
const char16_t* const kTokens[] = {
    u"L1A", u"l2b", u"D7Q", u"d3k", u"SQQH", u"qqh", u"PF", u"ZFHW", u"QHW", u"[L1A]", u"[sqqh]", u"[D2C]",
    u"[L1A", u"[]", u"[ ]", u"]", u"[\u017FQQH]", u"[L1\u212A]", u"L8A", u"canshu", u"S1A",
    u"0", u"1", u"7", u"49", u"2147483647", u"2147483648", u"-2147483648", u"1e308", u"1e309", u"0.5", u"2.5",
    u".5", u"3.", u"1E5", u"1e-5", u"99999999999999999999", u"0.0000001",
    u"+", u"-", u"*", u"/", u"\\", u" MOD ", u" AND ", u" OR ", u" XOR ", u" NOT ", u"mod", u"not",
    u"=", u"<>", u"<", u">", u"<=", u">=", u"(", u")", u"((", u"))", u" ", u"\t", u";", u"'", u"\"",
    u"SELECT", u"--", u"平", u"码", u"\u3000", u"\uFFFF", u"\U0001F600", u"\0",
};

// Words of formula lines as the files hold them.
const char16_t* const kLineTokens[] = {
    u"[L特码类]", u"[D生肖类]", u"[L", u"]", u"[", u"平1码", u"平2码", u"平6码", u"特码", u"平1肖", u"特肖",
    u"落2肖", u"平一码", u"平1波", u"平2尾", u"期数", u"上期", u"下期", u"=下期杀特码", u"=下期生生肖",
    u"=下期留一波色", u"=下期", u"杀", u"生", u"留", u"一", u"连准", u"：2期；", u"\u3000", u"</STYLE>",
    u"+", u"-", u"*", u"/", u"(", u")", u"1", u"49", u"0.5", u" ", u"L1A", u"SQQH", u"类",
};

// Between 0 and maxTokens pieces; 5% are one random UTF-16 unit 1..0xFFFF, which may be a lone
// surrogate.
QString randomText(const char16_t* const* tokens, size_t count, int maxTokens)
{
    QString s;
    const int n = uniform(0, maxTokens);
    for (int i = 0; i < n; ++i) {
        if (chance(0.05)) {
            s += QChar(char16_t(uniform(1, 0xFFFF)));
        } else {
            const char16_t* t = tokens[size_t(uniform(0, int(count) - 1))];
            // The NUL token is tested by its first unit, since fromUtf16 stops at NUL and would
            // give an empty string.
            s += t[0] == 0 ? QString(QChar(0)) : QString::fromUtf16(t);
        }
    }
    return s;
}

const char16_t* const kOperands[] = {u"L1A", u"l2b", u"D7Q", u"SQQH", u"QQH", u"PF", u"[L3C]", u"[d4K]", u"0",
                                     u"1", u"7", u"49", u"2147483647", u"2147483648", u"1e308", u"2.5", u".5"};
const char16_t* const kOperators[] = {u"+", u"-", u"*", u"/", u"\\", u" MOD ", u" AND ", u" OR ", u" XOR ",
                                      u"=", u"<>", u"<", u">", u"<=", u">="};

// An expression of the grammar (most of the time): operands and operators in turn, with signs,
// NOT and parentheses here and there.
QString randomExpression(int maxTerms)
{
    QString s;
    // open counts unclosed parentheses; closes are drawn only while it is positive, and the rest
    // are appended at the end, so the parentheses balance.
    int open = 0;
    const int n = uniform(1, maxTerms);
    for (int i = 0; i < n; ++i) {
        if (i) s += QString::fromUtf16(pick(kOperators));
        while (chance(0.15)) s += chance(0.5) ? u"-" : u"NOT ";
        while (chance(0.2)) {
            s += u'(';
            ++open;
        }
        s += QString::fromUtf16(pick(kOperands));
        while (open && chance(0.3)) {
            s += u')';
            --open;
        }
    }
    s += QString(open, u')');
    return s;
}

// Shapes that once took the stack: long chains and deep nesting of every kind.
QString outsized()
{
    // Half the time n is up to 12,000, otherwise up to 200,000, so both moderate and very long
    // shapes come up.
    const int n = chance(0.5) ? uniform(1, 12000) : uniform(1, 200000);
    switch (uniform(0, 5)) {
    case 0: return QStringLiteral("1") + QStringLiteral("+1").repeated(n);
    case 1: return QString(n, u'(') + u'1' + QString(n, u')');
    case 2: return QString(n, u'-') + u'1';
    case 3: return QStringLiteral("NOT ").repeated(n) + u'1';
    case 4: return QStringLiteral("L1A*").repeated(n) + u'2';
    // With n = 3 this gives (1+(1+(1+1))).
    default: return QStringLiteral("(1+").repeated(n) + u'1' + QString(n, u')');
    }
}

QString mutate(QString s)
{
    const int edits = uniform(1, 6);
    for (int e = 0; e < edits; ++e) {
        const int len = int(s.size());
        // at runs to len inclusive, so an insert can also append at the end.
        const int at = uniform(0, len);
        switch (uniform(0, 5)) {
        case 0: s.insert(at, QChar(char16_t(uniform(1, 0xFFFF)))); break;
        case 1: s.insert(at, QString::fromUtf16(pick(kTokens))); break;
        // The count may run past the end; QString::remove then removes up to the end.
        case 2: if (len) s.remove(uniform(0, len - 1), uniform(1, 4)); break;
        case 3: if (len) s[uniform(0, len - 1)] = QChar(char16_t(uniform(32, 126))); break;
        // Duplicates a piece of the string itself, up to 16 units that mid clamps to the end, at
        // the chosen place.
        case 4: if (len) s.insert(at, s.mid(uniform(0, len - 1), uniform(1, 16))); break;
        default: s.insert(at, QString::fromUtf16(pick(kLineTokens))); break;
        }
    }
    return s;
}

// Leaves 5% of the cells unset as Null; every value set is whole: mostly −50..2,025,200, 2% a
// truncated value within ±1e10, 1% ±2147483647.
verify::History makeHistory(int rows)
{
    verify::History h(rows);
    std::uniform_real_distribution<double> any(-1e10, 1e10);
    for (int c = 0; c < verify::kColumnCount; ++c)
        for (int r = 0; r < rows; ++r) {
            if (chance(0.05)) continue;   // Null
            double v = uniform(-50, 2025200);
            if (chance(0.02)) v = std::trunc(any(rng));
            if (chance(0.01)) v = chance(0.5) ? 2147483647 : -2147483647;
            h.setValue(c, r, v);
        }
    return h;
}

// Two NaNs count as equal, so Null rows match between evaluations.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

int findings = 0;
long compiled = 0, accepted = 0;
void finding(const char* what, const QString& input)
{
    ++findings;
    // The input is cut to 300 characters so outsized texts keep the report readable.
    std::printf("FINDING: %s: %s\n", what, input.left(300).toUtf8().constData());
}

// Texts that do not compile are dropped; a compiled program is evaluated over all rows into block,
// then every 61st row alone, an empty result standing for NaN.
void engineInput(const QString& text, const verify::History& h, std::vector<double>& block)
{
    const auto p = verify::Program::compile(text);
    if (!p) return;
    ++compiled;
    const int rows = h.rowCount();
    p->evaluate(h, 0, rows, block.data());
    for (int r = 0; r < rows; r += 61) {
        const auto v = p->evaluateRow(h, r);
        if (!same(v ? *v : NAN, block[size_t(r)])) return finding("block and row evaluation differ", text);
        // A program that calls itself whole must give no fraction on any checked row.
        if (v && p->isWhole() && *v != std::trunc(*v)) return finding("a whole program gave a fraction", text);
    }
    std::vector<double> again(block.size());
    // The second evaluation starts at row 5, so its first value lands in again[0] and row r is
    // compared at r − 5.
    p->evaluate(h, 5, rows, again.data());
    for (int r = 5; r < rows; ++r)
        if (!same(again[size_t(r - 5)], block[size_t(r)])) return finding("evaluation depends on the range", text);
}

// The input's index chooses the settings: i = 13 gives edition 1, bolYear and bolDqkj on,
// bolKillMode off, variant 1, so successive inputs cycle through the combinations.
void parserInput(const QString& line, int i)
{
    formulas::ParseSettings s;
    s.banben = app::Banben(i % 4);
    s.bolYear = i & 4;
    s.bolDqkj = i & 8;
    s.bolKillMode = i & 16;
    const auto variant = formulas::ParseVariant(i % 3);
    const formulas::ParseResult r = formulas::parseFormulaLine(line, variant, s);
    accepted += r.accepted() ? 1 : 0;
    // Every line the parser accepts must give a formula the engine also takes.
    if (r.accepted() && !verify::isValidFormula(r.gongshi)) finding("parser accepted what the engine refuses", line);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without arguments, a million inputs per target and seed 1.
    const long inputs = argc > 1 ? std::atol(argv[1]) : 1000000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    rng.seed(seed);
    app::resetModule1(app::BanbenTema);

    const verify::History h = makeHistory(300);
    std::vector<double> block(size_t(h.rowCount()));
    verify::FormulaGenerator gen(seed);
    std::vector<QString> seeds;
    // 200 generated formulas, the last option alternating, serve both as inputs as they are and as
    // material for mutation.
    for (int i = 0; i < 200; ++i) seeds.push_back(gen.next(verify::GeneratorOptions{1, 12, true, i % 2 == 0}).gongshi);
    const std::vector<QString> lineSeeds = {
        QStringLiteral("[L特码类]平1码+平2码=下期杀特码连准：2期"), QStringLiteral("[D生肖类]平1肖+特肖+5"),
        QStringLiteral("[L波色类]平1波+平2波=下期特码"), QStringLiteral("[L类公式]平1码+平2码=下期生生肖"),
        QStringLiteral("(平1码+期数)*2-落2肖"), QStringLiteral("[L特码类](平1码 MOD 7)+上期平2码"),
    };

    const auto t0 = std::chrono::steady_clock::now();
    long outsizedCount = 0;
    for (long i = 0; i < inputs; ++i) {
        QString text;
        // 20% random tokens, 25% grammar expressions (one in ten up to 400 terms), 15% generated
        // formulas, 15% mutated expressions, 15% mutated formulas, 9% long mutated token texts, 1%
        // outsized shapes.
        const int kind = uniform(0, 99);
        if (kind < 20) text = randomText(kTokens, std::size(kTokens), 40);
        else if (kind < 45) text = randomExpression(chance(0.1) ? 400 : 20);
        else if (kind < 60) text = seeds[size_t(uniform(0, int(seeds.size()) - 1))];
        else if (kind < 75) text = mutate(randomExpression(12));
        else if (kind < 90) text = mutate(seeds[size_t(uniform(0, int(seeds.size()) - 1))]);
        else if (kind < 99) text = mutate(randomText(kTokens, std::size(kTokens), 400));
        else { text = outsized(); ++outsizedCount; }
        engineInput(text, h, block);
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (long i = 0; i < inputs; ++i) {
        QString line;
        const int kind = uniform(0, 99);
        // 25% random line words, 20% a seed line with up to six words added, 45% mutated seed
        // lines, 9% a mutated generated formula behind a caption, 1% an outsized shape behind a
        // caption.
        if (kind < 25) line = randomText(kLineTokens, std::size(kLineTokens), 40);
        else if (kind < 45) line = lineSeeds[size_t(uniform(0, int(lineSeeds.size()) - 1))] +
                                   randomText(kLineTokens, std::size(kLineTokens), 6);
        else if (kind < 90) line = mutate(lineSeeds[size_t(uniform(0, int(lineSeeds.size()) - 1))]);
        else if (kind < 99) line = QStringLiteral("[L特码类]") + mutate(seeds[size_t(uniform(0, int(seeds.size()) - 1))]);
        else line = QStringLiteral("[L特码类]") + outsized();
        parserInput(line, int(i));
    }
    const auto t2 = std::chrono::steady_clock::now();
    const auto secs = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    std::printf("engine: %ld inputs (%ld outsized, %ld compiled) in %.1f s\n", inputs, outsizedCount, compiled,
                secs(t0, t1));
    std::printf("parser: %ld inputs (%ld accepted) in %.1f s\n", inputs, accepted, secs(t1, t2));
    std::printf("findings: %d\n", findings);
    // The exit code is 1 when any finding was printed, so a script can tell a clean run by it.
    return findings ? 1 : 0;
}
