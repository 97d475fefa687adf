#include <gtest/gtest.h>

#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "support/readable.h"

using platform::FlexGrid;
using platform::vbColor;

namespace {

constexpr quint32 kBlue = 0xFF0000u;
constexpr quint32 kGreen = 65280u;
constexpr quint32 kRed = 255u;
constexpr quint32 kWhite = 0xFFFFFFu;

// Writes "r,c" into every cell through the current-cell interface, as the windows do.
void fillCoordinates(FlexGrid& g)
{
    for (int r = 0; r < g.rows(); ++r) {
        g.setRow(r);
        for (int c = 0; c < g.cols(); ++c) {
            g.setCol(c);
            g.setText(QStringLiteral("%1,%2").arg(r).arg(c));
        }
    }
}

QPoint cellCentre(FlexGrid& g, int r, int c)
{
    const QModelIndex index = g.model()->index(r - g.fixedRows(), c - g.fixedCols());
    return g.visualRect(index).center();
}

void showAndSettle(FlexGrid& g)
{
    g.show();
    QCoreApplication::processEvents();
}

}  // namespace

TEST(FlexGrid, StartsAsTwoByTwoWithOneFixedRowAndColumn)
{
    FlexGrid g;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(g.model()->columnCount(), 1);
}

TEST(FlexGrid, CurrentCellPropertiesActOnTheCellThatRowAndColSelect)
{
    FlexGrid g;
    ASSERT_EQ(g.setRows(4), 0);
    ASSERT_EQ(g.setCols(5), 0);
    struct Case { int r, c; QString text; quint32 fore, back; QString font; bool bold; };
    const Case cases[] = {
        {0, 0, QStringLiteral("期号"), kRed, kBlue, QStringLiteral("宋体"), false},      // corner
        {0, 3, QStringLiteral("特码"), 0, kGreen, QStringLiteral("Modern No. 20"), true}, // heading row
        {2, 0, QStringLiteral("2014013"), kBlue, kBlue, QString(), true},              // fixed column
        {3, 4, QStringLiteral("蛇"), kGreen, kWhite, QStringLiteral("Book Antiqua"), true},
        {1, 1, QStringLiteral("12"), kRed, 0, QString(), false},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(g.setRow(k.r), 0);
        ASSERT_EQ(g.setCol(k.c), 0);
        g.setText(k.text);
        g.setCellForeColor(k.fore);
        g.setCellBackColor(k.back);
        if (!k.font.isEmpty()) g.setCellFontName(k.font);
        g.setCellFontBold(k.bold);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        g.setRow(k.r);
        g.setCol(k.c);
        EXPECT_EQ(g.text(), k.text);
        EXPECT_EQ(g.textMatrix(k.r, k.c), k.text);
        EXPECT_EQ(g.cellForeColor(), k.fore);
        EXPECT_EQ(g.cellBackColor(), k.back);
        EXPECT_EQ(g.cellFontName(), k.font.isEmpty() ? g.font().family() : k.font);
        EXPECT_EQ(g.cellFontBold(), k.bold);
    }
    // A scrollable cell reaches the view through its model, with the colours converted: the green
    // text, which cannot be read on white, as the lightest green that can (0, 138, 0: 4.5 to 1).
    const QModelIndex cell34 = g.model()->index(3 - 1, 4 - 1);
    EXPECT_EQ(cell34.data().toString(), QStringLiteral("蛇"));
    EXPECT_EQ(cell34.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 138, 0));
    EXPECT_EQ(cell34.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 255));
    EXPECT_TRUE(cell34.data(Qt::FontRole).value<QFont>().bold());
    // Fixed cells are the headers' sections.
    EXPECT_EQ(g.model()->headerData(3 - 1, Qt::Horizontal).toString(), QStringLiteral("特码"));
    EXPECT_EQ(g.model()->headerData(2 - 1, Qt::Vertical).toString(), QStringLiteral("2014013"));
}

