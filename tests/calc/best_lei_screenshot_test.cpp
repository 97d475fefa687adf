// The one-category ranking window after a best-formula run of 生肖 for the next draw on the real
// history with 40 generated formulas, drawn offscreen and placed on a 1366 x 768 and a 1920 x 1080
// screen. The pictures are left in the temporary folder (best-lei-<size>.png) for a look.
#include <QApplication>

#include "support/screens.h"
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTimer>

#include "calc/category_reading.h"
#include "calc/frmgscsarr.h"
#include "grids/grids_fixture.h"
#include "history/history_import.h"
#include "results/frmerrarrlei.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using namespace app;

TEST_F(GridsTest, ScreenshotOfTheValueRankingAfterABestZodiacRun)
{
    ASSERT_TRUE(QFile::exists(fixture::kRealHistoryFile)) << "the real history is not there: " << fixture::kRealHistoryFile.toStdString();
    const QString db = folder.path("formula.mdb");
    std::vector<TestFormula> formulas;
    verify::FormulaGenerator gen(17);
    for (int i = 1; i <= 40; ++i) {
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 5, true, false});
        formulas.push_back({i, calc::maShengxiao, g.bolKill, std::nullopt, g.gongshi});
    }
    addFormulaRows(db, formulas);

    frmMain& w = start(BanbenTema);
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shot"));
        c.setDatabaseName(db);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(history::importWholeHistoryFile({c}, fixture::kRealHistoryFile).ok);
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shot"));
    w.QihaoXianshi();
    w.AddHaoma();
    w.Yansuan();   // the figures the ranking reads
    for (int i = 1; i <= 40; ++i) m1().bolGsXz()[size_t(i)] = true;
    w.Option1[calc::maShengxiao]->setChecked(true);
    m1().intZhonglei = calc::maShengxiao;
    w.bolXsLei = true;

    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (calc::frmGsCsArr* f = calc::frmGsCsArr::instance(); f->isVisible()) f->Command1->click();   // limit 4
    });
    answer.start(0);
    w.CalcNextBestLei();
    delete calc::frmGsCsArr::instance();

    // The list is long enough for the kills to reach eight of the twelve signs, where it stops.
    int killed = 0;
    for (int s = 0; s <= 11; ++s) killed += m1().intLeiErrcount[size_t(s)] > 0 ? 1 : 0;
    EXPECT_EQ(killed, 8);

    results::frmErrarrLei* r = results::frmErrarrLei::existing();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isVisible());
    EXPECT_FALSE(r->Command2->isVisibleTo(r));
    testfix::shootOnScreens(*r, QStringLiteral("best-lei"));
    r->close();
}
