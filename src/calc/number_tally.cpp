/*
 * Turns a formula's value into a mask of the numbers 1..49 it names in its category, and folds
 * kill and keep verdicts on such masks into six per-number tallies. NumberSets copies its settings
 * and builds the colour, element and animal-group masks up front, with setZodiacYear rebuilding
 * the animal groups. of() is then a switch on the category that takes a Jet remainder and shifts
 * or looks up a mask. NumberTally keeps a mark mask beside its tallies: kill() marks numbers, and
 * keep() reads the marks before marking every number, so the order of add() calls changes the
 * result. TallyRules bit masks choose, per category or TakeBack kind, which tallies each step
 * touches.
 */
#include "calc/number_tally.h"

#include "app/lookup.h"
#include "app/module1.h"
#include "calc/category_reading.h"
#include "platform/vb.h"

namespace calc {

namespace {

using platform::vb::intDiv;
using platform::vb::mod;

constexpr NumberMask bit(int n) { return NumberMask{1} << n; }

// The numbers n = first, first + step, ... up to last that lie in 1..49.
constexpr NumberMask run(int first, int step, int last)
{
    NumberMask m = 0;
    // Members below 1 are dropped, so a negative first still yields the in-range tail: run(-7, 12,
    // 49) gives 5, 17, 29, 41, the same as run(5, 12, 49).
    for (int n = first; n <= last; n += step)
        if (n >= 1 && n <= 49) m |= bit(n);
    return m;
}

// Only called with 1..49 here, where it is the sum of the two decimal digits.
constexpr int digitSum(int n) { return n / 10 + n % 10; }

// Numbers 1..49 whose digit sum is s.
constexpr NumberMask digitSumSet(int s)
{
    NumberMask m = 0;
    for (int n = 1; n <= 49; ++n)
        if (digitSum(n) == s) m |= bit(n);
    return m;
}

// Numbers 1..49 whose digit sum has parity p (0 or 1).
constexpr NumberMask digitSumParity(int p)
{
    NumberMask m = 0;
    for (int n = 1; n <= 49; ++n)
        if (digitSum(n) % 2 == p) m |= bit(n);
    return m;
}

constexpr NumberMask kOdd = run(1, 2, 49);
constexpr NumberMask kEven = run(2, 2, 48);
constexpr NumberMask kSmall = run(1, 1, 24);
constexpr NumberMask kBig = run(25, 1, 49);

// Skipped when it would leave the type's range.
inline void up(int16_t& x) { x = static_cast<int16_t>(x + (x != INT16_MAX)); }
inline void down(int16_t& x) { x = static_cast<int16_t>(x - (x != INT16_MIN)); }
// w comes from kTallyWeight, whose weights are all positive; with w = 49 and x = INT32_MAX - 10
// the add is skipped and x stays as it was.
inline void up(int32_t& x, int32_t w) { x = x <= INT32_MAX - w ? x + w : x; }
inline void down(int32_t& x, int32_t w) { x = x >= INT32_MIN + w ? x - w : x; }

// +1 and +w on 48 consecutive entries, each update skipped at its type's limit.
void raise(int16_t* __restrict counts, int32_t* __restrict weighted, int32_t w)
{
    // The two arrays must not overlap (__restrict); called with data() + 1, the 48 entries are the
    // numbers 1..48.
    for (int i = 0; i < 48; ++i) counts[i] = static_cast<int16_t>(counts[i] + (counts[i] != INT16_MAX));
    // Computed once, so each entry needs a single comparison; an entry above limit keeps its
    // value.
    const int32_t limit = INT32_MAX - w;
    for (int i = 0; i < 48; ++i) weighted[i] = weighted[i] <= limit ? weighted[i] + w : weighted[i];
}

// The colour column a number's two-digit text falls in (0 red, 1 blue, 2 green); anything that
// is not one of 1..49 is green.
int colourOfNumber(int32_t m) { return m >= 1 && m <= 49 ? app::colourOf(m) : 2; }

}  // namespace

NumberSetSettings NumberSetSettings::fromModule1()
{
    const app::Module1& m = app::m1();
    NumberSetSettings s;
    s.banben = m.intBanben;
    s.bolMaAddIni = m.bolMaAddIni;
    s.bolBsQzSetup = m.bolBsQzSetup;
    s.intBsIni = m.intBsIni;
    s.intDsIni = m.intDsIni;
    s.intSxIni = m.intSxIni;
    s.intSxShunxu = m.intSxShunxu;
    s.intWxHaoma = m.intWxHaoma;
    return s;
}

NumberSets::NumberSets(const NumberSetSettings& settings, int32_t zodiacYear)
    : s_(settings), pingte_(settings.banben == app::BanbenPingte)
{
    // Function-local static: the colour masks depend only on app::colourOf, so they are built on
    // the first construction and shared by every later one.
    static const std::array<NumberMask, 3> colours = [] {
        std::array<NumberMask, 3> c{};
        for (int n = 1; n <= 49; ++n) c[static_cast<size_t>(app::colourOf(n))] |= bit(n);
        return c;
    }();
    colour_ = colours;
    // Values outside 1..49 in the element table are ignored, so a row holding 0 adds nothing; a
    // number listed under two elements lands in both masks.
    for (size_t e = 0; e < 5; ++e)
        for (size_t row = 1; row <= 11; ++row) {
            const int n = s_.intWxHaoma[e][row];
            if (n >= 1 && n <= 49) element_[e] |= bit(n);
        }
    // Called last because it reads s_, which must already hold the settings.
    setZodiacYear(zodiacYear);
}

void NumberSets::setZodiacYear(int32_t y)
{
    zodiacYear_ = y;
    // The group that each remainder r (−11..11) of a value by 12 reads as in the year.
    const auto sxIni = static_cast<int16_t>(s_.intSxIni);
    // Remainders of mod(v, 12) keep v's sign, hence 23 entries; a remainder that domesticOfValue
    // cannot resolve reads as wild (false).
    for (int r = -11; r <= 11; ++r)
        domestic_[static_cast<size_t>(r + 11)] = domesticOfValue(r, y, sxIni, s_.intSxShunxu).value_or(false);
    // The numbers of sign k in the year: s(k), s(k) + 12, ... (slot 0 left out).
    auto signNumbers = [&](int k) { return run(signFirstNumber(k, y, s_.intSxIni, s_.intSxShunxu), 12, 49); };
    // Reset first, so a second call does not keep the previous year's numbers in either group.
    animal_ = {0, 0};
    for (int k : kWildSigns) animal_[0] |= signNumbers(k);
    for (int k : kDomesticSigns) animal_[1] |= signNumbers(k);
}

std::optional<NumberSet> NumberSets::colourSet(int maType, double v) const
{
    int c = -1;
    if (s_.bolBsQzSetup) {
        // The residue names red, blue, green from the value of red (BsIni) on, round the three.
        const auto residue = maType == 8 ? [&]() -> std::optional<int32_t> {
            const auto r6 = mod(v, 6);
            if (!r6) return std::nullopt;
            return *r6 / 2;
        }() : mod(v, 3);
        if (!residue) return std::nullopt;
        // A negative residue leaves c at -1, which yields an empty set below. With intBsIni 1,
        // residue 1 gives (1 + 3 - 1) % 3 = 0, red, and residue 0 gives 2, green.
        if (*residue >= 0) c = (*residue + 3 - s_.intBsIni) % 3;
    } else {
        // Here v is read as a number: v = 52 gives mod(51, 49) + 1 = 3. A negative remainder gives
        // a number below 1, which colourOfNumber treats as green.
        const auto m = mod(v - 1, 49);
        if (!m) return std::nullopt;
        c = colourOfNumber(*m + 1);
    }
    if (maType == 11) return NumberSet{c >= 0 && c <= 2 ? colour_[static_cast<size_t>(c)] : 0};

    // 半波: the colour's numbers of parity p.
    std::optional<int32_t> p;
    if (s_.bolBsQzSetup) {
        p = mod(v, 2);
    } else {
        // Parity of the value after taking off whole rounds of 49: v = 52 gives q = 1 and mod(3,
        // 2) = 1, so the odd numbers.
        const auto q = intDiv(v - 1, 49);
        if (!q) return std::nullopt;
        p = mod(v - double(*q) * 49, 2);
    }
    if (!p) return std::nullopt;
    // A remainder of -1 from a negative value, or a colour outside 0..2, is still a verdict, one
    // with no numbers.
    if (c < 0 || c > 2 || (*p != 0 && *p != 1)) return NumberSet{0};
    return NumberSet{colour_[static_cast<size_t>(c)] & (*p ? kOdd : kEven)};
}

std::optional<NumberSet> NumberSets::of(int maType, std::optional<double> value) const
{
    if (!value || maType < 0 || maType > 15) return std::nullopt;
    const double v = *value;
    switch (maType) {
    case 0: {   // 特码
        const auto r = pingte_ ? mod(v - 1, 49) : mod(v, 49);
        if (!r) return std::nullopt;
        int32_t x;
        if (pingte_) {
            const int32_t m = *r + 1;
            // bolMaAddIni moves the number up by one, with 49 wrapping to 1: v = 49 gives m = 49,
            // so x = 1 with the flag and x = 49 without it.
            x = s_.bolMaAddIni ? (m == 49 ? 1 : m + 1) : (m == 0 ? 49 : m);
        } else {
            // v = 49 gives r = 0, which reads as 49 without the flag and as 1 with it; a negative
            // r such as -3 gives x = -3 and the empty set.
            x = s_.bolMaAddIni ? *r + 1 : (*r == 0 ? 49 : *r);
        }
        return NumberSet{x >= 1 && x <= 49 ? bit(x) : 0};
    }
    case 1:     // 生肖
    case 13: {  // 肖位
        const auto r = mod(v, 12);
        if (!r) return std::nullopt;
        // r = 0 gives 12, 24, 36, 48; a negative r wraps round, -7 giving 5, 17, 29, 41.
        return NumberSet{run(*r, 12, 49)};
    }
    case 2: {   // 数头
        const auto t = mod(v, 5);
        if (!t) return std::nullopt;
        // t = 0 gives 1..9 (0 is dropped) and t = 4 gives 40..49; a negative t gives no numbers.
        return NumberSet{run(10 * *t, 1, 10 * *t + 9)};
    }
    case 3: {   // 数尾
        const auto u = mod(v, 10);
        if (!u) return std::nullopt;
        // u = 9 gives 9, 19, 29, 39, 49; a negative u keeps only its in-range members, so -3 gives
        // 7, 17, 27, 37.
        return NumberSet{run(*u, 10, *u + 40)};
    }
    case 4: {   // 数合
        const auto r0 = pingte_ ? mod(v - 1, 49) : mod(v, 49);
        if (!r0) return std::nullopt;
        const int32_t r = pingte_ ? *r0 + 1 : *r0;
        // Only r = 0 names 49 directly, and it marks the set for the unmarked take-back; in 平特
        // this needs r0 = -1, which comes from a negative v.
        if (r == 0) return NumberSet{bit(49), TakeBack::ShuheZero};
        const int s = r / 10 + r % 10;
        // r = 38 gives s = 11 and the set 29, 38, 47; a negative r gives s below 1 and no numbers.
        return NumberSet{s >= 1 ? digitSumSet(s) : 0};
    }
    case 5: {   // 码单双
        const auto p = mod(v, 2);
        if (!p) return std::nullopt;
        // Any nonzero remainder, including -1 from a negative v, names the odd numbers.
        return NumberSet{*p == 0 ? kEven : kOdd};
    }
    case 6: {   // 合单双
        const auto p = mod(v, 2);
        if (!p) return std::nullopt;
        static const NumberMask parity[2] = {digitSumParity(0), digitSumParity(1)};
        // Unlike 码单双, a remainder of -1 here names no numbers.
        return NumberSet{*p >= 0 ? parity[*p] : 0};
    }
    case 7: {   // 畜兽
        const auto r = mod(v, 12);
        if (!r) return std::nullopt;
        // *r lies in -11..11, so r + 11 indexes 0..22 of the 23-entry table.
        const bool domestic = domestic_[static_cast<size_t>(*r + 11)];
        return NumberSet{animal_[domestic ? 1 : 0]};
    }
    case 8:     // 半波
    case 11:    // 波色
        return colourSet(maType, v);
    case 9: {   // 段数: segment s holds 7s + 1 .. 7s + 7 (0..6), under the base 1 7s - 6 .. 7s (1..7)
        const auto s = segmentOfValue(v, static_cast<int16_t>(s_.intDsIni));
        if (!s) return std::nullopt;
        const int first = segmentFirstNumber(*s, static_cast<int16_t>(s_.intDsIni));
        return NumberSet{run(first, 1, first + 6)};
    }
    case 10: {  // 大小: small when the remainder by 2 is below 1
        const auto p = mod(v, 2);
        if (!p) return std::nullopt;
        // A remainder of -1 counts as below 1, so negative odd values name the small half; only
        // the big half carries its own take-back kind.
        return *p < 1 ? NumberSet{kSmall} : NumberSet{kBig, TakeBack::BigHalf};
    }
    case 12: {  // 五行: the remainder is the element's position, whatever the settings
        const auto k = mod(v, 5);
        if (!k) return std::nullopt;
        return NumberSet{*k >= 0 ? element_[static_cast<size_t>(*k)] : 0};
    }
    case 14: {  // 大小双
        const auto p = mod(v, 2);
        const auto q = mod(v, 4);
        if (!p || !q) return std::nullopt;
        // Small when the remainder by 4 is 0, 1 or negative; the parity comes from the remainder
        // by 2, with -1 treated as even. v = 6 gives p = 0 and q = 2, the big even numbers 26..48;
        // v = 1 gives the small odd numbers 1..23.
        const bool small = *q <= 1;
        const NumberMask m = *p == 1 ? (small ? run(1, 2, 23) : run(25, 2, 49)) : (small ? run(2, 2, 24) : run(26, 2, 48));
        return NumberSet{m, TakeBack::Daxiaoshuang};
    }
    case 15: {  // 半头
        const auto c = mod(v, 10);
        const auto p = mod(v, 2);
        if (!c || !p) return std::nullopt;
        // Integer division pairs the ten remainders into five heads: v = 7 gives t = 3 and p = 1,
        // the numbers 31, 33, ..., 39; v = 0 gives 2, 4, 6, 8, with slot 0 dropped.
        const int t = *c / 2;
        return NumberSet{run(10 * t + *p, 2, 10 * t + 9)};
    }
    }
    // Not reached for categories 0..15, which the check at the top lets through and the cases
    // cover.
    return std::nullopt;
}

namespace {

constexpr uint16_t kinds(std::initializer_list<TakeBack> ks)
{
    uint16_t m = 0;
    // Bit k is the TakeBack enumerator's value, so Marked is bit 0, which none of the presets
    // below sets.
    for (TakeBack k : ks) m = static_cast<uint16_t>(m | (1u << static_cast<unsigned>(k)));
    return m;
}

constexpr uint16_t allBut(std::initializer_list<int> categories)
{
    uint16_t m = 0xFFFF;
    // Clears bit c for each listed category; the rest of the 16 bits stay set.
    for (int c : categories) m = static_cast<uint16_t>(m & ~(1u << c));
    return m;
}

}  // namespace

TallyRules TallyRules::ticked()
{
    TallyRules r;
    // Kills and keeps touch every tally; sets of these three kinds are taken back without the mark
    // test.
    r.takeBackUnmarked = kinds({TakeBack::ShuheZero, TakeBack::BigHalf, TakeBack::Daxiaoshuang});
    return r;
}

TallyRules TallyRules::best()
{
    TallyRules r;
    r.takeBackUnmarked = kinds({TakeBack::Daxiaoshuang});
    // A 段数 (9) kill marks and counts on the E tallies but leaves intErrcount and lngErrcountPer
    // alone.
    r.killAddsErr = allBut({9});
    return r;
}

TallyRules TallyRules::positionList()
{
    TallyRules r;
    r.takeBackUnmarked = kinds({TakeBack::Daxiaoshuang});
    r.killAddsErr = allBut({9});
    // Keeps of categories 5 and 6 raise only the E tallies, and a category-9 take-back lowers only
    // the E tallies, although a category-9 raise still adds to the Trr pair.
    r.keepRaiseAddsTrr = allBut({5, 6});
    r.takeBackLowersTrr = allBut({9});
    return r;
}

void NumberTally::clear()
{
    intETrrcount.fill(0);
    intErrcount.fill(0);
    intTrrcount.fill(0);
    lngETrrcountPer.fill(0);
    lngErrcountPer.fill(0);
    lngTrrcountPer.fill(0);
    marks_ = 0;
}

void NumberTally::kill(int maType, const NumberSet& set)
{
    if (maType < 0 || maType > 15) return;
    const int32_t w = kTallyWeight[static_cast<size_t>(maType)];
    const bool err = (rules_.killAddsErr >> maType) & 1;
    // Bit 0 and bits above 49 are dropped, so a set never touches slot 0.
    NumberMask s = set.numbers & kAllNumbers;
    marks_ |= s;
    while (s) {
        // Visits the set bits from the lowest: countr_zero gives the number, and s &= s - 1 clears
        // that bit.
        const int n = std::countr_zero(s);
        s &= s - 1;
        up(intETrrcount[size_t(n)]);
        up(lngETrrcountPer[size_t(n)], w);
        if (err) {
            up(intErrcount[size_t(n)]);
            up(lngErrcountPer[size_t(n)], w);
        }
    }
}

void NumberTally::keep(int maType, const NumberSet& set)
{
    if (maType < 0 || maType > 15) return;
    const int32_t w = kTallyWeight[static_cast<size_t>(maType)];
    // Must be read before the next line marks every number, or every kept number would look marked
    // and none would be taken back. Example: a kill of {5}, then a keep of {5, 6}. Before is {5},
    // all 49 numbers are raised and only 6 is taken back, so 5 ends with intETrrcount 2 and 6 with
    // 0.
    const NumberMask before = marks_;
    // Raise: a verdict against every number. Numbers 1..48 in whole vectors, then 49.
    marks_ = kAllNumbers;
    const bool raiseTrr = (rules_.keepRaiseAddsTrr >> maType) & 1;
    // data() + 1 skips slot 0, so the 48 entries are the numbers 1..48.
    raise(intETrrcount.data() + 1, lngETrrcountPer.data() + 1, w);
    if (raiseTrr) raise(intTrrcount.data() + 1, lngTrrcountPer.data() + 1, w);
    up(intETrrcount[49]);
    up(lngETrrcountPer[49], w);
    if (raiseTrr) {
        up(intTrrcount[49]);
        up(lngTrrcountPer[49], w);
    }
    // Take-back: the kept numbers not marked before (all of them where the category asks no mark).
    NumberMask s = set.numbers & kAllNumbers;
    // The bit tested is the set's TakeBack kind; where it is clear, the numbers marked before are
    // kept out of the take-back.
    if (!((rules_.takeBackUnmarked >> static_cast<unsigned>(set.takeBack)) & 1)) s &= ~before;
    // Taken-back numbers lose their mark, so a later keep treats them as unmarked.
    marks_ &= ~s;
    const bool trr = (rules_.takeBackLowersTrr >> maType) & 1;
    while (s) {
        const int n = std::countr_zero(s);
        s &= s - 1;
        down(intETrrcount[size_t(n)]);
        down(lngETrrcountPer[size_t(n)], w);
        if (trr) {
            down(intTrrcount[size_t(n)]);
            down(lngTrrcountPer[size_t(n)], w);
        }
    }
}

void NumberTally::store(app::Module1& m) const
{
    // Slot 0 is not copied.
    for (size_t n = 1; n <= 49; ++n) {
        m.intETrrcount[n] = intETrrcount[n];
        m.intErrcount[n] = intErrcount[n];
        m.intTrrcount[n] = intTrrcount[n];
        m.lngETrrcountPer[n] = lngETrrcountPer[n];
        m.lngErrcountPer[n] = lngErrcountPer[n];
        m.lngTrrcountPer[n] = lngTrrcountPer[n];
    }
}

}  // namespace calc
