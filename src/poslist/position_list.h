#pragma once
// The past position-value run: the ticked formulas replayed over every draw of the history. For
// each draw the formulas' values on that draw (their forecast for the next draw) are tallied per
// number with the number tally of all categories (its position-list rules), the 49 numbers are
// ranked by intETrrcount, and the draw's issue, its drawn numbers and the ranking are stored.
//
// Each formula is evaluated once over the whole history; a formula's value on a draw depends on
// that draw's row alone, so this gives the list a per-draw evaluation gives. Within a draw the
// formulas are tallied in idx order, since a keep takes back only what no earlier formula of the
// draw left out.
//
// A formula without a value on a draw (Null, beyond the 32-bit range, or an expression that does
// not compile) is passed over on that draw: no kill, no raise, no take-back. 畜兽 reads its sets
// in the zodiac year of the predicted draw: the next draw's issue, and for the newest draw the
// next issue lngQihao. Ties in a ranking go by number ascending.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/edition.h"
#include "calc/number_tally.h"
#include "grids/formula_view.h"

namespace platform {
class Database;
}
namespace verify {
class History;
}

namespace poslist {

// The stored list. Rows are numbered from 1; entry 0 of each vector is unused.
struct PositionList {
    int rows = 0;                                   // intLslbRows
    std::vector<int32_t> qihao{0};                  // lngLslbQihao: issue of draw k
    std::vector<std::array<int16_t, 8>> tema{{}};   // intLslbTema: L1A..L7A of draw k at 1..7
    // intLslbPaixu: rank c (1..49) -> {num, Err value}; slot 0 unused.
    std::vector<std::array<std::array<int16_t, 2>, 50>> paixu{{}};
    // The position whose number is the drawn number T where the edition has one: 7 (the special
    // number) in the special-number edition, the chosen position in 平位; 0 where the window's
    // position picker chooses it (平特, 平码).
    int fixedPosition = 7;

    // The number T of draw k at the window's position `mawei` (read where the edition has no
    // fixed position).
    int16_t drawn(int k, int mawei) const
    {
        const int p = fixedPosition ? fixedPosition : mawei;
        return p >= 1 && p <= 7 ? tema[size_t(k)][size_t(p)] : int16_t(0);
    }
};

// The program-wide stored list: written by each completed run, read by the list window.
PositionList& storedList();

// The fixed position of the edition's list (see PositionList::fixedPosition).
int fixedPositionOf(app::Banben banben, int intPingWei);

struct ReplayInput {
    const verify::History* history = nullptr;
    std::vector<grids::FormulaRow> formulas;   // the run's formula set, idx order
    std::vector<bool> ticks;                   // bolGsXz by idx
    calc::NumberSetSettings settings;
    int32_t nextIssue = 0;                     // lngQihao: the draw after the newest one
    int fixedPosition = 7;
    // Told the number of draws done before each draw.
    std::function<void(int done)> progress;
};

struct ReplayResult {
    PositionList list;
    calc::NumberTally lastTally{calc::TallyRules::positionList()};   // the newest draw's tallies
};

ReplayResult replay(const ReplayInput& in);

// Writes the six tallies into table Errarr, rows num 1..49, in one transaction.
bool writeErrarr(platform::Database& db, const calc::NumberTally& tally);

// Command12 without its window. A history that cannot be read, or holds fewer than kDrawsNeeded
// draws, is told and nothing changes (false). Then the question box (Cancel: false, nothing
// changes), the formula set
// of the main window's view, the replay over the database's history, the stored list, the six
// tallies in Module1 and table Errarr. The hooks drive the progress bar.
struct RunHooks {
    std::function<void(int max)> start;
    std::function<void(int done)> progress;
    std::function<void()> finish;
};
bool runPositionList(platform::Database& db, bool option3Pressed, const RunHooks& hooks = {});

// Draws the run needs: a ranking made on one draw and the draw after it.
inline constexpr int kDrawsNeeded = 2;

// The title of the run's refusals (the caption of Command12) and its question box.
extern const QString kRunTitle;
extern const QString kQuestionTitle;
extern const QString kQuestionText;

}  // namespace poslist
