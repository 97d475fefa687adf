// The ticked formulas of one category on the real draw history (4,288 draws): 500 and 5,000
// generated formulas of one category read from table Gongshi of a copy of the shipped database,
// all ticked. Our way: load the category's formulas, take the history column store, compile and
// evaluate each formula on the draw in question only, read its value and tally the verdict;
// once alone and once with the formula grid's columns 4 to 15 written (offscreen). The way the
// database did it, on 30 of them: per formula one UPDATE of canshu with the expression over every
// draw, then "SELECT * FROM lishi ORDER BY SQQH" stepped to the last row to read the value.
// Prints times, formulas per second and the ratio. Plain main; best of several runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "app/module1.h"
#include "calc/draw_in_question.h"
#include "calc/ticked_lei.h"
#include "grids/formula_grid.h"
#include "platform/flexgrid.h"
#include "verify/formula_generator.h"
#include "verify/gongshi_table.h"
#include "verify/history_cache.h"
#include "verify/real_history.h"

namespace {

constexpr int kSmallCategory = calc::maShengxiao;   // 500 formulas
constexpr int kLargeCategory = calc::maShuwei;      // 5,000 formulas
constexpr int kSqlFormulas = 30;

// Best time in ms of `runs` runs of f.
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

// ---- the database's way -------------------------------------------------------------------

// Jet's MOD, \ and / as SQLite functions: operands rounded half to even, the dividend's sign,
// Null for a zero divisor.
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
    const auto x = static_cast<int64_t>(std::nearbyint(a)), y = static_cast<int64_t>(std::nearbyint(b));
    if (y == 0) sqlite3_result_null(ctx);
    else sqlite3_result_int64(ctx, x % y);
}
void jetIDiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double a, b;
    if (!operands(ctx, argv, a, b)) return;
    const auto x = static_cast<int64_t>(std::nearbyint(a)), y = static_cast<int64_t>(std::nearbyint(b));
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

