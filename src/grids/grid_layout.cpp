/*
 * Builds the headings, widths and cell texts of the formula and history grids and the paging
 * arithmetic of the history grid's formula columns. Headings and widths come from fixed per-column
 * tables, widened to the grid font's measured samples. Draw values turn into words through the
 * base values and lunar-year table held in m1(), so those settings must be loaded before any of
 * these functions is called.
 */
#include "grids/grid_layout.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

#include "app/categories.h"
#include "app/lookup.h"
#include "app/module1.h"

namespace grids {

QString formulaHeading(int c, bool weightedRate)
{
    static const char* const headings[kFormulaGridCols] = {
        "序号", "公式", "种类", "生杀", "计算值", "对应号码", "", "最大连错", "最大连对", "最后连错",
        "最后连对", "码均正确率", "码均最大连错", "码均最大连对", "码均最后连错", "码均最后连对", ""};
    // Column 6 is checked first because its table entry is empty and only its rate wording
    // changes.
    if (c == 6) return weightedRate ? QStringLiteral("正确率（加权算法）") : QStringLiteral("正确率");
    if (c < 0 || c >= kFormulaGridCols) return {};
    return QString::fromUtf8(headings[c]);
}

int formulaColumnWidth(int c, bool categoryView)
{
    static const int widths[kFormulaGridCols] = {420, 4800, 0,   420,  600,  2000, 2800, 800, 800,
                                                 800, 800,  1000, 1200, 1200, 1200, 1200, 0};
    // In the category view the rate column is narrower, 2500 instead of 2800 twips.
    if (c == 6 && categoryView) return 2500;
    if (c < 0 || c >= kFormulaGridCols) return 0;
    return widths[c];
}

QStringList formulaColumnSamples(int c, bool weightedRate)
{
    QStringList samples{formulaHeading(c, weightedRate)};
    // Row numbers and runs go up to the 32767 formulas and draws a view can hold; the rate is a
    // Single of seven digits with its hits and total, which the weighted rate over every draw
    // takes to eleven digits; per-number figures are Singles of seven digits.
    const QString wideInt = QStringLiteral("32767");
    const QString single = QStringLiteral("-0.08333334");
    switch (c) {
    case 0: samples << wideInt; break;
    case 6: samples << QStringLiteral("99.99999% (88888888888/88888888888)"); break;
    case 7: case 8: case 9: case 10: samples << wideInt; break;
    case 11: samples << QStringLiteral("99.99999%"); break;
    case 12: case 13: case 14: case 15: samples << single; break;
    default: break;
    }
    // Drops the empty heading of a column that has none, so measuring never rests on it.
    samples.removeAll(QString());
    return samples;
}

int formulaColumnTwips(int c, bool categoryView, bool weightedRate, const QFont& font)
{
    const int twips = formulaColumnWidth(c, categoryView);
    // A width of 0, as for columns 2 and 16, keeps the column hidden whatever the font.
    if (twips <= 0) return twips;
    const QFontMetrics fm(font);
    int pixels = 0;
    for (const QString& s : formulaColumnSamples(c, weightedRate)) pixels = std::max(pixels, fm.horizontalAdvance(s));
    if (pixels == 0) return twips;
    // Whole pixels: the grid turns twips into pixels by rounding.
    return std::max(twips, (pixels + kCellPadding) * 15);
}

QString categoryText(app::Banben banben, std::optional<int> maType)
{
    if (!maType) return {};
    return app::categoryCaption(banben, *maType);
}

QString killText(std::optional<bool> bolKill)
{
    if (!bolKill) return {};
    return *bolKill ? QStringLiteral("杀") : QStringLiteral("生");
}

QString historyHeading(int c, app::Banben banben, int position)
{
    if (c == 0) return QStringLiteral("期号");
    if (c >= 1 && c <= 6) return QStringLiteral("落%1码").arg(c);
    if (c == 7) return QStringLiteral("特码");
    if (banben == app::BanbenPingwei) {
        if (c == 8) return QStringLiteral("平%1肖").arg(position);
        if (c == 9) return QStringLiteral("平%1波").arg(position);
        if (c == 10) return QStringLiteral("平%1行").arg(position);
    } else {
        if (c == 8) return QStringLiteral("特肖");
        if (c == 9) return QStringLiteral("特波");
        if (c == 10) return QStringLiteral("特行");
    }
    return {};
}

QString formulaColumnHeading(int i)
{
    // From 100 on the heading drops a character, so a three-digit ordinal fits the same column.
    return i < 100 ? QStringLiteral("公式%1").arg(i) : QStringLiteral("式%1").arg(i);
}

QString pagedColumnHeading(int i) { return QStringLiteral("式%1").arg(i); }

int historyScrollRows(app::Banben banben) { return banben == app::BanbenTema ? 30 : 40; }

uint32_t numberColour(int n)
{
    switch (app::colourOf(n)) {
    case 0: return kRed;
    case 1: return kBlue;
    default: return kGreen;
    }
}

// Issues of a year numbered up to intChunjie[year] belong to the previous lunar year. For sqqh
// 2024015 with intChunjie[2024] = 20, 15 ≤ 20 gives qqh / 1000 − 1. A year outside the table gives
// nothing.
std::optional<int32_t> drawZodiacYear(int32_t sqqh, int32_t qqh)
{
    const int32_t year = sqqh / 1000;
    const auto& chunjie = app::m1().intChunjie;
    if (year < 0 || year >= static_cast<int32_t>(chunjie.size())) return std::nullopt;
    int32_t y = qqh / 1000;
    if (sqqh % 1000 <= chunjie[static_cast<size_t>(year)]) --y;
    return y;
}

QString zodiacNameInYear(int n, int32_t y)
{
    if (n < 1) return {};
    // Zodiac k holds the numbers n with (n - 1) Mod 12 = (y - 1972 - k) Mod 12.
    const int64_t k = ((int64_t(y) - 1972 - (n - 1)) % 12 + 12) % 12;
    return app::strSxName[k];
}

std::optional<std::pair<QString, uint32_t>> colourWord(int colourValue)
{
    // Colour values are three consecutive numbers from intBsIni, red, blue, then green; any other
    // value has no word.
    const int base = app::m1().intBsIni;
    if (colourValue == base) return std::make_pair(QStringLiteral("红"), kRed);
    if (colourValue == base + 1) return std::make_pair(QStringLiteral("蓝"), kBlue);
    if (colourValue == base + 2) return std::make_pair(QStringLiteral("绿"), kGreen);
    return std::nullopt;
}

QString elementWord(int elementValue)
{
    static const char* const words[5] = {"金", "木", "水", "火", "土"};
    const int e = elementValue - app::m1().intWxIni;
    if (e < 0 || e > 4) return {};
    return QString::fromUtf8(words[e]);
}

// The start of the last page. With 500 per page, 1200 formulas give 1001, and 0 formulas give 1
// because the division truncates toward zero.
int pageMaximum(int formulaCount) { return ((formulaCount - 1) / kPageSize) * kPageSize + 1; }

int pageStartOf(int v)
{
    if (v < 1) v = 1;
    // A value inside a page maps to that page's start, so 750 becomes 501.
    return ((v - 1) / kPageSize) * kPageSize + 1;
}

}  // namespace grids
