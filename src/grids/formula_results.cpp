/*
 * Keeps per-formula results in seven idx-keyed maps, one per results slot, and converts formulas
 * between the grid's and verification's forms. entry creates or resets a slot entry so that it
 * always belongs to the given formula, while find only looks and refuses an entry whose stored
 * formula differs. statTexts formats a GsStat for columns 6 to 15. nextDrawTexts evaluates each
 * formula on the newest draw and maps the value through categoryValueTexts.
 */
#include "grids/formula_results.h"

#include <algorithm>

#include "app/module1.h"
#include "platform/db.h"
#include "verify/history.h"
#include "verify/leizhi.h"

namespace grids {

int resultsSlot()
{
    const app::Module1& m = app::m1();
    // The clamp keeps the index inside the seven slots: intPingWei 9 gives 6 and -1 gives 0; other
    // editions share slot 0.
    return m.intBanben == app::BanbenPingwei ? std::clamp<int>(m.intPingWei, 0, 6) : 0;
}

FormulaResult& FormulaResults::entry(const FormulaRow& f)
{
    // operator[] creates an empty entry for a new idx; a stored entry of another formula is reset
    // whole, so old statistics and texts do not carry over.
    FormulaResult& r = bySlot_[static_cast<size_t>(resultsSlot())][f.idx];
    if (!r.formula.sameFormula(f)) r = FormulaResult{f, std::nullopt, {}};
    // Assigned even when equal, so the entry holds the latest copy of the row.
    r.formula = f;
    return r;
}

void FormulaResults::setStatistics(const FormulaRow& f, const verify::GsStat& s) { entry(f).stats = s; }

void FormulaResults::setValueTexts(const FormulaRow& f, const ValueTexts& v) { entry(f).value = v; }

void FormulaResults::clearValueText(const FormulaRow& f) { entry(f).value.jsz.clear(); }

const FormulaResult* FormulaResults::find(const FormulaRow& f) const
{
    const auto& byIdx = bySlot_[static_cast<size_t>(resultsSlot())];
    const auto it = byIdx.find(f.idx);
    if (it == byIdx.end() || !it->second.formula.sameFormula(f)) return nullptr;
    return &it->second;
}

void FormulaResults::clear()
{
    // Empties every slot, not only the current one.
    for (auto& byIdx : bySlot_) byIdx.clear();
}

FormulaResults& formulaResults()
{
    static FormulaResults instance;
    return instance;
}

FormulaRow formulaRowOf(const verify::Formula& f)
{
    FormulaRow r;
    r.idx = f.idx;
    // The null category maps to an empty maType and back in verifyFormulaOf; gongshiCN is not
    // carried over.
    if (f.maType != verify::kNullCategory) r.maType = f.maType;
    r.bolKill = f.bolKill;
    r.gongshi = f.gongshi;
    return r;
}

verify::Formula verifyFormulaOf(const FormulaRow& f)
{
    verify::Formula v;
    v.idx = f.idx;
    v.maType = f.maType.value_or(verify::kNullCategory);
    v.bolKill = f.bolKill;
    v.gongshi = f.gongshi;
    return v;
}

std::array<QString, 10> statTexts(const verify::GsStat& s, app::Banben banben, bool sortedRedraw)
{
    std::array<QString, 10> t;
    t[0] = sortedRedraw && banben == app::BanbenTema ? verify::perNumberText(s.sglGsRate) : verify::rateText(s);
    t[1] = QString::number(s.intGsErrCon);
    t[2] = QString::number(s.intGsTrueCon);
    t[3] = QString::number(s.intGsErrLst);
    t[4] = QString::number(s.intGsTrueLst);
    t[5] = verify::perNumberText(s.sglGsRatePer, true);
    t[6] = verify::perNumberText(s.sglGsErrConPer);
    t[7] = verify::perNumberText(s.sglGsTrueConPer);
    t[8] = verify::perNumberText(s.sglGsErrLstPer);
    t[9] = verify::perNumberText(s.sglGsTrueLstPer);
    return t;
}

std::vector<ValueTexts> nextDrawTexts(platform::Database& db, const std::vector<FormulaRow>& formulas,
                                      const QString& nextIssue)
{
    std::vector<ValueTexts> out(formulas.size());
    // The result always has one entry per formula, empty where nothing is computed.
    if (formulas.empty() || !db.isOpen()) return out;
    const auto history = verify::History::load(db.handle());
    if (!history || history->rowCount() == 0) return out;
    const int newest = history->rowCount() - 1;
    // A missing issue value on the newest draw reads as 0.
    const int32_t lastIssue = static_cast<int32_t>(history->value(verify::SQQH, newest).value_or(0));
    const verify::NextDrawZodiac zodiac = verify::nextDrawZodiac(lastIssue, nextIssue);
    for (size_t i = 0; i < formulas.size(); ++i) {
        const FormulaRow& f = formulas[i];
        // Formulas without a category, or whose expression does not compile, keep empty texts.
        if (!f.maType) continue;
        const auto program = verify::Program::compile(f.gongshi);
        if (!program) continue;
        out[i] = categoryValueTexts(program->evaluateRow(*history, newest), *f.maType, zodiac);
    }
    return out;
}

}  // namespace grids
