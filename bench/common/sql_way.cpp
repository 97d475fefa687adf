/*
 * Backs the benchmarks with the shared pieces: the real draw history loaded once, seeded generated
 * formulas, their storage in table Gongshi, and a replay of verification inside SQLite.
 * SqlTranslator turns a formula expression into SQL, rewriting MOD, integer division and division
 * into the jmod, jidiv and jdiv functions that each opened Sqlite connection registers.
 * verifyInDatabase runs in one transaction: it updates canshu, walks the draws to fill PreCanshu,
 * walks them again to fill the reading columns, runs the hitStatements, and reads GSCS back into
 * the window statistics. updateAndReadNewest times a cruder way: it updates canshu and steps a
 * full SELECT to its last row.
 */
#include "common/sql_way.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <array>
#include <cmath>
#include <memory>

#include "app/lookup.h"
#include "verify/formula_generator.h"

namespace bench {

const fixture::RealHistory* realHistory()
{
    // Built once, on the first call, by the static initialiser, and kept for the life of the
    // process.
    static const std::unique_ptr<fixture::RealHistory> instance = [] {
        QString why;
        std::unique_ptr<fixture::RealHistory> rh = fixture::loadRealHistory(app::BanbenTema, &why);
        // A history of any other size is dropped, so every caller gets null and skips or stops.
        if (rh && rh->history.rowCount() != 4288) rh.reset();
        return rh;
    }();
    return instance.get();
}

std::vector<verify::Formula> generatedFormulas(int count, uint64_t seed)
{
    std::vector<verify::Formula> out;
    verify::FormulaGenerator gen(seed);
    for (int i = 0; i < count; ++i) {
        // The fourth option is on for every fourth formula (i = 3, 7, 11, …); idx runs from 1
        // upward.
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 8, true, i % 4 == 3});
        out.push_back(verify::Formula{i + 1, g.maType, g.bolKill, g.gongshi});
    }
    return out;
}

// Replaces the whole table in one transaction. Returns false at the first insert that fails,
// otherwise the result of the commit.
bool storeFormulas(QSqlDatabase db, const std::vector<verify::Formula>& formulas)
{
    QSqlQuery q(db);
    db.transaction();
    q.exec(QStringLiteral("DELETE FROM Gongshi"));
    q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)"));
    for (const verify::Formula& f : formulas) {
        q.addBindValue(f.maType);
        // An unset bolKill is stored like false: -1 for kill, 0 otherwise.
        q.addBindValue(f.bolKill.value_or(false) ? -1 : 0);
        q.addBindValue(f.gongshi);
        q.addBindValue(f.gongshi);
        q.addBindValue(f.idx);
        if (!q.exec()) return false;
    }
    return db.commit();
}

// Reloads the start-up tables and then sets the window; the benchmarks pass 0 for all draws or a
// draw count such as 300.
void prepareState(int intJsqs)
{
    fixture::startupTables(app::BanbenTema);
    app::m1().intJsqs = static_cast<int16_t>(intJsqs);
}

// ---------------------------------------------------------------------------------------------
// Jet functions

namespace {

// In the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
double roundEven(double x) { return std::nearbyint(x); }

// A NULL in either operand makes the SQL result NULL, and false tells the caller to return at
// once.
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
    // Operands are rounded before the remainder, so 7.6 MOD 3 is 8 % 3 = 2. C++ % keeps the
    // dividend's sign: -7 MOD 3 is -1. A zero divisor gives NULL.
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
    // Plain floating division. A zero divisor yields NULL rather than an infinity.
    if (b == 0) sqlite3_result_null(ctx);
    else sqlite3_result_double(ctx, a / b);
}

// A recursive-descent parser, from lowest to highest precedence: + and -, MOD, \, * and /, unary
// signs, primaries. For example, "(QQH MOD 1000)-L7F\2" becomes "((jmod([QQH], 1000)) -
// jidiv([L7F], 2))".
class SqlTranslator {
public:
    explicit SqlTranslator(const QString& expr)
    {
        // Each token must begin exactly at pos because of the anchored match. Leading blanks are
        // skipped. A character no alternative matches fails the translation, unless only blanks
        // remain.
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
        // A tokenising failure, a parse failure or leftover tokens all give nullopt. For example,
        // "1 2" parses "1" and leaves p_ at 1 of 2 tokens.
        if (!ok_) return std::nullopt;
        QString s = add();
        if (!ok_ || p_ != toks_.size()) return std::nullopt;
        return s;
    }

private:
    // An empty string past the end matches no operator, which ends every loop below.
    QString peek() const { return p_ < toks_.size() ? toks_[p_] : QString(); }
    // MOD is matched in any case, so "mod" works too.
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
        // Running out of tokens where an operand is due fails the translation.
        if (t.isEmpty()) {
            ok_ = false;
            return {};
        }
        ++p_;
        if (t == u"(") {
            const QString e = add();
            // A missing ")" fails the translation, even though p_ still advances.
            if (peek() != u")") ok_ = false;
            ++p_;
            return QStringLiteral("(%1)").arg(e);
        }
        // Numbers and already-bracketed names pass through. Any other word, such as QQH, is
        // bracketed as an SQLite quoted identifier.
        if (t.front().isDigit() || t.front() == u'[') return t;
        return QLatin1Char('[') + t + QLatin1Char(']');
    }

    // The tokens, the parse cursor p_, and ok_, which stays false once any step fails.
    QStringList toks_;
    qsizetype p_ = 0;
    bool ok_ = true;
};

}  // namespace

