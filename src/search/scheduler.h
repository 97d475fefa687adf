#pragma once
// The search engine of the window: each activity a QTimer whose event runs logical ticks until
// about 10 ms have passed or the activity stops, then lets the window show the boxes once. One
// activity runs at a time: starting one pauses the others (their state is kept). A run takes one
// history and one scorer, and one random source seeded from the clock at its start.
#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

#include "search/search_engine.h"
#include "search/search_ticks.h"

namespace search {

class TimerEngine : public QObject, public SearchEngine {
    Q_OBJECT
public:
    TimerEngine(SearchState& state, SearchControls& controls, QObject* parent = nullptr);
    ~TimerEngine() override;

    void setRunning(Activity activity, bool on) override;
    bool isRunning(Activity activity) const override;
    void Tm3(SearchState& state, SearchControls& controls) override;
    // The draws of the history the scorer of a run would score over.
    int storedDraws(QString* error) override;

    // Before every event: the controls read from the window; after it: the boxes shown.
    std::function<void()> beforeEvent;
    std::function<void()> afterEvent;
    // The plan's end with chkAutApd (the window's Command3).
    std::function<void()> append;
    // The scorer of a run; by default over the history of app::dbFormula(). Nothing when the
    // history cannot be read (the reason in *error).
    using ScorerFactory = std::function<std::unique_ptr<CandidateScorer>(const SearchState&, QString* error)>;
    ScorerFactory scorerFactory;
    // The seed of each run's random source; by default the clock.
    std::function<uint64_t()> seed;
    // How long an event may run ticks; zero: one tick per event.
    std::chrono::microseconds slice{10000};

    // One timer event of an activity (what the timer runs; tests call it directly).
    void runEvent(Activity activity);
    // The longest event so far, in microseconds.
    long long longestEventUs() const { return longestUs_; }

private:
    bool prepareRun(QString* error);
    void stopAll();

    SearchState& s_;
    SearchControls& c_;
    std::array<QTimer, 3> timers_;
    std::unique_ptr<CandidateScorer> scorer_;
    std::unique_ptr<SeededRandom> rng_;
    RunContext run_;
    long long longestUs_ = 0;
};

// The default scorer: the history of app::dbFormula() (cachedHistory), the search's settings.
std::unique_ptr<CandidateScorer> databaseScorer(const SearchState& s, QString* error);

}  // namespace search
