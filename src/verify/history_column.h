#pragma once
// What a formula column of the history grid shows: per draw row the display text of the
// formula's value on a background that gives the draw's verdict (blue right, green wrong).
//
// Rows are the grid's rows 1..N, one per draw in issue order; the formula columns begin at
// column 11 after the draw's own columns 0..10.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/colours.h"
#include "verify/value_text.h"

namespace verify {

// Background colours, as colour values 0x00BBGGRR.
constexpr uint32_t kRightColour = platform::kBlueMark;      // blue: the prediction came true
constexpr uint32_t kWrongColour = platform::kGreenMark;     // green: it did not
constexpr uint32_t kFirstRowColour = platform::kWhiteBack;  // white: the first draw, which has no prediction
constexpr uint32_t kNoVerdictColour = 0x80000005u;  // the grid's own cell background (window colour)

struct HistoryCell {
    QString text;
    uint32_t backColour = kNoVerdictColour;
};

// One cell: the value's text on the verdict's colour. A Null value shows an empty cell, and a
// Null verdict no colour; either gives the grid's own background.
HistoryCell historyCell(int maType, const ShownValue& draw, std::optional<bool> verdict,
                        std::optional<int16_t> threshold);

// The cells of rows 1..N of one formula's column. draws[i] and verdicts[i] belong to draw i + 1
// (the draw of row i + 1); draws carry the value the grid shows, as LsXs chooses.
//  - LsXs off: row r shows the prediction for draw r on draw r's verdict; row 1 is empty and white.
//  - LsXs on: row r shows the value computed on draw r, which predicts draw r + 1, on the verdict of
//    draw r + 1; the last row's value waits for a draw to come and has no colour.
// A verdicts vector shorter than draws counts the missing verdicts as Null.
std::vector<HistoryCell> historyColumn(int maType, const std::vector<ShownValue>& draws,
                                       const std::vector<std::optional<bool>>& verdicts, bool lsXs,
                                       std::optional<int16_t> threshold);

}  // namespace verify