// These must be registered on a connection before translated SQL or the hit statements run on it,
// because both call jmod, jidiv and jdiv.
void registerJetFunctions(sqlite3* db)
{
    sqlite3_create_function(db, "jmod", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetMod, nullptr, nullptr);
    sqlite3_create_function(db, "jidiv", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetIDiv, nullptr, nullptr);
    sqlite3_create_function(db, "jdiv", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetDiv, nullptr, nullptr);
}

std::optional<QString> sqlOf(const QString& gongshi) { return SqlTranslator(gongshi).sql(); }

// ---------------------------------------------------------------------------------------------
// Hit statements and the walks

QStringList hitStatements(int maType, bool kill, const app::Module1& m, int lngSxYear)
{
    // Each statement sets GSCS = 1 on the draws where the predicted reading equals the drawn
    // column, or differs from it for a kill. For two-part categories, a kill hits if either part
    // differs, and a plain formula needs both parts equal.
    const QString set = QStringLiteral("UPDATE Lishi SET GSCS = 1 WHERE ");
    const QString eq = kill ? QStringLiteral("<>") : QStringLiteral("=");
    const QString andOr = kill ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    const QString das = m.bolDasSetup ? QStringLiteral("-1") : QStringLiteral("0");
    const QString parity = QStringLiteral("(jmod(PreCanshu + 2 + %1, 2) %2 L7K)").arg(das, eq);
    switch (maType) {
    // Category 0 takes two statements because a value divisible by 49 counts as 49. For example,
    // PreCanshu 98 gives jmod 0, which a plain formula hits only when L7A is 49.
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
        // The digit sum of the value mod 49, e.g. 38 gives 3 + 8 = 11, is compared with L7G. A
        // value mod 49 of 0 is compared as 13.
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
    // An unknown category gets no statements, so GSCS stays 0 on every draw.
    default: return {};
    }
}

Sqlite::Sqlite(const QString& file)
{
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) return;
    // Turning synchronous off lets the many per-row updates skip waiting for the disk.
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    registerJetFunctions(db);
}

Sqlite::~Sqlite() { sqlite3_close(db); }

bool Sqlite::exec(const QString& sql) const
{
    // Only SQLITE_OK counts as success; the error text is dropped.
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* Sqlite::prepare(const char* sql) const
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return s;
}

