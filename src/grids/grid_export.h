#pragma once
// Spreadsheet export of a grid (DaochuExcel): every cell of the grid, hidden columns included, goes
// as text into worksheet "Sheet1" at the same place (the heading row is row 1, column 0 is column
// A); the workbook is saved in the program's folder under the command's file name, replacing the
// previous file only once the new one is complete, and then opened with the desktop's default
// application. A failed save tells the user and keeps the previous file.
#include <QString>

#include <tuple>
#include <vector>

namespace platform {
class FlexGrid;
class Workbook;
class Worksheet;
}

namespace grids {

struct ExportOptions {
    // Cells whose back colour is blue (0xFF0000) or green (65280) get that colour as their fill.
    bool copyFills = false;
    // Texts written after the copy, over the copied ones: (row, column) of the sheet from 0, text.
    std::vector<std::tuple<int, int, QString>> extraTexts;
};

// Copies the grid into the sheet; leaves the grid's current cell on its last cell.
void copyGridToSheet(platform::FlexGrid& grid, platform::Worksheet& sheet, bool copyFills);

// Saves the workbook as fileName in the program's folder and opens it with the desktop. On
// failure the user is told why and the previous file stays. True when the file was saved.
bool saveAndOpenWorkbook(const platform::Workbook& book, const QString& fileName);

// The whole export of a grid to fileName in the program's folder.
bool DaochuExcel(platform::FlexGrid& grid, const QString& fileName, const ExportOptions& options = {});

}  // namespace grids
