/*
 * Counts the ticked formulas of one category and, when a draw in question exists, evaluates each
 * ticked category formula on that single history row. Each reading's text is kept at the formula's
 * index and its slot is added to the kill or keep tally.
 */
#include "calc/ticked_lei.h"

#include "verify/formula_engine.h"
#include "verify/history.h"

namespace calc {

TickedLeiResult tickedLei(const std::vector<verify::Formula>& formulas, const std::vector<bool>& ticks,
                          const verify::History* history, int row, const ReadingContext& ctx)
{
    TickedLeiResult out;
    out.texts.resize(formulas.size());
    const bool haveDraw = history && row >= 0 && row < history->rowCount();
    for (size_t k = 0; k < formulas.size(); ++k) {
        const verify::Formula& f = formulas[k];
        // An idx outside ticks counts as unticked, so that formula's text stays empty.
        const bool ticked = f.idx >= 0 && f.idx < static_cast<int>(ticks.size()) && ticks[static_cast<size_t>(f.idx)];
        if (!ticked) continue;
        ++out.ticked;
        // A ticked formula is counted even when it yields no reading.
        if (!haveDraw || !isCategory(f.maType)) continue;
        const auto program = verify::Program::compile(f.gongshi);
        if (!program) continue;
        // A Null kill flag reads as keep.
        const bool kill = f.bolKill.value_or(false);
        const auto r = readValue(program->evaluateRow(*history, row), f.maType,
                                 kill ? VerdictKind::Kill : VerdictKind::Keep, ctx);
        if (!r) continue;
        out.texts[k] = r->text;
        if (kill) out.tally.kill(r->slot);
        else out.tally.keep(f.maType, r->slot);
    }
    return out;
}

}  // namespace calc