// Rewrites canshu, PreCanshu, the six reading columns and GSCS of Lishi in the file, and commits
// them. Returns nullopt if any step failed.
std::optional<verify::GsStat> verifyInDatabase(const Sqlite& db, const verify::Formula& f, const QString& sql,
                                               const app::Module1& m, std::optional<int32_t> beforeIssue)
{
    // The draws the walks take: all, or those before the issue.
    const QByteArray where =
        beforeIssue ? QStringLiteral(" WHERE SQQH< %1").arg(*beforeIssue).toUtf8() : QByteArray();
    auto walk = [&](const char* columns) {
        return db.prepare(QByteArray("SELECT ") + columns + " FROM Lishi" + where + " ORDER BY SQQH");
    };

    bool ok = db.exec(QStringLiteral("BEGIN"));
    ok = ok && db.exec(QStringLiteral("UPDATE Lishi SET canshu = ") + sql);

    // The prediction walk: each draw's rounded value becomes the next draw's PreCanshu.
    sqlite3_stmt* read = walk("SQQH, canshu");
    sqlite3_stmt* setPre = db.prepare("UPDATE Lishi SET PreCanshu = ?1 WHERE SQQH = ?2");
    std::optional<int64_t> last;
    while (ok && sqlite3_step(read) == SQLITE_ROW) {
        const int64_t issue = sqlite3_column_int64(read, 0);
        if (last) sqlite3_bind_int64(setPre, 1, *last);
        else sqlite3_bind_null(setPre, 1);
        sqlite3_bind_int64(setPre, 2, issue);
        ok = sqlite3_step(setPre) == SQLITE_DONE;
        sqlite3_reset(setPre);
        // Cleared before the new value is read, so a NULL value does not carry an older one
        // forward.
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
    read = walk("SQQH, PreCanshu");
    sqlite3_stmt* setReadings = db.prepare(
        "UPDATE Lishi SET CsSx = ?1, CsBs = ?2, CsWx = ?3, PreCsSx = ?1, PreCsBs = ?2, PreCsWx = ?3 WHERE SQQH = ?4");
    std::array<QString, 12> sxHaoma;
    // hitStatements gets this year, so category 1 is built with the constants of the last draw's
    // year.
    int lngSxYear = m.lngSxYear;   // left at the zodiac year of the last draw walked
    while (ok && sqlite3_step(read) == SQLITE_ROW) {
        const int32_t issue = int32_t(sqlite3_column_int64(read, 0));
        const int y = lngSxYear = app::zodiacYear(issue);
        for (int k = 0; k < 12; ++k) {
            // For y = 2024 and k = 0, r = 52 % 12 = 4, which picks strYushu[4]. A slot is filled
            // only when r is 0 or more.
            const int r = (y - (1972 + k)) % 12;
            if (r >= 0) sxHaoma[size_t(k)] = m.strYushu[size_t(r)];
        }
        // A NULL prediction leaves all three readings NULL.
        for (int i = 1; i <= 3; ++i) sqlite3_bind_null(setReadings, i);
        if (sqlite3_column_type(read, 1) != SQLITE_NULL) {
            const int64_t v = sqlite3_column_int64(read, 1);
            // The value is folded into 1–49 as two digits: 50 gives "01", 49 gives "49".
            const QString key = QString::asprintf("%02d", int((v - 1) % 49 + 1));
            int k = 0;
            while (k < 11 && !sxHaoma[size_t(k)].contains(key)) ++k;
            sqlite3_bind_int(setReadings, 1, m.intSxShunxu[size_t(k)]);
            // Parameters ?1–?3 are reused in the statement, so the Cs and PreCs columns get the
            // same three readings.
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
    read = walk("GSCS");
    while (ok && sqlite3_step(read) == SQLITE_ROW) verdicts.push_back(sqlite3_column_int(read, 0) != 0 ? 1 : 0);
    sqlite3_finalize(read);
    // The window's first verdict index comes from verify::windowStart for this count and settings.
    const int start = verify::windowStart(int(verdicts.size()), m.intJsqs, m.bolSyBq);
    verify::windowStatistics(verdicts.data() + start, int(verdicts.size()) - start, m.bolZqlJq, stat);
    verify::perNumberStatistics(f.maType, f.bolKill, stat);
    // COMMIT runs even after a failure, so the transaction always ends; a failed commit also gives
    // nullopt.
    ok = db.exec(QStringLiteral("COMMIT")) && ok;
    if (!ok) return std::nullopt;
    return stat;
}

bool sameStatistics(const verify::GsStat& a, const verify::GsStat& b)
{
    // The comparison is exact, floating rates included, so the two ways must give identical
    // figures.
    return a.sglGsRate == b.sglGsRate && a.lngGsTrueSum == b.lngGsTrueSum && a.lngYsTotal == b.lngYsTotal &&
           a.intGsErrCon == b.intGsErrCon && a.intGsTrueCon == b.intGsTrueCon && a.intGsErrLst == b.intGsErrLst &&
           a.intGsTrueLst == b.intGsTrueLst;
}

bool samePerNumber(const verify::GsStat& a, const verify::GsStat& b)
{
    return a.sglGsRatePer == b.sglGsRatePer && a.sglGsErrConPer == b.sglGsErrConPer &&
           a.sglGsTrueConPer == b.sglGsTrueConPer && a.sglGsErrLstPer == b.sglGsErrLstPer &&
           a.sglGsTrueLstPer == b.sglGsTrueLstPer;
}

int updateAndReadNewest(const QString& file, const std::vector<verify::Formula>& formulas)
{
    // Each call opens its own connection. It returns -1 if the file won't open or an update fails.
    const Sqlite db(file);
    if (!db.db) return -1;
    int done = 0;
    double sink = 0;
    for (const verify::Formula& f : formulas) {
        const auto expr = sqlOf(f.gongshi);
        // Expressions that won't translate are skipped and not counted in done.
        if (!expr) continue;
        if (!db.exec(QStringLiteral("UPDATE Lishi SET canshu = ") + *expr)) return -1;
        sqlite3_stmt* s = db.prepare("SELECT * FROM lishi ORDER BY SQQH");
        int canshu = -1;
        // The canshu column is found by name, in any case, from the prepared statement's columns.
        for (int c = 0; s && c < sqlite3_column_count(s); ++c)
            if (QString::fromUtf8(sqlite3_column_name(s, c)).compare(QStringLiteral("canshu"), Qt::CaseInsensitive) == 0)
                canshu = c;
        double last = 0;
        // Every row is stepped, and only the last row's value is kept.
        while (s && sqlite3_step(s) == SQLITE_ROW)
            if (canshu >= 0) last = sqlite3_column_double(s, canshu);
        sqlite3_finalize(s);
        sink += last;
        ++done;
    }
    // The result depends on the summed values, so the reads cannot be dropped as unused.
    return sink == -12345.678 ? 0 : done;
}

}  // namespace bench
