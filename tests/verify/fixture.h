#pragma once
// Test fixtures of the verification: the program-wide lookup tables filled by their rules, and
// draws written straight into a History with the attribute columns their numbers carry.
#include <array>
#include <cstdint>

#include "app/edition.h"
#include "verify/history.h"
#include "verify/verification.h"

namespace fixture {

// Resets app::m1() to its defaults for the edition and fills the lookup tables for the zodiac
// year `startYear` (as start-up does); the setting fields of m1() may be changed afterwards.
void fillModule1(app::Banben banben, int startYear = 2014);

// Writes one draw into row `row`: the issue, the numbers (1-6 regular in drawn order, 7 the
// special number) and every derived column, with the settings currently in app::m1().
void setDraw(verify::History& h, int row, int32_t issue, const std::array<int, 7>& numbers);

// A history of `rows` draws with random numbers, issues running from `firstIssue` (wrapping to
// the next year after serial `perYear`). With `oddNumbers`, every seventh draw carries one of
// the numbers outside 1..49 that a history line can hold (0, 50, 60, 99).
verify::History randomHistory(int rows, uint64_t seed, int32_t firstIssue = 2006001, int perYear = 30,
                              bool oddNumbers = false);

}  // namespace fixture
