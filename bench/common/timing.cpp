/*
 * Times a callable over repeated runs with a monotonic Qt timer and returns the best or the median
 * in milliseconds, and extends the console reporter so that the chosen counter of each run that
 * did not fail is kept in a map for later ratios.
 */
#include "common/timing.h"

#include <QElapsedTimer>

#include <algorithm>

namespace bench {

double bestMs(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

double medianMs(int runs, const std::function<void()>& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // For an even count the upper of the two middle times is taken: 4 runs give ms[2]; runs must
    // be at least 1.
    return ms[ms.size() / 2];
}

void RateReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        auto it = r.counters.find(counter_);
        if (it != r.counters.end() && !r.error_occurred)
            rates[key_ == Key::FunctionName ? r.run_name.function_name : r.benchmark_name()] = it->second.value;
    }
}

}  // namespace bench
