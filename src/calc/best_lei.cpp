/*
 * Runs the best-formula method for one category. The first bestLei reads values through a
 * callback. For each formula it checks the stop, counts it as read and records its expression. It
 * then skips unticked formulas, reads the value through readValue, applies the kill or keep to a
 * marking LeiTally and recounts the marks. The second overload supplies the callback from a
 * history row and compiles each expression afresh on every call.
 */
#include "calc/best_lei.h"

#include "verify/formula_engine.h"
#include "verify/history.h"

namespace calc {

BestLeiRun bestLei(const std::vector<verify::Formula>& ranked, const std::vector<bool>& ticks, int maType,
                   int baoliu, const ReadingContext& ctx, const FormulaValue& value)
{
    BestLeiRun out;
    // A non-category gives a run with zero counts and an empty texts vector.
    if (!isCategory(maType)) return out;
    out.texts.resize(ranked.size());
    // In 32 bits: a negative limit asks for more marks than there are values, so the whole list
    // is read unless a step marks the extra slot.
    const int64_t stopAt = static_cast<int64_t>(zhiShu(maType)) - baoliu;
    for (const verify::Formula& f : ranked) {
        if (out.yishaShu >= stopAt) break;
        // k is the 1-based reading position, so texts lines up with ranked even for unticked
        // formulas.
        const int k = ++out.xuhao;
        out.lastExpression = f.gongshi;
        // An idx outside the ticks vector counts as unticked.
        const bool ticked = f.idx >= 0 && f.idx < static_cast<int>(ticks.size()) && ticks[static_cast<size_t>(f.idx)];
        if (!ticked) continue;
        ++out.ticked;
        // A Null kill flag reads as keep.
        const bool kill = f.bolKill.value_or(false);
        const auto r = readValue(value(f), maType, kill ? VerdictKind::Kill : VerdictKind::Keep, ctx);
        if (!r) continue;
        ++out.stepped;
        out.texts[static_cast<size_t>(k - 1)] = r->text;
        if (kill) out.tally.kill(r->slot);
        else out.tally.keep(maType, r->slot);
        // Recomputed from the marks rather than incremented, so a 特码 keep can raise the count
        // sharply and a later step can lower it.
        out.yishaShu = out.tally.recount(maType);
    }
    return out;
}

BestLeiRun bestLei(const std::vector<verify::Formula>& ranked, const std::vector<bool>& ticks, int maType,
                   int baoliu, const ReadingContext& ctx, const verify::History* history, int row)
{
    const bool haveDraw = history && row >= 0 && row < history->rowCount();
    // The callback captures history and row by reference; it is only called inside this bestLei
    // call.
    return bestLei(ranked, ticks, maType, baoliu, ctx, [&](const verify::Formula& f) -> std::optional<double> {
        if (!haveDraw) return std::nullopt;
        const auto program = verify::Program::compile(f.gongshi);
        if (!program) return std::nullopt;
        return program->evaluateRow(*history, row);
    });
}

}  // namespace calc
