/*
 * Connects the verification engine to historyColumn. formulaColumnCells first evaluates the
 * formula over all rows into scratch, turns each row's Verdict into an optional bool, and then
 * shownValues reads the same scratch together with the history's SQQH and QQH columns to build
 * each row's ShownValue. shownValues therefore reads valid results only after evaluate has filled
 * the Evaluation.
 */
#include "verify/history_paint.h"

namespace verify {

namespace {

// A Null reading stays Null, and a present one is cast down to the int16_t that ShownValue keeps.
std::optional<int16_t> narrow(std::optional<int> v)
{
    if (!v) return std::nullopt;
    return static_cast<int16_t>(*v);
}

}  // namespace

std::vector<ShownValue> shownValues(const Verifier& verifier, const Evaluation& ev)
{
    const History& h = verifier.history();
    const bool lsXs = verifier.settings().bolLsXs;
    const int32_t* issue = h.ints(SQQH);
    const int32_t* next = h.ints(QQH);
    std::vector<ShownValue> out;
    out.reserve(size_t(verifier.rowCount()));
    for (int r = 0; r < verifier.rowCount(); ++r) {
        ShownValue d;
        // With LsXs on, the value computed on row r is shown; otherwise the prediction for row r.
        // A Null prediction leaves x empty, so the cell shows nothing.
        if (lsXs) d.x = ev.value(r);
        else if (const auto p = ev.prediction(r)) d.x = double(*p);
        // The readings are taken for the value actually shown on row r, so the 畜兽, 波色 and 五行 texts
        // follow the same choice.
        const Readings readings = verifier.readings(d.x, r);
        d.csSx = narrow(readings.sx);
        d.csBs = narrow(readings.bs);
        d.csWx = narrow(readings.wx);
        d.sqqh = issue[r];
        d.qqh = next[r];
        out.push_back(d);
    }
    return out;
}

std::vector<HistoryCell> formulaColumnCells(const Verifier& verifier, const Program* program, const Formula& formula,
                                            Evaluation& scratch)
{
    verifier.evaluate(program, formula, 0, verifier.rowCount(), scratch);
    std::vector<std::optional<bool>> verdicts;
    verdicts.reserve(size_t(verifier.rowCount()));
    for (int r = 0; r < verifier.rowCount(); ++r) {
        const Verdict v = scratch.verdict(r);
        // NoVerdict becomes Null, and any other verdict is true only when it is Hit.
        verdicts.push_back(v == NoVerdict ? std::nullopt : std::optional<bool>(v == Hit));
    }
    return historyColumn(formula.maType, shownValues(verifier, scratch), verdicts, verifier.settings().bolLsXs,
                         zodiacTextThreshold(verifier.newestZodiacYear()));
}

}  // namespace verify
