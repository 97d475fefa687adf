// Verification of generated formulas over the real draw history (4,288 draws), with the look-back
// window over all draws and over 300 draws: our way (compile, evaluate in memory, judge, count)
// and, on a subset, the way the database did it: per formula one UPDATE of canshu with the
// expression, the walk that carries each value to the next draw's PreCanshu, the walk that stores
// the zodiac, colour and element readings, the hit statements of the category and the walk over
// the window. Prints formulas per second for both and their ratio. Also times the write-back of
// 10,000 formulas' figures into table Gongshi.
//
// The database way is given its best chance: each formula's statements run in one transaction
// with synchronous writes off, through prepared statements.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/lookup.h"
#include "app/module1.h"
#include "verify/formula_generator.h"
#include "verify/gongshi_table.h"
#include "verify/history.h"
#include "verify/real_history.h"
#include "verify/verification.h"

namespace {

constexpr int kSqlSubset = 20;

// The program-wide tables as start-up builds them, default settings, special-number edition.
void prepareState(int intJsqs)
{
    fixture::startupTables(app::BanbenTema);
    app::m1().intJsqs = static_cast<int16_t>(intJsqs);
}

// A copy of the shipped database with the real history imported, loaded once; nothing when the
// history could not be loaded whole.
const fixture::RealHistory* realHistory()
{
    static const std::unique_ptr<fixture::RealHistory> instance = [] {
        QString why;
        std::unique_ptr<fixture::RealHistory> rh = fixture::loadRealHistory(app::BanbenTema, &why);
        if (rh && rh->history.rowCount() != 4288) rh.reset();
        return rh;
    }();
    return instance.get();
}

std::vector<verify::Formula> generatedFormulas(int count)
{
    std::vector<verify::Formula> out;
    verify::FormulaGenerator gen(20250101);
    for (int i = 0; i < count; ++i) {
        // Mostly the sums the formula search builds; every fourth one with the other operators.
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 8, true, i % 4 == 3});
        out.push_back(verify::Formula{i + 1, g.maType, g.bolKill, g.gongshi});
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Our way

void BM_Verify(benchmark::State& state)
{
    const fixture::RealHistory* rh = realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    prepareState(int(state.range(1)));
    const std::vector<verify::Formula> formulas = generatedFormulas(int(state.range(0)));
    const verify::Settings settings = verify::Settings::fromModule1();
    for (auto _ : state) {
        verify::VerificationRun run = verify::verifyFormulas(rh->history, formulas, settings);
        benchmark::DoNotOptimize(run);
    }
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The write-back of a run's figures: 10,000 formulas into table Gongshi in one transaction.
void BM_WriteStatistics(benchmark::State& state)
{
    const fixture::RealHistory* rh = realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    prepareState(300);
    const std::vector<verify::Formula> formulas = generatedFormulas(int(state.range(0)));
    const verify::VerificationRun run = verify::verifyFormulas(rh->history, formulas, verify::Settings::fromModule1());
    std::vector<verify::Entry> entries;
    for (const verify::FormulaResult& r : run.results) entries.push_back(verify::Entry{r.formula, r.stat, r.lastValue});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("write-back"));
        db.setDatabaseName(rh->file);
        db.open();
        QSqlQuery q(db);
        db.transaction();
        q.exec(QStringLiteral("DELETE FROM Gongshi"));
        q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)"));
        for (const verify::Formula& f : formulas) {
            q.addBindValue(f.maType);
            q.addBindValue(*f.bolKill ? -1 : 0);
            q.addBindValue(f.gongshi);
            q.addBindValue(f.gongshi);
            q.addBindValue(f.idx);
            q.exec();
        }
        db.commit();
        for (auto _ : state)
            if (!verify::writeStatistics(db, entries)) state.SkipWithError("write-back failed");
        q.exec(QStringLiteral("DELETE FROM Gongshi"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("write-back"));
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// ---------------------------------------------------------------------------------------------
// The database's way

// The Jet operators the formulas use, as SQLite functions: MOD and \ round their operands half
// to even and keep the dividend's sign; / divides as doubles. A zero divisor gives Null.
double roundEven(double x) { return std::nearbyint(x); }

bool operands(sqlite3_context* ctx, sqlite3_value** argv, double& a, double& b)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    a = sqlite3_value_double(argv[0]);
    b = sqlite3_value_double(argv[1]);
    return true;
}

void jetMod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double a, b;
    if (!operands(ctx, argv, a, b)) return;
    const auto x = static_cast<int64_t>(roundEven(a)), y = static_cast<int64_t>(roundEven(b));
    if (y == 0) sqlite3_result_null(ctx);
    else sqlite3_result_int64(ctx, x % y);
}

void jetIDiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double a, b;
    if (!operands(ctx, argv, a, b)) return;
    const auto x = static_cast<int64_t>(roundEven(a)), y = static_cast<int64_t>(roundEven(b));
    if (y == 0) sqlite3_result_null(ctx);
    else sqlite3_result_int64(ctx, x / y);
}

void jetDiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double a, b;
    if (!operands(ctx, argv, a, b)) return;
    if (b == 0) sqlite3_result_null(ctx);
    else sqlite3_result_double(ctx, a / b);
}

// A generated formula in SQLite's dialect: MOD, \ and / become the functions above, everything
// else keeps its form, fully parenthesised so that Jet's precedence holds.
class SqlTranslator {
public:
    explicit SqlTranslator(const QString& expr)
    {
        static const QRegularExpression token(QStringLiteral(R"(\s*(\d+(?:\.\d+)?|\[\w+\]|\w+|[-+*/\\()]))"));
        int pos = 0;
        while (pos < expr.size()) {
            const auto m = token.match(expr, pos, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) {
                if (expr.mid(pos).trimmed().isEmpty()) break;
                ok_ = false;
                return;
            }
            toks_ << m.captured(1);
            pos = int(m.capturedEnd());
        }
    }
    std::optional<QString> sql()
    {
        if (!ok_) return std::nullopt;
        QString s = add();
        if (!ok_ || p_ != toks_.size()) return std::nullopt;
        return s;
    }

private:
    QString peek() const { return p_ < toks_.size() ? toks_[p_] : QString(); }
    bool isMod() const { return peek().compare(QStringLiteral("MOD"), Qt::CaseInsensitive) == 0; }
    QString add()
    {
        QString a = mod();
        while (peek() == u"+" || peek() == u"-") {
            const QString op = toks_[p_++];
            a = QStringLiteral("(%1 %2 %3)").arg(a, op, mod());
        }
        return a;
    }
    QString mod()
    {
        QString a = idiv();
        while (isMod()) {
            ++p_;
            a = QStringLiteral("jmod(%1, %2)").arg(a, idiv());
        }
        return a;
    }
    QString idiv()
    {
        QString a = mul();
        while (peek() == u"\\") {
            ++p_;
            a = QStringLiteral("jidiv(%1, %2)").arg(a, mul());
        }
        return a;
    }
    QString mul()
    {
        QString a = unary();
        while (peek() == u"*" || peek() == u"/") {
            const bool times = toks_[p_++] == u"*";
            const QString b = unary();
            a = times ? QStringLiteral("(%1 * %2)").arg(a, b) : QStringLiteral("jdiv(%1, %2)").arg(a, b);
        }
        return a;
    }
    QString unary()
    {
        if (peek() == u"-") {
            ++p_;
            return QStringLiteral("(-%1)").arg(unary());
        }
        if (peek() == u"+") {
            ++p_;
            return unary();
        }
        return primary();
    }
    QString primary()
    {
        const QString t = peek();
        if (t.isEmpty()) {
            ok_ = false;
            return {};
        }
        ++p_;
        if (t == u"(") {
            const QString e = add();
            if (peek() != u")") ok_ = false;
            ++p_;
            return QStringLiteral("(%1)").arg(e);
        }
        if (t.front().isDigit() || t.front() == u'[') return t;
        return QLatin1Char('[') + t + QLatin1Char(']');
    }

    QStringList toks_;
    qsizetype p_ = 0;
    bool ok_ = true;
};

