#pragma once
// Scoring of a search candidate against the draw history, through the verifier: the candidate's
// value on every draw of the window and the draw before it, the edition's hit test, and the five
// window statistics. The search differs from the verification only by flags of the verifier's
// settings: its window is the last intJsqs + 1 draws (SyBq is not read), 生肖 takes the zodiac
// year lngSxYear, 畜兽 compares residue classes of the numbers; it has no per-number figures.
#include <cstdint>
#include <optional>

#include "verify/formula_engine.h"
#include "verify/history.h"
#include "verify/verification.h"

namespace search {

// The five statistics of a candidate (sglSsRate, intSsErrCon, intSsTrueCon, intSsErrLst,
// intSsTrueLst); no rate for an empty window.
struct Score {
    std::optional<float> sglSsRate;
    int32_t intSsErrCon = 0;
    int32_t intSsTrueCon = 0;
    int32_t intSsErrLst = 0;
    int32_t intSsTrueLst = 0;
};

// The verifier's settings for the search, from app::m1().
verify::Settings searchSettings();

class Scorer {
public:
    // `history` must outlive the scorer.
    Scorer(const verify::History& history, const verify::Settings& settings);
    Score score(const verify::Program& program, int category, bool kill);
    const verify::Verifier& verifier() const { return verifier_; }

private:
    verify::Verifier verifier_;
    int start_ = 0;
    verify::Evaluation ev_;
};

}  // namespace search
