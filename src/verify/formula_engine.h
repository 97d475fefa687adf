#pragma once
// The formula engine: a stored expression (gongshi) over the columns of Lishi is compiled
// against a fixed grammar and evaluated over an in-memory column store of the history.
#include <QString>

namespace verify {

// True when the engine's grammar accepts the expression: the only test of whether a formula
// may be stored. Nothing outside the grammar is ever executed.
bool isValidFormula(const QString& gongshi);

}  // namespace verify