// The hit statements of the special-number edition, written for SQLite: TRUE is 1 there, so the
// comparisons with the negated drawn column (大小, 大小双) compare with the column itself, and the
// XOR of 畜兽 is an inequality of the two memberships; each selects the rows Jet's statement does.
QStringList hitStatements(int maType, bool kill, const app::Module1& m, int lngSxYear)
{
    const QString set = QStringLiteral("UPDATE Lishi SET GSCS = 1 WHERE ");
    const QString eq = kill ? QStringLiteral("<>") : QStringLiteral("=");
    const QString andOr = kill ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    const QString das = m.bolDasSetup ? QStringLiteral("-1") : QStringLiteral("0");
    const QString parity = QStringLiteral("(jmod(PreCanshu + 2 + %1, 2) %2 L7K)").arg(das, eq);
    switch (maType) {
    case 0:
        return {set + (kill ? QStringLiteral("jmod(PreCanshu, 49) <> L7A AND jmod(PreCanshu, 49) <> 0")
                            : QStringLiteral("jmod(PreCanshu, 49) = L7A")),
                set + QStringLiteral("L7A %1 49 AND jmod(PreCanshu, 49) = 0").arg(eq)};
    case 1: {
        const int y = lngSxYear;
        return {set + QStringLiteral("jmod(jmod(12000 + PreCanshu + %1 - jidiv(QQH, 1000) + "
                                     "(jmod(SQQH, 1000) <= %2), 12) + 12 + %3, 12) %4 jmod(L7B, 12)")
                          .arg(y - 1)
                          .arg(m.intChunjie[size_t(y)])
                          .arg(m.intSxIni)
                          .arg(eq)};
    }
    case 2: return {set + QStringLiteral("jmod(PreCanshu, 5) %1 L7E").arg(eq)};
    case 3: return {set + QStringLiteral("jmod(PreCanshu, 10) %1 L7F").arg(eq)};
    case 4:
        return {set + QStringLiteral("jidiv(jmod(PreCanshu, 49), 10) + jmod(jmod(PreCanshu, 49), 10) %1 L7G "
                                     "AND jmod(PreCanshu, 49) <> 0")
                          .arg(eq),
                set + QStringLiteral("L7G %1 13 AND jmod(PreCanshu, 49) = 0").arg(eq)};
    case 5: return {set + parity};
    case 6: return {set + QStringLiteral("(jmod(PreCanshu + 2 + %1, 2) %2 L7L)").arg(das, eq)};
    case 7: {
        QStringList pre, drawn;
        for (int k : {1, 6, 7, 9, 10, 11}) {
            pre << QStringLiteral("PreCsSx = %1").arg(m.intSxShunxu[size_t(k)]);
            drawn << QStringLiteral("L7B = %1").arg(m.intSxNianling[size_t(k)]);
        }
        return {set + QStringLiteral("((%1) %2 (%3))").arg(pre.join(QStringLiteral(" OR ")), eq,
                                                        drawn.join(QStringLiteral(" OR ")))};
    }
    case 8: return {set + QStringLiteral("(jidiv(PreCsBs, 2) %1 L7C)").arg(eq) + andOr + parity};
    case 9:
        if (m.intDsIni != 0)
            return {set + QStringLiteral("jmod(PreCanshu, 7) + 7 - jidiv(jmod(PreCanshu, 7) + 6, 7) * 7 %1 L7H").arg(eq)};
        return {set + QStringLiteral("jmod(PreCanshu, 7) %1 L7H").arg(eq)};
    case 10: return {set + QStringLiteral("(jmod(PreCanshu, 2) = 1) %1 L7M").arg(eq)};
    case 11: return {set + QStringLiteral("jmod(PreCsBs, 3) %1 L7C").arg(eq)};
    case 12: return {set + QStringLiteral("PreCsWx %1 L7D").arg(eq)};
    case 13: return {set + QStringLiteral("jmod(PreCanshu, 12) %1 jmod(L7A, 12)").arg(eq)};
    case 14: return {set + QStringLiteral("((jmod(PreCanshu, 4) >= 2) %1 L7M)").arg(eq) + andOr + parity};
    case 15: return {set + QStringLiteral("(jidiv(jmod(PreCanshu, 10), 2) %1 L7E)").arg(eq) + andOr + parity};
    default: return {};
    }
}

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& file)
    {
        if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) return;
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        sqlite3_create_function(db, "jmod", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetMod, nullptr, nullptr);
        sqlite3_create_function(db, "jidiv", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetIDiv, nullptr, nullptr);
        sqlite3_create_function(db, "jdiv", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetDiv, nullptr, nullptr);
    }
    ~Sqlite() { sqlite3_close(db); }
    bool exec(const QString& sql) const
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* prepare(const char* sql) const
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
};

