/*
 * Reads each formula's ten statistics, proposes ranges from the ticked formulas and unticks those
 * outside the ranges. proposeRanges and withinRanges share kStatBoxes, which holds each
 * statistic's from and to boxes and whether it compares at single precision. applyRanges runs
 * withinRanges on every row and reads and clears ticks only through the callbacks, by each row's
 * idx.
 */
#include "tools/formula_filter.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "platform/vb.h"
#include "verify/verification.h"

namespace tools {

namespace {

// A statistic with no figure reads 0.
double figure(const std::optional<float>& v) { return v ? double(*v) : 0.0; }

// A bound widened and brought to single precision; nothing when it lies beyond single precision.
std::optional<float> singleBound(double widened)
{
    // The negated comparison also refuses NaN; a bound outside the float range gives nothing and
    // leaves that side open.
    if (!(std::fabs(widened) <= double(FLT_MAX))) return std::nullopt;
    return float(widened);
}

bool fails(const StatBoxes& s, double v, double lo, double hi)
{
    constexpr double kWiden = 0.0001;
    if (s.single) {
        const float fv = float(v);
        // The bound is widened before conversion: a top of 50 becomes 50.0001 rounded to the
        // nearest float, and the figure is compared as a float too.
        const std::optional<float> top = singleBound(hi + kWiden), bottom = singleBound(lo - kWiden);
        return (top && fv > *top) || (bottom && fv < *bottom);
    }
    return v > hi + kWiden || v < lo - kWiden;
}

}  // namespace

Figures figuresOf(const verify::GsStat* s)
{
    Figures f{};
    if (!s) return f;
    f[StatRate] = figure(s->sglGsRate);
    f[StatErrCon] = s->intGsErrCon;
    f[StatTrueCon] = s->intGsTrueCon;
    f[StatErrLst] = s->intGsErrLst;
    f[StatTrueLst] = s->intGsTrueLst;
    f[StatRatePer] = figure(s->sglGsRatePer);
    f[StatErrConPer] = figure(s->sglGsErrConPer);
    f[StatTrueConPer] = figure(s->sglGsTrueConPer);
    f[StatErrLstPer] = figure(s->sglGsErrLstPer);
    f[StatTrueLstPer] = figure(s->sglGsTrueLstPer);
    return f;
}

BoxTexts proposeRanges(const std::vector<FilterRow>& rows, const std::function<bool(int)>& ticked)
{
    std::array<double, kFilterStats> lo{}, hi{};
    // The minimum starts at startMin (100 or 32767) and the maximum at 0, so with no ticked row
    // the proposal is 100 to 0 or 32767 to 0.
    for (int k = 0; k < kFilterStats; ++k) lo[size_t(k)] = kStatBoxes[size_t(k)].startMin;
    for (const FilterRow& r : rows) {
        if (!ticked(r.idx)) continue;
        for (size_t k = 0; k < kFilterStats; ++k) {
            const double v = r.figures[k];
            if (v > hi[k]) hi[k] = v;
            if (v < lo[k]) lo[k] = v;
        }
    }
    BoxTexts boxes;
    for (size_t k = 0; k < kFilterStats; ++k) {
        const StatBoxes& s = kStatBoxes[k];
        const auto text = [&s](double v) {
            // Single figures are written by singleText and runs rounded to whole numbers with
            // llround.
            return s.single ? verify::singleText(float(v)) : QString::number(static_cast<long long>(std::llround(v)));
        };
        boxes[size_t(s.from)] = text(lo[k]);
        boxes[size_t(s.to)] = text(hi[k]);
    }
    return boxes;
}

bool withinRanges(const Figures& figures, const BoxTexts& boxes)
{
    for (size_t k = 0; k < kFilterStats; ++k) {
        const StatBoxes& s = kStatBoxes[k];
        // Each box is read as its leading number, so an empty or non-numeric box is 0.
        const double hi = platform::vb::val(boxes[size_t(s.to)]);
        const double lo = platform::vb::val(boxes[size_t(s.from)]);
        if (fails(s, figures[k], lo, hi)) return false;
    }
    return true;
}

int applyRanges(const std::vector<FilterRow>& rows, const BoxTexts& boxes, const std::function<bool(int)>& ticked,
                const std::function<void(int)>& untick)
{
    int remaining = 0;
    for (const FilterRow& r : rows) {
        // The tick is read after a possible untick, so the count includes that change; rows
        // already unticked stay unticked.
        if (!withinRanges(r.figures, boxes)) untick(r.idx);
        if (ticked(r.idx)) ++remaining;
    }
    return remaining;
}

QString remainingMessage(int count) { return QStringLiteral("过滤后公式剩余%1条").arg(count); }

}  // namespace tools
