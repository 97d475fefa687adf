/*
 * Maps a formula's value on the newest draw to a category text and the numbers that carry it.
 * LeizhiHaoma drops an empty value or one outside the Long range, then hands the value to one
 * helper per category. Each helper reduces the value with vbMod and builds its list through
 * appendNumber or appendNumbers, and a helper's nullopt becomes two empty texts. The zodiac
 * helpers read a NextDrawZodiac built by nextDrawZodiac, and every helper reads its settings from
 * app::m1().
 */
#include "verify/leizhi.h"

#include "app/edition.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "calc/category_reading.h"
#include "platform/vb.h"

namespace verify {

namespace {

using platform::vb::clng;

// A negative x can give a negative remainder; the parity rules here read -1 for a negative odd
// value.
std::optional<int32_t> vbMod(double x, int n) { return platform::vb::mod(x, static_cast<double>(n)); }

QString number(int64_t v) { return QString::number(v); }

// The number of a value: ((v - 1) Mod 49) + 1, v - 1 formed before the rounding.
std::optional<int32_t> numberOfValue(double v)
{
    // For example, v = 49 gives (48 Mod 49) + 1 = 49, and v = 50 gives 1.
    const auto r = vbMod(v - 1.0, 49);
    if (!r) return std::nullopt;
    return *r + 1;
}

std::optional<NextDrawText> tema(double v, BelowOne below)
{
    const app::Module1& m = app::m1();
    int64_t n = 0;
    // With MaAddIni the number is the remainder + 1, so v = 48 gives 49 and v = 49 gives 1.
    // Otherwise a remainder of 0 is shown as 49.
    if (m.bolMaAddIni) {
        const auto r = vbMod(v, 49);
        if (!r) return std::nullopt;
        n = *r + 1;
    } else {
        const auto r = m.intBanben == app::BanbenPingte ? numberOfValue(v) : vbMod(v, 49);
        if (!r) return std::nullopt;
        n = *r == 0 ? 49 : *r;
    }
    // The value text is always the number. The list holds it without a blank, and a number below 1
    // gets an empty list unless below is Listed.
    return NextDrawText{number(n), n >= 1 || below == BelowOne::Listed ? number(n) : QString()};
}

std::optional<NextDrawText> shengxiao(double v, const NextDrawZodiac& z)
{
    const auto r = vbMod(v, 12);
    if (!r) return std::nullopt;
    NextDrawText out;
    // The first zodiac value whose Mod 12 equals the remainder names the text. When none matches,
    // the text stays empty but the list is still built.
    for (int k = 0; k < 12; ++k) {
        if (z.sx[static_cast<size_t>(k)] % 12 == *r) {
            out.value = app::strSxName[k];
            break;
        }
    }
    // The list starts at the remainder and steps by 12: 5 gives 5 17 29 41, and 0 is left out, so
    // 0 gives 12 24 36 48.
    appendNumbers(out.numbers, *r, 49, 12);
    return out;
}

std::optional<NextDrawText> shutou(double v, BelowOne below)
{
    const auto h = vbMod(v, 5);
    if (!h) return std::nullopt;
    NextDrawText out{number(*h), {}};
    // Head 0 lists 1 to 9, since there is no number 0. Head 3 lists 30 to 39.
    if (*h == 0) appendNumbers(out.numbers, 1, 9, 1, below);
    else appendNumbers(out.numbers, 10 * int64_t(*h), 10 * int64_t(*h) + 9, 1, below);
    return out;
}

std::optional<NextDrawText> shuwei(double v, BelowOne below)
{
    const auto t = vbMod(v, 10);
    if (!t) return std::nullopt;
    NextDrawText out{number(*t), {}};
    // Tail 0 lists 10 20 30 40, and tail 7 lists 7 17 27 37 47.
    if (*t == 0) appendNumbers(out.numbers, 10, 40, 10, below);
    else appendNumbers(out.numbers, *t, int64_t(*t) + 40, 10, below);
    return out;
}

std::optional<NextDrawText> shuhe(double v)
{
    const auto mm = app::m1().intBanben == app::BanbenPingte ? numberOfValue(v) : vbMod(v, 49);
    if (!mm) return std::nullopt;
    const int64_t m = *mm;
    // A remainder of 0 reads as 49, whose digit sum is 13.
    if (m == 0) return NextDrawText{QStringLiteral("13"), QStringLiteral("49")};
    const int64_t s = m % 10 + m / 10;
    NextDrawText out{number(s), {}};
    // This keeps each number whose tens j is 0..4 and whose unit s - j is 0..9. For example, m =
    // 25 gives s = 7 and the list 7 16 25 34 43.
    for (int64_t j = 0; j <= 4; ++j)
        if (s - j >= 0 && s - j <= 9) appendNumber(out.numbers, 10 * j + (s - j));
    return out;
}

std::optional<NextDrawText> maDanshuang(double v)
{
    const auto p = vbMod(v, 2);
    if (!p) return std::nullopt;
    NextDrawText out{*p == 0 ? QStringLiteral("码双") : QStringLiteral("码单"), {}};
    // Parity 0 starts at 0, which is left out, giving 2 4 ... 48. Parity 1 gives 1 3 ... 49.
    appendNumbers(out.numbers, *p, 49, 2);
    return out;
}

std::optional<NextDrawText> heDanshuang(double v)
{
    const auto p = vbMod(v, 2);
    if (!p) return std::nullopt;
    NextDrawText out{*p == 0 ? QStringLiteral("合双") : QStringLiteral("合单"), {}};
    for (int n = 1; n <= 49; ++n)
        if ((n / 10 + n % 10) % 2 == *p) appendNumber(out.numbers, n);
    return out;
}

// 畜兽: the group is found from the zodiac whose place relative to the year Y leaves the value's
// remainder by 12; the list names the numbers of the group's zodiacs in the year Y, zodiac after
// zodiac.
std::optional<NextDrawText> chushou(double v, const NextDrawZodiac& zod)
{
    const app::Module1& m = app::m1();
    const auto isDomestic = calc::domesticOfValue(v, zod.year, m);
    if (!isDomestic) return std::nullopt;
    NextDrawText out{calc::animalGroupName(*isDomestic), {}};
    // Each sign of the chosen group adds its numbers, from its first number in year Y stepping by
    // 12, one sign after another.
    for (int k : *isDomestic ? calc::kDomesticSigns : calc::kWildSigns)
        appendNumbers(out.numbers, calc::signFirstNumber(k, zod.year, m.intSxIni, m.intSxShunxu), 49, 12);
    return out;
}

// The numbers of colour d whose parity (n And 1) is p.
QString colourNumbers(int d, int64_t p)
{
    QString list;
    const auto& row = app::m1().intBoseHm[static_cast<size_t>(d)];
    // Only slots 1..17 of the colour's row are read. Entries below 1 are skipped.
    for (int i = 1; i <= 17; ++i) {
        const int x = row[static_cast<size_t>(i)];
        if (x >= 1 && (x & 1) == p) appendNumber(list, x);
    }
    return list;
}

std::optional<NextDrawText> banbo(double v)
{
    const app::Module1& m = app::m1();
    const auto p = vbMod(v, 2);
    const auto d = calc::colourOfValue(v, calc::maBanbo, m);
    if (!p || !d) return std::nullopt;
    const QString text = calc::colourName(*d) + (*p == 0 ? QStringLiteral("双") : QStringLiteral("单"));
    // With BsQzSetup the list takes the parity p of the value itself.
    if (m.bolBsQzSetup) return NextDrawText{text, colourNumbers(*d, *p)};
    // By number the list takes the parity of the value's number.
    const auto block = platform::vb::intDiv(v - 1.0, 49);
    if (!block) return std::nullopt;
    // The value is first brought into 1..49: v = 50 gives block 1 and number 1, so the list is odd
    // even though the text says 双.
    const auto q = vbMod(v - 49.0 * *block, 2);
    if (!q) return std::nullopt;
    return NextDrawText{text, colourNumbers(*d, *q)};
}

std::optional<NextDrawText> duanshu(double v, BelowOne below)
{
    const int16_t base = app::m1().intDsIni;
    const auto s = calc::segmentOfValue(v, base);
    if (!s) return std::nullopt;
    const int64_t first = calc::segmentFirstNumber(*s, base);
    NextDrawText out{number(*s), {}};
    // The list is seven consecutive numbers from the segment's first, cut off at 49.
    appendNumbers(out.numbers, first, first + 6, 1, below);
    return out;
}

// 大小: the parity of the value decides; a negative odd value reads small, as the hit test
// judges it.
std::optional<NextDrawText> daxiao(double v)
{
    const auto r = vbMod(v, 2);
    if (!r) return std::nullopt;
    NextDrawText out;
    // A remainder of 0 or -1 reads small.
    if (*r < 1) {
        out.value = QStringLiteral("码小");
        appendNumbers(out.numbers, 1, 24);
    } else {
        out.value = QStringLiteral("码大");
        appendNumbers(out.numbers, 25, 49);
    }
    return out;
}

std::optional<NextDrawText> bose(double v)
{
    const auto d = calc::colourOfValue(v, calc::maBose, app::m1());
    if (!d) return std::nullopt;
    static const QString* lists[3] = {&app::strHongBo, &app::strLanBo, &app::strLvBo};
    // colourOfValue's index picks the red, blue or green fixed text in that order.
    return NextDrawText{calc::colourName(*d), *lists[*d]};
}

std::optional<NextDrawText> wuxing(double v)
{
    const app::Module1& m = app::m1();
    const auto element = calc::elementOfValue(v, m);
    if (!element) return std::nullopt;
    const int e = *element;
    NextDrawText out{calc::elementName(e), {}};
    const auto& row = m.intWxHaoma[static_cast<size_t>(e)];
    // Slots 1..11 of the element's row are listed in order, and entries below 1 are left out.
    for (int j = 1; j <= 11; ++j) appendNumber(out.numbers, row[static_cast<size_t>(j)]);
    return out;
}

std::optional<NextDrawText> xiaowei(double v)
{
    const auto r = vbMod(v, 12);
    if (!r) return std::nullopt;
    // A remainder of 0 reads 12, and its list is 12 24 36 48 because the 0 is dropped.
    NextDrawText out{number(*r == 0 ? 12 : *r), {}};
    appendNumbers(out.numbers, *r, 49, 12);
    return out;
}

// 大小双: Mod 4 above 1 is big, the parity of the value gives 单 or 双; the list holds the
// numbers of the half and parity that the text names (a negative odd value reads 小单).
std::optional<NextDrawText> daxiaoshuang(double v)
{
    const auto r = vbMod(v, 4);
    const auto p = vbMod(v, 2);
    if (!r || !p) return std::nullopt;
    // Mod 4 of 2 or 3 is big, while 0, 1 and the negative remainders are small.
    const bool big = *r > 1;
    const bool odd = *p != 0;
    NextDrawText out{QString(big ? QStringLiteral("大") : QStringLiteral("小")) +
                         (odd ? QStringLiteral("单") : QStringLiteral("双")),
                     {}};
    // For example, v = 7 gives Mod 4 = 3 and parity 1, so the text is 大单 and the list is 25 27 ...
    // 49. Even numbers start one higher: 26 or 2.
    const int first = (big ? 25 : 1) + (odd ? 0 : 1);
    appendNumbers(out.numbers, first, big ? 49 : 24, 2);
    return out;
}

std::optional<NextDrawText> bantou(double v)
{
    const auto q = vbMod(v, 10);
    const auto p = vbMod(v, 2);
    if (!q || !p) return std::nullopt;
    // Tails 0–1 give head 0, and tails 8–9 give head 4. For example, v = 37 gives tail 7, head 3
    // and parity 1: "3头单" with the list 31 33 35 37 39.
    const int64_t h = *q / 2;
    NextDrawText out{number(h) + QStringLiteral("头") + (*p == 0 ? QStringLiteral("双") : QStringLiteral("单")), {}};
    appendNumbers(out.numbers, 10 * h + *p, 10 * h + 9, 2);
    return out;
}

}  // namespace

void appendNumber(QString& list, int64_t n, BelowOne below)
{
    if (n >= 1 || below == BelowOne::Listed) list += number(n) + QLatin1Char(' ');
}

void appendNumbers(QString& list, int64_t first, int64_t last, int step, BelowOne below)
{
    // The loop stops at last or at 49, whichever comes first, so callers may pass an upper bound
    // beyond 49.
    for (int64_t n = first; n <= last && n <= 49; n += step) appendNumber(list, n, below);
}

std::array<int16_t, 12> activeZodiacValues(int32_t y)
{
    const app::Module1& m = app::m1();
    std::array<int16_t, 12> sx{};
    for (int k = 0; k < 12; ++k) {
        // With SxSetup on, the values ignore the year.
        const int64_t v = m.bolSxSetup ? m.intSxIni + k : (int64_t(y) - (1972 + k)) % 12 + m.intSxIni;
        sx[static_cast<size_t>(k)] = static_cast<int16_t>(v);
    }
    return sx;
}

int32_t nextIssueZodiacYear(const QString& nextIssueText, int32_t fallback)
{
    bool ok = false;
    const double q = nextIssueText.trimmed().toDouble(&ok);
    // Text that is not a number, or a number outside the Long range, gives the fallback.
    const auto issue = ok ? clng(q) : std::nullopt;
    if (!issue) return fallback;
    return app::zodiacYear(*issue);
}

NextDrawZodiac nextDrawZodiac(int32_t lastIssue, const QString& nextIssueText)
{
    const int32_t lastYear = app::zodiacYear(lastIssue);
    // The year comes from the next issue, but the active zodiac values come from the newest draw's
    // year; the two can differ across a year boundary.
    return NextDrawZodiac{nextIssueZodiacYear(nextIssueText, lastYear), activeZodiacValues(lastYear)};
}

NextDrawText LeizhiHaoma(std::optional<double> v, int maType, const NextDrawZodiac& zodiac, BelowOne below)
{
    // An empty value or one outside the Long range gives empty texts before any category is looked
    // at.
    if (!v || !clng(*v)) return {};
    std::optional<NextDrawText> out;
    switch (maType) {
    case 0: out = tema(*v, below); break;
    case 1: out = shengxiao(*v, zodiac); break;
    case 2: out = shutou(*v, below); break;
    case 3: out = shuwei(*v, below); break;
    case 4: out = shuhe(*v); break;
    case 5: out = maDanshuang(*v); break;
    case 6: out = heDanshuang(*v); break;
    case 7: out = chushou(*v, zodiac); break;
    case 8: out = banbo(*v); break;
    case 9: out = duanshu(*v, below); break;
    case 10: out = daxiao(*v); break;
    case 11: out = bose(*v); break;
    case 12: out = wuxing(*v); break;
    case 13: out = xiaowei(*v); break;
    case 14: out = daxiaoshuang(*v); break;
    case 15: out = bantou(*v); break;
    default: break;
    }
    // A helper's nullopt, or a category outside 0..15, gives both texts empty.
    return out.value_or(NextDrawText{});
}

}  // namespace verify
