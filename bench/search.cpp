// The formula search's engine on the real draw history (4,288 draws), special-number edition,
// default settings: seeded candidates of 8, 12 and 16 elements over all categories and both
// senses, drawn and scored at the default window (300 draws) and over all draws, and 平特 at 300;
// the cost of a candidate's text, of compiling it and of building its program from its terms;
// 20 candidates the database's way (bench/common/sql_way.h) for comparison; the all-categories
// tuning at 20 and 1,000 samples; and the longest timer event of a free search.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include "app/module1.h"
#include "app/databases.h"
#include "app/lookup.h"
#include "common/sql_way.h"
#include "platform/paths.h"
#include "search/frmgsgl.h"
#include "platform/ui.h"
#include "search/generator.h"
#include "search/scheduler.h"
#include "search/search_settings.h"
#include "search/search_ticks.h"
#include "search/search_window.h"
#include "verify/real_history.h"

using namespace search;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

SearchState benchState()
{
    SearchState s;
    s.intCsLeiCount = 16;
    for (int j = 1; j <= 16; ++j) s.intCsLei[static_cast<size_t>(j)] = static_cast<int16_t>(j - 1);
    s.bolCsQihao = true;
    s.intZhongleiFanwei = kZhongleiFanwei;
    s.strShaSheng = QStringLiteral("杀");
    s.strShunxuZimu = {QStringLiteral("L"), QStringLiteral("D")};
    fillDrawLevel(app::m1().bolYear, app::m1().bolDqkj, s.strQhCanshu, s.strQhCanshuCN);
    return s;
}

DrawChoices choices(int elements)
{
    DrawChoices d;
    d.elements = elements;
    d.order = Order::Drawn;
    d.qihao = true;
    d.kindCount = 16;
    for (int j = 1; j <= 16; ++j) d.kinds[static_cast<size_t>(j)] = static_cast<int16_t>(j - 1);
    d.randomConstant = true;
    d.constantRange = 48;
    return d;
}

// Candidates per second: drawn and scored, categories in turn, kill and keep alternately.
double rate(const verify::History& h, const verify::Settings& settings, int elements, int count)
{
    const SearchState s = benchState();
    ProgramScorer scorer(h, settings, s);
    SeededRandom rng(4242);
    Candidate c;
    const DrawChoices d = choices(elements);
    double sink = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) {
        drawCandidate(rng, d, c);
        const Score sc = scorer.score(c, i % 16, (i / 16) % 2 == 0);
        sink += sc.intSsErrCon;
    }
    const double secs = seconds(t0, Clock::now());
    if (sink < 0) std::printf("?");
    return count / secs;
}

