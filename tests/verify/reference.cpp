/*
 * Verifies a formula by an independent route. An Interpreter parses the formula text by recursive
 * descent and evaluates it on one history row under Jet-like rules: whole numbers use checked
 * 32-bit Long arithmetic, where overflow gives Null, and Null spreads through operators. verify
 * evaluates every row, turns each row's rounded value into the next row's prediction, and reads
 * the prediction's zodiac, colour and element. It then tests the category's three-valued
 * statements against the draw's balls to get a hit or a miss. Last, it sums a window of verdicts
 * into runs, rates and per-number figures.
 */
#include "verify/reference.h"

#include <QString>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/vb.h"

namespace reference {

namespace vb = platform::vb;
using verify::History;
using Num = std::optional<int64_t>;
using Tri = std::optional<bool>;

namespace {

// Long (32-bit) arithmetic as Jet does it: a result outside the range is an overflow (Null).
std::optional<int32_t> checkedLong(__int128 r)
{
    // The sum or product is formed in __int128 first, so no int64 input can wrap before the range
    // check; 2147483647 * 2 = 4294967294 is above the Long maximum and gives Null.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(r);
}
std::optional<int32_t> addLong(int64_t a, int64_t b) { return checkedLong(__int128(a) + b); }
std::optional<int32_t> subLong(int64_t a, int64_t b) { return checkedLong(__int128(a) - b); }
std::optional<int32_t> mulLong(int64_t a, int64_t b) { return checkedLong(__int128(a) * b); }
// a / b as a Double; Null when b = 0.
vb::Value divide(vb::Value a, vb::Value b)
{
    // A Null operand or a zero divisor gives Null rather than an infinity; mulExpr marks every
    // quotient as not whole, even 6 / 3.
    if (!a || !b || *b == 0.0) return std::nullopt;
    return *a / *b;
}

// ---------------------------------------------------------------------------------------------
// The expression, interpreted on one draw.

struct V {
    // whole marks a value handled as a Long: + - * and unary minus on two whole values use checked
    // 32-bit arithmetic, while any non-whole operand switches to plain double arithmetic.
    vb::Value v;
    bool whole = true;
};

// The Interpreter holds references to the text and the history, so both must outlive it; i_ and
// bad_ are never reset, so a second run call would start at the end of the text.
class Interpreter {
public:
    Interpreter(const QString& s, const History& h, int row) : s_(s), h_(h), row_(row) {}

    // The whole text must form one expression: a syntax error, an unknown column or any text left
    // over makes run return false.
    bool run(vb::Value& out)
    {
        const V r = xorExpr();
        skip();
        if (bad_ || i_ != s_.size()) return false;
        out = r.v;
        // A Double result that became infinite or NaN, such as 1e308 * 10, turns into Null; whole
        // results are already range-checked.
        if (!r.whole && out && !std::isfinite(*out)) out.reset();
        return true;
    }

private:
    void skip()
    {
        while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t')) ++i_;
    }
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
    // Matches without regard to case and only as a whole word, with no identifier character on
    // either side, so XOR1 or MODE do not count as XOR or MOD.
    bool keyword(const char* w)
    {
        skip();
        const int n = int(strlen(w));
        if (s_.mid(i_, n).compare(QLatin1String(w), Qt::CaseInsensitive) != 0) return false;
        if (i_ + n < s_.size() && identChar(s_[i_ + n])) return false;
        if (i_ > 0 && identChar(s_[i_ - 1])) return false;
        i_ += n;
        return true;
    }
    bool symbol(const char* t)
    {
        skip();
        const int n = int(strlen(t));
        if (s_.mid(i_, n) != QLatin1String(t)) return false;
        // "<" is not the start of "<>" or "<=", ">" not of ">="
        if (n == 1 && (t[0] == '<' || t[0] == '>') && i_ + 1 < s_.size() && (s_[i_ + 1] == u'>' || s_[i_ + 1] == u'='))
            return false;
        i_ += n;
        return true;
    }

