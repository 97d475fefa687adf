#pragma once
// The logical ticks of the search activities on the window's state and controls: the free
// search, the plan search and the interactive tuning, one candidate (or one pass-over) per tick,
// and Tm3, a whole tuning in one call. The boxes that show the candidate in hand (Text3, Text11,
// Text1(10..14)) follow the state when showCandidate() runs, once per timer event; the found
// list, the plan's labels and the bounds are written by the tick that changes them.
#include <QString>

#include <array>
#include <optional>

#include "search/generator.h"
#include "search/scoring.h"
#include "search/search_state.h"

namespace search {

// Scores a candidate for a category and kill flag (the real scorer, or a script in tests).
class CandidateScorer {
public:
    virtual ~CandidateScorer() = default;
    virtual Score score(const Candidate& c, int category, bool kill) = 0;
    // The draws of the history the candidates are scored over.
    virtual int draws() const = 0;
};

// The real one: the candidate's program from its terms, scored by Scorer.
class ProgramScorer : public CandidateScorer {
public:
    ProgramScorer(const verify::History& history, const verify::Settings& settings, const SearchState& s);
    Score score(const Candidate& c, int category, bool kill) override;
    int draws() const override;
    const verify::History& history() const { return history_; }

private:
    const verify::History& history_;
    Scorer scorer_;
    TermColumns columns_;
};

// The five running values of a tuning (sglZyRate, sglZyErrCon, sglZyTrueCon, sglZyErrLst,
// sglZyTrueLst) and how many candidates were folded in.
struct Tuned {
    float rate = 0, errCon = 0, trueCon = 0, errLst = 0, trueLst = 0;
    int folded = 0;
};
// Folds a candidate in: the first one sets every value, each later one moves a value halfway
// towards a better statistic (strictly better; equal changes nothing). A candidate without a rate
// is not folded at all.
void fold(Tuned& t, const Score& s);
// Writes the tuned bounds into Text1(0), (3), (4), (7), (8); nothing when nothing was folded.
void writeTunedBounds(const Tuned& t, SearchControls& c);

// Whether the statistics lie inside the ten bounds (numbers of strSsFanwei): the rate against
// lo − 0.0001 and hi + 0.0001 rounded to Single, the runs in double. No rate: not inside.
bool withinBounds(const Score& s, const std::array<double, 10>& bounds);

// What one run of an activity carries from tick to tick.
struct RunContext {
    RandomSource* rng = nullptr;
    CandidateScorer* scorer = nullptr;
    Candidate candidate;          // the candidate in hand (the last one drawn)
    Score score;                  // its statistics
    bool haveCandidate = false;   // a candidate was drawn since the boxes were last shown
    bool reduced = false;         // it is a tuning candidate: no text
    int category = 0;             // the category whose word its text takes
    Tuned tuned;                  // the running values of a tuning
    std::array<QString, 10> boundTexts;   // strSsFanwei as last parsed
    std::array<double, 10> bounds{};
};

// Stop: the activity ends; StopAndAppend: the plan ended with chkAutApd ticked, the found
// formulas go to the library (Command3) once its timer is off; BadConstant: Text6 cannot be the
// end constant, the activity pauses; Full: the found list holds as many formulas as it can, the
// activity stops and the user is told (foundListFullMessage).
enum class TickResult { Continue, Stop, StopAndAppend, BadConstant, Full };

// Timer1: one free-search candidate.
TickResult freeSearchTick(SearchState& s, SearchControls& c, RunContext& run);
// Timer2: one plan tick (a candidate or a pass-over).
TickResult planTick(SearchState& s, SearchControls& c, RunContext& run);
// Timer3: one tuning candidate, or the end of the run (bounds written).
TickResult tuningTick(SearchState& s, SearchControls& c, RunContext& run);
// Tm3: a whole tuning of category intSsZhonglei (constant range of intDqZhonglei) in one call.
void tuneAll(SearchState& s, SearchControls& c, RunContext& run);

// Text3, Text11 and Text1(10..14) from the candidate in hand.
void showCandidate(const SearchState& s, SearchControls& c, RunContext& run);

// The message when the found list is full: how many it holds, and that they must be stored or
// cleared before the search goes on.
QString foundListFullMessage(int count);

// The message when Text6 holds a number outside −32768..32767 with 指定 chosen.
QString badConstantMessage(const QString& text6);

}  // namespace search
