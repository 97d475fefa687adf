#pragma once
// The formula table as verification reads and writes it: the formula list of a run, and the ten
// statistics columns written back for every formula in one transaction. Values are always bound,
// never spliced into the statement.
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

#include "verify/verification.h"

namespace verify {

// The formulas of table Gongshi in idx order; with `categories`, only the formulas whose MaType
// is one of them (an empty list gives no formula). Nothing on failure (the reason in `error`).
std::optional<std::vector<Formula>> loadFormulas(QSqlDatabase db, const std::vector<int>* categories = nullptr,
                                                 QString* error = nullptr);

// Writes the ten statistics columns of each entry into the row of Gongshi that still holds the
// entry's formula (same idx, expression, category and flag); a row that now holds another formula
// is left alone. All or nothing: one transaction. An empty figure is stored as Null.
bool writeStatistics(QSqlDatabase db, const std::vector<Entry>& entries, QString* error = nullptr);

// The same for the five per-number figures as of a past issue (the columns with the suffix
// "Tmp"); no other column changes.
bool writeAsOfThenStatistics(QSqlDatabase db, const std::vector<Entry>& entries, QString* error = nullptr);

}  // namespace verify
