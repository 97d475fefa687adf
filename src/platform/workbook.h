#pragma once
// Spreadsheet files written directly (libxlsxwriter): the exports keep the file names the program
// has always used (lishi.xls, gongshi.xls ...), with xlsx content. Cells are addressed from 0
// (row 0, column 0 is A1). The workbook is built in memory and written at save(), so a cell's
// text, number and style may be set in any order.
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

// A colour as the program's grids keep it: 0x00BBGGRR, red in the low byte (0xFF0000 is blue,
// 0x00FF00 green).
using VbColor = uint32_t;

class Worksheet {
public:
    static constexpr int maxRows = 1048576;
    static constexpr int maxCols = 16384;
    static constexpr int maxTextLength = 32767;

    const QString& name() const { return name_; }

    // Each returns false, and changes nothing, for a cell outside the sheet's range, a text
    // longer than a cell can hold, a number that is not finite or a colour above 0xFFFFFF.
    bool setText(int row, int col, const QString& text);
    bool setNumber(int row, int col, double value);
    bool setFill(int row, int col, VbColor color);
    bool setFontColor(int row, int col, VbColor color);
    bool setBold(int row, int col, bool bold = true);
    bool setFontName(int row, int col, const QString& fontName);

    // What a cell holds, for checks before saving.
    std::optional<QString> text(int row, int col) const;
    std::optional<double> number(int row, int col) const;

    struct Style {
        std::optional<VbColor> fill;
        std::optional<VbColor> fontColor;
        bool bold = false;
        QString fontName;
        bool operator<(const Style& o) const;
        bool isDefault() const;
    };
    struct Cell {
        std::variant<std::monostate, QString, double> value;
        Style style;
    };
    // Every cell given a value or a style, by (row, column).
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }

private:
    friend class Workbook;
    explicit Worksheet(QString name) : name_(std::move(name)) {}
    Cell* cell(int row, int col);

    QString name_;
    std::map<std::pair<int, int>, Cell> cells_;
};

class Workbook {
public:
    // A workbook with one worksheet of the given name.
    explicit Workbook(const QString& firstSheetName = QStringLiteral("Sheet1"));
    ~Workbook();

    Worksheet& sheet(int index = 0) { return *sheets_.at(size_t(index)); }
    const Worksheet& sheet(int index = 0) const { return *sheets_.at(size_t(index)); }
    // Adds a worksheet after the others and returns it.
    Worksheet& addSheet(const QString& name);

    struct SaveResult {
        bool ok = false;
        QString error;   // empty when ok
    };
    // Writes the workbook to a temporary file in path's folder and puts it in the place of path
    // only when the whole file was written; on failure an existing file at path is untouched and
    // no temporary file stays behind.
    SaveResult save(const QString& path) const;

private:
    std::vector<std::unique_ptr<Worksheet>> sheets_;
};

// 0x00BBGGRR -> 0xRRGGBB.
uint32_t vbColorToRgb(VbColor color);

}  // namespace platform
