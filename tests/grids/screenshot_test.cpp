// The main window with both grids filled, drawn offscreen: the verdict colours reach the screen,
// every text of both grids and every coloured caption stands out from its background, and the
// issue column shows whole issues. The pictures are left in the temporary folder
// (grids-<program>.png) for a look.
#include <QApplication>
#include <QDir>
#include <QHeaderView>

#include "app/lookup.h"
#include "grids_fixture.h"
#include "support/readable.h"

using namespace app;

namespace {

class GridsScreenshot : public GridsTest, public ::testing::WithParamInterface<Banben> {};

}  // namespace

TEST_P(GridsScreenshot, BothGridsWithData)
{
    const Banben b = GetParam();
    const QString db = folder.path(dbFile(b));
    for (int i = 0; i < 40; ++i) {
        const int n = (i * 17) % 49 + 1;
        addDrawWith(db, 2025100 + i, {(i * 3) % 49 + 1, (i * 5) % 49 + 1, (i * 7) % 49 + 1, (i * 11) % 49 + 1,
                                      (i * 13) % 49 + 1, (i * 19) % 49 + 1, n},
                    colourValueOf(n), i % 5);
    }
    std::vector<TestFormula> formulas;
    for (int i = 1; i <= 12; ++i) formulas.push_back({i, (i * 5) % 16, i % 3 != 0, 10.0 + i});
    addFormulaRows(db, formulas);
    frmMain& w = start(b);
    w.resize(1400, 900);
    w.Check1->click();

    platform::FlexGrid& fg = *w.MSFlexGrid2;
    for (int r = 1; r < fg.rows(); ++r) {
        const grids::FormulaRow f = shownFormula(r);
        grids::showStatistics(fg, f, figuresOf(f.idx, 40.0f + f.idx * 1.5f));
        grids::showValueTexts(fg, f, {QString::number(f.idx * 3), QStringLiteral("%1 %2 %3 ").arg(f.idx).arg(f.idx + 12).arg(f.idx + 24)});
    }
    m1().bolGsXz()[4] = false;
    w.AddGongshi();

    platform::FlexGrid& hg = *w.MSFlexGrid1;
    const int draws = hg.rows() - 1;
    for (int k = 1; k <= 12; ++k) {
        std::vector<verify::HistoryCell> col;
        for (int r = 0; r < draws; ++r)
            col.push_back(r == 0 ? verify::HistoryCell{QString(), grids::kWhite}
                                 : verify::HistoryCell{QString::number((r + k) % 49 + 1), (r * k) % 3 ? grids::kBlue : grids::kGreen});
        grids::paintHistoryColumn(hg, grids::historyColumnOf(hg, k), col);
    }

    w.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    shot.save(QDir::temp().filePath(QStringLiteral("grids-%1.png").arg(edition(b).program)));

    // A right verdict on screen: row 2 of the first formula column, blue unless r * k % 3 == 0.
    const QRect cell = hg.visualRect(hg.model()->index(hg.rows() - 2, grids::kFirstFormulaColumn - 1));
    ASSERT_TRUE(cell.isValid());
    const QColor seen = shot.pixelColor(hg.viewport()->mapTo(&w, QPoint(cell.left() + 2, cell.top() + 2)));
    hg.setRow(hg.rows() - 1);
    hg.setCol(grids::kFirstFormulaColumn);
    EXPECT_EQ(seen, platform::vbColor(hg.cellBackColor()));

    // The wave colours of the numbers, the verdict marks, the ticks and the headings, all readable.
    const std::string program = edition(b).program.toStdString();
    testfix::expectReadableGrid(hg, program + " history grid");
    testfix::expectReadableGrid(fg, program + " formula grid");
    testfix::expectReadableControls(&w, program);

    // The issue column holds seven digits in the grid's font.
    const int needed = QFontMetrics(hg.font()).horizontalAdvance(hg.textMatrix(1, 0));
    EXPECT_GT(hg.verticalHeader()->width(), needed);
}

INSTANTIATE_TEST_SUITE_P(Editions, GridsScreenshot, ::testing::Values(BanbenTema, BanbenPingte, BanbenPingwei),
                         [](const auto& info) { return edition(info.param).program.toStdString(); });
