// make_starter_formulas: writes the starter formula files that the build puts into "公式文本", one
// per edition, with the program's own formula search on the shipped draw history.
//
//   make_starter_formulas <data folder> [formulas per category and sense] [edition program ...]
//
// For each edition (formula, trelmoor, pexlund, vandrel; all four unless named) it makes that
// edition's database files and Wxset.mdb afresh from the SQL of the data folder in a temporary
// program folder, imports the history file marksix-1993-2025.txt of the data folder as the
// program imports it, and builds the lookup tables as start-up does with default settings (the
// default look-back window; in 平位 position 1). Then, for each of the sixteen categories,
// kill and then keep, it runs the free search of the search window as its defaults set it up: the
// default bounds of the edition and category, the default element count (12 for 特码, 8 for the
// others), every parameter kind, drawn order, end constant 0. The one setting it changes is the
// text form "[X类公式]A+B=下期杀xx", whose tail carries the kill/keep choice and the category, so
// that the file reads back with both. Each category and sense has its own fixed seed and a fixed
// number of candidates at most, so the same program and data give the same file.
//
// The file takes the found lines in category order, kill before keep: starter-<program>.txt in
// the data folder. A category and sense whose bounds let no candidate through within the budget
// (4,000,000 candidates) adds no line. A summary per category goes to the standard output.
//
// The shipped files were made from the repository's folder, after a build, with
//   build/bin/make_starter_formulas data
// (ten formulas per category and sense, all four editions).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

#include "app/databases.h"
#include "app/edition.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "app/startup_steps.h"
#include "history/history_import.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui.h"
#include "search/control_handlers.h"
#include "search/generator.h"
#include "search/scoring.h"
#include "search/search_engine.h"
#include "search/search_settings.h"
#include "search/search_state.h"
#include "search/search_ticks.h"
#include "search/search_window.h"
#include "verify/history.h"

using namespace search;

namespace {

// Candidates drawn at most per category and sense.
constexpr long long kBudget = 4'000'000;

// A settings store with nothing stored: every read gives the default.
class NoSettings : public SearchSettings {
public:
    QString read(const QString&, const QString&, const QString& def) override { return def; }
    bool write(const QString&, const QString&, const QString&) override { return true; }
};

// The engine of a window whose steps this tool calls itself: no timers run, and the history it
// would score over holds `draws` draws.
class StepEngine : public SearchEngine {
public:
    explicit StepEngine(int draws) : draws_(draws) {}
    void setRunning(Activity, bool) override {}
    bool isRunning(Activity) const override { return false; }
    void Tm3(SearchState&, SearchControls&) override {}
    int storedDraws(QString*) override { return draws_; }

private:
    int draws_;
};

// Runs an SQL script into a new database file.
bool runScript(const QString& sqlFile, const QString& dbFile)
{
    QFile f(sqlFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray sql = f.readAll();
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(dbFile).constData(), &db) == SQLITE_OK;
    char* error = nullptr;
    if (ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sqlFile), error ? error : "?");
        ok = false;
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

struct HalfResult {
    int found = 0;
    long long tried = 0;
};

// The draw history imported into a fresh program folder of the edition, the lookup tables of
// start-up built on it; nothing when a step failed (reported).
std::optional<verify::History> prepareEdition(app::Banben banben, const QString& dataDir, const QTemporaryDir& folder)
{
    platform::setProgramFolder(folder.path());
    for (const QString& file : app::requiredDatabaseFiles(banben)) {
        const QString sql = file == app::kWxsetFile ? QStringLiteral("wxset.sql") : QStringLiteral("edition.sql");
        if (!runScript(QDir(dataDir).filePath(sql), folder.filePath(file))) {
            std::fprintf(stderr, "could not make %s\n", qPrintable(file));
            return std::nullopt;
        }
    }
    app::resetModule1(banben);
    app::fillChunjie();
    app::buildNumberTables();
    const QStringList refused = app::openDatabases();
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(refused.join(u' ')));
        return std::nullopt;
    }
    // The element table of Wxset.mdb, which the draw-record builder rotates to each draw's year.
    app::buildYearTables(QStringLiteral("2025001"), &app::dbWxset());
    QList<QSqlDatabase> dbs;
    for (int p : app::writablePositions()) dbs << app::dbFormulaAt(p).handle();
    const history::ImportResult r =
        history::importWholeHistoryFile(dbs, QDir(dataDir).filePath(QStringLiteral("marksix-1993-2025.txt")));
    if (!r.ok) {
        std::fprintf(stderr, "history import failed: %s\n", qPrintable(r.error));
        return std::nullopt;
    }
    // Start-up with this history: the tables of the issue after the newest draw.
    const int next = app::dbFormula().scalar(QStringLiteral("SELECT max(SQQH) FROM Lishi")).toInt() + 1;
    app::buildYearTables(QString::number(next), &app::dbWxset());
    QString why;
    auto h = verify::History::load(app::dbFormula().handle(), &why);
    if (!h) std::fprintf(stderr, "history not loaded: %s\n", qPrintable(why));
    return h;
}

