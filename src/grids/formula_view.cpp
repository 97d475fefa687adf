#include "grids/formula_view.h"

#include <QSqlError>

#include <QStringList>

#include "app/module1.h"
#include "platform/db.h"

namespace grids {

namespace {

std::optional<int> intOrNull(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<int>(d);
}

// WHERE clause of a view; the values are the program's own integers, never user text.
// `empty` is set when the view can hold no formula at all.
QString whereClause(const FormulaView& view, bool& empty)
{
    empty = false;
    switch (view.kind) {
    case FormulaView::All: return {};
    case FormulaView::OneCategory: return QStringLiteral(" WHERE MaType = %1").arg(view.category);
    case FormulaView::SeveralCategories: {
        QStringList in;
        for (int k = 0; k < 16; ++k)
            if (view.chosen[static_cast<size_t>(k)]) in << QString::number(k);
        if (in.isEmpty()) {
            empty = true;
            return {};
        }
        return QStringLiteral(" WHERE MaType IN (%1)").arg(in.join(QLatin1Char(',')));
    }
    }
    return {};
}

std::optional<std::vector<FormulaRow>> load(platform::Database& db, const FormulaView& view, const QString& order)
{
    bool empty = false;
    const QString where = whereClause(view, empty);
    if (!db.isOpen()) return std::nullopt;
    if (empty) return std::vector<FormulaRow>{};
    auto q = db.select(QStringLiteral("SELECT idx, MaType, bolKill, gongshi, gongshiCN FROM Gongshi") + where + order);
    if (!q) return std::nullopt;
    std::vector<FormulaRow> rows;
    while (q->next()) {
        FormulaRow f;
        f.idx = intOrNull(q->value(0)).value_or(0);
        f.maType = intOrNull(q->value(1));
        if (const auto k = intOrNull(q->value(2))) f.bolKill = *k != 0;
        f.gongshi = q->value(3).toString();
        f.gongshiCN = q->value(4).toString();
        rows.push_back(std::move(f));
    }
    // A read that broke off (a damaged page) is no list: part of the formulas is not the whole.
    if (q->lastError().isValid()) return std::nullopt;
    return rows;
}

}  // namespace

FormulaView categoryView()
{
    const app::Module1& m = app::m1();
    FormulaView v;
    if (m.intBanben == app::BanbenTema && m.bolDuoxuan) {
        v.kind = FormulaView::SeveralCategories;
        v.chosen = m.bolZhongleiXz;
    } else {
        v.kind = FormulaView::OneCategory;
        v.category = m.intZhonglei;
    }
    return v;
}

FormulaView currentView(bool option3Pressed) { return option3Pressed ? categoryView() : FormulaView{}; }

std::optional<std::vector<FormulaRow>> loadFormulas(platform::Database& db, const FormulaView& view)
{
    return load(db, view, QStringLiteral(" ORDER BY idx"));
}

QString sortColumnName(int gridColumn)
{
    // The statistics in the order of the table's columns 6 to 15, which is the order of the
    // grid's columns 6 to 15.
    static const char* const names[10] = {"sglGsRate",    "intGsErrCon",    "intGsTrueCon",    "intGsErrLst",
                                          "intGsTrueLst", "sglGsRatePer",   "intGsErrConPer",  "intGsTrueConPer",
                                          "intGsErrLstPer", "intGsTrueLstPer"};
    if (gridColumn < kFirstStatColumn || gridColumn > kLastStatColumn) return {};
    return QString::fromLatin1(names[gridColumn - kFirstStatColumn]);
}

std::optional<std::vector<FormulaRow>> loadSortedFormulas(platform::Database& db, const FormulaView& view,
                                                          int gridColumn)
{
    const QString column = sortColumnName(gridColumn);
    if (column.isEmpty()) return std::nullopt;
    // Null figures sort first in ascending order, as Jet sorts them.
    return load(db, view, QStringLiteral(" ORDER BY %1, idx").arg(column));
}

int formulaTableCount(platform::Database& db)
{
    if (!db.isOpen()) return 0;
    const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Gongshi"));
    return n.isValid() ? n.toInt() : 0;
}

}  // namespace grids
