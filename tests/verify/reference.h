#pragma once
// A slow reference of the verification, written as a plain loop over the draws straight from the
// rules: the expression interpreted afresh on every draw with the VB/Jet helpers, the prediction
// walk, the readings by searching the number sets as texts, the hit statements as three-valued
// conditions per draw, and the window counted with double sums. It shares no code with the
// engine but the column names and the History accessors.
#include <optional>
#include <vector>

#include "verify/history.h"
#include "verify/verification.h"

namespace reference {

// The value of an expression on one draw; nothing for Null. `ok` is false when the expression
// is not in the grammar.
std::optional<double> evaluate(const QString& expr, const verify::History& h, int row, bool* ok = nullptr);

struct Result {
    std::vector<int> verdicts;   // per draw: 1 hit, 0 miss, -1 no verdict
    verify::GsStat stat;
};

Result verify(const verify::History& h, const verify::Formula& f, const verify::Settings& s);

}  // namespace reference
