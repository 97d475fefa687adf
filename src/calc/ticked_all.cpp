/*
 * Chooses which categories the ticked-formula run covers and folds each ticked formula's verdict
 * into a NumberTally. tallyTickedAll walks the formulas in the vector's order and compiles each
 * distinct expression once. It evaluates the expression on the history row and passes the value
 * through NumberSets::of() to the tally. Because the tally's marks make it order-dependent, the
 * order of `formulas` matters.
 */
#include "calc/ticked_all.h"

#include <QHash>

#include "app/module1.h"
#include "verify/formula_engine.h"
#include "verify/history.h"
#include "verify/verification.h"

namespace calc {

std::optional<std::vector<int>> tickedAllCategories(bool option3Down, const app::Module1& m)
{
    if (!option3Down) return std::nullopt;
    std::vector<int> categories;
    // Several categories only in the special-number edition with bolDuoxuan, listed in ascending
    // order.
    if (m.intBanben == app::BanbenTema && m.bolDuoxuan) {
        for (int k = 0; k < 16; ++k)
            if (m.bolZhongleiXz[static_cast<size_t>(k)]) categories.push_back(k);
    } else {
        categories.push_back(m.intZhonglei);
    }
    return categories;
}

TickedAllRun tallyTickedAll(const verify::History& history, const std::vector<verify::Formula>& formulas, int row,
                            const std::vector<bool>& ticks, const NumberSets& sets)
{
    TickedAllRun run;
    const bool hasDraw = row >= 0 && row < history.rowCount();
    // One program per expression text: a library holds many formulas more than once.
    QHash<QString, std::optional<verify::Program>> programs;
    for (const verify::Formula& f : formulas) {
        // An idx outside ticks counts as unticked and is not counted.
        if (f.idx < 0 || f.idx >= static_cast<int>(ticks.size()) || !ticks[static_cast<size_t>(f.idx)]) continue;
        // Counted before any category or value check.
        ++run.tickedCount;
        if (f.maType < 0 || f.maType > 15) continue;
        // Set even when there is no draw, since it is tested before hasDraw.
        if (f.maType == 1 || f.maType == 7) run.zodiacCategory = true;
        if (!hasDraw || f.gongshi.isNull()) continue;
        auto it = programs.find(f.gongshi);
        // A failed compile is stored as nullopt, so the same text is not compiled again.
        if (it == programs.end()) it = programs.insert(f.gongshi, verify::Program::compile(f.gongshi));
        if (!it->has_value()) continue;
        const auto set = sets.of(f.maType, (*it)->evaluateRow(history, row));
        if (!set) continue;
        // A formula with no bolKill is applied as a keep.
        run.tally.add(f.maType, f.bolKill.value_or(false), *set);
    }
    return run;
}

}  // namespace calc
