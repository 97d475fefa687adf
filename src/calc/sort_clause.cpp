/*
 * Builds the ORDER BY text for table Gongshi from three sort keys and reads the formulas in that
 * order. sortClause matches each key against kSortColumns and writes the list's own spelling, so
 * typed text never enters the SQL. bestFormulaOrder takes Module1's keys through the one-argument
 * overload. It then prepares the SELECT, with an optional category filter bound as a parameter,
 * and copies each row into a verify::Formula.
 */
#include "calc/sort_clause.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "app/module1.h"

namespace calc {

std::optional<QString> sortClause(const std::array<QString, 3>& keys, const std::array<bool, 3>& desc, bool tmp)
{
    QStringList terms;
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString key = keys[i].trimmed();
        const QString* column = nullptr;
        for (const QString& c : kSortColumns)
            if (key.compare(c, Qt::CaseInsensitive) == 0) column = &c;
        // All three keys are required: a blank or unknown key fails the whole clause.
        if (!column) return std::nullopt;
        const QString name = tmp ? *column + QStringLiteral("Tmp") : *column;
        // Example: key sglGsRatePer, descending, with tmp set, gives [sglGsRatePerTmp] DESC NULLS
        // LAST.
        terms << QStringLiteral("[%1] %2").arg(name, desc[i] ? QStringLiteral("DESC NULLS LAST")
                                                              : QStringLiteral("ASC NULLS FIRST"));
    }
    // Tie-breakers, so formulas with equal figures still come out in a fixed order.
    terms << QStringLiteral("[gongshi] COLLATE NOCASE ASC NULLS FIRST") << QStringLiteral("[idx] ASC");
    return terms.join(QStringLiteral(", "));
}

std::optional<QString> sortClause(bool tmp)
{
    const app::Module1& m = app::m1();
    return sortClause(m.strPaixu, m.bolPaixuDesc, tmp);
}

std::optional<std::vector<verify::Formula>> bestFormulaOrder(QSqlDatabase db, std::optional<int> category, bool tmp,
                                                             QString* error)
{
    const std::optional<QString> clause = sortClause(tmp);
    if (!clause) {
        if (error) *error = QStringLiteral("no sort keys");
        return std::nullopt;
    }
    QSqlQuery q(db);
    // Rows are read once, in sequence, so no backward navigation is needed.
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT idx, MaType, bolKill, gongshi FROM Gongshi ") +
                        (category ? QStringLiteral("WHERE MaType = ? ") : QString()) + QStringLiteral("ORDER BY ") +
                        *clause;
    if (!q.prepare(sql)) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    if (category) q.addBindValue(*category);
    if (!q.exec()) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    std::vector<verify::Formula> out;
    while (q.next()) {
        verify::Formula f;
        f.idx = q.value(0).toInt();
        // A NULL MaType becomes kNullCategory; a NULL bolKill leaves that field at its default.
        f.maType = q.value(1).isNull() ? verify::kNullCategory : q.value(1).toInt();
        if (!q.value(2).isNull()) f.bolKill = q.value(2).toLongLong() != 0;
        f.gongshi = q.value(3).toString();
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace calc
