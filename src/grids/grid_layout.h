#pragma once
// The layout of the main window's two grids: headings, widths, colours and the texts of the
// history grid's draw columns, and the paging of its formula columns. No window is needed.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QFont;

#include "app/edition.h"
#include "platform/colours.h"

namespace grids {

// Colour values (0x00BBGGRR), from the program's colours: texts of the wave colours and the
// headings, the blue and green marks behind them.
constexpr uint32_t kBlue = platform::kBlueText;
constexpr uint32_t kGreen = platform::kGreenText;
constexpr uint32_t kRed = platform::kRedText;
constexpr uint32_t kWhite = platform::kWhiteBack;
constexpr uint32_t kBlack = platform::kBlackText;
constexpr uint32_t kMagenta = platform::kMagentaText;
constexpr uint32_t kButtonFace = 0x8000000Fu;

// ---- formula grid ----
// 0 序号, 1 公式, 2 种类 (hidden), 3 生杀, 4 计算值, 5 对应号码, 6..15 the statistics, 16 idx (hidden).
constexpr int kFormulaGridCols = 17;
constexpr int kValueColumn = 4;
constexpr int kNumbersColumn = 5;
constexpr int kIdxColumn = 16;
// The scroll to the last row happens from this many grid rows on (heading row included).
constexpr int kFormulaScrollRows = 30;

// Heading of column c; column 6 by the weighted-rate setting; column 16 has none.
QString formulaHeading(int c, bool weightedRate);
// Width of column c in twips: the full list, or a category view (column 6 narrower).
int formulaColumnWidth(int c, bool categoryView);
// The widest texts that column c holds (its heading included), for the width check below.
QStringList formulaColumnSamples(int c, bool weightedRate);
// Width of column c in twips as the grid shows it in font: the width above, widened where the
// font needs more room for the column's widest texts. A hidden column stays hidden.
int formulaColumnTwips(int c, bool categoryView, bool weightedRate, const QFont& font);
// Pixels of room a cell needs beside its text (the cell's margins and grid line).
constexpr int kCellPadding = 10;
// Column 2: the category's caption in the edition; empty for a category outside 0..15.
QString categoryText(app::Banben banben, std::optional<int> maType);
// Column 3: "杀" for a kill formula, "生" for a keep formula, empty when the flag is Null.
QString killText(std::optional<bool> bolKill);

// ---- history grid ----
// 0 期号, 1..6 落i码, 7 特码, 8 特肖, 9 特波, 10 特行 (平位: the chosen position's 肖, 波, 行),
// then one column per formula.
constexpr int kHistoryFixedCols = 11;
constexpr int kFirstFormulaColumn = 11;
constexpr int kIssueWidth = 820;
constexpr int kNumberWidth = 600;
constexpr int kFormulaColumnWidth = 760;
// Columns when the grid cannot hold one column per formula: after a refill (523: 512 formula
// columns), after the switch or a page change (511: one page).
constexpr int kRefillFallbackCols = 523;
constexpr int kPageFallbackCols = 511;
constexpr int kPageSize = 500;

QString historyHeading(int c, app::Banben banben, int position);
// Heading of formula column i (1-based ordinal) as a refill writes it: 公式1 .. 公式99, 式100 ...
QString formulaColumnHeading(int i);
// Heading after a page change: 式 and the ordinal.
QString pagedColumnHeading(int i);
// Grid rows from which the history grid opens at its last row.
int historyScrollRows(app::Banben banben);

// The text colour of a number by its colour group: red, blue, else green (also outside 1..49).
uint32_t numberColour(int n);
// The zodiac year of a draw: the next issue's year, less one when the draw's serial is at most
// the lunar New Year entry of its year. Nothing when the year lies outside the New Year table.
std::optional<int32_t> drawZodiacYear(int32_t sqqh, int32_t qqh);
// The zodiac name of number n in zodiac year y, whatever the zodiac value settings: the year's
// own zodiac holds 1, 13, 25, 37 and 49, the zodiac of the year before 2, 14, 26, 38, and so on.
// Empty for a number below 1.
QString zodiacNameInYear(int n, int32_t y);
// "红", "蓝", "绿" and their colours for a colour value; nothing for another value.
std::optional<std::pair<QString, uint32_t>> colourWord(int colourValue);
// "金", "木", "水", "火", "土" for an element value; empty for another value.
QString elementWord(int elementValue);

// ---- paging of the formula columns ----
// Maximum of the page scroll bar for T formulas: the first ordinal of the last page.
int pageMaximum(int formulaCount);
// The first ordinal of the page that holds ordinal v (v below 1 counts as 1).
int pageStartOf(int v);

}  // namespace grids