TEST(FlexGrid, UnsetCellsReportTheGridDefaults)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setRow(0);
    g.setCol(2);
    EXPECT_EQ(g.cellBackColor(), FlexGrid::kButtonFace);      // fixed cells look like buttons
    g.setRow(2);
    g.setCol(0);
    EXPECT_EQ(g.cellBackColor(), FlexGrid::kButtonFace);
    g.setCol(2);
    EXPECT_EQ(g.cellBackColor(), FlexGrid::kWindowBackground);
    EXPECT_EQ(g.cellForeColor(), FlexGrid::kWindowText);
    EXPECT_EQ(g.text(), QString());
    EXPECT_FALSE(g.cellFontBold());
    EXPECT_EQ(g.cellAlignment(), FlexGrid::AlignGeneral);
    const QModelIndex index = g.model()->index(1, 1);
    EXPECT_FALSE(index.data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(index.data(Qt::FontRole).isValid());
}

TEST(FlexGrid, ColourValuesHaveRedInTheLowByte)
{
    EXPECT_EQ(vbColor(kBlue), QColor(0, 0, 255));
    EXPECT_EQ(vbColor(kGreen), QColor(0, 255, 0));
    EXPECT_EQ(vbColor(kRed), QColor(255, 0, 0));
    EXPECT_EQ(vbColor(0xFF00FFu), QColor(255, 0, 255));
    EXPECT_EQ(vbColor(0x00804020u), QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(vbColor(FlexGrid::kButtonFace), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(vbColor(FlexGrid::kWindowBackground), QGuiApplication::palette().color(QPalette::Base));
}

TEST(FlexGrid, ResizingKeepsTheRemainingCellsAndAddsEmptyOnes)
{
    FlexGrid g;
    ASSERT_EQ(g.setRows(5), 0);
    ASSERT_EQ(g.setCols(4), 0);
    fillCoordinates(g);
    g.setRow(4);
    g.setCol(3);
    g.setCellBackColor(kBlue);
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(kGreen);
    g.setCellForeColor(kRed);
    g.setCellFontBold(true);

    // Shrinking drops the last rows and columns, and what was in them.
    ASSERT_EQ(g.setRows(3), 0);
    ASSERT_EQ(g.setCols(2), 0);
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.model()->columnCount(), 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(g.textMatrix(r, c), QStringLiteral("%1,%2").arg(r).arg(c));
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.cellBackColor(), kGreen);
    EXPECT_EQ(g.cellForeColor(), kRed);
    EXPECT_TRUE(g.cellFontBold());

    // Growing again gives empty cells with default colours, not the dropped ones.
    ASSERT_EQ(g.setRows(5), 0);
    ASSERT_EQ(g.setCols(4), 0);
    EXPECT_EQ(g.textMatrix(4, 3), QString());
    EXPECT_EQ(g.textMatrix(1, 3), QString());
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("2,1"));
    g.setRow(4);
    g.setCol(3);
    EXPECT_EQ(g.cellBackColor(), FlexGrid::kWindowBackground);
    EXPECT_EQ(g.model()->rowCount(), 4);
    EXPECT_EQ(g.model()->columnCount(), 3);
}

TEST(FlexGrid, ShrinkingMovesTheCurrentCellInside)
{
    FlexGrid g;
    g.setRows(10);
    g.setCols(10);
    g.setRow(9);
    g.setCol(9);
    g.setRows(4);
    g.setCols(3);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.setText(QStringLiteral("x")), 0);
    EXPECT_EQ(g.textMatrix(3, 2), QStringLiteral("x"));
}

TEST(FlexGrid, HeadingRowAloneIsAValidGrid)
{
    FlexGrid g;
    g.setCols(17);
    ASSERT_EQ(g.setRows(1), 0);
    EXPECT_EQ(g.model()->rowCount(), 0);
    EXPECT_EQ(g.setTextMatrix(0, 5, QStringLiteral("对应号码")), 0);
    EXPECT_EQ(g.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("对应号码"));
    showAndSettle(g);   // nothing to scroll, nothing to fail
    EXPECT_EQ(g.topRow(), 1);
}

