// The engine against the slow reference on the real history: a few hundred generated formulas
// of every category, kill and keep, over 4,288 draws that cross 33 lunar New Years, in the
// special-number edition with both windows and in the editions whose hit tests differ.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "app/module1.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"
#include "verify/reference.h"
#include "verify/verification.h"

using namespace verify;

namespace {

// Builds `count` formulas from a generator with the fixed seed 4288, so every run checks the same
// list; the fourth generator option alternates with the parity of `i`.
std::vector<Formula> generated(int count)
{
    std::vector<Formula> out;
    FormulaGenerator gen(4288);
    for (int i = 0; i < count; ++i) {
        // Half the sums the search builds, half with the other operators and forms.
        const GeneratedFormula g = gen.next(GeneratorOptions{1, 7, true, i % 2 == 1});
        // Indexes start at 1, while the category, the kill flag and the text come from the
        // generated formula.
        out.push_back(Formula{i + 1, g.maType, g.bolKill, g.gongshi});
    }
    return out;
}

// Every figure is compared with exact equality and no tolerance, since the plain loop must
// reproduce the engine's figures to the last bit; an empty rate equals only another empty rate.
bool sameStat(const GsStat& a, const GsStat& b)
{
    return a.sglGsRate == b.sglGsRate && a.intGsErrCon == b.intGsErrCon && a.intGsTrueCon == b.intGsTrueCon &&
           a.intGsErrLst == b.intGsErrLst && a.intGsTrueLst == b.intGsTrueLst && a.lngGsTrueSum == b.lngGsTrueSum &&
           a.lngYsTotal == b.lngYsTotal && a.sglGsRatePer == b.sglGsRatePer && a.sglGsErrConPer == b.sglGsErrConPer &&
           a.sglGsTrueConPer == b.sglGsTrueConPer && a.sglGsErrLstPer == b.sglGsErrLstPer &&
           a.sglGsTrueLstPer == b.sglGsTrueLstPer;
}

// `settings` adjusts the program-wide Module1 after the edition's tables are set up and before the
// settings are read from it; `name` labels the failures.
struct Variant {
    const char* name;
    app::Banben banben;
    std::function<void(app::Module1&)> settings;
};

}  // namespace

