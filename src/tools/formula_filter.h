#pragma once
// The formula filter (frmGSGuolv "公式过滤设置窗口"): ranges of the ten statistics proposed from
// the ticked formulas of the formula grid's view, and applied by unticking every formula of the
// view that lies outside one of them.
//
// The twenty boxes Text1(0..19) hold the ranges: in the upper frame (the five plain statistics)
// the from box has the even index and the to box the next odd one; in the lower frame (the five
// per-number statistics) the indexes run backwards, from box odd and to box the even index
// below it (码均正确率 19 to 18, ..., 码均最后连对 11 to 10).
//
// Each row of the view is its own formula (its idx): the ticks and the statistics are read by
// that idx, whatever the order of the rows.
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace verify {
struct GsStat;
}

namespace tools {

// The statistics in the order of the window's rows.
enum FilterStat : int {
    StatRate, StatErrCon, StatTrueCon, StatErrLst, StatTrueLst,
    StatRatePer, StatErrConPer, StatTrueConPer, StatErrLstPer, StatTrueLstPer,
    kFilterStats
};

struct StatBoxes {
    int from;       // index of the from box in Text1
    int to;         // index of the to box
    bool single;    // a single-precision figure (the rates and the per-number runs); else a whole run
    float startMin; // where the proposed minimum starts
};
inline constexpr std::array<StatBoxes, kFilterStats> kStatBoxes{{
    {0, 1, true, 100.0f},    {2, 3, false, 32767.0f},  {4, 5, false, 32767.0f},  {6, 7, false, 32767.0f},
    {8, 9, false, 32767.0f}, {19, 18, true, 100.0f},   {17, 16, true, 32767.0f}, {15, 14, true, 32767.0f},
    {13, 12, true, 32767.0f}, {11, 10, true, 32767.0f},
}};

// A formula's ten figures; a single figure is held at its single precision. A figure the
// verification gave none (an empty window, a category without a per-number divisor, a formula
// never verified) reads 0, as an entry of the statistics never written does.
using Figures = std::array<double, kFilterStats>;
Figures figuresOf(const verify::GsStat* stat);

struct FilterRow {
    int idx = 0;
    Figures figures{};
};

using BoxTexts = std::array<QString, 20>;

// The proposal: for each statistic the smallest and the largest figure over the ticked rows
// (minimum from 100 for the rates and 32767 for the others, maximum from 0), the single
// figures with at most seven significant digits and no superfluous zeros, the runs as whole
// numbers.
BoxTexts proposeRanges(const std::vector<FilterRow>& rows, const std::function<bool(int idx)>& ticked);

// Whether the figures lie inside every range of the boxes. Each box reads by the leading-number
// rule (an empty or non-numeric box reads 0); each range is inclusive and widened by 0.0001 on
// both sides, at single precision for the single figures and at double precision for the runs.
// A bound beyond single precision after the widening leaves its side of the range open.
bool withinRanges(const Figures& figures, const BoxTexts& boxes);

// Unticks every row outside a range (a row inside every range keeps its tick as it is) and
// returns how many rows remain ticked.
int applyRanges(const std::vector<FilterRow>& rows, const BoxTexts& boxes, const std::function<bool(int idx)>& ticked,
                const std::function<void(int idx)>& untick);

// The result message: "过滤后公式剩余N条".
QString remainingMessage(int count);
inline const QString kFilterResultTitle = QStringLiteral("公式过滤结果");

}  // namespace tools