TEST(FlexGrid, RefusedValuesReportTheirErrorAndChangeNothing)
{
    FlexGrid g;
    g.setRows(5);
    g.setCols(5);
    g.setRow(2);
    g.setCol(3);
    struct Case { const char* what; int error; };
    const Case cases[] = {
        {"rows below the fixed row", g.setRows(0)},
        {"cols below the fixed column", g.setCols(0)},
        {"row past the end", g.setRow(5)},
        {"negative row", g.setRow(-1)},
        {"col past the end", g.setCol(5)},
        {"text outside", g.setTextMatrix(5, 0, QStringLiteral("x"))},
        {"top row in the heading", g.setTopRow(0)},
        {"top row past the end", g.setTopRow(5)},
        {"width of a missing column", g.setColWidth(5, 100)},
        {"alignment out of range", g.setCellAlignment(10)},
    };
    const int expected[] = {FlexGrid::ErrBadRow, FlexGrid::ErrBadCol, FlexGrid::ErrBadRow, FlexGrid::ErrBadRow,
                            FlexGrid::ErrBadCol, FlexGrid::ErrBadRow, FlexGrid::ErrBadRow, FlexGrid::ErrBadRow,
                            FlexGrid::ErrBadCol, FlexGrid::ErrBadValue};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].error, expected[i]) << cases[i].what;
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 5);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 3);
    EXPECT_EQ(g.textMatrix(-1, 0), QString());
    EXPECT_EQ(g.textMatrix(0, 99), QString());
}

TEST(FlexGrid, TooManyCellsAreRefusedWithOutOfMemoryAndASmallerSizeStillFits)
{
    // The history grid asks for one column per formula and falls back to 523 columns.
    FlexGrid g;
    ASSERT_EQ(g.setRows(2001), 0);
    ASSERT_EQ(g.setCols(11), 0);
    g.setTextMatrix(2000, 10, QStringLiteral("kept"));
    const int tooMany = int(FlexGrid::kMaxCells / 2001) + 1;
    EXPECT_EQ(g.setCols(tooMany), FlexGrid::ErrOutOfMemory);
    EXPECT_EQ(g.cols(), 11);
    EXPECT_EQ(g.model()->columnCount(), 10);
    EXPECT_EQ(g.setCols(523), 0);
    EXPECT_EQ(g.cols(), 523);
    EXPECT_EQ(g.textMatrix(2000, 10), QStringLiteral("kept"));
    EXPECT_EQ(g.setRows(int(FlexGrid::kMaxCells / 523) + 1), FlexGrid::ErrOutOfMemory);
    EXPECT_EQ(g.rows(), 2001);
}

TEST(FlexGrid, ColumnWidthsInTwipsAndZeroHides)
{
    FlexGrid g;
    g.resize(600, 300);
    g.setRows(3);
    g.setCols(17);
    g.setColWidth(0, 420);
    g.setColWidth(1, 4800);
    g.setColWidth(2, 0);
    g.setColWidth(16, 0);
    g.setColWidth(4, 760);
    showAndSettle(g);
    QHeaderView* h = g.horizontalHeader();
    EXPECT_EQ(g.colWidth(1), 4800);
    EXPECT_EQ(h->sectionSize(0), 320);        // 15 twips a pixel
    EXPECT_EQ(g.colWidth(4), 760);            // what was set, not the rounded pixels
    EXPECT_EQ(h->sectionSize(3), 51);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_TRUE(h->isSectionHidden(1));
    EXPECT_TRUE(h->isSectionHidden(15));
    EXPECT_FALSE(h->isSectionHidden(2));
    EXPECT_EQ(g.verticalHeader()->width(), 28);   // column 0 is the fixed column
    EXPECT_EQ(g.colWidth(5), FlexGrid::kDefaultColWidth);

    // While shown, a width applies on the next turn of the event loop; a hidden column comes
    // back with its width.
    g.setColWidth(2, 600);
    EXPECT_EQ(g.colWidth(2), 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(h->isSectionHidden(1));
    EXPECT_EQ(h->sectionSize(1), 40);
    g.setColWidth(0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.verticalHeader()->isHidden());

    // Columns dropped and added again get the default width.
    g.setCols(3);
    g.setCols(17);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.colWidth(16), FlexGrid::kDefaultColWidth);
    EXPECT_FALSE(h->isSectionHidden(15));
}