TEST(ReferenceRealHistory, EngineAgreesWithThePlainLoop)
{
    QString why;
    // `why` receives the reason when the real history cannot be loaded, and the assertion prints
    // it.
    const auto rh = fixture::loadRealHistory(app::BanbenTema, &why);
    ASSERT_TRUE(rh) << why.toStdString();
    const History& h = rh->history;
    ASSERT_EQ(h.rowCount(), 4288);

    const std::vector<Formula> list = generated(320);
    // Counts the generated formulas per category, indexed by `maType` over 16 slots, so that every
    // category is checked with at least 8 of the 320 formulas.
    std::array<int, 16> perCategory{};
    for (const Formula& f : list) ++perCategory[size_t(f.maType)];
    for (int c = 0; c < 16; ++c) EXPECT_GE(perCategory[size_t(c)], 8) << "category " << c;

    const Variant variants[] = {
        {"special, all draws", app::BanbenTema, [](app::Module1& m) { m.intJsqs = 0; }},
        {"special, window 300, unweighted, SyBq off", app::BanbenTema,
         [](app::Module1& m) { m.intJsqs = 300; m.bolZqlJq = false; m.bolSyBq = false; }},
        {"special, other readings", app::BanbenTema, [](app::Module1& m) {
             m.intJsqs = 1000;
             m.bolBsQzSetup = false;
             m.bolWxQzSetup = true;
             m.intDsIni = 0;
         }},
        {"平特, window 300", app::BanbenPingte, [](app::Module1& m) { m.intJsqs = 300; }},
        {"平码, all draws", app::BanbenPingma, [](app::Module1& m) { m.intJsqs = 0; }},
        {"平位 3, window 500", app::BanbenPingwei, [](app::Module1& m) { m.intPingWei = 3; m.intJsqs = 500; }},
    };
    // The settings of every variant first (they come from the program-wide state); then the
    // checks run side by side, the reference being slow: the first variant takes every formula
    // (in two halves), the others every second formula, and the values are compared once.
    std::vector<Settings> settings;
    // Each snapshot is taken right after that variant's tables and tweaks, so the workers below
    // read only these copies and never the shared Module1.
    for (const Variant& v : variants) {
        fixture::startupTables(v.banben);
        v.settings(app::m1());
        settings.push_back(Settings::fromModule1());
    }
    struct Job {
        size_t variant;
        size_t half;
        bool values;
    };
    // The first variant runs four jobs: each half of the list once for verdicts and figures, and
    // once for per-draw values.
    std::vector<Job> jobs = {{0, 0, false}, {0, 1, false}, {0, 0, true}, {0, 1, true}};
    // Later variants alternate halves by parity: variant 1 takes the odd positions, variant 2 the
    // even ones, and so on.
    for (size_t vi = 1; vi < std::size(variants); ++vi) jobs.push_back({vi, vi % 2, false});
    // Each worker appends only to its own slot `failures[j]`, so the threads share no written
    // state.
    std::vector<std::string> failures(jobs.size());
    std::vector<std::thread> workers;
    for (size_t j = 0; j < jobs.size(); ++j) {
        // `j` is captured by value because the loop variable moves on before the thread runs;
        // everything else is captured by reference and only read.
        workers.emplace_back([&, j] {
            const Job job = jobs[j];
            const Settings& s = settings[job.variant];
            std::vector<Formula> mine;
            // Position `i` in `mine` matches `run.results[i]`, since the whole subset goes through
            // `verifyFormulas` in this order.
            for (size_t i = job.half; i < list.size(); i += 2) mine.push_back(list[i]);
            const Verifier verifier(h, s);
            const VerificationRun run = verifyFormulas(h, mine, s);
            int mismatches = 0;
            // Stops after five failing formulas, so a broken rule does not flood the report.
            for (size_t i = 0; i < mine.size() && mismatches < 5; ++i) {
                const Formula& f = mine[i];
                const auto program = Program::compile(f.gongshi);
                Evaluation ev;
                // A formula that does not compile is passed as a null program, and it still counts
                // as a mismatch below.
                verifier.evaluate(program ? &*program : nullptr, f, 0, h.rowCount(), ev);
                int firstDiff = -1;
                bool sameFigures = true;
                if (job.values) {
                    for (int r = 0; r < h.rowCount() && firstDiff < 0; ++r) {
                        const auto x = reference::evaluate(f.gongshi, h, r);
                        const auto y = ev.value(r);
                        // The values differ when one side is Null and the other is not, or when
                        // both are numbers that differ; `*y` is read only after both are known to
                        // be present.
                        if (x.has_value() != y.has_value() || (x && *x != *y)) firstDiff = r;
                    }
                } else {
                    const reference::Result ref = reference::verify(h, f, s);
                    for (int r = 0; r < h.rowCount() && firstDiff < 0; ++r)
                        if (ev.verdict(r) != ref.verdicts[size_t(r)]) firstDiff = r;
                    sameFigures = sameStat(run.results[i].stat, ref.stat);
                    if (!sameFigures)
                        failures[j] += "engine " + rateText(run.results[i].stat).toStdString() + ", reference " +
                                       rateText(ref.stat).toStdString() + ": ";
                }
                // `firstDiff` stays -1 in the message when only the figures differ.
                if (!program || firstDiff >= 0 || !sameFigures) {
                    ++mismatches;
                    failures[j] += f.gongshi.toStdString() + " category " + std::to_string(f.maType) + " kill " +
                                   std::to_string(int(*f.bolKill)) + (job.values ? ": value" : ": verdict") +
                                   " differs first on draw " + std::to_string(firstDiff) + "\n";
                }
            }
        });
    }
    // All workers must finish before `failures` is read.
    for (std::thread& t : workers) t.join();
    for (size_t j = 0; j < jobs.size(); ++j)
        EXPECT_TRUE(failures[j].empty()) << variants[jobs[j].variant].name << ":\n" << failures[j];
}
