// The number ranking after the best formulas of all categories were calculated for the next draw
// on the real history, with 300 generated formulas of every category verified over it, in the
// special-number and 平码 editions. Drawn offscreen, placed on a 1366 x 768 and a 1920 x 1080
// screen; the pictures are left in the temporary folder (best-all-<program>-<size>.png).
#include <QApplication>

#include "support/screens.h"
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>

#include "calc/frmgscsarr.h"
#include "grids/grids_fixture.h"
#include "history/history_import.h"
#include "results/frmerrarr.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using namespace app;

TEST_F(GridsTest, ScreenshotOfTheNumberRankingAfterABestFormulaRun)
{
    ASSERT_TRUE(QFile::exists(fixture::kRealHistoryFile)) << "the real history is not there: " << fixture::kRealHistoryFile.toStdString();
    for (const Banben b : {BanbenTema, BanbenPingma}) {
        SCOPED_TRACE(edition(b).appName.toStdString());
        const QString db = folder.path(dbFile(b));
        std::vector<TestFormula> formulas;
        verify::FormulaGenerator gen(18);
        for (int i = 1; i <= 300; ++i) {
            const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 6, true, false});
            formulas.push_back({i, g.maType, g.bolKill, std::nullopt, g.gongshi});
        }
        addFormulaRows(db, formulas);
        frmMain& w = start(b);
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
        w.Yansuan();

        // The sort dialog confirmed with the initial keys and a keep limit of 10.
        QTimer::singleShot(0, [] {
            calc::frmGsCsArr* f = calc::frmGsCsArr::instance();
            f->Text1->setText(QStringLiteral("10"));
            f->Command1->click();
        });
        w.CalcNextBestAll();
        int killed = 0;
        for (int n = 1; n <= 49; ++n) killed += m1().intETrrcount[n] > 0;
        EXPECT_GE(killed, 39);

        results::frmErrarr* r = results::frmErrarr::existing();
        ASSERT_TRUE(r && r->isVisible());
        EXPECT_TRUE(r->Command2->isHidden());
        testfix::shootOnScreens(*r, QStringLiteral("best-all-") + edition(b).program);
        delete calc::frmGsCsArr::instance();
    }
}