// Every cell shows its text readable on its background, in the fixed column (drawn by the
// header) as in the others: the default text turns white on the blue mark and stays black on the
// green one, a text colour set on the cell is kept where it can be read and deepened where not.
TEST(FlexGrid, TextIsShownReadableOnTheCellsBackground)
{
    const QColor white(Qt::white), black(Qt::black);
    const struct {
        std::optional<quint32> fore;
        std::optional<quint32> back;
        std::optional<QColor> shown;   // nothing: readable, in the text colour's own hue
    } cases[] = {
        {std::nullopt, 0xFF0000u, white},
        {std::nullopt, 0x00FF00u, black},
        {std::nullopt, 0x00002Au, white},
        {0u, 0xFF0000u, white},
        {0x0000FFu, 0x00FF00u, std::nullopt},
        {0x00FF00u, std::nullopt, std::nullopt},
        {0x00FF00u, 0xFF0000u, QColor(0, 255, 0)},
        {0xFF0000u, std::nullopt, QColor(0, 0, 255)},
    };
    for (int c : {0, 1}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << "column " << c << " fore " << k.fore.value_or(0xFFFFFFFF) << " back "
                                            << k.back.value_or(0xFFFFFFFF));
            FlexGrid g;
            g.setRows(3);
            g.setCols(3);
            g.setRow(1);
            g.setCol(c);
            g.setText(QStringLiteral("12"));
            if (k.back) g.setCellBackColor(*k.back);
            if (k.fore) g.setCellForeColor(*k.fore);
            g.resize(300, 120);
            showAndSettle(g);
            // What is painted: the cell's back colour and, in it, the text's colour.
            const QRect cell = testfix::paintedCellRect(g, 1, c);
            ASSERT_FALSE(cell.isEmpty());
            const testfix::PaintedColours painted = testfix::paintedColours(testfix::grabWithSharpText(g), cell);
            EXPECT_EQ(painted.back, k.back ? vbColor(*k.back) : c == 0 ? vbColor(FlexGrid::kButtonFace)
                                                                      : g.palette().color(QPalette::Base));
            EXPECT_GE(platform::contrastRatio(painted.text, painted.back), platform::kMinContrast);
            if (k.shown) {
                EXPECT_EQ(painted.text, *k.shown);
            } else {
                EXPECT_LE(std::abs(painted.text.hslHue() - vbColor(*k.fore).hslHue()), 3);
            }
            // The cell's own colours are kept as set; only the screen shows them readable.
            if (k.fore) {
                EXPECT_EQ(g.cellForeColor(), *k.fore);
            }
            EXPECT_EQ(g.shownTextColor(1, c), painted.text);
        }
    }
    FlexGrid g;
    EXPECT_FALSE(g.shownTextColor(5, 0).isValid());
}

// A heading longer than its column is broken onto further lines, and the heading row grows to the
// tallest heading; the texts stay as written.
TEST(FlexGrid, WrappedHeadingsMakeTheHeadingRowAsTallAsTheLongestNeeds)
{
    FlexGrid g;
    g.setCols(4);
    const QString longHeading = QStringLiteral("每码杀留Err值（公式排除值）");
    g.setTextMatrix(0, 0, QStringLiteral("排序序号"));
    g.setTextMatrix(0, 2, longHeading);
    g.setColWidth(0, 600);
    g.setColWidth(2, 1000);
    g.show();
    QCoreApplication::processEvents();
    const int one = g.rowHeightPixels();
    EXPECT_EQ(g.headingHeightPixels(), one);
    EXPECT_EQ(g.horizontalHeader()->height(), one);

    g.setWrapHeadings(true);
    QCoreApplication::processEvents();
    const QFontMetrics fm(g.font());
    EXPECT_GE(g.headingHeightPixels(), 3 * fm.lineSpacing());
    EXPECT_EQ(g.horizontalHeader()->height(), g.headingHeightPixels());
    for (int c : {0, 2}) {
        const QRect room = testfix::headingTextRoom(g, c);
        const QRect need = fm.boundingRect(room, Qt::TextWordWrap, g.textMatrix(0, c));
        EXPECT_LE(need.width(), room.width()) << c;
        EXPECT_LE(need.height(), room.height()) << c;
    }
    EXPECT_EQ(g.textMatrix(0, 2), longHeading);
    // A wider column needs fewer lines.
    const int tall = g.headingHeightPixels();
    g.setColWidth(2, 5000);
    g.setColWidth(0, 2000);
    QCoreApplication::processEvents();
    EXPECT_LT(g.headingHeightPixels(), tall);
    EXPECT_EQ(g.horizontalHeader()->height(), g.headingHeightPixels());
}