// One formula the database's way; its statistics, or nothing when a statement failed.
std::optional<verify::GsStat> verifyInDatabase(const Sqlite& db, const verify::Formula& f, const QString& sql,
                                               const app::Module1& m)
{
    bool ok = db.exec(QStringLiteral("BEGIN"));
    ok = ok && db.exec(QStringLiteral("UPDATE Lishi SET canshu = ") + sql);

    // The prediction walk: each draw's rounded value becomes the next draw's PreCanshu.
    sqlite3_stmt* read = db.prepare("SELECT SQQH, canshu FROM Lishi ORDER BY SQQH");
    sqlite3_stmt* setPre = db.prepare("UPDATE Lishi SET PreCanshu = ?1 WHERE SQQH = ?2");
    std::optional<int64_t> last;
    bool first = true;
    while (ok && sqlite3_step(read) == SQLITE_ROW) {
        const int64_t issue = sqlite3_column_int64(read, 0);
        if (!first) {
            if (last) sqlite3_bind_int64(setPre, 1, *last);
            else sqlite3_bind_null(setPre, 1);
            sqlite3_bind_int64(setPre, 2, issue);
            ok = sqlite3_step(setPre) == SQLITE_DONE;
            sqlite3_reset(setPre);
        } else {
            sqlite3_bind_null(setPre, 1);
            sqlite3_bind_int64(setPre, 2, issue);
            ok = sqlite3_step(setPre) == SQLITE_DONE;
            sqlite3_reset(setPre);
        }
        first = false;
        last.reset();
        if (sqlite3_column_type(read, 1) != SQLITE_NULL) {
            const double v = roundEven(sqlite3_column_double(read, 1));
            if (v >= -2147483648.0 && v <= 2147483647.0) last = int64_t(v);
        }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(setPre);

    // The per-draw walk: the zodiac sets of the draw's year, then the readings of the value shown
    // (the prediction) stored into the six reading columns.
    read = db.prepare("SELECT SQQH, PreCanshu FROM Lishi ORDER BY SQQH");
    sqlite3_stmt* setReadings = db.prepare(
        "UPDATE Lishi SET CsSx = ?1, CsBs = ?2, CsWx = ?3, PreCsSx = ?1, PreCsBs = ?2, PreCsWx = ?3 WHERE SQQH = ?4");
    std::array<QString, 12> sxHaoma;
    int lngSxYear = m.lngSxYear;   // left at the newest draw's zodiac year
    while (ok && sqlite3_step(read) == SQLITE_ROW) {
        const int32_t issue = int32_t(sqlite3_column_int64(read, 0));
        const int y = lngSxYear = app::zodiacYear(issue);
        for (int k = 0; k < 12; ++k) {
            const int r = (y - (1972 + k)) % 12;
            if (r >= 0) sxHaoma[size_t(k)] = m.strYushu[size_t(r)];
        }
        for (int i = 1; i <= 3; ++i) sqlite3_bind_null(setReadings, i);
        if (sqlite3_column_type(read, 1) != SQLITE_NULL) {
            const int64_t v = sqlite3_column_int64(read, 1);
            const QString key = QString::asprintf("%02d", int((v - 1) % 49 + 1));
            int k = 0;
            while (k < 11 && !sxHaoma[size_t(k)].contains(key)) ++k;
            sqlite3_bind_int(setReadings, 1, m.intSxShunxu[size_t(k)]);
            sqlite3_bind_int(setReadings, 2, int(v % 6));
            sqlite3_bind_int(setReadings, 3, int(v % 5));
        }
        sqlite3_bind_int64(setReadings, 4, issue);
        ok = sqlite3_step(setReadings) == SQLITE_DONE;
        sqlite3_reset(setReadings);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(setReadings);

    // The hit statements.
    ok = ok && db.exec(QStringLiteral("UPDATE Lishi SET GSCS = 0"));
    for (const QString& s : hitStatements(f.maType, f.bolKill.value_or(false), m, lngSxYear)) ok = ok && db.exec(s);

    // The walk over the window.
    verify::GsStat stat;
    std::vector<int8_t> verdicts;
    read = db.prepare("SELECT GSCS FROM Lishi ORDER BY SQQH");
    while (ok && sqlite3_step(read) == SQLITE_ROW) verdicts.push_back(sqlite3_column_int(read, 0) != 0 ? 1 : 0);
    sqlite3_finalize(read);
    const int start = verify::windowStart(int(verdicts.size()), m.intJsqs, m.bolSyBq);
    verify::windowStatistics(verdicts.data() + start, int(verdicts.size()) - start, m.bolZqlJq, stat);
    verify::perNumberStatistics(f.maType, f.bolKill, stat);
    ok = db.exec(QStringLiteral("COMMIT")) && ok;
    if (!ok) return std::nullopt;
    return stat;
}

bool sameStatistics(const verify::GsStat& a, const verify::GsStat& b)
{
    return a.sglGsRate == b.sglGsRate && a.lngGsTrueSum == b.lngGsTrueSum && a.lngYsTotal == b.lngYsTotal &&
           a.intGsErrCon == b.intGsErrCon && a.intGsTrueCon == b.intGsTrueCon && a.intGsErrLst == b.intGsErrLst &&
           a.intGsTrueLst == b.intGsTrueLst;
}

// How many formulas of the subset the two ways scored alike, per window.
std::map<int, std::pair<int, int>> agreement;

void BM_VerifyDatabaseWay(benchmark::State& state)
{
    const fixture::RealHistory* rh = realHistory();
    if (!rh) {
        state.SkipWithError("real history not loaded");
        return;
    }
    const int window = int(state.range(0));
    prepareState(window);
    const app::Module1& m = app::m1();
    std::vector<verify::Formula> formulas;
    std::vector<QString> sql;
    for (const verify::Formula& f : generatedFormulas(kSqlSubset * 2)) {
        if (auto s = SqlTranslator(f.gongshi).sql(); s && int(formulas.size()) < kSqlSubset) {
            formulas.push_back(f);
            sql.push_back(*s);
        }
    }
    const Sqlite db(rh->file);
    std::vector<std::optional<verify::GsStat>> stats(formulas.size());
    for (auto _ : state) {
        for (size_t i = 0; i < formulas.size(); ++i) stats[i] = verifyInDatabase(db, formulas[i], sql[i], m);
    }
    state.counters["formulas_per_second"] =
        benchmark::Counter(double(formulas.size()), benchmark::Counter::kIsIterationInvariantRate);

    // The two ways must score the formulas alike, or the comparison means nothing.
    const verify::VerificationRun run = verify::verifyFormulas(rh->history, formulas, verify::Settings::fromModule1());
    int same = 0;
    for (size_t i = 0; i < formulas.size(); ++i) {
        const bool alike = stats[i] && sameStatistics(*stats[i], run.results[i].stat);
        same += alike;
        if (!alike)
            std::fprintf(stderr, "scored differently: %s (category %d, kill %d): database %s, engine %s; SQL %s\n",
                         qPrintable(formulas[i].gongshi), formulas[i].maType, int(*formulas[i].bolKill),
                         stats[i] ? qPrintable(verify::rateText(*stats[i])) : "failed",
                         qPrintable(verify::rateText(run.results[i].stat)), qPrintable(sql[i]));
    }
    agreement[window] = {same, int(formulas.size())};
}

// Keeps the formulas per second of every run to print their ratio at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("formulas_per_second");
            if (it != r.counters.end() && !r.error_occurred) rates[r.benchmark_name()] = it->second.value;
        }
    }
};

}  // namespace

