#pragma once
// The table of the parameter codes window (frmShuoming "说明"): the parameters of a draw under
// the window's own words, with the Lishi column code that a stored expression uses for each,
// position by position, or that column's value on the latest draw.
//
// The table has 53 rows and 9 columns. Row 0 holds the headings 平1位 .. 平6位, 特位, 总位;
// column 0 the words of rows 1 to 52. Rows 1-16 (drawn order, L) and 25-40 (ascending order, D)
// hold a code in columns 1 to 7; rows 17-24 and 41-52 hold a draw-level code in column 8. Every
// other cell stays empty.
#include <QString>

#include <vector>

namespace verify {
class History;
}

namespace tools {

constexpr int kCodeRows = 53;
constexpr int kCodeCols = 9;

struct CodeCell {
    int row;
    int col;
    QString text;
    bool operator==(const CodeCell&) const = default;
};

// The headings of row 0 and the words of column 0.
std::vector<CodeCell> headingCells();

// Every code cell in the order the table is built: for each position 1 to 7 rows 1-16, then
// rows 25-40; then column 8 in row order. Rows 41 and 46 name the whole issue (QQH, SQQH) when
// bolYear is on, else the serial within the year ("(QQH MOD 1000)", "(SQQH MOD 1000)").
std::vector<CodeCell> codeCells(bool bolYear);

// The value of every code cell on draw `row` of the history, in the same order, as plain
// decimal text; rows 41, 42 and 46 take the issue Mod 1000 where the code is the serial (41 and
// 46 by bolYear, 42 always). A column that the draw does not hold (Null) gives no cell, so the
// grid keeps what it showed there.
std::vector<CodeCell> valueCells(const verify::History& history, int row, bool bolYear);

}  // namespace tools
