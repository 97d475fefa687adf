#include "calc/sort_clause.h"

#include <QStringList>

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
        if (!column) return std::nullopt;
        const QString name = tmp ? *column + QStringLiteral("Tmp") : *column;
        terms << QStringLiteral("[%1] %2").arg(name, desc[i] ? QStringLiteral("DESC NULLS LAST")
                                                              : QStringLiteral("ASC NULLS FIRST"));
    }
    terms << QStringLiteral("[gongshi] COLLATE NOCASE ASC NULLS FIRST") << QStringLiteral("[idx] ASC");
    return terms.join(QStringLiteral(", "));
}

std::optional<QString> sortClause(bool tmp)
{
    const app::Module1& m = app::m1();
    return sortClause(m.strPaixu, m.bolPaixuDesc, tmp);
}

}  // namespace calc
