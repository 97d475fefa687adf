/*
 * Draws random candidate formulas and turns them into verifier programs. A SeededRandom fills its
 * four state words from one seed by successive splitmix steps, and each next() yields a
 * single-precision fraction. drawCandidate and drawReducedCandidate consume that source element by
 * element in a fixed order (letter, position, kind) and then the constant, so one seed reproduces
 * the same candidates. TermColumns precomputes every attribute column and draw-level entry once,
 * so program() maps terms to sum terms without parsing text.
 */
#include "search/generator.h"

#include <chrono>

#include "app/module1.h"
#include "platform/vb.h"
#include "search/search_window.h"
#include "verify/history.h"

namespace search {

namespace {

// Advances x in place and mixes the new value, so successive calls on one seed give different
// words.
uint64_t splitmix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1..63, because a right shift by 64 is undefined; the callers use 7 and 45.
inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The attribute kind of an element: entry Int(r × count) + 1 of the ticked kinds; with none
// ticked every element takes kind 0 (号码).
inline int drawKind(RandomSource& rng, int kindCount, const std::array<int16_t, 17>& kinds)
{
    // drawInt gives 0..kindCount−1, so j is 1..kindCount and only entries 1..kindCount of kinds
    // are read. Example: kindCount 3 and r = 0.5 give Int(1.5) = 1, so j = 2 and the kind is
    // kinds[2]. The j ≤ kindCount test catches a single-precision product that rounds up to
    // kindCount.
    const int j = drawInt(rng, kindCount) + 1;
    return kindCount > 0 && j <= kindCount ? kinds[static_cast<size_t>(j)] : 0;
}

inline void drawElement(RandomSource& rng, bool randomOrder, QChar fixedLetter, bool qihao, int kindCount,
                        const std::array<int16_t, 17>& kinds, Term& t)
{
    // A number is consumed for the letter only in random order (r ≥ 0.5 gives D). The fixed orders
    // therefore use one draw fewer per element, and the same seed gives a different sequence.
    t.letter = randomOrder ? (drawInt(rng, 2) == 1 ? u'D' : u'L') : fixedLetter;
    // With qihao the position is 0..7, where 0 selects a draw-level entry. Without it the position
    // is 1..7.
    t.position = qihao ? drawInt(rng, 8) : drawInt(rng, 7) + 1;
    // Position 0 takes one of the 20 draw-level entries (0..19); every other position takes an
    // attribute kind.
    t.kind = t.position == 0 ? drawInt(rng, 20) : drawKind(rng, kindCount, kinds);
}

}  // namespace

SeededRandom::SeededRandom(uint64_t seed)
{
    for (uint64_t& w : s_) w = splitmix(seed);
}

uint64_t SeededRandom::clockSeed()
{
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

float SeededRandom::next()
{
    // xoshiro256**: the top 24 bits as a fraction
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // t must be taken from s_[1] before the xors below change it.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // The top 24 bits times 2^−24 are exact in float, so the result lies in [0, 1) with a maximum
    // of 1 − 2^−24.
    return static_cast<float>(result >> 40) * (1.0f / 16777216.0f);
}

std::optional<int> fixedConstant(const QString& text6)
{
    // Text that is not numeric counts as constant 0 and does not refuse the search.
    if (!platform::vb::isNumeric(text6)) return 0;
    const auto v = platform::vb::cint(platform::vb::val(text6));
    // cint gives nothing outside the 16-bit range, so "40000" makes drawChoices fail.
    if (!v) return std::nullopt;
    return *v;
}

std::optional<DrawChoices> drawChoices(const SearchState& s, const SearchControls& c)
{
    DrawChoices d;
    d.elements = s.intYuanshu;
    // Clamping maps any out-of-range option3 onto the order values 0..2.
    d.order = static_cast<Order>(std::clamp(c.option3, 0, 2));
    d.qihao = s.bolCsQihao;
    d.kindCount = s.intCsLeiCount;
    d.kinds = s.intCsLei;
    d.randomConstant = c.option5Random;
    // The category index is clamped to the 16 entries of the range table.
    d.constantRange = s.intZhongleiFanwei[static_cast<size_t>(std::clamp<int>(s.intDqZhonglei, 0, 15))];
    // Text6 is parsed only for a fixed constant, so a bad Text6 is ignored while the random
    // constant is chosen.
    if (!d.randomConstant) {
        const auto k = fixedConstant(c.text6);
        if (!k) return std::nullopt;
        d.fixedConstant = *k;
    }
    return d;
}

void drawCandidate(RandomSource& rng, const DrawChoices& d, Candidate& out)
{
    out.order = d.order;
    // A negative element count gives an empty term list.
    out.terms.resize(static_cast<size_t>(std::max(d.elements, 0)));
    const bool randomOrder = d.order == Order::Random;
    const QChar letter = d.order == Order::Ascending ? u'D' : u'L';
    for (Term& t : out.terms) drawElement(rng, randomOrder, letter, d.qihao, d.kindCount, d.kinds, t);
    // The constant is drawn after all terms: range 48 gives 0..47.
    out.constant = d.randomConstant ? drawInt(rng, d.constantRange) : d.fixedConstant;
}

void drawReducedCandidate(RandomSource& rng, int elements, bool qihao, int kindCount,
                          const std::array<int16_t, 17>& kinds, int range, Candidate& out)
{
    out.order = Order::Random;
    out.terms.resize(static_cast<size_t>(std::max(elements, 0)));
    for (Term& t : out.terms) drawElement(rng, true, u'L', qihao, kindCount, kinds, t);
    out.constant = drawInt(rng, range);
}

TermColumns::TermColumns(const std::array<QString, kDrawLevelEntries>& strQhCanshu, bool bolYear)
{
    // Only positions 1..7 are filled. Row 0 is never read, because program() sends position 0 to
    // entries_.
    for (int d = 0; d < 2; ++d)
        for (int p = 1; p <= 7; ++p)
            for (int k = 0; k < kKinds; ++k)
                attribute_[d][p][k] = verify::attributeColumn(p, static_cast<char>(kindLetter(k).unicode()), d == 1);
    for (int e = 0; e < kDrawLevelEntries; ++e) {
        // A code is a column or "(column MOD n)".
        QString code = yearOffTerm(strQhCanshu[static_cast<size_t>(e)], bolYear);
        // Column −1 and modulus 0 stay when a parenthesised code is not exactly three words with
        // MOD in the middle. "(X MOD 12)" gives the column of X and modulus 12.
        verify::Program::SumTerm t{-1, 0};
        if (code.startsWith(u'(') && code.endsWith(u')')) {
            const QStringList parts = code.mid(1, code.size() - 2).split(u' ', Qt::SkipEmptyParts);
            if (parts.size() == 3 && parts[1].compare(u"MOD", Qt::CaseInsensitive) == 0) {
                t.column = verify::columnId(parts[0]);
                t.modulus = parts[2].toInt();
            }
        } else {
            t.column = verify::columnId(code);
        }
        entries_[static_cast<size_t>(e)] = t;
    }
}

verify::Program TermColumns::program(const Candidate& c) const
{
    // scratch_ is reused between calls; it is mutable because program() is const.
    scratch_.clear();
    for (const Term& t : c.terms) {
        // For position 0, kind is the entry index 0..19. Otherwise the letter picks the attribute
        // table (D → 1, L → 0).
        if (t.position == 0)
            scratch_.push_back(entries_[static_cast<size_t>(t.kind)]);
        else
            scratch_.push_back({attribute_[t.letter == u'D' ? 1 : 0][t.position][t.kind], 0});
    }
    return verify::Program::sum(scratch_, c.constant);
}

Composed candidateTexts(const Candidate& c, const SearchState& s, TextForm form, int category)
{
    const app::Module1& m = app::m1();
    return compose(c.terms, c.constant, c.order, form, option1Caption(m.intBanben, category), s.strShaSheng,
                   s.strQhCanshu, s.strQhCanshuCN, m.bolYear);
}

}  // namespace search
