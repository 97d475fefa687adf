/*
 * Reproduces VB numeric conversions and text parsing on top of the C++ library. Values are rounded
 * half to even, then narrowed to Integer or Long with a range check. Every failure (overflow,
 * division by zero, a Null operand, a text that is not a number) comes back as an empty optional.
 * The double overloads of mod and intDiv do the work, and the Value overloads only add Null
 * propagation. isNumeric decides whether a whole text is a number, val reads the number at its
 * start, and csng calls val only after isNumeric has accepted the text.
 */
#include "platform/vb.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>

namespace platform::vb {

double roundHalfEven(double x)
{
    double r = std::round(x);             // half away from zero
    // Only an exact .5 fraction is redirected: halving and rounding picks the even neighbour, e.g.
    // 2.5 -> round(1.25) = 1 -> 2, 3.5 -> round(1.75) = 2 -> 4, -2.5 -> round(-1.25) = -1 -> -2.
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

namespace {
template <typename T>
std::optional<T> narrow(double r)
{
    // NaN and infinities fail here as well, so only a finite value inside T's range ever reaches
    // the cast.
    if (!std::isfinite(r) || r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(r);
}
template <typename T>
std::optional<T> narrow(int64_t r)
{
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(r);
}
}  // namespace

std::optional<int16_t> cint(double x) { return narrow<int16_t>(roundHalfEven(x)); }
std::optional<int32_t> clng(double x) { return narrow<int32_t>(roundHalfEven(x)); }

std::optional<int32_t> mod(double a, double b)
{
    auto ia = clng(a), ib = clng(b);
    // Both operands are rounded first, so 7.5 Mod 2 is computed as 8 Mod 2 = 0, and -7 Mod 3 gives
    // -1.
    if (!ia || !ib || *ib == 0) return std::nullopt;
    if (*ib == -1) return 0;   // avoids the INT_MIN % -1 trap; the remainder is 0 anyway
    return *ia % *ib;          // C++ keeps the sign of the dividend, as VB does
}

std::optional<int32_t> intDiv(double a, double b)
{
    auto ia = clng(a), ib = clng(b);
    if (!ia || !ib || *ib == 0) return std::nullopt;
    return narrow<int32_t>(static_cast<int64_t>(*ia) / *ib);   // truncates toward zero
}

Value mod(Value a, Value b)
{
    if (!a || !b) return std::nullopt;
    auto r = mod(*a, *b);
    return r ? Value(*r) : std::nullopt;
}

Value intDiv(Value a, Value b)
{
    if (!a || !b) return std::nullopt;
    auto r = intDiv(*a, *b);
    return r ? Value(*r) : std::nullopt;
}

// The sum is taken in 64 bits and then checked: 32767 + 1 = 32768 gives nullopt.
std::optional<int16_t> addInt(int32_t a, int32_t b) { return narrow<int16_t>(int64_t(a) + b); }

}  // namespace platform::vb

namespace platform::vb {

double val(const QString& text)
{
    // The characters that count, blanks, tabs and line feeds dropped.
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        // Blanks are dropped wherever they stand, so "1 2" reads as 12. Any character above 127
        // ends the text.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (c.unicode() > 127) break;
        s.push_back(char(c.unicode()));
    }
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        double v = 0;
        for (i = 2; i < s.size(); ++i) {
            // For example, "&H1F" gives 31. The first digit outside the base ends the number, and
            // "&H" alone gives 0. Digits accumulate in an unsigned double, so "&HFFFF" gives
            // 65535.
            const int d = std::isdigit(uchar(s[i])) ? s[i] - '0'
                          : (base == 16 && std::isxdigit(uchar(s[i]))) ? std::tolower(uchar(s[i])) - 'a' + 10
                                                                      : -1;
            if (d < 0 || d >= base) break;
            v = v * base + d;
        }
        return v;
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(uchar(s[i]))) {
            num.push_back(s[i]);
            digits = true;
        } else if (s[i] == '.' && !point) {
            num.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    // D is read like E. The exponent is appended only when digits follow it, so "1E" and "1E+"
    // both read as 1.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        const size_t start = j;
        while (j < s.size() && std::isdigit(uchar(s[j]))) exp.push_back(s[j++]);
        if (j > start) num += exp;
    }
    const double v = std::strtod(num.c_str(), nullptr);
    // An exponent beyond the double range, e.g. "1E999", yields 0 rather than infinity.
    return std::isfinite(v) ? v : 0;
}

namespace {

bool blank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool isNumeric(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && blank(text.at(b))) ++b;
    while (e > b && blank(text.at(e - 1))) --e;
    if (b == e) return false;
    const QString t = text.mid(b, e - b);
    auto digit = [&](qsizetype i, int base) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') return c.unicode() - u'0' < base;
        return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    };
    qsizetype i = 0;
    // The size check demands at least one character after the prefix. "&H" alone falls through to
    // the decimal path and fails on the '&'.
    if (t.size() > 2 && t.at(0) == u'&') {
        const QChar k = t.at(1).toUpper();
        if (k != u'H' && k != u'O') return false;
        for (i = 2; i < t.size(); ++i)
            if (!digit(i, k == u'H' ? 16 : 8)) return false;
        return true;
    }
    if (t.at(i) == u'+' || t.at(i) == u'-') ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (digit(i, 10)) digits = true;
        else if (t.at(i) == u'.' && !point) point = true;
        else break;
    }
    if (!digits) return false;
    // Unlike val, an exponent letter must be followed by digits, so "1E" is not numeric. Blanks
    // inside the text also fail the final i == t.size() check.
    if (i < t.size() && QStringLiteral("EeDd").contains(t.at(i))) {
        ++i;
        if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-')) ++i;
        const qsizetype start = i;
        while (i < t.size() && digit(i, 10)) ++i;
        if (i == start) return false;
    }
    return i == t.size();
}

std::optional<float> csng(const QString& text)
{
    if (!isNumeric(text)) return std::nullopt;
    const double v = val(text);
    // A value beyond the float range, e.g. "1E39", counts as an overflow rather than becoming
    // infinity.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(v);
}

}  // namespace platform::vb
