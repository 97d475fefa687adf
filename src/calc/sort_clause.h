#pragma once
// The order in which the best-formula method applies formulas: the three keys of the sort
// dialog (strPaixu, bolPaixuDesc), then the expression, then idx.
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "verify/verification.h"

namespace calc {

// The five per-number statistic columns a key may name (the sort dialog's Tags).
inline const std::array<QString, 5> kSortColumns{
    QStringLiteral("sglGsRatePer"),   QStringLiteral("intGsErrConPer"),  QStringLiteral("intGsTrueConPer"),
    QStringLiteral("intGsErrLstPer"), QStringLiteral("intGsTrueLstPer"),
};

// The ORDER BY terms over table Gongshi (without "ORDER BY"): each key's column, with "Tmp"
// appended when `tmp` (the figures as of a past issue), descending where its flag is set; then
// gongshi compared without regard to case and idx. An empty figure sorts last in a descending
// key and first in an ascending one. Nothing when a key is not one of kSortColumns (no text
// other than those columns ever reaches the statement).
std::optional<QString> sortClause(const std::array<QString, 3>& keys, const std::array<bool, 3>& desc, bool tmp);
// The same for the sort choice in Module1 (strPaixu, bolPaixuDesc).
std::optional<QString> sortClause(bool tmp);

// The formulas of table Gongshi in the order of the sort choice in Module1 (`tmp`: by the
// figures as of a past issue): those of `category`, or every formula. Nothing when the choice
// has no valid keys or the table cannot be read (the reason in `error`).
std::optional<std::vector<verify::Formula>> bestFormulaOrder(QSqlDatabase db, std::optional<int> category, bool tmp,
                                                             QString* error = nullptr);

}  // namespace calc
