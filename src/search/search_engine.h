#pragma once
// The search engine as the window's handlers see it: three activities, each a timer of the
// window (Timer1 the free search, Timer2 the plan search, Timer3 the interactive tuning), and the
// synchronous tuning Tm3 that the all-categories tuning calls.
//
// A handler first sets the window state its step gives (SearchState, SearchControls) and then
// starts or pauses an activity here; the engine's ticks work on the same state, one at a time on
// the window's thread. The engine itself (generator, scoring, ticks) is built on this interface.
#include <QString>

namespace search {

struct SearchState;
struct SearchControls;

enum class Activity { FreeSearch = 0, PlanSearch = 1, Tuning = 2 };

class SearchEngine {
public:
    virtual ~SearchEngine() = default;
    // Timer<n>.Enabled := on.
    virtual void setRunning(Activity activity, bool on) = 0;
    virtual bool isRunning(Activity activity) const = 0;
    // Tm3: tunes the bounds of category intSsZhonglei (value range of intDqZhonglei) with as many
    // samples as Text7 gives, in one call, and writes the tuned values into Text1(0), Text1(3),
    // Text1(4), Text1(7) and Text1(8). Stores nothing.
    virtual void Tm3(SearchState& state, SearchControls& controls) = 0;
    // The draws of the history a run would be scored over; -1 when it cannot be read (*error
    // says why, and a start is refused with that reason).
    virtual int storedDraws(QString* error) = 0;
};

}  // namespace search
