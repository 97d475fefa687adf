#pragma once
// Timing helpers the plain-main benchmarks share, and the reporter the Google Benchmark ones use
// to keep each run's rate for the ratios they print at the end.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Best time in ms of `runs` calls of f.
double bestMs(int runs, const std::function<void()>& f);

// Median time in ms of `runs` calls of f.
double medianMs(int runs, const std::function<void()>& f);

// Prints as the console reporter does and keeps the counter `counter` of every run that did not
// fail, by the run's whole benchmark name (or by its function name alone).
class RateReporter : public benchmark::ConsoleReporter {
public:
    enum class Key { BenchmarkName, FunctionName };
    explicit RateReporter(std::string counter, Key key = Key::BenchmarkName) : counter_(std::move(counter)), key_(key) {}
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    std::string counter_;
    Key key_;
};

}  // namespace bench