TEST(FlexGrid, TopRowScrollsAndFollowsTheUser)
{
    FlexGrid g;
    g.resize(400, 12 * g.rowHeightPixels());
    g.setRows(101);
    g.setCols(5);
    fillCoordinates(g);
    // Set while hidden, as the fills do, and applied when shown.
    g.setVisible(false);
    ASSERT_EQ(g.setTopRow(50), 0);
    showAndSettle(g);
    EXPECT_EQ(g.topRow(), 50);
    EXPECT_EQ(g.rowAt(1) + g.fixedRows(), 50);   // the first row shown under the heading

    // The last row as top row: the view shows the end of the list.
    ASSERT_EQ(g.setTopRow(100), 0);
    EXPECT_EQ(g.topRow(), 100);
    const QRect last = g.visualRect(g.model()->index(99, 0));
    EXPECT_TRUE(g.viewport()->rect().contains(last.center()));
    EXPECT_EQ(g.verticalScrollBar()->value(), g.verticalScrollBar()->maximum());

    // A scroll by the user is the new top row.
    g.verticalScrollBar()->setValue(9);
    EXPECT_EQ(g.topRow(), 10);

    // Fewer rows keep the top row inside the grid.
    g.setTopRow(90);
    g.setRows(20);
    EXPECT_EQ(g.topRow(), 19);
}

TEST(FlexGrid, ClickMakesTheCellUnderThePointerCurrentBeforeMouseUp)
{
    FlexGrid g;
    g.resize(500, 300);
    g.setRows(6);
    g.setCols(6);
    fillCoordinates(g);
    showAndSettle(g);

    struct Seen { int button, shift, row, col; };
    std::vector<Seen> seen;
    int clicks = 0;
    QObject::connect(&g, &FlexGrid::mouseUp, [&](int button, int shift, int, int) {
        seen.push_back({button, shift, g.row(), g.col()});
    });
    QObject::connect(&g, &FlexGrid::click, [&] { ++clicks; });

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 2));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].button, FlexGrid::LeftButton);
    EXPECT_EQ(seen[0].shift, 0);
    EXPECT_EQ(seen[0].row, 3);
    EXPECT_EQ(seen[0].col, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.text(), QStringLiteral("3,2"));
    EXPECT_EQ(g.mouseRow(), 3);
    EXPECT_EQ(g.mouseCol(), 2);

    // A right click moves the current cell too, and is no click().
    QTest::mouseClick(g.viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, cellCentre(g, 5, 4));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].button, FlexGrid::RightButton);
    EXPECT_EQ(seen[1].shift, FlexGrid::ShiftKey | FlexGrid::CtrlKey);
    EXPECT_EQ(seen[1].row, 5);
    EXPECT_EQ(seen[1].col, 4);
    EXPECT_EQ(clicks, 1);

    // The fixed column and the heading row are cells too.
    QHeaderView* v = g.verticalHeader();
    QTest::mouseClick(v->viewport(), Qt::RightButton, {},
                      QPoint(v->width() / 2, v->sectionViewportPosition(1) + v->sectionSize(1) / 2));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].row, 2);
    EXPECT_EQ(seen[2].col, 0);
    QHeaderView* h = g.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, h->height() / 2));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].row, 0);
    EXPECT_EQ(seen[3].col, 3);

    // So is the corner.
    auto* corner = g.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].row, 0);
    EXPECT_EQ(seen[4].col, 0);

    // A click below the last row leaves the current cell where it was.
    g.setRow(1);
    g.setCol(1);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.viewport()->height() - 2));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[5].row, 1);
    EXPECT_EQ(seen[5].col, 1);
    EXPECT_EQ(g.mouseRow(), -1);
}

