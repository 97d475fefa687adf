// The number ranking after the best formulas of all categories were calculated for the next draw
// on the real history, with 300 generated formulas of every category verified over it, in the
// special-number and 平码 editions. Drawn offscreen, placed on a 1366 x 768 and a 1920 x 1080
// screen; the pictures are left in the temporary folder (best-all-<program>-<size>.png).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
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
    if (!QFile::exists(fixture::kRealHistoryFile)) GTEST_SKIP() << "the real history is not there";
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
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QImage shot = r->grab().toImage();
        for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
            // The window with a title bar of 30 pixels and a taskbar of 40.
            EXPECT_LE(shot.width(), screen.width());
            EXPECT_LE(shot.height() + 30 + 40, screen.height());
            QImage canvas(screen, QImage::Format_RGB32);
            canvas.fill(QColor(0, 90, 130));
            QPainter p(&canvas);
            const QPoint at((screen.width() - shot.width()) / 2, (screen.height() - 40 - shot.height()) / 2 + 15);
            p.fillRect(QRect(at - QPoint(0, 30), QSize(shot.width(), 30)), QColor(200, 200, 210));
            p.drawText(at + QPoint(8, -10), r->windowTitle());
            p.drawImage(at, shot);
            p.end();
            canvas.save(QDir::temp().filePath(QStringLiteral("best-all-%1-%2x%3.png")
                                                  .arg(edition(b).program)
                                                  .arg(screen.width())
                                                  .arg(screen.height())));
        }
        delete calc::frmGsCsArr::instance();
    }
}
