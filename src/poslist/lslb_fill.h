#pragma once
// What the list window frmLslb shows of the stored list: the grid's filling, the category test of
// its highlighting and its two exports. Kept apart from the window so that each can be driven on
// a bare grid.
#include <QString>

#include <array>
#include <cstdint>

#include "app/edition.h"
#include "platform/colours.h"

namespace platform {
class FlexGrid;
}

namespace poslist {

struct PositionList;

// The drawn number's mark, the special number's mark (平特) and the text of a marked rank.
inline constexpr quint32 kBlue = platform::kBlueMark;
inline constexpr quint32 kRed = platform::kSpecialMark;
inline constexpr quint32 kGreen = platform::kGreenText;
inline constexpr int kFixedColumns = 105;   // columns 0..104 before the per-value columns
inline constexpr int kValueColumnWidth = 1600;

// The colour value RGB(0, 0, b) of regular position i (1..6): b = i × 42.5 rounded half to even.
inline quint32 positionColour(int i) { return platform::positionMark(i); }

// The heading of grid column c (0..104) in the edition.
QString columnHeading(app::Banben banben, int c);

struct FillResult {
    int errMin = 32767;   // intLslbErrMin
    int errMax = 0;       // intLslbErrMax
};

// Fills the grid from the list: rows 1..R − 1 pair the ranking of list row r with draw r + 1.
// `mawei` is the position picker's choice where the edition has one.
FillResult fillGrid(platform::FlexGrid& grid, const PositionList& list, app::Banben banben, int mawei);

// The settings the category tests read.
struct HighlightTables {
    std::array<int16_t, 12> intSxShunxu{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::array<std::array<int16_t, 13>, 5> intWxHaoma{};
    static HighlightTables fromModule1();
};

// Whether number n shares drawn number t's value of category lei (0..15).
bool sameValue(int lei, int n, int t, const HighlightTables& tables);

// Command2: every rank and Err cell of the data rows back to black text, then green on those
// whose number shares T's value of category lei (T at position mawei where the edition has a picker).
void highlight(platform::FlexGrid& grid, const PositionList& list, int lei, int mawei, const HighlightTables& tables);

// The grid's texts to "Sheet1" of a workbook saved as fileName in the program's folder (the old
// file replaced only by a complete new one), then opened on the desktop. True when saved.
bool exportGrid(platform::FlexGrid& grid, const QString& fileName);

// The failure message of the export button.
extern const QString kExportFailText;
extern const QString kExportFailTitle;

}  // namespace poslist
