/*
 * Builds the verifier settings that the search scores with, and turns one verifier pass over the
 * scoring window into the five statistics of a Score.
 */
#include "search/scoring.h"

#include "app/module1.h"

namespace search {

// Starts from the module's settings and overrides four of them, so search scores differ from a
// verification only in these flags.
verify::Settings searchSettings()
{
    verify::Settings s = verify::Settings::fromModule1();
    s.bolSyBq = false;
    s.zodiacYearOfTest = app::m1().lngSxYear;
    s.domesticByResidue = true;
    s.elementRule = verify::ElementRule::Bare;
    return s;
}

Scorer::Scorer(const verify::History& history, const verify::Settings& settings)
    : verifier_(history, settings), start_(verifier_.windowStart())
{
}

// Evaluates from start_, which is fixed at construction, up to the last row, so rowCount() -
// start_ verdicts go into the statistics; ev_ is reused by every call.
Score Scorer::score(const verify::Program& program, int category, bool kill)
{
    verify::Formula f;
    f.maType = category;
    f.bolKill = kill;
    verifier_.evaluate(&program, f, start_, verifier_.rowCount(), ev_);
    verify::GsStat st;
    verify::windowStatistics(ev_.verdicts.data(), verifier_.rowCount() - start_, verifier_.settings().bolZqlJq, st);
    Score s;
    s.sglSsRate = st.sglGsRate;
    s.intSsErrCon = st.intGsErrCon;
    s.intSsTrueCon = st.intGsTrueCon;
    s.intSsErrLst = st.intGsErrLst;
    s.intSsTrueLst = st.intGsTrueLst;
    return s;
}

}  // namespace search