    // A Null result stays whole only if both operands were whole; 2147483647 + 1 overflows to
    // Null, but 2147483647.0 + 1 gives the Double 2147483648.
    static V add(V a, V b, int sign)
    {
        if (!a.v || !b.v) return {std::nullopt, a.whole && b.whole};
        if (a.whole && b.whole) {
            const auto r = sign > 0 ? addLong(int64_t(*a.v), int64_t(*b.v)) : subLong(int64_t(*a.v), int64_t(*b.v));
            return {r ? vb::Value(*r) : std::nullopt, true};
        }
        return {sign > 0 ? *a.v + *b.v : *a.v - *b.v, false};
    }
    static V mul(V a, V b)
    {
        if (!a.v || !b.v) return {std::nullopt, a.whole && b.whole};
        if (a.whole && b.whole) {
            const auto r = mulLong(int64_t(*a.v), int64_t(*b.v));
            return {r ? vb::Value(*r) : std::nullopt, true};
        }
        return {*a.v * *b.v, false};
    }
    // Gives nothing for Null and whenever vb::clng gives nothing, which the logical operators
    // below treat alike.
    static std::optional<int32_t> asLong(const vb::Value& v) { return v ? vb::clng(*v) : std::nullopt; }

    // Levels bind from Xor, the loosest, through Or, And, Not, comparisons, + and -, Mod,
    // backslash, * and /, to unary signs and primaries; each level calls the next tighter one and
    // folds left to right.
    V xorExpr()
    {
        V a = orExpr();
        while (keyword("XOR")) {
            const V b = orExpr();
            const auto x = asLong(a.v), y = asLong(b.v);
            // Bitwise on the two Longs, e.g. 6 Xor 3 = 5; a Null or unconvertible operand gives
            // Null.
            a = {x && y ? vb::Value(*x ^ *y) : std::nullopt, true};
        }
        return a;
    }
    V orExpr()
    {
        V a = andExpr();
        while (keyword("OR")) {
            const V b = andExpr();
            const auto x = asLong(a.v), y = asLong(b.v);
            // Null Or True is True; a number beyond the Long range is an overflow (Null), not a Null.
            if (x && y) a = {double(*x | *y), true};
            else if ((x && *x == -1 && !b.v) || (y && *y == -1 && !a.v)) a = {-1.0, true};
            else a = {std::nullopt, true};
        }
        return a;
    }
    V andExpr()
    {
        V a = notExpr();
        while (keyword("AND")) {
            const V b = notExpr();
            const auto x = asLong(a.v), y = asLong(b.v);
            // Null And False is False; an operand beyond the Long range makes the whole Null.
            if (x && y) a = {double(*x & *y), true};
            else if ((x && *x == 0 && !b.v) || (y && *y == 0 && !a.v)) a = {0.0, true};
            else a = {std::nullopt, true};
        }
        return a;
    }
    // Not is the bitwise complement, so Not 0 = -1 and Not 5 = -6; it binds looser than
    // comparisons, so Not 1 = 2 reads as Not (1 = 2) = -1.
    V notExpr()
    {
        if (keyword("NOT")) {
            const auto x = asLong(notExpr().v);
            return {x ? vb::Value(~*x) : std::nullopt, true};
        }
        return cmpExpr();
    }
    V cmpExpr()
    {
        V a = addExpr();
        for (;;) {
            std::function<bool(double, double)> op;
            if (symbol("<>")) op = std::not_equal_to<double>();
            else if (symbol("<=")) op = std::less_equal<double>();
            else if (symbol(">=")) op = std::greater_equal<double>();
            else if (symbol("=")) op = std::equal_to<double>();
            else if (symbol("<")) op = std::less<double>();
            else if (symbol(">")) op = std::greater<double>();
            else return a;
            const V b = addExpr();
            // True is -1 and False is 0, so 1 < 2 < 3 compares the -1 of the first test with 3.
            a = {a.v && b.v ? vb::Value(op(*a.v, *b.v) ? -1.0 : 0.0) : std::nullopt, true};
        }
    }
    V addExpr()
    {
        V a = modExpr();
        for (;;) {
            if (symbol("+")) a = add(a, modExpr(), +1);
            else if (symbol("-")) a = add(a, modExpr(), -1);
            else return a;
        }
    }
    // Mod and backslash results are always marked whole, whatever the operands were.
    V modExpr()
    {
        V a = idivExpr();
        while (keyword("MOD")) a = {vb::mod(a.v, idivExpr().v), true};
        return a;
    }
    V idivExpr()
    {
        V a = mulExpr();
        while (symbol("\\")) a = {vb::intDiv(a.v, mulExpr().v), true};
        return a;
    }
    V mulExpr()
    {
        V a = unary();
        for (;;) {
            if (symbol("*")) a = mul(a, unary());
            else if (symbol("/")) a = {divide(a.v, unary().v), false};
            else return a;
        }
    }
    V unary()
    {
        if (symbol("-")) {
            const V a = unary();
            if (!a.whole) return {a.v ? vb::Value(-*a.v) : std::nullopt, false};
            // Whole negation runs as 0 - a, so negating a column value of -2147483648 overflows to
            // Null.
            return add(V{0.0, true}, a, -1);
        }
        if (symbol("+")) return unary();
        return primary();
    }
    V primary()
    {
        skip();
        if (i_ >= s_.size()) return fail();
        const QChar c = s_[i_];
        if (c == u'(') {
            ++i_;
            const V a = xorExpr();
            if (!symbol(")")) return fail();
            return a;
        }
        // A literal stays whole only without a fraction or an exponent and when it is not above
        // 2147483647, so 3000000000 reads as a Double.
        if (c.isDigit() || c == u'.') {
            int j = i_;
            bool whole = true;
            while (j < s_.size() && s_[j].isDigit()) ++j;
            if (j < s_.size() && s_[j] == u'.') {
                whole = false;
                ++j;
                while (j < s_.size() && s_[j].isDigit()) ++j;
            }
            if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E')) {
                int k = j + 1;
                if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-')) ++k;
                // An e with no digits after it is not consumed: 2e ends the number at 2 and leaves
                // e unparsed, so run fails.
                if (k < s_.size() && s_[k].isDigit()) {
                    whole = false;
                    while (k < s_.size() && s_[k].isDigit()) ++k;
                    j = k;
                }
            }
            const double v = s_.mid(i_, j - i_).toDouble();
            i_ = j;
            return {v, whole && v <= 2147483647.0};
        }
        QString name;
        // A bracketed name may hold any characters up to the next ], and an unmatched [ fails; a
        // bare name is the run of letters, digits and underscores.
        if (c == u'[') {
            const int close = int(s_.indexOf(u']', i_));
            if (close < 0) return fail();
            name = s_.mid(i_ + 1, close - i_ - 1);
            i_ = close + 1;
        } else {
            int j = i_;
            while (j < s_.size() && identChar(s_[j])) ++j;
            name = s_.mid(i_, j - i_);
            i_ = j;
        }
        // A name unknown to verify::columnId fails the parse; a known column gives this row's
        // history value, counted as whole.
        const int col = verify::columnId(name);
        if (col < 0) return fail();
        return {h_.value(col, row_), true};
    }
    V fail()
    {
        bad_ = true;
        // Moving i_ to the end stops every parsing loop, and bad_ makes run reject the result.
        i_ = int(s_.size());
        return {};
    }

