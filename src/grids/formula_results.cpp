#include "grids/formula_results.h"

namespace grids {

FormulaResult& FormulaResults::entry(const FormulaRow& f)
{
    FormulaResult& r = byIdx_[f.idx];
    if (!r.formula.sameFormula(f)) r = FormulaResult{f, std::nullopt, {}};
    r.formula = f;
    return r;
}

void FormulaResults::setStatistics(const FormulaRow& f, const StatFigures& s) { entry(f).stats = s; }

void FormulaResults::setValueTexts(const FormulaRow& f, const ValueTexts& v) { entry(f).value = v; }

void FormulaResults::clearValueText(const FormulaRow& f) { entry(f).value.jsz.clear(); }

const FormulaResult* FormulaResults::find(const FormulaRow& f) const
{
    const auto it = byIdx_.find(f.idx);
    if (it == byIdx_.end() || !it->second.formula.sameFormula(f)) return nullptr;
    return &it->second;
}

void FormulaResults::clear() { byIdx_.clear(); }

FormulaResults& formulaResults()
{
    static FormulaResults instance;
    return instance;
}

QString singleText(float v)
{
    QString s = QString::number(double(v), 'g', 7);
    // The exponent form the program has always shown: 1.234568E+07.
    return s.toUpper();
}

std::array<QString, 10> statTexts(const StatFigures& s, app::Banben banben, bool sortedRedraw)
{
    auto opt = [](const std::optional<float>& v, const char* suffix = "") {
        return v ? singleText(*v) + QLatin1String(suffix) : QString();
    };
    std::array<QString, 10> t;
    if (s.rate) {
        t[0] = sortedRedraw && banben == app::BanbenTema
                   ? singleText(*s.rate)
                   : QStringLiteral("%1% (%2/%3)").arg(singleText(*s.rate)).arg(s.trueSum).arg(s.total);
    }
    t[1] = QString::number(s.errCon);
    t[2] = QString::number(s.trueCon);
    t[3] = QString::number(s.errLst);
    t[4] = QString::number(s.trueLst);
    t[5] = opt(s.ratePer, "%");
    t[6] = opt(s.errConPer);
    t[7] = opt(s.trueConPer);
    t[8] = opt(s.errLstPer);
    t[9] = opt(s.trueLstPer);
    return t;
}

namespace {
NextDrawSource& sourceSlot()
{
    static NextDrawSource source;
    return source;
}
}  // namespace

void setNextDrawSource(NextDrawSource source) { sourceSlot() = std::move(source); }

const NextDrawSource& nextDrawSource() { return sourceSlot(); }

}  // namespace grids