class MapSettings : public SearchSettings {
public:
    QString read(const QString& section, const QString& key, const QString& def) override
    {
        return values.value(section + u'/' + key, def);
    }
    bool write(const QString& section, const QString& key, const QString& value) override
    {
        values[section + u'/' + key] = value;
        ++writes;
        return true;
    }
    QMap<QString, QString> values;
    int writes = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        std::printf("real history not loaded\n");
        return 1;
    }
    const verify::History& h = rh->history;
    std::printf("history: %d draws\n", h.rowCount());

    // --- drawn and scored ---
    bench::prepareState(300);
    const verify::Settings at300 = searchSettings();
    bench::prepareState(0);
    const verify::Settings atAll = searchSettings();
    bench::prepareState(300);
    verify::Settings pingte = at300;
    pingte.banben = app::BanbenPingte;
    for (int elements : {8, 12, 16}) {
        const double a = rate(h, at300, elements, 60000);
        const double b = rate(h, atAll, elements, 6000);
        std::printf("%2d elements: %9.0f candidates/s at 300, %8.0f candidates/s over all draws\n", elements, a, b);
    }
    std::printf("平特, 12 elements: %9.0f candidates/s at 300\n", rate(h, pingte, 12, 60000));

    // --- what a candidate's text and its compilation would cost ---
    {
        const SearchState s = benchState();
        const TermColumns columns(s.strQhCanshu, app::m1().bolYear);
        SeededRandom rng(7);
        std::vector<Candidate> cands(20000);
        for (Candidate& c : cands) drawCandidate(rng, choices(12), c);
        std::vector<QString> texts;
        auto t0 = Clock::now();
        for (const Candidate& c : cands) texts.push_back(candidateTexts(c, s, TextForm::Header, 0).gongshi);
        auto t1 = Clock::now();
        size_t n = 0;
        for (const QString& t : texts) n += verify::Program::compile(t).has_value();
        auto t2 = Clock::now();
        for (const Candidate& c : cands) n += columns.program(c).isWhole();
        auto t3 = Clock::now();
        const double k = 1e6 / double(cands.size());
        std::printf("12 elements, per candidate: both texts %.2f us, compiling the text %.2f us, program from terms %.2f us (%zu)\n",
                    seconds(t0, t1) * k, seconds(t1, t2) * k, seconds(t2, t3) * k, n);
    }

    // --- the database's way, 20 candidates at 300 ---
    {
        bench::prepareState(300);
        app::m1().bolSyBq = false;   // the search's window
        // 生肖 is judged in one zodiac year on both sides: the database's walk leaves the year of
        // the newest draw, so the engine takes that year too.
        app::m1().lngSxYear = app::zodiacYear(h.ints(verify::SQQH)[h.rowCount() - 1]);
        const SearchState s = benchState();
        ProgramScorer scorer(h, searchSettings(), s);
        bench::Sqlite db(rh->file);
        SeededRandom rng(99);
        int same = 0, done = 0;
        QStringList differ;   // categories whose figures differ
        double sqlSecs = 0;
        for (int i = 0; i < 20; ++i) {
            Candidate c;
            drawCandidate(rng, choices(12), c);
            const int category = (i % 15) + (i % 15 >= 7 ? 1 : 0);   // 畜兽 is judged otherwise by the search
            const bool kill = i % 2 == 0;
            const QString text = candidateTexts(c, s, TextForm::Header, category).gongshi;
            const auto sql = bench::sqlOf(text);
            if (!sql) continue;
            verify::Formula f{i + 1, category, kill, text};
            const auto t0 = Clock::now();
            const auto st = bench::verifyInDatabase(db, f, *sql, app::m1());
            sqlSecs += seconds(t0, Clock::now());
            if (!st) continue;
            ++done;
            const Score ours = scorer.score(c, category, kill);
            if (ours.sglSsRate == st->sglGsRate && ours.intSsErrCon == st->intGsErrCon &&
                ours.intSsTrueCon == st->intGsTrueCon && ours.intSsErrLst == st->intGsErrLst &&
                ours.intSsTrueLst == st->intGsTrueLst)
                ++same;
            else
                differ << QString::number(category);
        }
        const double sqlRate = done / sqlSecs;
        const double ours = rate(h, searchSettings(), 12, 60000);
        std::printf("database way: %.1f candidates/s (%d run); ours %.0f/s; ratio %.0f; same figures %d of 20%s%s\n",
                    sqlRate, done, ours, ours / sqlRate, same, differ.isEmpty() ? "" : ", differing in categories ",
                    qPrintable(differ.join(u' ')));
        app::m1().bolSyBq = true;
    }

    // --- the all-categories tuning ---
    {
        bench::prepareState(300);
        platform::ScriptedUi ui;
        platform::ScopedUi scoped(ui);
        for (int n : {20, 1000}) {
            SearchState s = benchState();
            SearchControls c;
            MapSettings settings;
            TimerEngine engine(s, c);
            engine.scorerFactory = [&h](const SearchState& st, QString*) {
                return std::unique_ptr<CandidateScorer>(new ProgramScorer(h, searchSettings(), st));
            };
            GsglLogic logic(s, c, settings, engine);
            s.intYuanshu = 12;
            c.text7 = QString::number(n);
            ui.answerButton(platform::MsgResult::Ok);
            const auto t0 = Clock::now();
            logic.command12();
            const double secs = seconds(t0, Clock::now());
            std::printf("all-categories tuning, N = %4d: %.2f s (%d candidates, %.0f/s), %lld settings written\n", n, secs,
                        32 * n, 32 * n / secs, static_cast<long long>(settings.writes));
        }
    }

    // --- the longest timer event of a free search ---
    {
        bench::prepareState(300);
        SearchState s = benchState();
        s.intYuanshu = 12;
        SearchControls c;
        c.option5Random = true;
        s.strSsFanwei = {"99", "100", "0", "1", "256", "32768", "0", "32768", "64", "32768"};
        TimerEngine engine(s, c);
        engine.scorerFactory = [&h](const SearchState& st, QString*) {
            return std::unique_ptr<CandidateScorer>(new ProgramScorer(h, searchSettings(), st));
        };
        engine.setRunning(Activity::FreeSearch, true);
        QTimer::singleShot(3000, &app, [&] {
            engine.setRunning(Activity::FreeSearch, false);
            app.quit();
        });
        app.exec();
        std::printf("free search for 3 s, engine alone: %d candidates, %d found, longest timer event %.2f ms\n",
                    s.lngYanzhengCount, s.found.intHegeCount, engine.longestEventUs() / 1000.0);
    }

    // --- the same in the window, on the real history's database, with loose bounds ---
    {
        bench::prepareState(300);
        platform::setProgramFolder(rh->dir.path());
        app::openDatabases();
        platform::ScriptedUi ui;   // the message of a full found list is recorded, not waited for
        platform::ScopedUi scoped(ui);
        for (bool loose : {false, true}) {
            frmGSGL w;
            w.show();
            QApplication::processEvents();
            // the stored bounds of 特码 (few found), or bounds that keep most candidates
            const char* bounds[10] = {"95", "100", "0", "3", "0", "32768", "0", "32768", "0", "32768"};
            if (loose)
                for (int i = 0; i < 10; ++i) w.Text1[static_cast<size_t>(i)]->setText(bounds[i]);
            w.Command1->click();
            QTimer::singleShot(3000, &app, [&] {
                w.Command2->click();
                app.quit();
            });
            app.exec();
            auto* engine = dynamic_cast<TimerEngine*>(&w.engine());
            std::printf("free search for 3 s in the window, %s bounds: %s candidates, %d found lines, longest timer event %.2f ms\n",
                        loose ? "loose" : "stored", qPrintable(w.Text3->text()), w.List1->count(),
                        engine ? engine->longestEventUs() / 1000.0 : -1.0);
            w.state().found.clear();
        }
        app::closeDatabases();
        platform::setProgramFolder(QString());
    }
    return 0;
}