    const QString& s_;
    const History& h_;
    int row_;
    int i_ = 0;
    bool bad_ = false;
};

// ---------------------------------------------------------------------------------------------
// Three-valued conditions of the hit statements.

Num jmod(Num a, int64_t m)
{
    // These helpers apply the interpreter's rules to 64-bit holders: Null in gives Null out, Mod
    // and backslash go through the vb helpers, and + - * give Null outside the Long range.
    if (!a) return std::nullopt;
    const auto r = vb::mod(double(*a), double(m));
    return r ? Num(*r) : std::nullopt;
}
Num jidiv(Num a, int64_t m)
{
    if (!a) return std::nullopt;
    const auto r = vb::intDiv(double(*a), double(m));
    return r ? Num(*r) : std::nullopt;
}
Num jadd(Num a, Num b)
{
    if (!a || !b) return std::nullopt;
    const auto r = addLong(*a, *b);
    return r ? Num(*r) : std::nullopt;
}
Num jsub(Num a, Num b)
{
    if (!a || !b) return std::nullopt;
    const auto r = subLong(*a, *b);
    return r ? Num(*r) : std::nullopt;
}
Num jmul(Num a, Num b)
{
    if (!a || !b) return std::nullopt;
    const auto r = mulLong(*a, *b);
    return r ? Num(*r) : std::nullopt;
}
// A comparison is Null when either side is Null; num turns True into -1 and False into 0, so a
// condition can be compared as a number.
Tri eq(Num a, Num b) { return a && b ? Tri(*a == *b) : std::nullopt; }
Tri ne(Num a, Num b) { return a && b ? Tri(*a != *b) : std::nullopt; }
Tri le(Num a, Num b) { return a && b ? Tri(*a <= *b) : std::nullopt; }
Tri ge(Num a, Num b) { return a && b ? Tri(*a >= *b) : std::nullopt; }
Num num(Tri t) { return t ? Num(*t ? -1 : 0) : std::nullopt; }
Num neg(Num a) { return jsub(Num(0), a); }
// False on either side wins even against Null, as True does in or3; apart from that, any Null
// gives Null. xor3 has no such shortcut.
Tri and3(Tri a, Tri b)
{
    if ((a && !*a) || (b && !*b)) return false;
    if (!a || !b) return std::nullopt;
    return true;
}
Tri or3(Tri a, Tri b)
{
    if ((a && *a) || (b && *b)) return true;
    if (!a || !b) return std::nullopt;
    return false;
}
Tri xor3(Tri a, Tri b) { return a && b ? Tri(*a != *b) : std::nullopt; }

// Numbers in these lists, searched as two-digit texts, are red or blue; every other number is
// green.
const QString kRed = QStringLiteral("01、02、07、08、12、13、18、19、23、24、29、30、34、35、40、45、46");
const QString kBlue = QStringLiteral("03、04、09、10、14、15、20、25、26、31、36、37、41、42、47、48");

struct DrawState {
    int row;
    // P is the prediction; sx, bs and wx are its zodiac, colour and element readings; sqqh and qqh
    // are the row's SQQH and QQH values.
    Num P, sx, bs, wx, sqqh, qqh;
};

}  // namespace

