#pragma once
// What the two ranking windows share on screen: the frame of the recent-draw comparison, the
// filling of a ranking grid and of a statistics grid, and places given in twips.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/colours.h"
#include "results/ranking.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {
class FlexGrid;
}
namespace verify {
class History;
}

namespace results {

// Places a widget at left, top with width × height, all in twips (15 to a pixel).
void placeTwips(QWidget* w, int left, int top, int width, int height);
// The first pixel row of a frame below its caption: children placed from here leave it in view.
int belowCaption(const QGroupBox* frame);

// The green of a row that a formula excludes ("滤杀"), and the black of a kept one ("保留").
constexpr quint32 kExcluded = platform::kGreenText;
constexpr quint32 kKept = platform::kBlackText;

// Frame4 "检索前期开奖" with its option frame, the draw count and the query button.
struct ComparisonFrame {
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame2_3 = nullptr;             // Frame2(3) "检索类型"
    std::array<QRadioButton*, 3> Option6{};    // 特码, 平码, 平特
    std::array<QLabel*, 2> Label1{};           // Label1(0) "期", Label1(1) "前"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3 = nullptr;
    // The balls chosen by Option6.
    Balls balls() const;
};
// Frame4 inside parent at `left` (twips), standing on the bottom of the parent's contents, as tall
// as its captions, options and the query line need in their fonts.
ComparisonFrame makeComparisonFrame(QGroupBox* parent, int left);

// The draw count typed in the comparison frame and the history it counts in; nothing, after the
// message that says why, when the count is not valid or the history cannot be read.
struct ComparisonInput {
    int64_t draws = 0;
    const verify::History* history = nullptr;
};
std::optional<ComparisonInput> comparisonInput(const ComparisonFrame& f);

// The comparison columns of a ranking grid after a query, from column `first`: "前期开出次数"
// from the rows' list field kjField and, with etrrKjField, "杀留值加开出次" from that field (both
// 1-based, as kNumberKj). The grid's current cell ends on its last cell.
void showComparisonColumns(platform::FlexGrid& grid, const std::vector<RankRow>& rows, int first, int kjField,
                           std::optional<int> etrrKjField);

// The export button Command1 "导出列表(&E)" at `left` (twips) and the detail button Command2
// "详细结果列表(&D)" below it, inside parent, Command2 on the bottom of the parent's contents.
struct ListButtons {
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
ListButtons makeListButtons(QGroupBox* parent, int left);

// The ranking grid of a result frame: at `left` (twips) from under the frame's caption down to the
// comparison frame, its headings broken onto as many lines as their columns need.
void placeRankingGrid(platform::FlexGrid* grid, QGroupBox* frame, int left, int width, const ComparisonFrame& below);

// Fills grid rows 1.. from rows, in their order: rank, name, the tallies up to the verdict
// column, the verdict, the text colour of columns 0..verdict, and the comparison columns that
// the grid has (from the rows' KJ and ETrrKJ, empty where none is stored). Widths and headings of
// row 0 are set first; the grid is hidden meanwhile. The row count becomes rows + 1. With
// fitHeadings a column is widened where the grid's font needs more for its heading (the short
// headings of the breakdown); the rankings keep their widths, whose long headings are cut.
void fillRankingGrid(platform::FlexGrid& grid, const std::vector<RankRow>& rows, const QStringList& headings,
                     const std::vector<int>& widths, int verdictColumn, bool fitHeadings = false);

// Fills a statistics grid: one row per exclusion count that occurs. Numbers (the number window)
// go as two digits and a blank, the first 25 in column 2 and the rest in column 3; names (the
// value window) all in column 2, each followed by a blank.
void fillStatisticsGrid(platform::FlexGrid& grid, const std::vector<RankRow>& rows, bool numbers);

// The failure message of a ranking window whose table cannot be read or written.
void reportTableFailure(const QString& table, const QString& reason);
// The message of a draw count that is not a whole number of at least 1.
void reportBadDrawCount();

}  // namespace results