// One category and sense: the free search with the window's defaults for it, until `target`
// formulas are found or the budget is spent. The found lines are appended to `lines`.
HalfResult searchHalf(SearchState& s, SearchControls& c, SearchSettings& settings, GsglLogic& logic,
                      const verify::History& h, int category, bool kill, int target, uint64_t seed,
                      QStringList& lines, QSet<QString>& seen)
{
    logic.option2Click(kill ? 0 : 1);
    c.option1 = category;
    option1GotFocus(s, c, settings, logic, category);
    c.option6 = 1;
    s.found.clear();
    c.list1.clear();
    logic.command1();
    logic.command2();   // the ticks below run the search; the window's timer is not used

    SeededRandom rng(seed);
    ProgramScorer scorer(h, searchSettings(), s);
    RunContext run;
    run.rng = &rng;
    run.scorer = &scorer;
    HalfResult r;
    while (r.found < target && r.tried < kBudget) {
        const int before = s.found.intHegeCount;
        freeSearchTick(s, c, run);
        ++r.tried;
        if (s.found.intHegeCount == before) continue;
        const QString& line = s.found.strHegeGongshiCN[static_cast<size_t>(s.found.intHegeCount)];
        if (seen.contains(line)) continue;   // the same text twice would be stored once
        seen.insert(line);
        lines << line;
        ++r.found;
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: make_starter_formulas <data folder> [per category and sense] [program ...]\n");
        return 2;
    }
    const QString dataDir = args.at(0);
    int target = 10;
    int next = 1;
    if (args.size() > 1 && args.at(1).toInt() > 0) {
        target = args.at(1).toInt();
        next = 2;
    }
    QList<app::Banben> editions;
    for (const QString& name : args.mid(next))
        for (app::Banben b : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma})
            if (app::edition(b).program == name) editions << b;
    if (editions.isEmpty()) editions = {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma};

    platform::ScriptedUi ui;
    platform::ScopedUi scoped(ui);
    int failures = 0;
    for (app::Banben banben : editions) {
        const app::Edition& e = app::edition(banben);
        QElapsedTimer timer;
        timer.start();
        QTemporaryDir folder;
        const auto h = prepareEdition(banben, dataDir, folder);
        if (!h) {
            app::closeDatabases();
            ++failures;
            continue;
        }
        SearchState s;
        SearchControls c;
        NoSettings settings;
        StepEngine engine(h->rowCount());
        GsglLogic logic(s, c, settings, engine);
        logic.load();

        QStringList lines;
        QSet<QString> seen;
        std::printf("%s (%s), %d draws, window %d%s\n", qPrintable(e.program), qPrintable(e.banbenCi), h->rowCount(),
                    app::m1().intJsqs,
                    banben == app::BanbenPingwei ? qPrintable(QStringLiteral(", position %1").arg(app::m1().intPingWei))
                                                 : "");
        for (int category = 0; category < 16; ++category) {
            HalfResult half[2];
            for (int k = 0; k < 2; ++k) {
                const bool kill = k == 0;
                const uint64_t seed = 20250000ULL + 1000ULL * static_cast<unsigned>(banben) + 2ULL * category + k;
                half[k] = searchHalf(s, c, settings, logic, *h, category, kill, target, seed, lines, seen);
            }
            std::printf("  %2d %-4s kill %3d (%9lld tried)  keep %3d (%9lld tried)\n", category,
                        qPrintable(option1Caption(banben, category)), half[0].found, half[0].tried, half[1].found,
                        half[1].tried);
        }
        app::closeDatabases();
        platform::setProgramFolder(QString());

        const QString out = QDir(dataDir).filePath(QStringLiteral("starter-%1.txt").arg(e.program));
        QString error;
        if (!platform::textfile::writeLines(out, lines, &error)) {
            std::fprintf(stderr, "could not write %s: %s\n", qPrintable(out), qPrintable(error));
            ++failures;
            continue;
        }
        std::printf("  %lld lines to %s in %.1f s\n", static_cast<long long>(lines.size()), qPrintable(out),
                    timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
