// The number ranking after the ticked formulas of all categories were calculated for the next
// draw, on the real history with 300 generated formulas, drawn offscreen and placed on a 1366 x 768
// and a 1920 x 1080 screen. The pictures are left in the temporary folder
// (ticked-all-frmErrarr-<size>.png) for a look.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>

#include "grids/grids_fixture.h"
#include "results/frmerrarr.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using namespace app;

TEST_F(GridsTest, ScreenshotOfTheNumberRankingAfterATickedAllCategoriesRun)
{
    if (!QFile::exists(fixture::kRealHistoryFile)) GTEST_SKIP() << "the real history is not there";
    const QString db = folder.path("formula.mdb");
    std::vector<TestFormula> formulas;
    verify::FormulaGenerator gen(16);
    for (int i = 1; i <= 300; ++i) {
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 5, true, false});
        formulas.push_back({i, (i - 1) % 16, g.bolKill, std::nullopt, g.gongshi});
    }
    addFormulaRows(db, formulas);
    ASSERT_TRUE(fixture::importRealHistory(db));

    frmMain& w = start(BanbenTema);
    w.CalcNextTickedAll();
    EXPECT_EQ(m1().intXxlbRows, 300);
    // Every verdict is a kill or a keep: the totals are their sums, and every number carries some.
    for (int n = 1; n <= 49; ++n) {
        const Module1& m = m1();
        EXPECT_EQ(m.intETrrcount[n], m.intErrcount[n] + m.intTrrcount[n]) << n;
        EXPECT_EQ(m.lngETrrcountPer[n], m.lngErrcountPer[n] + m.lngTrrcountPer[n]) << n;
        EXPECT_GT(m.intETrrcount[n], 0) << n;
    }

    results::frmErrarr* shown = results::frmErrarr::existing();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->Command2->isVisibleTo(shown));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QImage shot = shown->grab().toImage();
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        // The window with a title bar of 30 pixels and a taskbar of 40.
        EXPECT_LE(shot.width(), screen.width());
        EXPECT_LE(shot.height() + 30 + 40, screen.height());
        QImage canvas(screen, QImage::Format_RGB32);
        canvas.fill(QColor(0, 90, 130));
        QPainter p(&canvas);
        const QPoint at((screen.width() - shot.width()) / 2, (screen.height() - 40 - shot.height()) / 2 + 15);
        p.fillRect(QRect(at - QPoint(0, 30), QSize(shot.width(), 30)), QColor(200, 200, 210));
        p.drawText(at + QPoint(8, -10), shown->windowTitle());
        p.drawImage(at, shot);
        p.end();
        canvas.save(QDir::temp().filePath(
            QStringLiteral("ticked-all-frmErrarr-%1x%2.png").arg(screen.width()).arg(screen.height())));
    }
    shown->close();
}
