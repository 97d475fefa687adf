#pragma once
// The formula lists of the main window: which formulas a view holds (every formula, one
// category, or several chosen categories), read from table Gongshi in idx order or sorted by a
// statistic.
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace grids {

// One formula as the grids show it. A column that is Null in the table is an empty optional.
struct FormulaRow {
    int idx = 0;
    std::optional<int> maType;
    std::optional<bool> bolKill;   // True: kill formula (杀), False: keep formula (生)
    QString gongshi;               // the expression
    QString gongshiCN;             // the Chinese text

    // The same stored formula: what a result kept for an idx is checked against, so that a
    // renumbered library never shows one formula's figures on another.
    bool sameFormula(const FormulaRow& o) const
    {
        return idx == o.idx && maType == o.maType && bolKill == o.bolKill && gongshi == o.gongshi;
    }
};

// The formulas that a view holds.
struct FormulaView {
    enum Kind { All, OneCategory, SeveralCategories };
    Kind kind = All;
    int category = 0;                    // OneCategory
    std::array<bool, 16> chosen{};       // SeveralCategories

    bool operator==(const FormulaView&) const = default;
};

// The category view as the settings stand: several categories in the special-number edition
// while the several-category tab is selected, else the current category intZhonglei.
FormulaView categoryView();
// The view of the main window's formula list: every formula while the view button is up,
// else the category view.
FormulaView currentView(bool option3Pressed);

// The formulas of a view in idx order; nothing when the table cannot be read.
std::optional<std::vector<FormulaRow>> loadFormulas(platform::Database& db, const FormulaView& view);

// The statistics columns of the formula grid (6 to 15) and the Gongshi column each one sorts by.
constexpr int kFirstStatColumn = 6;
constexpr int kLastStatColumn = 15;
QString sortColumnName(int gridColumn);   // empty outside 6..15

// The formulas of a view ordered by the statistic of grid column 6..15, lowest first; formulas
// without a stored figure come first, equal figures in idx order. Nothing when the column is
// outside 6..15 or the table cannot be read.
std::optional<std::vector<FormulaRow>> loadSortedFormulas(platform::Database& db, const FormulaView& view,
                                                          int gridColumn);

// The number of formulas in table Gongshi (0 when it cannot be read).
int formulaTableCount(platform::Database& db);

}  // namespace grids
