#include "verify/gongshi_table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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

QVariant flag(const std::optional<bool>& b) { return b ? QVariant(*b ? 1 : 0) : QVariant(); }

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

bool writeStatistics(QSqlDatabase db, const std::vector<Entry>& entries, QString* error)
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
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral(
            "UPDATE Gongshi SET sglGsRate = ?, intGsErrCon = ?, intGsTrueCon = ?, intGsErrLst = ?, "
            "intGsTrueLst = ?, sglGsRatePer = ?, intGsErrConPer = ?, intGsTrueConPer = ?, "
            "intGsErrLstPer = ?, intGsTrueLstPer = ? "
            "WHERE idx = ? AND gongshi IS ? AND MaType IS ? AND (bolKill <> 0) IS ?")))
        return fail(q.lastError());
    for (const Entry& e : entries) {
        const GsStat& s = e.stat;
        q.addBindValue(single(s.sglGsRate));
        q.addBindValue(s.intGsErrCon);
        q.addBindValue(s.intGsTrueCon);
        q.addBindValue(s.intGsErrLst);
        q.addBindValue(s.intGsTrueLst);
        q.addBindValue(single(s.sglGsRatePer));
        q.addBindValue(rounded(s.sglGsErrConPer));
        q.addBindValue(rounded(s.sglGsTrueConPer));
        q.addBindValue(rounded(s.sglGsErrLstPer));
        q.addBindValue(rounded(s.sglGsTrueLstPer));
        q.addBindValue(e.formula.idx);
        q.addBindValue(e.formula.gongshi.isNull() ? QVariant() : QVariant(e.formula.gongshi));
        q.addBindValue(e.formula.maType == kNullCategory ? QVariant() : QVariant(e.formula.maType));
        q.addBindValue(flag(e.formula.bolKill));
        if (!q.exec()) return fail(q.lastError());
    }
    if (!db.commit()) return fail(db.lastError());
    return true;
}

}  // namespace verify