// A generated formula in SQLite's dialect, fully parenthesised so that Jet's precedence holds
// (+ - below MOD below \ below * /).
class SqlOf {
public:
    explicit SqlOf(const QString& expr)
    {
        static const QRegularExpression token(QStringLiteral(R"(\s*(\d+(?:\.\d+)?|\[\w+\]|\w+|[-+*/\\()]))"));
        int pos = 0;
        while (pos < expr.size()) {
            const auto m = token.match(expr, pos, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) {
                ok_ = expr.mid(pos).trimmed().isEmpty();
                break;
            }
            toks_ << m.captured(1);
            pos = int(m.capturedEnd());
        }
    }
    std::optional<QString> sql()
    {
        const QString s = ok_ ? binary(0) : QString();
        if (!ok_ || p_ != toks_.size()) return std::nullopt;
        return s;
    }

private:
    QString peek() const { return p_ < toks_.size() ? toks_[p_] : QString(); }
    // Levels: 0 + -, 1 MOD, 2 \, 3 * /.
    QString binary(int level)
    {
        if (level == 4) return unary();
        QString a = binary(level + 1);
        for (;;) {
            const QString t = peek();
            if (level == 0 && (t == u"+" || t == u"-")) {
                ++p_;
                a = QStringLiteral("(%1 %2 %3)").arg(a, t, binary(1));
            } else if (level == 1 && t.compare(QStringLiteral("MOD"), Qt::CaseInsensitive) == 0) {
                ++p_;
                a = QStringLiteral("jmod(%1, %2)").arg(a, binary(2));
            } else if (level == 2 && t == u"\\") {
                ++p_;
                a = QStringLiteral("jidiv(%1, %2)").arg(a, binary(3));
            } else if (level == 3 && (t == u"*" || t == u"/")) {
                ++p_;
                const QString b = binary(4);
                a = t == u"*" ? QStringLiteral("(%1 * %2)").arg(a, b) : QStringLiteral("jdiv(%1, %2)").arg(a, b);
            } else {
                return a;
            }
        }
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
        const QString t = peek();
        if (t.isEmpty()) {
            ok_ = false;
            return {};
        }
        ++p_;
        if (t == u"(") {
            const QString e = binary(0);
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

// Per formula: the UPDATE of canshu, then the sorted history stepped to its last row.
// Returns the number of formulas handled, or -1 on a failure.
int sqlWay(const QString& file, const std::vector<verify::Formula>& formulas)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) return -1;
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_create_function(db, "jmod", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetMod, nullptr, nullptr);
    sqlite3_create_function(db, "jidiv", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetIDiv, nullptr, nullptr);
    sqlite3_create_function(db, "jdiv", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetDiv, nullptr, nullptr);
    int done = 0;
    double sink = 0;
    for (const verify::Formula& f : formulas) {
        const auto expr = SqlOf(f.gongshi).sql();
        if (!expr) continue;
        const QByteArray update = (QStringLiteral("UPDATE Lishi SET canshu = ") + *expr).toUtf8();
        if (sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return -1;
        }
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM lishi ORDER BY SQQH", -1, &s, nullptr);
        int canshu = -1;
        for (int c = 0; s && c < sqlite3_column_count(s); ++c)
            if (QString::fromUtf8(sqlite3_column_name(s, c)).compare(QStringLiteral("canshu"), Qt::CaseInsensitive) == 0)
                canshu = c;
        double last = 0;
        while (s && sqlite3_step(s) == SQLITE_ROW)
            if (canshu >= 0) last = sqlite3_column_double(s, canshu);
        sqlite3_finalize(s);
        sink += last;
        ++done;
    }
    sqlite3_close(db);
    return sink == -12345.678 ? 0 : done;
}

// ---- our way ------------------------------------------------------------------------------

struct OurRun {
    std::vector<verify::Formula> formulas;
    calc::TickedLeiResult result;
};

// One calculation of the category: its formulas from the table, the history in hand, the verdicts.
OurRun ourWay(QSqlDatabase db, int category)
{
    OurRun run;
    const std::vector<int> categories{category};
    run.formulas = verify::loadFormulas(db, &categories).value_or(std::vector<verify::Formula>{});
    const verify::History* h = verify::cachedHistory(db);
    const calc::DrawInQuestion d = calc::drawInQuestion(*h, 3, QString(), QString());
    const calc::ReadingContext ctx = calc::ReadingContext::of(app::m1(), d.zodiacYear);
    run.result = calc::tickedLei(run.formulas, app::m1().bolGsXz(), h, d.row, ctx);
    return run;
}

// Columns 4 to 15 of every formula's row, as the next-draw calculation writes them.
void writeGrid(platform::FlexGrid& g, const OurRun& run)
{
    g.setVisible(false);
    for (size_t k = 0; k < run.formulas.size(); ++k) {
        const grids::FormulaRow f = grids::formulaRowOf(run.formulas[k]);
        grids::showValueTexts(g, f, {run.result.texts[k], QString()});
        if (const int r = grids::formulaGridRowOf(f); r >= 1) grids::writeStatisticsCells(g, r, f);
    }
    g.setVisible(true);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QString why;
    const std::unique_ptr<fixture::RealHistory> rh = fixture::loadRealHistory(app::BanbenTema, &why);
    if (!rh) {
        std::printf("real history not loaded: %s\n", qPrintable(why));
        return 0;
    }
    std::printf("history: %d draws\n", rh->history.rowCount());

    // 500 formulas of 生肖 (idx 1..500) and 5,000 of 数尾 (idx 501..5500), every one ticked.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(rh->file);
    db.open();
    {
        QSqlQuery q(db);
        db.transaction();
        q.exec(QStringLiteral("DELETE FROM Gongshi"));
        q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)"));
        verify::FormulaGenerator gen(20251217);
        for (int idx = 1; idx <= 5500; ++idx) {
            const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 8, true, idx % 4 == 3});
            q.addBindValue(idx <= 500 ? kSmallCategory : kLargeCategory);
            q.addBindValue(g.bolKill ? -1 : 0);
            q.addBindValue(g.gongshi);
            q.addBindValue(g.gongshi);
            q.addBindValue(idx);
            q.exec();
            app::m1().bolGsXz()[size_t(idx)] = true;
        }
        db.commit();
    }

    for (int category : {kSmallCategory, kLargeCategory}) {
        OurRun sample = ourWay(db, category);
        const double n = double(sample.formulas.size());
        const double logic = bestMs(7, [&] { sample = ourWay(db, category); });

        platform::FlexGrid grid;
        grid.resize(1200, 700);
        grids::FormulaView view;
        view.kind = grids::FormulaView::OneCategory;
        view.category = category;
        std::vector<grids::FormulaRow> rows;
        for (const verify::Formula& f : sample.formulas) {
            rows.push_back(grids::formulaRowOf(f));
            verify::GsStat s;
            s.sglGsRate = 45.5f;
            s.lngGsTrueSum = 91;
            s.lngYsTotal = 200;
            grids::formulaResults().setStatistics(rows.back(), s);
        }
        grids::fillFormulaGrid(grid, rows, view, true);
        const double withGrid = bestMs(5, [&] {
            const OurRun r = ourWay(db, category);
            writeGrid(grid, r);
        });
        std::printf("%5.0f formulas, %d ticked: logic %.2f ms (%.0f formulas/s), with grid %.2f ms (%.0f formulas/s)\n",
                    n, sample.result.ticked, logic, n / logic * 1000, withGrid, n / withGrid * 1000);
        if (category == kLargeCategory) {
            // The database's way on the first 30 formulas.
            const std::vector<verify::Formula> some(sample.formulas.begin(), sample.formulas.begin() + kSqlFormulas);
            int done = 0;
            const double sql = bestMs(2, [&] { done = sqlWay(rh->file, some); });
            const double sqlRate = done / sql * 1000;
            const double ourRate = n / logic * 1000;
            std::printf("database way: %d formulas in %.1f ms (%.1f formulas/s); our way is %.0f times as fast "
                        "(%.0f with the grid)\n",
                        done, sql, sqlRate, ourRate / sqlRate, (n / withGrid * 1000) / sqlRate);
        }
    }
    db.close();
    return 0;
}
