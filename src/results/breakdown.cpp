/*
 * Builds the rows of the ranking window's breakdown tabs for one draw. Each ticked formula of a
 * category is compiled and evaluated on that row alone. Its value is read into a slot using the
 * context's zodiac year and tallied in its category's LeiTally as a kill or a keep. Each
 * category's shown slots then become RankRows.
 */
#include "results/breakdown.h"

#include "app/module1.h"
#include "calc/category_reading.h"
#include "verify/formula_engine.h"
#include "verify/verification.h"

namespace results {

std::array<std::vector<RankRow>, 16> breakdownRows(const verify::History& h, int row, int32_t zodiacYear,
                                                   const std::vector<verify::Formula>& formulas,
                                                   const std::vector<bool>& ticks, const app::Module1& m)
{
    const calc::ReadingContext ctx = calc::ReadingContext::of(m, zodiacYear);
    calc::ReadingRules rules;
    rules.resultText = false;
    std::array<calc::LeiTally, 16> tallies;
    // With row −1 no formula is read and every tally stays empty, so every count is 0.
    if (row >= 0) {
        for (const verify::Formula& f : formulas) {
            if (!calc::isCategory(f.maType)) continue;
            if (f.idx < 0 || size_t(f.idx) >= ticks.size() || !ticks[size_t(f.idx)]) continue;
            const auto program = verify::Program::compile(f.gongshi);
            if (!program) continue;
            const bool kill = f.bolKill.value_or(false);
            const auto reading = calc::readValue(program->evaluateRow(h, row), f.maType,
                                                 kill ? calc::VerdictKind::Kill : calc::VerdictKind::Keep, ctx, rules);
            if (!reading) continue;
            calc::LeiTally& t = tallies[size_t(f.maType)];
            // A kill passes only the slot, while a keep passes the category as well.
            if (kill)
                t.kill(reading->slot);
            else
                t.keep(f.maType, reading->slot);
        }
    }
    std::array<std::vector<RankRow>, 16> out;
    for (int cat = 0; cat < 16; ++cat) {
        const calc::LeiTally& t = tallies[size_t(cat)];
        for (int s : calc::shownSlots(cat)) {
            RankRow r;
            // The breakdown names the segments by their slots 0..6, whatever the segment base.
            r.num = cat == calc::maDuanshu ? s : calc::slotNum(cat, s, m.intDsIni);
            r.name = cat == calc::maDuanshu ? QString::number(s) : calc::valueName(cat, r.num, m).value_or(QString());
            // The fields are the number, then the slot's eTrr, err and trr counts, in that order.
            r.fields = {double(r.num), double(t.eTrr[size_t(s)]), double(t.err[size_t(s)]), double(t.trr[size_t(s)])};
            out[size_t(cat)].push_back(std::move(r));
        }
    }
    return out;
}

}  // namespace results
