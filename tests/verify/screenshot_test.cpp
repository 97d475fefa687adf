// The main window on the real history with three dozen formulas and the history grid's formula
// columns ticked on, drawn offscreen. The picture is left in the temporary folder
// (yansuan-history-grid.png) for a look.
#include <QApplication>
#include <QDir>

#include "grids/grids_fixture.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using namespace app;

TEST_F(GridsTest, ScreenshotOfTheHistoryGridWithFormulaColumns)
{
    ASSERT_TRUE(QFile::exists(fixture::kRealHistoryFile)) << "the real history is not there: " << fixture::kRealHistoryFile.toStdString();
    const QString db = folder.path("formula.mdb");
    fixture::startupTables(BanbenTema);
    ASSERT_TRUE(fixture::importRealHistory(db));
    std::vector<TestFormula> formulas;
    verify::FormulaGenerator gen(36);
    for (int i = 1; i <= 36; ++i) {
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 5, true, false});
        formulas.push_back({i, g.maType, g.bolKill, std::nullopt, g.gongshi});
    }
    addFormulaRows(db, formulas);

    frmMain& w = start(BanbenTema);
    w.resize(1600, 1000);
    w.Check1->click();
    platform::FlexGrid& hg = *w.MSFlexGrid1;
    ASSERT_EQ(hg.rows(), 4289);
    ASSERT_EQ(hg.cols(), 47);

    w.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    shot.save(QDir::temp().filePath(QStringLiteral("yansuan-history-grid.png")));

    // The newest draw's cell of every formula column shows a text on its verdict's colour, and
    // the screen shows that colour.
    for (int c = 11; c < 47; ++c) {
        hg.setRow(4288);
        hg.setCol(c);
        EXPECT_FALSE(hg.text().isEmpty()) << c;
        EXPECT_TRUE(hg.cellBackColor() == grids::kBlue || hg.cellBackColor() == grids::kGreen) << c;
    }
    const QRect cell = hg.visualRect(hg.model()->index(4288 - 1, 11 - 1));
    ASSERT_TRUE(cell.isValid());
    hg.setRow(4288);
    hg.setCol(11);
    EXPECT_EQ(shot.pixelColor(hg.viewport()->mapTo(&w, QPoint(cell.left() + 2, cell.top() + 2))),
              platform::vbColor(hg.cellBackColor()));
}
