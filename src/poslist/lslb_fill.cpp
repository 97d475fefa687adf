/*
 * Builds what the list window shows from a PositionList. fillGrid lays out one grid row per
 * ranking, paired with the draw that follows it, in the 105 fixed columns plus one column per Err
 * value seen, and returns the Err range. highlight recolours the rank and Err cells by means of
 * sameValue, which reads a HighlightTables copy of Module1's tables. setBack and setFore move the
 * grid's current cell, so code that relies on the current row or column must set it again.
 */
#include "poslist/lslb_fill.h"

#include <algorithm>
#include <vector>

#include "app/lookup.h"
#include "app/module1.h"
#include "grids/grid_export.h"
#include "platform/flexgrid.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/workbook.h"
#include "poslist/position_list.h"

namespace poslist {

const QString kExportFailText = QStringLiteral("您的电脑没有安装Microsoft Excel表格软件，多参数列表无法显示");
const QString kExportFailTitle = QStringLiteral("列表显示错误");

// Columns 7..55 are the ranks and 56..104 their Err values, both numbered from 1: column 7 is 排列1,
// column 55 is 排列49 and column 56 is Err值1. Any column beyond 104 gets an empty heading.
QString columnHeading(app::Banben banben, int c)
{
    const bool tema = banben == app::BanbenTema;
    switch (c) {
    case 0: return QStringLiteral("期号");
    case 1: return QStringLiteral("开奖结果");
    case 2: return QStringLiteral("排位名次");
    case 3:
        return banben == app::BanbenPingwei ? QStringLiteral("码Err值")
               : banben == app::BanbenPingma ? QStringLiteral("平Err值")
                                              : QStringLiteral("特Err值");
    case 4: return QStringLiteral("总位次");
    case 5: return tema ? QStringLiteral("特位次") : QStringLiteral("该码位次");
    case 6: return tema ? QStringLiteral("特位码数") : QStringLiteral("该位码数");
    default:
        if (c >= 7 && c <= 55) return QStringLiteral("排列%1").arg(c - 6);
        if (c >= 56 && c <= 104) return QStringLiteral("Err值%1").arg(c - 55);
        return {};
    }
}

namespace {

void setBack(platform::FlexGrid& g, int r, int c, quint32 colour)
{
    g.setRow(r);
    g.setCol(c);
    g.setCellBackColor(colour);
}

void setFore(platform::FlexGrid& g, int r, int c, quint32 colour)
{
    g.setRow(r);
    g.setCol(c);
    g.setCellForeColor(colour);
}

// True in 平特 and 平码. There every drawn number of the row is coloured by its position, instead of T
// alone in blue.
bool picksPosition(app::Banben b) { return b == app::BanbenPingte || b == app::BanbenPingma; }

}  // namespace

FillResult fillGrid(platform::FlexGrid& grid, const PositionList& list, app::Banben banben, int mawei)
{
    FillResult res;
    const int R = list.rows;
    const bool wasVisible = grid.isVisible();
    if (wasVisible) grid.hide();

    // Start again from the heading row and the 105 columns, every cell empty and uncoloured.
    grid.setRows(1);
    grid.setCols(kFixedColumns);
    // A list of R rows gives R − 1 data rows, because list row r pairs with draw r + 1. Row 0
    // holds the headings, and there is one row even for an empty list.
    grid.setRows(std::max(R, 1));
    for (int c = 0; c < kFixedColumns; ++c) grid.setTextMatrix(0, c, columnHeading(banben, c));

    // Per data row, the numbers of each Err value in rank order.
    std::vector<std::vector<std::pair<int, QString>>> lists(size_t(std::max(R, 1)));
    // 平特 also marks position 7 in red, while 平码 marks only positions 1..6.
    const int lastPosition = banben == app::BanbenPingte ? 7 : 6;
    for (int r = 1; r <= R - 1; ++r) {
        const int T = list.drawn(r + 1, mawei);
        const auto& row = list.paixu[size_t(r)];
        grid.setTextMatrix(r, 0, QString::number(list.qihao[size_t(r) + 1]));
        grid.setTextMatrix(r, 1, QString::number(T));
        // levels counts the distinct Err values met so far along the ranking, and tLevel keeps
        // that count at T's rank. Example: Err values 0, 0, 2, 2, 5 with T at rank 4 give levels
        // 1, 1, 2, 2, 3 and tLevel 2.
        int levels = 0, levelCount = 0, tLevel = 0, tCount = 0;
        bool metT = false;
        auto& byValue = lists[size_t(r)];
        for (int c = 1; c <= 49; ++c) {
            const int N = row[size_t(c)][0], E = row[size_t(c)][1];
            grid.setTextMatrix(r, 6 + c, QString::number(N));
            grid.setTextMatrix(r, 55 + c, QString::number(E));
            if (c == 1 || E != row[size_t(c) - 1][1]) {
                ++levels;
                levelCount = 1;
            } else {
                ++levelCount;
            }
            // The ranking holds each of 1..49 once, so T matches at most one rank. A T of 0
            // matches none: columns 2 and 3 stay empty and columns 5 and 6 show 0.
            if (N == T) {
                metT = true;
                grid.setTextMatrix(r, 2, QString::number(c));
                grid.setTextMatrix(r, 3, QString::number(E));
                tLevel = levels;
                if (!picksPosition(banben)) {
                    setBack(grid, r, 6 + c, kBlue);
                    setBack(grid, r, 55 + c, kBlue);
                }
            }
            if (picksPosition(banben)) {
                for (int p = 1; p <= lastPosition; ++p) {
                    // A number that equals the drawn number of several positions keeps the colour
                    // of the last one.
                    if (list.tema[size_t(r) + 1][size_t(p)] != N) continue;
                    const quint32 colour = p == 7 ? kRed : positionColour(p);
                    setBack(grid, r, 6 + c, colour);
                    setBack(grid, r, 55 + c, colour);
                }
            }
            if (byValue.empty() || byValue.back().first != E) {
                // Err values rise along the ranking, so each value's numbers lie together.
                byValue.emplace_back(E, QString());
            }
            byValue.back().second += app::twoDigits(N) + QLatin1Char(' ');
        }
        // T's level size: how many numbers share its Err value.
        if (metT) {
            // Read back from column 3, which holds T's Err value as just written.
            const int tErr = grid.textMatrix(r, 3).toInt();
            for (int c = 1; c <= 49; ++c) tCount += row[size_t(c)][1] == tErr;
        }
        grid.setTextMatrix(r, 4, QString::number(levels));
        grid.setTextMatrix(r, 5, QString::number(metT ? tLevel : 0));
        grid.setTextMatrix(r, 6, QString::number(metT ? tCount : 0));
        // The ranking ascends, so rank 49 holds the row's largest Err value and rank 1 its
        // smallest. Over all rows these set the span of the value columns.
        res.errMax = std::max<int>(res.errMax, row[49][1]);
        res.errMin = std::min<int>(res.errMin, row[1][1]);
    }

    // Example: errMin 3 and errMax 7 give a span of 5, so columns 105..109 are headed 3次..7次. A
    // row's numbers with Err 5 go to column 107, and a value the row lacks leaves its cell empty.
    // With fewer than two rows the defaults 32767 and 0 are returned and no column is added.
    if (R >= 2) {
        const int span = res.errMax - res.errMin + 1;
        grid.setCols(kFixedColumns + span);
        for (int v = res.errMin; v <= res.errMax; ++v) {
            const int c = kFixedColumns + (v - res.errMin);
            grid.setTextMatrix(0, c, QStringLiteral("%1次").arg(v));
            grid.setColWidth(c, kValueColumnWidth);
        }
        for (int r = 1; r <= R - 1; ++r)
            for (const auto& [v, text] : lists[size_t(r)]) grid.setTextMatrix(r, kFixedColumns + (v - res.errMin), text);
    }
    if (wasVisible) grid.show();
    return res;
}

HighlightTables HighlightTables::fromModule1()
{
    HighlightTables t;
    t.intSxShunxu = app::m1().intSxShunxu;
    t.intWxHaoma = app::m1().intWxHaoma;
    return t;
}

namespace {

int colourList(int n) { return n >= 1 && n <= 49 ? app::colourOf(n) : -1; }

// True when x's remainder by 12 equals the table entry at any of the indices 1, 6, 7, 9, 10 and
// 11.
bool domestic(int x, const HighlightTables& t)
{
    for (int k : {1, 6, 7, 9, 10, 11})
        if (x % 12 == t.intSxShunxu[size_t(k)]) return true;
    return false;
}

// Only slots 1..11 of row e are searched, and zero entries are skipped, so n = 0 is in no row.
bool inElement(int e, int n, const HighlightTables& t)
{
    for (size_t s = 1; s <= 11; ++s)
        if (t.intWxHaoma[size_t(e)][s] != 0 && t.intWxHaoma[size_t(e)][s] == n) return true;
    return false;
}

}  // namespace

// Each case compares one derived value of n and t. Case 4 compares digit sums, so 19 and 28 (10
// each) match. Case 9 groups by n / 7, so 6 (group 0) and 7 (group 1) differ. Case 10 splits at
// 25. Case 12 holds when a single row of intWxHaoma contains both numbers. Cases 8 and 11 fail for
// numbers outside 1..49.
bool sameValue(int lei, int n, int t, const HighlightTables& tables)
{
    const auto tens = [](int x) { return x / 10; };
    const auto sum = [](int x) { return x / 10 + x % 10; };
    switch (lei) {
    case 1:
    case 13: return n % 12 == t % 12;
    case 2: return tens(n) == tens(t);
    case 3: return n % 10 == t % 10;
    case 4: return sum(n) == sum(t);
    case 5: return n % 2 == t % 2;
    case 6: return sum(n) % 2 == sum(t) % 2;
    case 7: return domestic(n, tables) == domestic(t, tables);
    case 8: return colourList(n) >= 0 && colourList(n) == colourList(t) && n % 2 == t % 2;
    case 9: return n / 7 == t / 7;
    case 10: return (n < 25) == (t < 25);
    case 11: return colourList(n) >= 0 && colourList(n) == colourList(t);
    case 12:
        for (int e = 0; e < 5; ++e)
            if (inElement(e, t, tables) && inElement(e, n, tables)) return true;
        return false;
    case 14: return (n < 25) == (t < 25) && n % 2 == t % 2;
    case 15: return (n < 25) == (t < 25) && tens(n) == tens(t) && n % 2 == t % 2;
    default: return false;   // 特码: the press only clears the marks
    }
}

// Returns unchanged when the list has fewer than two rows or the grid has fewer rows than the
// list. The first pass turns every rank and Err cell black, so greens left by an earlier category
// disappear. The second pass turns green each cell whose number passes sameValue against that
// row's T.
void highlight(platform::FlexGrid& grid, const PositionList& list, int lei, int mawei, const HighlightTables& tables)
{
    const int R = list.rows;
    if (R < 2 || grid.rows() < R) return;
    for (int r = 1; r <= R - 1; ++r)
        for (int c = 1; c <= 49; ++c) {
            setFore(grid, r, 6 + c, platform::kBlackText);
            setFore(grid, r, 55 + c, platform::kBlackText);
        }
    for (int r = 1; r <= R - 1; ++r) {
        const int T = list.drawn(r + 1, mawei);
        for (int c = 1; c <= 49; ++c) {
            if (!sameValue(lei, list.paixu[size_t(r)][size_t(c)][0], T, tables)) continue;
            setFore(grid, r, 6 + c, kGreen);
            setFore(grid, r, 55 + c, kGreen);
        }
    }
}

// Only the texts are copied. When saving fails, nothing is opened.
bool exportGrid(platform::FlexGrid& grid, const QString& fileName)
{
    platform::Workbook book(QStringLiteral("Sheet1"));
    grids::copyGridToSheet(grid, book.sheet(), false);
    const QString path = platform::programFile(fileName);
    if (!book.save(path).ok) return false;
    platform::openDocument(path);
    return true;
}

}  // namespace poslist