TEST(FlexGrid, FirstClickOnAHeadingKeepsThatCell)
{
    // The first press gives the grid the focus; the cell it reports is still the pressed one.
    QWidget window;
    auto* g = new FlexGrid(&window);
    g->resize(400, 200);
    g->setRows(4);
    g->setCols(4);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    int row = -1, col = -1;
    QObject::connect(g, &FlexGrid::mouseUp, [&] { row = g->row(); col = g->col(); });
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(g->row(), 0);
    EXPECT_EQ(g->col(), 2);
}

TEST(FlexGrid, KeysMoveTheCurrentCellAndCodeDoesNotScroll)
{
    FlexGrid g;
    g.resize(400, 10 * g.rowHeightPixels());
    g.setRows(200);
    g.setCols(5);
    showAndSettle(g);
    g.setFocus();
    // Walking every row from code, as the tick buttons do, leaves the view where it was.
    for (int r = 1; r < 200; ++r) {
        g.setRow(r);
        g.setCol(0);
        g.setCellBackColor(kBlue);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);
    EXPECT_EQ(g.topRow(), 1);
    g.setRow(1);
    g.setCol(2);
    QCoreApplication::processEvents();
    QTest::keyClick(g.viewport(), Qt::Key_Down);
    QTest::keyClick(g.viewport(), Qt::Key_Right);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 3);
}

TEST(FlexGrid, DoubleClickReportsItsCell)
{
    FlexGrid g;
    g.resize(500, 300);
    g.setRows(5);
    g.setCols(8);
    showAndSettle(g);
    int dbl = 0, col = -1;
    QObject::connect(&g, &FlexGrid::dblClick, [&] { ++dbl; col = g.col(); });
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 6));
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(col, 6);   // the handler reads the double-clicked column

    // The release that ends a double click is a mouseUp but no second click().
    int clicks = 0, ups = 0;
    QObject::connect(&g, &FlexGrid::click, [&] { ++clicks; });
    QObject::connect(&g, &FlexGrid::mouseUp, [&] { ++ups; });
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 6));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST(FlexGrid, WritesWhileHiddenReachTheViewInOneBatchWhenShown)
{
    FlexGrid g;
    g.resize(400, 300);
    g.setRows(50);
    g.setCols(20);
    showAndSettle(g);
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);

    g.setVisible(false);
    fillCoordinates(g);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    g.setVisible(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), g.model()->index(0, 0));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), g.model()->index(48, 18));

    // While shown, a run of writes is announced once.
    for (int r = 1; r < 50; ++r) g.setTextMatrix(r, 5, QStringLiteral("y"));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(g.model()->index(10, 4).data().toString(), QStringLiteral("y"));
}

TEST(FlexGrid, ManyDistinctAndRewrittenTextsStayCorrect)
{
    // The grid keeps its texts in a shared table that it tidies as it grows; every cell must
    // keep its own text through that.
    FlexGrid g;
    g.setVisible(false);
    g.setRows(401);
    g.setCols(301);
    for (int pass = 0; pass < 3; ++pass)
        for (int r = 1; r < 401; ++r) {
            g.setRow(r);
            for (int c = 1; c < 301; ++c) {
                g.setCol(c);
                g.setText(pass == 1 && c % 3 == 0 ? QStringLiteral("杀") : QString::number(r * 1000 + c + pass));
            }
        }
    for (int r = 1; r < 401; ++r)
        for (int c = 1; c < 301; ++c)
            ASSERT_EQ(g.textMatrix(r, c), QString::number(r * 1000 + c + 2)) << r << "," << c;
}

