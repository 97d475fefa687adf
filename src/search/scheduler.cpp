/*
 * Runs the search activities on Qt timers. Free search, plan search and tuning each own a 1 ms
 * timer. setRunning checks the constant and the found list, stops every timer, prepares a run (a
 * fresh seeded source and a scorer over the database history) and starts the chosen timer. Each
 * timeout repeats the activity's tick until it reports an end, the time slice passes or 200 new
 * lines exist, then shows the candidate and reports the ending. Tm3 reuses the previous scorer
 * while the history and settings stay unchanged.
 */
#include "search/scheduler.h"

#include "app/databases.h"
#include "app/history_needed.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "verify/history_cache.h"

namespace search {

namespace {

// Example: an event stops ticking once list1 holds 200 more lines than at its start.
constexpr qsizetype kLinesPerEvent = 200;

// Any difference in these fields makes Tm3 build a new scorer.
bool sameSettings(const verify::Settings& a, const verify::Settings& b)
{
    return a.banben == b.banben && a.intPingWei == b.intPingWei && a.intJsqs == b.intJsqs && a.bolZqlJq == b.bolZqlJq &&
           a.intSxIni == b.intSxIni && a.intSxNianling == b.intSxNianling && a.intChunjie == b.intChunjie &&
           a.bolBsQzSetup == b.bolBsQzSetup && a.intBsHong == b.intBsHong && a.intBsLan == b.intBsLan &&
           a.intBsLv == b.intBsLv && a.bolWxQzSetup == b.bolWxQzSetup && a.intWx == b.intWx &&
           a.strWxHaoma == b.strWxHaoma && a.bolDasSetup == b.bolDasSetup && a.intDsIni == b.intDsIni &&
           a.zodiacYearOfTest == b.zodiacYearOfTest && a.strYushu == b.strYushu;
}

// Keeps the settings and the row count it was built with, so Tm3 can decide whether to reuse it.
class DatabaseScorer : public ProgramScorer {
public:
    DatabaseScorer(const verify::History& h, const verify::Settings& st, const SearchState& s, int rows)
        : ProgramScorer(h, st, s), settings(st), rows(rows)
    {
    }
    verify::Settings settings;
    int rows;
};

}  // namespace

std::unique_ptr<CandidateScorer> databaseScorer(const SearchState& s, QString* error)
{
    platform::Database& db = app::dbFormula();
    // The history is read only from an open database; cachedHistory may fill error itself.
    const verify::History* h = db.isOpen() ? verify::cachedHistory(db.handle(), error) : nullptr;
    if (!h) {
        // This message is written only when no earlier error text exists.
        if (error && error->isEmpty()) *error = QStringLiteral("数据库未打开。");
        return nullptr;
    }
    return std::make_unique<DatabaseScorer>(*h, searchSettings(), s, h->rowCount());
}

TimerEngine::TimerEngine(SearchState& state, SearchControls& controls, QObject* parent)
    : QObject(parent), s_(state), c_(controls)
{
    // Timer index equals the Activity value. The 1 ms interval lets events follow as fast as the
    // event loop allows.
    for (int a = 0; a < 3; ++a) {
        timers_[static_cast<size_t>(a)].setInterval(1);
        connect(&timers_[static_cast<size_t>(a)], &QTimer::timeout, this, [this, a] { runEvent(static_cast<Activity>(a)); });
    }
    // Both defaults are public members and can be replaced.
    scorerFactory = databaseScorer;
    seed = [] { return SeededRandom::clockSeed(); };
}

TimerEngine::~TimerEngine() { stopAll(); }

void TimerEngine::stopAll()
{
    for (QTimer& t : timers_) t.stop();
}

bool TimerEngine::prepareRun(QString* error)
{
    // Each run gets a new source and a reset context, so nothing from an earlier run carries over.
    // run_.rng is set even when the scorer fails.
    rng_ = std::make_unique<SeededRandom>(seed());
    run_ = RunContext{};
    run_.rng = rng_.get();
    scorer_ = scorerFactory(s_, error);
    run_.scorer = scorer_.get();
    // On failure run_.scorer is null, and runEvent stops any timer that still fires.
    return scorer_ != nullptr;
}

void TimerEngine::setRunning(Activity activity, bool on)
{
    QTimer& timer = timers_[static_cast<size_t>(activity)];
    if (!on) {
        timer.stop();
        return;
    }
    // A fixed end constant that is no 16-bit number refuses the start of a search.
    if (activity != Activity::Tuning && !c_.option5Random && !fixedConstant(c_.text6)) {
        platform::ui().messageBox(badConstantMessage(c_.text6), QStringLiteral("公式搜索"), platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
        return;
    }
    // A full found list takes no more formulas: it must be stored or cleared first.
    if (activity != Activity::Tuning && s_.found.full()) {
        platform::ui().messageBox(foundListFullMessage(s_.found.intHegeCount), QStringLiteral("公式搜索"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Information);
        return;
    }
    stopAll();   // one activity at a time; the others keep their state
    QString error;
    if (!prepareRun(&error)) {
        platform::ui().messageBox(app::historyUnreadableText(error), QStringLiteral("公式搜索"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return;
    }
    // The timer starts only after the run is prepared.
    timer.start();
}

bool TimerEngine::isRunning(Activity activity) const { return timers_[static_cast<size_t>(activity)].isActive(); }

void TimerEngine::runEvent(Activity activity)
{
    QTimer& timer = timers_[static_cast<size_t>(activity)];
    if (!run_.scorer) {
        timer.stop();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    if (beforeEvent) beforeEvent();
    TickResult r = TickResult::Continue;
    // An event also ends after a few hundred found lines: each must be composed and shown.
    const qsizetype linesAtStart = c_.list1.size();
    // do-while guarantees at least one tick per event, even with a zero slice.
    do {
        switch (activity) {
        case Activity::FreeSearch: r = freeSearchTick(s_, c_, run_); break;
        case Activity::PlanSearch: r = planTick(s_, c_, run_); break;
        case Activity::Tuning: r = tuningTick(s_, c_, run_); break;
        }
    } while (r == TickResult::Continue && std::chrono::steady_clock::now() - start < slice &&
             c_.list1.size() - linesAtStart < kLinesPerEvent);
    // Any result other than Continue ends the activity; Continue leaves the timer for the next
    // event.
    if (r != TickResult::Continue) timer.stop();
    // The candidate is shown once per event, not once per tick.
    showCandidate(s_, c_, run_);
    if (afterEvent) afterEvent();
    const long long us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    // longestUs_ keeps the longest event so far, hooks included.
    longestUs_ = std::max(longestUs_, us);
    // The messages come after the timer has stopped and afterEvent has run.
    if (r == TickResult::BadConstant)
        platform::ui().messageBox(badConstantMessage(c_.text6), QStringLiteral("公式搜索"), platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
    if (r == TickResult::Full)
        platform::ui().messageBox(foundListFullMessage(s_.found.intHegeCount), QStringLiteral("公式搜索"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Information);
    if (r == TickResult::StopAndAppend && append) append();
}

int TimerEngine::storedDraws(QString* error)
{
    // Builds a temporary scorer only to read its draw count; −1 means no scorer could be built.
    const std::unique_ptr<CandidateScorer> scorer = scorerFactory(s_, error);
    return scorer ? scorer->draws() : -1;
}

void TimerEngine::Tm3(SearchState& state, SearchControls& controls)
{
    // The all-categories tuning calls Tm3 32 times: one scorer serves them while the history and
    // the settings stay as they were.
    stopAll();   // one activity at a time
    // Null when there is no scorer or it came from another factory, and then no reuse.
    auto* current = dynamic_cast<DatabaseScorer*>(scorer_.get());
    bool reuse = false;
    if (current) {
        platform::Database& db = app::dbFormula();
        const verify::History* h = db.isOpen() ? verify::cachedHistory(db.handle()) : nullptr;
        // Reuse needs the same cached history object, the same row count and equal settings.
        reuse = h == &current->history() && h->rowCount() == current->rows && sameSettings(current->settings, searchSettings());
    }
    if (!reuse || !run_.rng) {
        QString error;
        // A failure here returns without a message, unlike setRunning.
        if (!prepareRun(&error)) return;
    }
    // When the scorer is reused, the existing source continues, so the 32 calls share one random
    // sequence.
    tuneAll(state, controls, run_);
}

}  // namespace search
