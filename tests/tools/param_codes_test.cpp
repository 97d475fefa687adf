// The parameter codes table: which cell holds which code, the YEAR-dependent issue rows, and the
// values of the latest draw written into exactly the code cells.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tools/param_codes.h"
#include "verify/history.h"

using namespace tools;

namespace {

std::map<std::pair<int, int>, QString> asMap(const std::vector<CodeCell>& cells)
{
    std::map<std::pair<int, int>, QString> out;
    for (const CodeCell& c : cells) {
        EXPECT_FALSE(out.count({c.row, c.col})) << "cell written twice: " << c.row << "," << c.col;
        out[{c.row, c.col}] = c.text;
    }
    return out;
}

// The cells a code may stand in: columns 1-7 of the per-number rows, column 8 of the others.
bool isCodePlace(int r, int c)
{
    const bool perNumber = (r >= 1 && r <= 16) || (r >= 25 && r <= 40);
    return perNumber ? c >= 1 && c <= 7 : (r >= 17 && c == 8);
}

}  // namespace

TEST(ParameterCodes, CodesStandInTheirCellsAndNowhereElse)
{
    const auto codes = asMap(codeCells(false));
    EXPECT_EQ(codes.at({3, 5}), "L5C");
    EXPECT_EQ(codes.at({40, 7}), "D7Q");
    EXPECT_EQ(codes.at({1, 1}), "L1A");
    EXPECT_EQ(codes.at({14, 2}), "L2N");
    EXPECT_EQ(codes.at({15, 3}), "L3P");   // no letter O
    EXPECT_EQ(codes.at({38, 6}), "D6N");
    EXPECT_EQ(codes.at({39, 4}), "D4P");
    EXPECT_EQ(codes.at({17, 8}), "PH");
    EXPECT_EQ(codes.at({42, 8}), "(QQH MOD 1000)");
    EXPECT_EQ(codes.at({44, 8}), "QHHW");
    EXPECT_EQ(codes.at({52, 8}), "ZFHW");
    for (int r = 1; r < kCodeRows; ++r)
        for (int c = 1; c < kCodeCols; ++c) EXPECT_EQ(codes.count({r, c}) == 1, isCodePlace(r, c)) << r << "," << c;

    // Headings and words fill row 0 (not its column 0) and column 0 of rows 1..52, nothing else.
    const auto headings = asMap(headingCells());
    EXPECT_EQ(headings.size(), 8u + 52u);
    EXPECT_EQ(headings.at({0, 1}), "平1位");
    EXPECT_EQ(headings.at({0, 7}), "特位");
    EXPECT_EQ(headings.at({0, 8}), "总位");
    EXPECT_EQ(headings.at({11, 0}), "落码单双");
    EXPECT_EQ(headings.at({40, 0}), "顺半头");
    EXPECT_EQ(headings.at({46, 0}), "上期期号");
    EXPECT_FALSE(headings.count({0, 0}));
}

TEST(ParameterCodes, IssueRowsFollowTheYearSetting)
{
    const auto off = asMap(codeCells(false));
    const auto on = asMap(codeCells(true));
    EXPECT_EQ(off.at({41, 8}), "(QQH MOD 1000)");
    EXPECT_EQ(off.at({46, 8}), "(SQQH MOD 1000)");
    EXPECT_EQ(on.at({41, 8}), "QQH");
    EXPECT_EQ(on.at({46, 8}), "SQQH");
    EXPECT_EQ(on.at({42, 8}), "(QQH MOD 1000)");
}

TEST(ParameterCodes, ValuesOfTheDrawFillExactlyTheCodeCells)
{
    verify::History h;
    h.appendRow();   // an older draw that must not show
    const int row = h.appendRow();
    for (int id = 0; id < verify::kColumnCount; ++id) {
        h.setValue(id, 0, 1);
        h.setValue(id, row, 100 + id);
    }
    h.setValue(u"SQQH", row, 2014121);
    h.setValue(u"QQH", row, 2014122);
    h.setValue(u"D7Q", row, std::nullopt);   // a column the draw does not hold keeps its cell

    for (bool year : {false, true}) {
        const auto codes = asMap(codeCells(year));
        const auto values = asMap(valueCells(h, row, year));
        EXPECT_EQ(values.size(), codes.size() - 1);
        for (const auto& [place, text] : values) EXPECT_TRUE(codes.count(place)) << place.first << "," << place.second;
        EXPECT_FALSE(values.count({40, 7}));
        EXPECT_EQ(values.at({3, 5}), QString::number(100 + verify::attributeColumn(5, 'C')));
        EXPECT_EQ(values.at({26, 3}), QString::number(100 + verify::attributeColumn(3, 'B', true)));
        EXPECT_EQ(values.at({17, 8}), QString::number(100 + verify::PH));
        EXPECT_EQ(values.at({42, 8}), "122");
        EXPECT_EQ(values.at({41, 8}), year ? "2014122" : "122");
        EXPECT_EQ(values.at({46, 8}), year ? "2014121" : "121");
    }
    EXPECT_TRUE(valueCells(verify::History{}, 0, false).empty());
}
