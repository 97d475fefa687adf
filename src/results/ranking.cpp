/*
 * Holds the table logic behind both ranking windows. It writes Module1's tallies into Errarr (49
 * rows updated in place) or into ErrarrLei (emptied, then refilled with the shown values) and
 * reads them back as RankRow lists with nullable numeric fields. It also sorts and groups those
 * rows and runs the recent-draw comparison, which counts values in the last n draws and stores KJ
 * and ETrrKJ. Each write runs in one transaction wrapped by keepingHistory. Field positions follow
 * the SELECT column order with num as field 1, and that is how sortRows and keyOfColumn address
 * them.
 */
#include "results/ranking.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/module1.h"
#include "calc/category_reading.h"
#include "platform/db.h"
#include "platform/vb.h"
#include "verify/history.h"
#include "verify/history_cache.h"

namespace results {

namespace {

// A null, invalid or non-numeric cell becomes an empty field rather than 0, and sortRows ranks
// empty fields lowest.
std::optional<double> number(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// Runs a write of the ranking tables, which leaves table Lishi alone: the history in hand, brought
// up to date first, stays valid for the next calculation instead of being loaded again.
template <class Write>
std::optional<QString> keepingHistory(platform::Database& db, Write write)
{
    // This is checked before the write, so only a history cached beforehand is marked kept, and
    // that happens even when the write fails.
    const bool current = verify::cachedHistory(db.handle()) != nullptr;
    std::optional<QString> error = write();
    if (current) verify::keepHistory(db.handle());
    return error;
}

}  // namespace

// The writes themselves, each in one transaction.
std::optional<QString> storeNumberTallies(platform::Database& db, const app::Module1& m);
std::optional<QString> storeValueTallies(platform::Database& db, const std::vector<ValueSlot>& shown,
                                         const std::array<int16_t, 50>& etrr, const std::array<int16_t, 50>& err,
                                         const std::array<int16_t, 50>& trr);
std::optional<QString> storeComparison(platform::Database& db, const QString& table, const std::vector<KjWrite>& rows);


void sortRows(std::vector<RankRow>& rows, int p, bool descending)
{
    // p counts from 1 like the SELECT columns: p = 2 reads fields[1], ETrrcount.
    const size_t i = size_t(p - 1);
    std::stable_sort(rows.begin(), rows.end(), [&](const RankRow& a, const RankRow& b) {
        const std::optional<double>& x = a.fields[i];
        const std::optional<double>& y = b.fields[i];
        if (x != y) {
            // An empty field is the smallest value.
            const bool less = !x ? true : (!y ? false : *x < *y);
            return descending ? !less : less;
        }
        // Equal fields fall back to ascending num in either direction, so equal values keep a
        // fixed order.
        return a.num < b.num;
    });
}

int keyOfColumn(int c, int verdictColumn)
{
    // Columns before the verdict keep their number and those after it move down by one. Column 0
    // and the verdict column give 0, meaning no sort.
    if (c >= 1 && c < verdictColumn) return c;
    if (c > verdictColumn) return c - 1;
    return 0;
}

std::vector<StatRow> statistics(const std::vector<RankRow>& rows)
{
    // Because the map is keyed by etrr, the result comes out in ascending count order; for
    // example, values 3, 1, 3 give count 1 (one row) and then count 3 (two rows, names in row
    // order).
    std::map<int, StatRow> byCount;
    for (const RankRow& r : rows) {
        StatRow& s = byCount[r.etrr()];
        s.count = r.etrr();
        ++s.rows;
        s.names << r.name;
    }
    std::vector<StatRow> out;
    for (auto& [count, s] : byCount) out.push_back(std::move(s));
    return out;
}

// Pads to two digits and adds a trailing space without cutting longer numbers: 7 gives "07 " and
// 123 gives "123 ".
QString statNumber(int n) { return QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0')); }

// ---- Errarr ----

std::optional<QString> writeNumberTallies(platform::Database& db, const app::Module1& m)
{
    return keepingHistory(db, [&] { return storeNumberTallies(db, m); });
}

std::optional<QString> storeNumberTallies(platform::Database& db, const app::Module1& m)
{
    platform::Transaction t(db);
    if (!t.active()) return db.lastError();
    QString error;
    // The table is checked first to hold num 1 to 49 exactly once, so each UPDATE below hits
    // exactly one row.
    if (!readNumberRows(db, &error)) return error;
    // Module1's tally arrays are indexed by the number itself, 1 to 49, so index 0 is never
    // written.
    for (int n = 1; n <= 49; ++n) {
        const size_t i = size_t(n);
        if (!db.exec("UPDATE Errarr SET ETrrcount = ?, Errcount = ?, Trrcount = ?, ETrrcountPer = ?, "
                     "ErrcountPer = ?, TrrcountPer = ? WHERE num = ?",
                     {m.intETrrcount[i], m.intErrcount[i], m.intTrrcount[i], m.lngETrrcountPer[i], m.lngErrcountPer[i],
                      m.lngTrrcountPer[i], n}))
            return db.lastError();
    }
    if (!t.commit()) return db.lastError();
    return std::nullopt;
}

std::optional<std::vector<RankRow>> readNumberRows(platform::Database& db, QString* error)
{
    auto q = db.select(QStringLiteral("SELECT num, ETrrcount, Errcount, Trrcount, ETrrcountPer, ErrcountPer, "
                                      "TrrcountPer, KJ, ETrrKJ FROM Errarr"));
    if (!q) {
        if (error) *error = db.lastError();
        return std::nullopt;
    }
    std::vector<RankRow> rows;
    std::array<bool, 50> seen{};
    while (q->next()) {
        RankRow r;
        for (int c = 0; c < kNumberFields; ++c) r.fields.push_back(number(q->value(c)));
        const std::optional<double> num = r.fields[0];
        // Rejects a num that is missing, fractional, outside 1 to 49 or already seen. Together
        // with the count check below, this means every number appears exactly once.
        if (!num || *num != std::floor(*num) || *num < 1 || *num > 49 || seen[size_t(*num)]) {
            if (error) *error = QStringLiteral("表Errarr的号码列num须恰好为1至49各一行");
            return std::nullopt;
        }
        r.num = int(*num);
        seen[size_t(r.num)] = true;
        r.name = QString::number(r.num);
        rows.push_back(std::move(r));
    }
    if (rows.size() != 49) {
        if (error) *error = QStringLiteral("表Errarr的号码列num须恰好为1至49各一行");
        return std::nullopt;
    }
    return rows;
}

// ---- ErrarrLei ----

std::optional<QString> writeValueTallies(platform::Database& db, const std::vector<ValueSlot>& shown,
                                         const std::array<int16_t, 50>& etrr, const std::array<int16_t, 50>& err,
                                         const std::array<int16_t, 50>& trr)
{
    return keepingHistory(db, [&] { return storeValueTallies(db, shown, etrr, err, trr); });
}

std::optional<QString> storeValueTallies(platform::Database& db, const std::vector<ValueSlot>& shown,
                                                const std::array<int16_t, 50>& etrr, const std::array<int16_t, 50>& err,
                                                const std::array<int16_t, 50>& trr)
{
    platform::Transaction t(db);
    if (!t.active()) return db.lastError();
    // The table is emptied first, so rows left from another category do not survive the refill.
    if (!db.exec(QStringLiteral("DELETE FROM ErrarrLei"))) return db.lastError();
    for (const ValueSlot& s : shown) {
        const size_t i = size_t(s.tallyIndex);
        // A negative tallyIndex becomes a huge size_t and is skipped along with indexes of 50 and
        // above.
        if (i >= 50) continue;
        if (!db.exec("INSERT INTO ErrarrLei (num, ETrrcount, Errcount, Trrcount) VALUES (?, ?, ?, ?)",
                     {s.num, etrr[i], err[i], trr[i]}))
            return db.lastError();
    }
    if (!t.commit()) return db.lastError();
    return std::nullopt;
}

std::optional<std::vector<RankRow>> readValueRows(platform::Database& db, const QString& orderBy,
                                                  const std::function<QString(int num)>& nameOf, QString* error)
{
    // Ties in orderBy are broken by num, so the order does not depend on the database.
    auto q = db.select(QStringLiteral("SELECT num, ETrrcount, Errcount, Trrcount, KJ, ETrrKJ FROM ErrarrLei ORDER BY %1, num")
                           .arg(orderBy));
    if (!q) {
        if (error) *error = db.lastError();
        return std::nullopt;
    }
    std::vector<RankRow> rows;
    while (q->next()) {
        RankRow r;
        for (int c = 0; c < kValueFields; ++c) r.fields.push_back(number(q->value(c)));
        // A null num becomes 0. Unlike Errarr, the row count and range of num are not checked
        // here.
        r.num = int(r.fields[0].value_or(0));
        r.name = nameOf(r.num);
        rows.push_back(std::move(r));
    }
    return rows;
}

// ---- recent-draw comparison ----

std::optional<int64_t> drawCount(const QString& text)
{
    const double n = platform::vb::val(text);
    // Accepts only whole numbers of at least 1: "12" gives 12 and "2.5" gives none. Anything above
    // 9e18 is clamped to INT64_MAX before the cast.
    if (!std::isfinite(n) || n < 1 || n != std::floor(n)) return std::nullopt;
    return n > 9e18 ? INT64_MAX : int64_t(n);
}

std::array<int16_t, 50> countRecent(const verify::History& h, int64_t n, Balls balls, char letter, bool chushou,
                                    const app::Module1& m)
{
    std::array<int16_t, 50> counts{};
    const int rows = h.rowCount();
    // An n of at least the row count takes every row; with 100 rows and n = 10, rows 90 to 99 are
    // counted.
    const int first = n >= rows ? 0 : rows - int(n);
    // Special counts ball 7 only, Regular counts balls 1 to 6, and any other choice counts balls 1
    // to 7.
    const int from = balls == Balls::Special ? 7 : 1;
    const int to = balls == Balls::Regular ? 6 : 7;
    auto add = [&](int32_t v) {
        if (v < 0 || v > 49) return;
        // Counts saturate at 32767 so the int16 cells cannot overflow.
        if (counts[size_t(v)] < 32767) ++counts[size_t(v)];
    };
    for (int ball = from; ball <= to; ++ball) {
        const int32_t* col = h.ints(verify::attributeColumn(ball, chushou ? 'B' : letter));
        for (int r = first; r < rows; ++r) {
            const int32_t v = col[r];
            // In chushou mode column B is read and each draw counts into slot 0 when its value is
            // domestic, or into slot 1 otherwise, a null included.
            if (chushou)
                add(v != verify::kNullInt && calc::countsAsDomestic(v, m) ? 0 : 1);
            else if (v != verify::kNullInt)
                add(v);
        }
    }
    return counts;
}

// A cat that is not a category gives letter 0.
char comparisonLetter(int cat) { return calc::isCategory(cat) ? calc::categoryEntry(cat).attribute : 0; }

int comparisonCounter(int cat, int num, const app::Module1& m)
{
    const std::optional<int> slot = calc::slotOfNum(cat, num, m.intDsIni);
    if (!slot) return -1;
    const std::optional<int> v = calc::countedValue(cat, *slot, m);
    // Returns −1 when the value has no slot or its counted value falls outside 0 to 49, the index
    // range of countRecent's array.
    return v && *v >= 0 && *v <= 49 ? *v : -1;
}

std::optional<QString> writeComparison(platform::Database& db, const QString& table, const std::vector<KjWrite>& rows)
{
    return keepingHistory(db, [&] { return storeComparison(db, table, rows); });
}

std::optional<QString> storeComparison(platform::Database& db, const QString& table, const std::vector<KjWrite>& rows)
{
    platform::Transaction t(db);
    if (!t.active()) return db.lastError();
    for (const KjWrite& w : rows) {
        // Without etrrKj only KJ is updated. The table name is bracket-quoted in both statements.
        const bool ok = w.etrrKj ? db.exec(QStringLiteral("UPDATE [%1] SET KJ = ?, ETrrKJ = ? WHERE num = ?").arg(table),
                                           {w.kj, *w.etrrKj, w.num})
                                 : db.exec(QStringLiteral("UPDATE [%1] SET KJ = ? WHERE num = ?").arg(table), {w.kj, w.num});
        if (!ok) return db.lastError();
    }
    if (!t.commit()) return db.lastError();
    return std::nullopt;
}

}  // namespace results
