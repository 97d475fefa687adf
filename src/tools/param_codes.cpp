/*
 * Produces the cell lists of the parameter codes table: the headings, the code text, and the
 * values on one draw, all taken from one set of layout tables so the three lists stay aligned.
 * codePlaces is the single source of every code cell and of the column that cell names. codeCells
 * keeps only the cells. valueCells replaces each cell's text with that column's value in the
 * history. The serial flag, set by showsSerial from bolYear, chooses both the "(X MOD 1000)" text
 * and the %1000 applied to the value, so the code and the value shown for a cell match.
 */
#include "tools/param_codes.h"

#include <array>
#include <cmath>

#include "verify/history.h"

namespace tools {

namespace {

// The attribute letters in the order of rows 1-16 (and 25-40).
constexpr char kLetters[] = "ABCDEFGHIJKLMNPQ";

// kDrawnWords[k] heads row 1+k and kSortedWords[k] heads row 25+k, so both arrays must keep the
// order of kLetters.
const std::array<const char16_t*, 16> kDrawnWords{u"落地码", u"落地肖", u"落地波", u"落地行", u"落地头", u"落地尾",
                                                  u"落地合", u"落地段", u"落肖位", u"落合尾", u"落码单双", u"落合单双",
                                                  u"落大小", u"落大小双", u"落半波", u"落半头"};
const std::array<const char16_t*, 16> kSortedWords{u"顺序码", u"顺序肖", u"顺序波", u"顺序行", u"顺序头", u"顺序尾",
                                                   u"顺序合", u"顺序段", u"顺肖位", u"顺合尾", u"顺码单双", u"顺合单双",
                                                   u"顺大小", u"顺大小双", u"顺半波", u"顺半头"};

// A draw-level row: its word, its column, and whether it shows the serial within the
// year (always, by the YEAR setting, or never).
enum class Serial { Never, ByYear, Always };
struct DrawLevelRow {
    int row;
    const char16_t* word;
    const char* column;
    Serial serial;
};
// Each of rows 17-24 and 41-52 appears exactly once. Rows 41 and 42 both name QQH and differ only
// in their Serial rule.
const std::array<DrawLevelRow, 20> kDrawLevel{{
    {17, u"平合", "PH", Serial::Never},       {18, u"平合尾", "PHW", Serial::Never},
    {19, u"平分", "PF", Serial::Never},       {20, u"平分尾", "PFW", Serial::Never},
    {21, u"总合", "ZH", Serial::Never},       {22, u"总合尾", "ZHW", Serial::Never},
    {23, u"总分", "ZF", Serial::Never},       {24, u"总分尾", "ZFW", Serial::Never},
    {41, u"本期总期号", "QQH", Serial::ByYear}, {42, u"本期年期号", "QQH", Serial::Always},
    {43, u"本期期合", "QHH", Serial::Never},   {44, u"本期期合尾", "QHHW", Serial::Never},
    {45, u"本期期尾", "QHW", Serial::Never},   {46, u"上期期号", "SQQH", Serial::ByYear},
    {47, u"上期期合", "SQHH", Serial::Never},  {48, u"上期期尾", "SQHW", Serial::Never},
    {49, u"平分合", "PFH", Serial::Never},     {50, u"平分合尾", "PFHW", Serial::Never},
    {51, u"总分合", "ZFH", Serial::Never},     {52, u"总分合尾", "ZFHW", Serial::Never},
}};

bool showsSerial(const DrawLevelRow& d, bool bolYear)
{
    // For row 46 (ByYear): with bolYear off the result is true and the cell reads "(SQQH MOD
    // 1000)"; with bolYear on it reads "SQQH". Never rows are always false.
    return d.serial == Serial::Always || (d.serial == Serial::ByYear && !bolYear);
}

// The code cell of one table place, with the column it names and whether its value is the
// column Mod 1000.
struct CodePlace {
    CodeCell cell;
    QString column;
    bool serial = false;
};

std::vector<CodePlace> codePlaces(bool bolYear)
{
    std::vector<CodePlace> out;
    // 7 positions times 32 rows, plus the 20 draw-level rows, gives 244 places.
    out.reserve(7 * 32 + kDrawLevel.size());
    for (int i = 1; i <= 7; ++i) {
        for (int block = 0; block < 2; ++block) {
            const QChar prefix = block == 0 ? QLatin1Char('L') : QLatin1Char('D');
            const int firstRow = block == 0 ? 1 : 25;
            for (int k = 0; k < 16; ++k) {
                // Example: i = 3, block 1, k = 2 gives "D3C", placed at row 27, column 3.
                const QString code = prefix + QString::number(i) + QLatin1Char(kLetters[k]);
                // The same text serves as the shown cell text and as the column name that
                // valueCells looks up.
                out.push_back({{firstRow + k, i, code}, code, false});
            }
        }
    }
    for (const DrawLevelRow& d : kDrawLevel) {
        const QString column = QString::fromLatin1(d.column);
        const bool serial = showsSerial(d, bolYear);
        // Draw-level codes all go in column 8, the 总位 column.
        out.push_back({{d.row, 8, serial ? QStringLiteral("(%1 MOD 1000)").arg(column) : column}, column, serial});
    }
    return out;
}

}  // namespace

std::vector<CodeCell> headingCells()
{
    std::vector<CodeCell> out;
    for (int i = 1; i <= 6; ++i) out.push_back({0, i, QStringLiteral("平%1位").arg(i)});
    out.push_back({0, 7, QStringLiteral("特位")});
    out.push_back({0, 8, QStringLiteral("总位")});
    for (int k = 0; k < 16; ++k) {
        out.push_back({1 + k, 0, QString::fromUtf16(kDrawnWords[size_t(k)])});
        out.push_back({25 + k, 0, QString::fromUtf16(kSortedWords[size_t(k)])});
    }
    for (const DrawLevelRow& d : kDrawLevel) out.push_back({d.row, 0, QString::fromUtf16(d.word)});
    return out;
}

std::vector<CodeCell> codeCells(bool bolYear)
{
    std::vector<CodeCell> out;
    for (CodePlace& p : codePlaces(bolYear)) out.push_back(std::move(p.cell));
    return out;
}

std::vector<CodeCell> valueCells(const verify::History& history, int row, bool bolYear)
{
    std::vector<CodeCell> out;
    // A row outside the history gives an empty list, so the grid is left unchanged.
    if (row < 0 || row >= history.rowCount()) return out;
    for (CodePlace& p : codePlaces(bolYear)) {
        const int id = verify::columnId(p.column);
        // A column name that columnId does not know (id < 0) is handled like a Null value: its
        // cell is skipped.
        const std::optional<double> v = id >= 0 ? history.value(id, row) : std::nullopt;
        if (!v) continue;
        // llround rounds halves away from zero, so 2.5 becomes 3. For a serial cell, 2024123 then
        // becomes 123. A negative value keeps its sign through %.
        auto whole = static_cast<long long>(std::llround(*v));
        if (p.serial) whole %= 1000;
        p.cell.text = QString::number(whole);
        out.push_back(std::move(p.cell));
    }
    return out;
}

}  // namespace tools
