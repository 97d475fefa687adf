// The number ranking after the ticked formulas of all categories were calculated for the next
// draw, on the real history with 300 generated formulas, drawn offscreen and placed on a 1366 x 768
// and a 1920 x 1080 screen. The pictures are left in the temporary folder
// (ticked-all-frmErrarr-<size>.png) for a look.
#include <QApplication>

#include "support/screens.h"
#include <QDir>
#include <QPushButton>

#include "grids/grids_fixture.h"
#include "results/frmerrarr.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using namespace app;

TEST_F(GridsTest, ScreenshotOfTheNumberRankingAfterATickedAllCategoriesRun)
{
    ASSERT_TRUE(QFile::exists(fixture::kRealHistoryFile)) << "the real history is not there: " << fixture::kRealHistoryFile.toStdString();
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
    testfix::shootOnScreens(*shown, QStringLiteral("ticked-all-frmErrarr"));
    shown->close();
}
