#include "verify/gongshi_table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <unordered_map>

#include "platform/vb.h"

namespace verify {

namespace {

QVariant single(const std::optional<float>& v) { return v ? QVariant(double(*v)) : QVariant(); }

// The integer per-number columns take the figure rounded half to even.
QVariant rounded(const std::optional<float>& v)
{
    if (!v) return QVariant();
    return QVariant(qlonglong(platform::vb::roundHalfEven(double(*v))));
}

}  // namespace

std::optional<std::vector<Formula>> loadFormulas(QSqlDatabase db, const std::vector<int>* categories,
                                                 QString* error)
{
    QString sql = QStringLiteral("SELECT idx, MaType, bolKill, gongshi FROM Gongshi");
    if (categories) {
        if (categories->empty()) return std::vector<Formula>{};
        QStringList marks;
        for (size_t i = 0; i < categories->size(); ++i) marks << QStringLiteral("?");
        sql += QStringLiteral(" WHERE MaType IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY idx");
    if (!db.isOpen()) {
        if (error) *error = QStringLiteral("the database is not open");
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    if (categories)
        for (int c : *categories) q.addBindValue(c);
    if (!q.exec()) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    std::vector<Formula> out;
    while (q.next()) {
        Formula f;
        f.idx = q.value(0).toInt();
        f.maType = q.value(1).isNull() ? kNullCategory : q.value(1).toInt();
        if (!q.value(2).isNull()) f.bolKill = q.value(2).toLongLong() != 0;
        f.gongshi = q.value(3).toString();
        out.push_back(std::move(f));
    }
    return out;
}

namespace {

// Runs `sql` (its last parameter the rowid) for each entry on the rows of Gongshi that still hold
// the entry's formula (same idx, expression, category and flag), binding the entry's figures
// first; a row that now holds another formula is left alone. One transaction, all or nothing.
template <class Bind>
bool writeRows(QSqlDatabase db, const std::vector<Entry>& entries, const QString& sql, Bind bind, QString* error)
{
    auto fail = [&](const QSqlError& e) {
        if (error) *error = e.text();
        db.rollback();
        return false;
    };
    if (!db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    // The rows that hold each idx, read once: the table has no index on idx, and a statement per
    // entry that searched the table would cost a pass over it per formula.
    struct Row {
        qlonglong rowid;
        Formula formula;
    };
    std::unordered_map<int, std::vector<Row>> rowsOfIdx;
    {
        QSqlQuery r(db);
        r.setForwardOnly(true);
        if (!r.exec(QStringLiteral("SELECT rowid, idx, MaType, bolKill, gongshi FROM Gongshi WHERE idx IS NOT NULL")))
            return fail(r.lastError());
        while (r.next()) {
            Row row{r.value(0).toLongLong(), Formula{}};
            row.formula.idx = r.value(1).toInt();
            row.formula.maType = r.value(2).isNull() ? kNullCategory : r.value(2).toInt();
            if (!r.value(3).isNull()) row.formula.bolKill = r.value(3).toDouble() != 0;
            row.formula.gongshi = r.value(4).isNull() ? QString() : r.value(4).toString();
            rowsOfIdx[row.formula.idx].push_back(std::move(row));
        }
    }
    auto holds = [](const Formula& row, const Formula& f) {
        return row.maType == f.maType && row.bolKill == f.bolKill && row.gongshi.isNull() == f.gongshi.isNull() &&
               row.gongshi == f.gongshi;
    };
    QSqlQuery q(db);
    if (!q.prepare(sql)) return fail(q.lastError());
    for (const Entry& e : entries) {
        const auto it = rowsOfIdx.find(e.formula.idx);
        if (it == rowsOfIdx.end()) continue;
        for (const Row& row : it->second) {
            if (!holds(row.formula, e.formula)) continue;   // the idx now holds another formula
            bind(q, e.stat);
            q.addBindValue(row.rowid);
            if (!q.exec()) return fail(q.lastError());
        }
    }
    if (!db.commit()) return fail(db.lastError());
    return true;
}

// The figures of the look-back window, as both writes store them: the rate as a Single, the
// counts rounded.
void bindWindowFigures(QSqlQuery& q, const GsStat& s)
{
    q.addBindValue(single(s.sglGsRatePer));
    q.addBindValue(rounded(s.sglGsErrConPer));
    q.addBindValue(rounded(s.sglGsTrueConPer));
    q.addBindValue(rounded(s.sglGsErrLstPer));
    q.addBindValue(rounded(s.sglGsTrueLstPer));
}

}  // namespace

bool writeStatistics(QSqlDatabase db, const std::vector<Entry>& entries, QString* error)
{
    return writeRows(
        db, entries,
        QStringLiteral("UPDATE Gongshi SET sglGsRate = ?, intGsErrCon = ?, intGsTrueCon = ?, intGsErrLst = ?, "
                       "intGsTrueLst = ?, sglGsRatePer = ?, intGsErrConPer = ?, intGsTrueConPer = ?, "
                       "intGsErrLstPer = ?, intGsTrueLstPer = ? WHERE rowid = ?"),
        [](QSqlQuery& q, const GsStat& s) {
            q.addBindValue(single(s.sglGsRate));
            q.addBindValue(s.intGsErrCon);
            q.addBindValue(s.intGsTrueCon);
            q.addBindValue(s.intGsErrLst);
            q.addBindValue(s.intGsTrueLst);
            bindWindowFigures(q, s);
        },
        error);
}

bool writeAsOfThenStatistics(QSqlDatabase db, const std::vector<Entry>& entries, QString* error)
{
    return writeRows(
        db, entries,
        QStringLiteral("UPDATE Gongshi SET sglGsRatePerTmp = ?, intGsErrConPerTmp = ?, intGsTrueConPerTmp = ?, "
                       "intGsErrLstPerTmp = ?, intGsTrueLstPerTmp = ? WHERE rowid = ?"),
        bindWindowFigures,
        error);
}

}  // namespace verify