// Null comes back both for a Null result and for a failed parse; ok, when given, tells the two
// apart.
std::optional<double> evaluate(const QString& expr, const History& h, int row, bool* ok)
{
    vb::Value v;
    const bool good = Interpreter(expr, h, row).run(v);
    if (ok) *ok = good;
    return good ? v : std::nullopt;
}

Result verify(const History& h, const verify::Formula& f, const verify::Settings& s)
{
    const int n = h.rowCount();
    Result res;
    // -1 marks a row with no verdict, 1 a hit and 0 a miss.
    res.verdicts.assign(size_t(n), -1);
    auto col = [&](int column, int row) -> Num {
        const auto v = h.value(column, row);
        return v ? Num(int64_t(*v)) : std::nullopt;
    };
    // An issue splits into year and three-digit serial, and a serial up to the year's intChunjie
    // entry belongs to the year before: with entry 19, 2010019 gives 2009 and 2010020 gives 2010.
    auto zodiacYear = [&](int64_t issue) {
        const int64_t y = issue / 1000, serial = issue % 1000;
        if (y < 0 || y > 2096) return y;   // outside the table: the calendar year
        return serial <= s.intChunjie[y] ? y - 1 : y;
    };

    // canshu of every draw, then PreCanshu: the rounded value of the draw before.
    std::vector<vb::Value> canshu(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) canshu[r] = evaluate(f.gongshi, h, r);
    std::vector<Num> pre(static_cast<size_t>(n));
    // Row 0 never has a prediction, and no row gets one when the previous value is Null or
    // vb::clng cannot convert it.
    for (int r = 1; r < n; ++r)
        if (canshu[r - 1])
            if (const auto c = vb::clng(*canshu[r - 1])) pre[r] = *c;

    // Y is the zodiac year of the newest row's SQQH, 0 with no rows or a Null SQQH; Y and its
    // intChunjie entry C feed only the zodiac category.
    const int64_t Y = n > 0 && col(verify::SQQH, n - 1) ? zodiacYear(*col(verify::SQQH, n - 1)) : 0;
    // An untestable formula leaves every verdict at -1: a category outside 0 to 15, a Pingwei
    // position outside 1 to 6, or a zodiac formula whose Y lies outside the intChunjie table.
    bool testable = f.maType >= 0 && f.maType <= 15;
    if (s.banben == app::BanbenPingwei && (s.intPingWei < 1 || s.intPingWei > 6)) testable = false;
    if (f.maType == 1 && (Y < 0 || Y > 2096)) testable = false;
    const Num C = testable && f.maType == 1 ? Num(s.intChunjie[Y]) : std::nullopt;
    // With bolDasSetup on, the parity test becomes (P + 2 - 1) Mod 2, so P = 4 gives 1 instead of
    // 0.
    const int64_t D = s.bolDasSetup ? -1 : 0;
    // Positions in intSxShunxu and intSxNianling of the six zodiacs that form one group in
    // category 7; the other six form the second group.
    const int dom[6] = {1, 6, 7, 9, 10, 11};

    // The WHERE values of the category's statements for one ball (the keep statements in the
    // any-of form, or the kill or keep statements of the position form).
    auto statements = [&](const DrawState& d, int ball, bool kill, bool anyOf) -> std::vector<Tri> {
        auto L = [&](char x) { return col(verify::attributeColumn(ball, x), d.row); };
        const Num P = d.P;
        // The any-of form always uses the keep statements; the kill statements test the opposite
        // matches.
        const bool keep = anyOf || !kill;
        const Num parity = jmod(jadd(jadd(P, 2), D), 2);
        switch (f.maType) {
        case 0: {
            // Remainder 0 stands for 49: P = 98 gives m = 0, which matches only a ball A of 49,
            // while P = 50 gives 1.
            const Num m = jmod(P, 49), A = L('A');
            // In the any-of form the first statement also needs m to be non-zero, so remainder 0
            // can match only through the 49 statement.
            if (anyOf) return {and3(eq(m, A), ne(m, 0)), and3(eq(A, 49), eq(m, 0))};
            if (keep) return {eq(m, A), and3(eq(A, 49), eq(m, 0))};
            return {and3(ne(m, A), ne(m, 0)), and3(ne(A, 49), eq(m, 0))};
        }
        case 1: {
            // P is shifted by Y - 1 less the QQH year, plus one when this row's SQQH serial is at
            // most C; the 12000 and the +12 before the last Mod keep the index between 0 and 11.
            const Num x = jsub(jsub(jadd(jadd(12000, P), Y - 1), jidiv(d.qqh, 1000)), num(le(jmod(d.sqqh, 1000), C)));
            const Num lhs = jmod(jadd(jadd(jmod(x, 12), 12), s.intSxIni), 12);
            const Num rhs = jmod(L('B'), 12);
            return {keep ? eq(lhs, rhs) : ne(lhs, rhs)};
        }
        case 2: return {keep ? eq(jmod(P, 5), L('E')) : ne(jmod(P, 5), L('E'))};
        case 3: return {keep ? eq(jmod(P, 10), L('F')) : ne(jmod(P, 10), L('F'))};
        case 4: {
            const Num m = jmod(P, 49), G = L('G');
            // Digit sum of the remainder: P = 39 gives 3 + 9 = 12; remainder 0 matches only G =
            // 13.
            const Num sum = jadd(jidiv(m, 10), jmod(m, 10));
            if (keep) return {and3(eq(sum, G), ne(m, 0)), and3(eq(G, 13), eq(m, 0))};
            return {and3(ne(sum, G), ne(m, 0)), and3(ne(G, 13), eq(m, 0))};
        }
        case 5: return {keep ? eq(parity, L('K')) : ne(parity, L('K'))};
        case 6: return {keep ? eq(parity, L('L')) : ne(parity, L('L'))};
        case 7: {
            // m1 tells whether the predicted zodiac is in the group, m2 whether the ball's B is;
            // keep needs them to agree and kill needs them to differ, with Null staying Null.
            Tri m1 = false, m2 = false;
            for (int k : dom) {
                m1 = or3(m1, eq(d.sx, s.intSxShunxu[k]));
                m2 = or3(m2, eq(L('B'), s.intSxNianling[k]));
            }
            return {keep ? eq(num(m1), num(m2)) : xor3(m1, m2)};
        }
        case 8: {
            const Tri c = keep ? eq(jidiv(d.bs, 2), L('C')) : ne(jidiv(d.bs, 2), L('C'));
            const Tri p = keep ? eq(parity, L('K')) : ne(parity, L('K'));
            return {keep ? and3(c, p) : or3(c, p)};
        }
        case 9: {
            // With intDsIni set, remainder 0 reads as segment 7 and 1 to 6 stay: P = 7 gives 0 + 7
            // - 0 = 7, and P = 8 gives 8 - 7 = 1.
            const Num seg = s.intDsIni != 0
                                ? jsub(jadd(jmod(P, 7), 7), jmul(jidiv(jadd(jmod(P, 7), 6), 7), 7))
                                : jmod(P, 7);
            return {keep ? eq(seg, L('H')) : ne(seg, L('H'))};
        }
        case 10: {
            // An odd P gives -1 and matches a ball whose M is 1; an even P gives 0 and matches M =
            // 0, since M is negated first.
            const Num big = num(eq(jmod(P, 2), 1));
            return {keep ? eq(big, neg(L('M'))) : ne(big, neg(L('M')))};
        }
        case 11: return {keep ? eq(jmod(d.bs, 3), L('C')) : ne(jmod(d.bs, 3), L('C'))};
        case 12: return {keep ? eq(d.wx, L('D')) : ne(d.wx, L('D'))};
        case 13: return {keep ? eq(jmod(P, 12), jmod(L('A'), 12)) : ne(jmod(P, 12), jmod(L('A'), 12))};
        case 14: {
            // P Mod 4 of 2 or 3 reads as big (-1), 0 or 1 as small (0), and parity is tested as
            // well.
            const Num big = num(ge(jmod(P, 4), 2));
            const Tri a = keep ? eq(big, neg(L('M'))) : ne(big, neg(L('M')));
            const Tri p = keep ? eq(parity, L('K')) : ne(parity, L('K'));
            return {keep ? and3(a, p) : or3(a, p)};
        }
        default: {   // 15
            const Num half = jidiv(jmod(P, 10), 2);
            const Tri a = keep ? eq(half, L('E')) : ne(half, L('E'));
            const Tri p = keep ? eq(parity, L('K')) : ne(parity, L('K'));
            return {keep ? and3(a, p) : or3(a, p)};
        }
        }
    };

    for (int r = 0; r < n && testable; ++r) {
        if (!pre[r]) continue;   // no prediction: no verdict
        DrawState d{r, pre[r], {}, {}, {}, col(verify::SQQH, r), col(verify::QQH, r)};
        // The number sets of the draw's zodiac year, searched as texts.
        const int64_t y = d.sqqh ? zodiacYear(*d.sqqh) : 0;
        // Maps P to a number such as 50 to 1 or 49 to 49; the zodiac, colour and element lists are
        // searched for its two-digit text, e.g. 01.
        const Num number = jadd(jmod(jsub(d.P, 1), 49), 1);
        const QString text = number ? QString::asprintf("%02d", int(*number)) : QString();
        // The zodiac defaults to the twelfth sequence value; the first k whose yearly list holds
        // the number wins, the list index stepping back one per k from the year's place in a
        // 12-year cycle counted from 1972.
        d.sx = s.intSxShunxu[11];
        for (int k = 0; k <= 10; ++k)
            if (s.strYushu[((y - 1972 - k) % 12 + 12) % 12].contains(text)) {
                d.sx = s.intSxShunxu[k];
                break;
            }
        // With bolBsQzSetup on, the colour is the remainder P Mod 6; otherwise it is the colour
        // value of the number's list.
        if (s.bolBsQzSetup) d.bs = jmod(d.P, 6);
        else d.bs = kRed.contains(text) ? s.intBsHong : kBlue.contains(text) ? s.intBsLan : s.intBsLv;
        // Elements come by the four number sets with the fifth as fallback, by the bare P Mod 5,
        // or by the mapped rule, which matches the remainder against intWxIni to intWxIni + 3, so
        // with intWxIni 1 remainder 0 falls to intWx[4].
        if (s.bolWxQzSetup) {
            d.wx = s.intWx[4];
            for (int e = 0; e <= 3; ++e)
                if (s.strWxHaoma[e].contains(text)) {
                    d.wx = s.intWx[e];
                    break;
                }
        } else if (s.elementRule == verify::ElementRule::Bare) {
            d.wx = jmod(d.P, 5);
        } else {
            const Num rem = jmod(d.P, 5);
            d.wx = s.intWx[4];
            for (int j = 0; j <= 3; ++j)
                if (rem == s.intWxIni + j) {
                    d.wx = s.intWx[j];
                    break;
                }
        }

        // gscs turns false once any keep statement is True on any tested ball, where Null counts
        // as no match; a kill formula therefore hits when no ball matches, and after the inversion
        // a keep formula hits when some ball does.
        if (s.banben == app::BanbenPingte || s.banben == app::BanbenPingma) {
            bool gscs = true;
            const int last = s.banben == app::BanbenPingte ? 7 : 6;
            for (int ball = 1; ball <= last; ++ball)
                for (const Tri& t : statements(d, ball, false, true))
                    if (t == true) gscs = false;
            if (f.bolKill == false) gscs = !gscs;
            res.verdicts[r] = gscs ? 1 : 0;
        } else {
            // The other editions test one ball, position intPingWei for Pingwei or ball 7
            // otherwise, and hit when any statement is True.
            const int ball = s.banben == app::BanbenPingwei ? s.intPingWei : 7;
            bool gscs = false;
            for (const Tri& t : statements(d, ball, f.bolKill == true, false))
                if (t == true) gscs = true;
            res.verdicts[r] = gscs ? 1 : 0;
        }
    }

    // The window: skip N − intJsqs − 1 − SyBq draws (True = −1), or exactly one for all draws.
    int start = 0;
    if (s.intJsqs != 0) {
        // With 100 rows and intJsqs 10 the window starts at row 89 (11 rows), or at 90 with
        // bolSyBq; a skip of 0 or less keeps row 0.
        const int skip = n - s.intJsqs - 1 - (s.bolSyBq ? -1 : 0);
        if (skip > 0) start = skip;
    } else if (n > 0) {
        // With intJsqs 0 only row 0 is skipped, and it never has a prediction.
        start = 1;
    }
    double total = 0, trueSum = 0;
    int trueRun = 0, errRun = 0;
    verify::GsStat& st = res.stat;
    // Window rows count from k = 1, and bolZqlJq weighs row k by k squared (1, 4, 9, ...); every
    // row adds to total, and a verdict of -1 counts as a miss.
    for (int r = start, k = 1; r < n; ++r, ++k) {
        const double w = s.bolZqlJq ? std::pow(double(k), 2.0) : 1.0;
        total += w;
        if (res.verdicts[r] == 1) {
            errRun = 0;
            trueSum += w;
            ++trueRun;
            if (st.intGsTrueCon < trueRun) st.intGsTrueCon = trueRun;
        } else {
            trueRun = 0;
            ++errRun;
            if (st.intGsErrCon < errRun) st.intGsErrCon = errRun;
        }
    }
    // At most one of the two closing runs is non-zero: the run of hits or misses that reaches the
    // newest row.
    st.intGsTrueLst = trueRun;
    st.intGsErrLst = errRun;
    st.lngGsTrueSum = int64_t(trueSum);
    st.lngYsTotal = int64_t(total);
    // Weighted hit share in percent, set only for a non-empty window; the two sums are truncated
    // into the Long fields.
    if (total > 0) st.sglGsRate = float(trueSum / total * 100.0);

    // Per-number figures.
    static const int div[16] = {1, 12, 5, 9, 13, 2, 2, 2, 6, 7, 2, 3, 5, 12, 4, 10};
    // div holds each category's divisor; a kill formula multiplies hit runs and divides miss runs
    // by it, and a keep formula does the reverse.
    if (f.maType >= 0 && f.maType <= 15) {
        const double d = div[f.maType];
        const bool kill = f.bolKill != false;
        auto over = [&](int run) { return float(run / d); };
        auto times = [&](int run) { return float(run * d); };
        st.sglGsTrueLstPer = kill ? times(st.intGsTrueLst) : over(st.intGsTrueLst);
        st.sglGsErrLstPer = kill ? over(st.intGsErrLst) : times(st.intGsErrLst);
        st.sglGsTrueConPer = kill ? times(st.intGsTrueCon) : over(st.intGsTrueCon);
        st.sglGsErrConPer = kill ? over(st.intGsErrCon) : times(st.intGsErrCon);
        // A kill rate of 90 with divisor 12 becomes 100 - 10 / 12, about 99.17, while a keep rate
        // of 24 becomes 2.
        if (st.sglGsRate) st.sglGsRatePer = kill ? float(100.0 - (100.0 - *st.sglGsRate) / d) : float(*st.sglGsRate / d);
    }
    return res;
}

}  // namespace reference