// Arguments: number of formulas, window (0 = all draws).
BENCHMARK(BM_Verify)->Args({1000, 0})->Args({10000, 0})->Args({1000, 300})->Args({10000, 300})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteStatistics)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerifyDatabaseWay)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    if (!QFile::exists(fixture::kRealHistoryFile)) {
        std::fprintf(stderr, "history file not found: %s\n", qPrintable(fixture::kRealHistoryFile));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nverification over %d draws, formulas per second:\n",
                realHistory() ? realHistory()->history.rowCount() : 0);
    for (int window : {0, 300}) {
        const QString w = window == 0 ? QStringLiteral("all draws") : QStringLiteral("window %1").arg(window);
        const auto rate = [&](const std::string& name) {
            auto it = reporter.rates.find(name);
            return it == reporter.rates.end() ? 0.0 : it->second;
        };
        const double ours1k = rate("BM_Verify/1000/" + std::to_string(window) + "/real_time");
        const double ours10k = rate("BM_Verify/10000/" + std::to_string(window) + "/real_time");
        const double theirs = rate("BM_VerifyDatabaseWay/" + std::to_string(window) + "/iterations:1/real_time");
        std::printf("  %-10s  engine: 1,000 formulas %.0f/s, 10,000 formulas %.0f/s (%.3f s)", qPrintable(w),
                    ours1k, ours10k, ours10k > 0 ? 10000.0 / ours10k : 0.0);
        std::printf("; database way (%d formulas): %.1f/s", kSqlSubset, theirs);
        if (ours10k > 0 && theirs > 0) std::printf("; ratio %.0fx", ours10k / theirs);
        if (agreement.count(window))
            std::printf("; same figures %d of %d", agreement[window].first, agreement[window].second);
        std::printf("\n");
    }
    return 0;
}
