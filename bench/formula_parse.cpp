// Parsing a formula text file: 10,000 lines as the formula export and the search write them
// (GB18030, CR LF, ideographic fill and statistics tail), read and parsed line by line as the
// formula file import does. Prints lines per second.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <random>

#include "formulas/jiexi.h"
#include "platform/textfile.h"

namespace {

constexpr int kLines = 10000;

QStringList makeLines()
{
    static const char16_t* const elements[] = {u"码", u"肖", u"波", u"行", u"头", u"尾", u"合", u"段",
                                               u"肖位", u"合尾", u"单双", u"合单", u"大小", u"半单", u"半波", u"半头"};
    static const char16_t* const drawWords[] = {u"平合数", u"平合尾", u"总分合", u"总期数", u"期数尾", u"上期尾"};
    static const char16_t* const captions[] = {u"特码", u"生肖", u"数头", u"数尾", u"数合", u"码单双", u"合单双", u"畜兽",
                                               u"半波", u"段数", u"大小", u"波色", u"五行", u"肖位", u"大小双", u"半头"};
    // A seed of its own, so these lines differ from the import benchmark's while staying the same
    // from run to run.
    std::mt19937 rng(20240101);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    QStringList lines;
    for (int n = 0; n < kLines; ++n) {
        QString expr;
        // Two to six terms; a position of 0..5 gives 平1..平6 with an element, 6 gives 特 with an
        // element, 7 one of the six draw words: pos 2 gives for example 平3肖.
        const int terms = 2 + pick(5);
        for (int t = 0; t < terms; ++t) {
            const int pos = pick(8);
            if (pos == 7)
                expr += QString::fromUtf16(drawWords[pick(6)]);
            else if (pos == 6)
                expr += QStringLiteral("特") + QString::fromUtf16(elements[pick(16)]);
            else
                expr += QStringLiteral("平") + QString::number(pos + 1) + QString::fromUtf16(elements[pick(16)]);
            expr += u'+';
        }
        expr += QString::number(pick(50));
        if (n % 50 == 7) expr += QStringLiteral("+顺1码");   // a line the import refuses
        const QString caption = QString::fromUtf16(captions[pick(16)]);
        // Half the lines take the caption form such as [L生肖类]expr, the other half the
        // [D类公式]expr=下期杀生肖 form, whose 杀 or 生 tail the parser reports.
        const QString order = pick(2) ? "L" : "D";
        QString text = pick(2) ? "[" + order + caption + "类]" + expr
                               : "[" + order + "类公式]" + expr + "=下期" + (pick(2) ? "杀" : "生") + caption;
        while (text.size() <= 60) text += QChar(0x3000);
        lines << text + QStringLiteral("连准：2期；最大连错：5期；最大连对：3期；加权正确率：45.5%。");
    }
    return lines;
}

// The lines are parsed in file order with one settings object, and returns how many were accepted.
int parseAll(const QStringList& lines)
{
    formulas::ParseSettings s;
    int accepted = 0;
    for (const QString& line : lines) {
        const formulas::ParseResult r = formulas::parseFormulaLine(line, formulas::ParseVariant::FileImport, s);
        // A line with a kill or keep tail sets the mode for every line after it, so the order of
        // the lines matters.
        if (r.hasKillTail) s.bolKillMode = r.bolKill;
        accepted += r.accepted();
    }
    return accepted;
}

void setLineRate(benchmark::State& state)
{
    state.counters["lines_per_second"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParseFormulaLines(benchmark::State& state)
{
    const QStringList lines = makeLines();
    // DoNotOptimize keeps the accepted count alive, so the parsing is not dropped as unused.
    for (auto _ : state) benchmark::DoNotOptimize(parseAll(lines));
    setLineRate(state);
}
BENCHMARK(BM_ParseFormulaLines)->Unit(benchmark::kMillisecond);

void BM_ReadAndParseFormulaFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("2024001期特码公式.txt");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the formula file");
            return;
        }
        // Encoded to GB18030 with CR LF ends and a final CR LF, so readLines must decode and split
        // the bytes before parsing.
        QStringEncoder gb18030("GB18030");
        f.write(gb18030(makeLines().join("\r\n") + "\r\n"));
    }
    int accepted = 0;
    for (auto _ : state) {
        // Reading is inside the timed loop, so the rate covers decoding as well as parsing; a
        // failed read counts nothing accepted and fails the check below.
        const auto lines = platform::textfile::readLines(path);
        accepted = lines ? parseAll(*lines) : 0;
        benchmark::DoNotOptimize(accepted);
    }
    // All but every 50th line, the 200 carrying +顺1码, must be accepted: 10,000 − 200 = 9,800; any
    // other count marks the run as an error.
    if (accepted != kLines - kLines / 50) state.SkipWithError("unexpected number of accepted lines");
    setLineRate(state);
}
BENCHMARK(BM_ReadAndParseFormulaFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