TEST(FlexGrid, LargeFillThroughTheCurrentCell)
{
    FlexGrid g;
    g.setVisible(false);
    ASSERT_EQ(g.setRows(5000), 0);
    ASSERT_EQ(g.setCols(300), 0);
    for (int r = 1; r < 5000; ++r) {
        g.setRow(r);
        for (int c = 0; c < 300; ++c) {
            g.setCol(c);
            g.setText(QString::number(r % 49 + 1));
            g.setCellBackColor(r % 2 ? kBlue : kGreen);
        }
    }
    g.setTopRow(4999);
    g.resize(800, 600);
    showAndSettle(g);
    EXPECT_EQ(g.model()->rowCount(), 4999);
    EXPECT_EQ(g.textMatrix(4999, 299), QString::number(4999 % 49 + 1));
    EXPECT_EQ(g.model()->index(4998, 298).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(g.verticalScrollBar()->value(), g.verticalScrollBar()->maximum());
}

TEST(FlexGrid, AlignmentOfCellsAndColumns)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(1, 1, QStringLiteral("12"));
    g.setTextMatrix(1, 2, QStringLiteral("蛇"));
    auto align = [&](int r, int c) {
        return Qt::Alignment(g.model()->index(r - 1, c - 1).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_EQ(align(1, 1), Qt::AlignRight | Qt::AlignVCenter);   // general: numbers right
    EXPECT_EQ(align(1, 2), Qt::AlignLeft | Qt::AlignVCenter);    // and text left
    g.setColAlignment(2, FlexGrid::AlignRightTop);
    EXPECT_EQ(align(1, 2), Qt::AlignRight | Qt::AlignTop);
    g.setRow(1);
    g.setCol(2);
    g.setCellAlignment(FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.cellAlignment(), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(align(1, 2), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(align(2, 2), Qt::AlignRight | Qt::AlignTop);
}

TEST(FlexGrid, ScreenshotShowsFixedCellsAsHeadersAndCellColours)
{
    FlexGrid g;
    g.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    g.resize(420, 8 * g.rowHeightPixels());
    g.setRows(6);
    g.setCols(6);
    const QStringList heads = {QStringLiteral("序号"), QStringLiteral("公式"), QStringLiteral("生杀"),
                               QStringLiteral("计算值"), QStringLiteral("特码"), QStringLiteral("特波")};
    for (int c = 0; c < 6; ++c) g.setTextMatrix(0, c, heads[c]);
    for (int r = 1; r < 6; ++r) {
        g.setRow(r);
        g.setCol(0);
        g.setText(QString::number(r));
        if (r % 2) g.setCellBackColor(kBlue);   // a ticked row
        g.setCol(1);
        g.setText(QStringLiteral("落1码+特码"));
        g.setCol(2);
        g.setText(r % 2 ? QStringLiteral("杀") : QStringLiteral("生"));
        g.setCol(3);
        g.setText(QString::number(r * 7));
        g.setCellBackColor(r == 2 ? kGreen : kWhite);
        g.setCol(4);
        g.setText(QString::number(r * 9));
        g.setCellForeColor(kRed);
        g.setCellFontBold(true);
        g.setCol(5);
        g.setText(QStringLiteral("蓝"));
        g.setCellForeColor(kBlue);
    }
    g.setColWidth(0, 420);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 420);
    g.setColWidth(3, 600);
    g.setColWidth(4, 600);
    g.setColWidth(5, 600);
    g.setRow(2);   // the current cell keeps showing its own colour
    g.setCol(3);
    showAndSettle(g);
    g.setFocus();
    QCoreApplication::processEvents();
    const QImage shot = g.grab().toImage();
    shot.save(QDir::temp().filePath(QStringLiteral("flexgrid.png")));

    auto pixelAt = [&](QWidget* w, QPoint p) { return shot.pixelColor(w->mapTo(&g, p)); };
    QHeaderView* v = g.verticalHeader();
    QHeaderView* h = g.horizontalHeader();
    const auto rowMid = [&](int r) { return v->sectionViewportPosition(r - 1) + v->sectionSize(r - 1) / 2; };
    // Ticked row number on blue, unticked on button face; the heading row on button face.
    EXPECT_EQ(pixelAt(v->viewport(), QPoint(3, rowMid(1))), QColor(0, 0, 255));
    EXPECT_EQ(pixelAt(v->viewport(), QPoint(3, rowMid(2))), vbColor(FlexGrid::kButtonFace));
    EXPECT_EQ(pixelAt(h->viewport(), QPoint(h->sectionViewportPosition(3) + 2, 3)), vbColor(FlexGrid::kButtonFace));
    // A green value cell, current and focused.
    const QRect green = g.visualRect(g.model()->index(1, 2));
    EXPECT_EQ(pixelAt(g.viewport(), QPoint(green.left() + 4, green.center().y())), QColor(0, 255, 0));
}
