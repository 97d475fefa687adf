/*
 * Turns one formula's shown values and verdicts into grid cells. historyColumn walks the draws,
 * picks each row's verdict (one row later with LsXs on), and historyCell pairs the valueText of
 * the value with the colour verdictColour gives.
 */
#include "verify/history_column.h"

namespace verify {

namespace {

uint32_t verdictColour(std::optional<bool> verdict)
{
    if (!verdict) return kNoVerdictColour;
    return *verdict ? kRightColour : kWrongColour;
}

std::optional<bool> verdictAt(const std::vector<std::optional<bool>>& verdicts, size_t i)
{
    // An index past the end reads as a Null verdict. This is how the last row with LsXs on, whose
    // verdict would be at draws.size(), gets no colour.
    return i < verdicts.size() ? verdicts[i] : std::nullopt;
}

}  // namespace

HistoryCell historyCell(int maType, const ShownValue& draw, std::optional<bool> verdict,
                        std::optional<int16_t> threshold)
{
    if (!draw.x) return HistoryCell{};
    return HistoryCell{valueText(maType, draw, threshold), verdictColour(verdict)};
}

std::vector<HistoryCell> historyColumn(int maType, const std::vector<ShownValue>& draws,
                                       const std::vector<std::optional<bool>>& verdicts, bool lsXs,
                                       std::optional<int16_t> threshold)
{
    std::vector<HistoryCell> cells;
    cells.reserve(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        // With LsXs on, the row's value is judged on the draw after it.
        const std::optional<bool> verdict = verdictAt(verdicts, lsXs ? i + 1 : i);
        cells.push_back(historyCell(maType, draws[i], verdict, threshold));
    }
    // With LsXs off, row 1 is overwritten with empty white text whatever its value and verdict
    // were.
    if (!lsXs && !cells.empty()) cells.front() = HistoryCell{QString(), kFirstRowColour};
    return cells;
}

}  // namespace verify
