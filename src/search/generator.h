#pragma once
// Random candidate formulas of the search: a sum of drawn elements and an end constant, drawn in
// a fixed order from one random source per run. A candidate is kept as its drawn terms; its two
// texts (expression and Chinese line) are composed only for a candidate that is kept or shown,
// and its program is built from the terms directly (the same program its expression compiles to).
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/search_state.h"
#include "search/vocabulary.h"
#include "verify/formula_engine.h"

namespace search {

// A uniform number in [0, 1) with 24 random bits (a Single), fresh at every call.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The source of a run: seeded once when the run starts (from a high-resolution clock unless a
// seed is given).
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed);
    static uint64_t clockSeed();
    float next() override;

private:
    uint64_t s_[4];
};

// Int(r × n), computed in single precision as the drawing rules have it.
inline int drawInt(RandomSource& rng, int n) { return static_cast<int>(rng.next() * static_cast<float>(n)); }

struct Candidate {
    std::vector<Term> terms;
    int constant = 0;
    Order order = Order::Drawn;   // the order of the text (the reduced candidates: Random)
};

// What a free or plan candidate is drawn from: the generator's inputs of the window.
struct DrawChoices {
    int elements = 12;             // intYuanshu
    Order order = Order::Drawn;    // Option3
    bool qihao = true;             // bolCsQihao
    int kindCount = 16;            // intCsLeiCount
    std::array<int16_t, 17> kinds{};   // intCsLei, entries 1..kindCount
    bool randomConstant = false;   // Option5(1)
    int fixedConstant = 0;         // Text6 as CInt (when not random)
    int constantRange = 48;        // intZhongleiFanwei(intDqZhonglei) when random
};

// The choices of the state and controls as they stand; nothing when Text6 is a number outside
// −32768..32767 with the fixed constant chosen.
std::optional<DrawChoices> drawChoices(const SearchState& s, const SearchControls& c);
// The fixed end constant of Text6: its CInt, 0 when the text is not a number as a whole, nothing
// when the number lies outside the 16-bit range.
std::optional<int> fixedConstant(const QString& text6);

// One candidate: per element the order letter (random order only), the position, then the
// draw-level entry (0..19) or the attribute kind; last the end constant when random.
void drawCandidate(RandomSource& rng, const DrawChoices& choices, Candidate& out);
// The reduced candidate of the tunings: every order letter random, the constant random in
// 0..range − 1.
void drawReducedCandidate(RandomSource& rng, int elements, bool qihao, int kindCount,
                          const std::array<int16_t, 17>& kinds, int range, Candidate& out);

// The columns of the terms, for building a candidate's program from its terms.
class TermColumns {
public:
    // strQhCanshu: the window's draw-level expressions; bolYear: the YEAR setting in force.
    TermColumns(const std::array<QString, kDrawLevelEntries>& strQhCanshu, bool bolYear);
    verify::Program program(const Candidate& c) const;

private:
    int attribute_[2][8][16];                          // [D][position][kind]
    std::array<verify::Program::SumTerm, kDrawLevelEntries> entries_;
    mutable std::vector<verify::Program::SumTerm> scratch_;
};

// The two texts of a candidate (vocabulary compose) with the state's tables and the word of
// category `category` of the edition in force.
Composed candidateTexts(const Candidate& c, const SearchState& s, TextForm form, int category);

}  // namespace search
