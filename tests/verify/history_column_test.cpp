// Formula columns of the history grid: texts and verdict colours per row.
#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QImage>

#include "app/lookup.h"
#include "app/module1.h"
#include "platform/flexgrid.h"
#include "verify/history_column.h"

using verify::HistoryCell;
using verify::kFirstRowColour;
using verify::kNoVerdictColour;
using verify::kRightColour;
using verify::kWrongColour;
using verify::ShownValue;

namespace {

std::vector<ShownValue> draws(const std::vector<std::optional<double>>& values)
{
    std::vector<ShownValue> out;
    int32_t issue = 2015030;
    for (const auto& v : values) {
        ShownValue d;
        d.x = v;
        d.sqqh = issue;
        d.qqh = ++issue;
        out.push_back(d);
    }
    return out;
}

void expectCells(const std::vector<HistoryCell>& cells, const std::vector<HistoryCell>& expected)
{
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].text, expected[i].text) << "row " << i + 1;
        EXPECT_EQ(cells[i].backColour, expected[i].backColour) << "row " << i + 1;
    }
}

class HistoryColumn : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::resetModule1(app::BanbenTema);
        app::buildSxShunxu();
    }
    // Five draws; verdicts of draws 2 to 5: right, wrong, right, right.
    const std::vector<std::optional<bool>> verdicts{std::nullopt, true, false, true, true};
};

TEST_F(HistoryColumn, PredictionShownOnItsOwnDrawsVerdict)
{
    // LsXs off: draw r shows the value predicted for it (PreCanshu); the first draw has none.
    const auto cells = verify::historyColumn(0, draws({std::nullopt, 5, 50, 98, 7}), verdicts, false, int16_t(20));
    expectCells(cells, {{"", kFirstRowColour},
                        {"5", kRightColour},
                        {"1", kWrongColour},
                        {"49", kRightColour},
                        {"7", kRightColour}});
}

TEST_F(HistoryColumn, ValueOnItsDrawColouredByTheNextDrawsVerdict)
{
    // LsXs on: row r shows the value computed on draw r and the verdict on draw r + 1; the newest
    // row's value awaits a draw to come.
    const auto cells = verify::historyColumn(0, draws({5, 50, 98, 7, 12}), verdicts, true, int16_t(20));
    expectCells(cells, {{"5", kRightColour},
                        {"1", kWrongColour},
                        {"49", kRightColour},
                        {"7", kRightColour},
                        {"12", kNoVerdictColour}});
}

TEST_F(HistoryColumn, NullValueOrVerdictLeavesTheCellUncoloured)
{
    const auto cells = verify::historyColumn(5, draws({1, std::nullopt, 3, 4}),
                                             {std::nullopt, true, std::nullopt, false}, false, int16_t(20));
    expectCells(cells, {{"", kFirstRowColour},
                        {"", kNoVerdictColour},      // Null value: empty, no colour, whatever the verdict
                        {"单", kNoVerdictColour},    // no verdict
                        {"双", kWrongColour}});
    EXPECT_TRUE(verify::historyColumn(0, {}, {}, false, int16_t(20)).empty());
    // Fewer verdicts than draws: the missing ones are Null.
    const auto shortVerdicts = verify::historyColumn(0, draws({1, 2, 3}), {true}, true, int16_t(20));
    EXPECT_EQ(shortVerdicts[0].backColour, kNoVerdictColour);
}

// A page of the history grid with two formula columns painted from their cells.
TEST_F(HistoryColumn, PaintedHistoryGridPage)
{
    using platform::FlexGrid;
    FlexGrid g;
    g.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    g.resize(1100, 8 * g.rowHeightPixels());
    g.setRows(6);
    g.setCols(13);
    const QStringList heads = {"期号", "落1码", "落2码", "落3码", "落4码", "落5码", "落6码",
                               "特码", "特肖", "特波", "特行", "式1", "式2"};
    for (int c = 0; c < heads.size(); ++c) g.setTextMatrix(0, c, heads[c]);
    const int specialNumbers[] = {12, 7, 33, 49, 2};
    for (int r = 1; r <= 5; ++r) {
        g.setTextMatrix(r, 0, QString::number(2015030 + r - 1));
        g.setTextMatrix(r, 7, QString::number(specialNumbers[r - 1]));
    }
    // Old contents of the formula columns, left by an earlier page.
    for (int r = 1; r <= 5; ++r)
        for (int c : {11, 12}) {
            g.setRow(r);
            g.setCol(c);
            g.setText(QStringLiteral("旧"));
            g.setCellBackColor(kWrongColour);
        }

    auto paint = [&](int col, const std::vector<HistoryCell>& cells) {
        g.setCol(col);
        for (size_t i = 0; i < cells.size(); ++i) {
            g.setRow(int(i) + 1);
            g.setText(cells[i].text);
            g.setCellBackColor(cells[i].backColour);
        }
    };
    paint(11, verify::historyColumn(0, draws({std::nullopt, 5, 50, 98, 7}), verdicts, false, int16_t(20)));
    paint(12, verify::historyColumn(1, draws({1, 2, std::nullopt, 13, 12}), verdicts, true, int16_t(20)));
    g.show();

    EXPECT_EQ(g.textMatrix(1, 11), "");
    EXPECT_EQ(g.textMatrix(3, 11), "1");
    EXPECT_EQ(g.textMatrix(1, 12), "羊");
    EXPECT_EQ(g.textMatrix(3, 12), "");
    g.setRow(5);
    g.setCol(12);
    EXPECT_EQ(g.cellBackColor(), FlexGrid::kWindowBackground);   // no verdict yet: the grid's own colour

    const QImage shot = g.grab().toImage();
    shot.save(QDir::temp().filePath(QStringLiteral("history_formula_columns.png")));
    auto pixelAt = [&](int r, int c) {
        const QRect rect = g.visualRect(g.model()->index(r - 1, c - 1));
        return shot.pixelColor(g.viewport()->mapTo(&g, QPoint(rect.left() + 3, rect.center().y())));
    };
    EXPECT_EQ(pixelAt(2, 11), QColor(0, 0, 255));    // right: blue
    EXPECT_EQ(pixelAt(3, 11), QColor(0, 255, 0));    // wrong: green
    EXPECT_EQ(pixelAt(1, 11), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(3, 12), platform::vbColor(FlexGrid::kWindowBackground));   // Null value
}

}  // namespace
