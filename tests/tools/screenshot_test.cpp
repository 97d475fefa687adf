// The three tool windows on the real history, drawn offscreen (or on the screen of the display
// they run on) over the main window at the screen's size: the codes and the values of the codes
// window, the filter's proposal from the verified formulas, and the steps of a formula. The
// pictures are left in the temporary folder (tools-<what>-<w>x<h>.png) for a look.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSqlDatabase>

#include "app/lookup.h"
#include "app/startup_steps.h"
#include "grids/grids_fixture.h"
#include "history/history_import.h"
#include "tools/frmgsbz.h"
#include "tools/frmgscsss.h"
#include "tools/frmgsguolv.h"
#include "tools/frmshuoming.h"
#include "verify/formula_generator.h"
#include "verify/history_cache.h"
#include "platform/ui.h"
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>

using namespace app;

namespace {

const QString kRealHistoryFile = QStringLiteral(TEST_DATA_DIR "/marksix-1993-2025.txt");

class ToolsScreenshot : public GridsTest {
protected:
    // The real history in the program folder's database, imported as the program imports it.
    bool importRealHistory(const QString& file)
    {
        resetModule1(BanbenTema);
        Module1& m = m1();
        fillChunjie();
        buildNumberTables();
        m.intWxYear = 2025;
        for (int n = 1; n <= 49; ++n) m.intHmWx[n] = static_cast<int16_t>(((n - 1) / 2) % 5);
        buildYearTables(QStringLiteral("2025001"), nullptr);
        bool ok = false;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tools-shot"));
            c.setDatabaseName(file);
            ok = c.open() && history::importWholeHistoryFile({c}, kRealHistoryFile).ok;
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tools-shot"));
        return ok;
    }

    // The main window at the screen's size with the tool window over its middle, as one picture.
    void shoot(frmMain& w, QWidget& tool, const QString& what)
    {
        const QSize sizes[] = {{1366, 768}, {1920, 1080}};
        for (const QSize& s : sizes) {
            // The tool window fits on either screen.
            EXPECT_LE(tool.frameGeometry().width(), s.width()) << what.toStdString();
            EXPECT_LE(tool.frameGeometry().height(), s.height()) << what.toStdString();
            w.resize(s);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            QImage picture = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage top = tool.grab().toImage();
            QPainter p(&picture);
            p.drawImage(QPoint((s.width() - top.width()) / 2, (s.height() - top.height()) / 2), top);
            p.end();
            picture.save(QDir::temp().filePath(QStringLiteral("tools-%1-%2x%3.png").arg(what).arg(s.width()).arg(s.height())));
        }
    }
};

}  // namespace

TEST_F(ToolsScreenshot, ToolWindowsOnTheRealHistory)
{
    ASSERT_TRUE(QFile::exists(kRealHistoryFile)) << "the real history is not there: " << kRealHistoryFile.toStdString();
    const QString db = folder.path("formula.mdb");
    ASSERT_TRUE(importRealHistory(db));
    std::vector<TestFormula> formulas{
        {1, 0, true, std::nullopt, "L1A+D2B+(QQH MOD 1000)+7"},
        {2, 3, false, std::nullopt, "L7F+PHW+(SQQH MOD 1000)+3"},
        {3, 1, true, std::nullopt, "D1B+D6B+L7I+2"},
    };
    verify::FormulaGenerator gen(22);
    for (int i = 4; i <= 30; ++i) {
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 5, true, false});
        formulas.push_back({i, g.maType, g.bolKill, std::nullopt, g.gongshi});
    }
    addFormulaRows(db, formulas);
    frmMain& w = start(BanbenTema);
    w.show();

    // The codes window: codes, then the latest draw's values.
    w.Command4_Click();
    tools::frmShuoming* codes = tools::frmShuoming::instance();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    shoot(w, *codes, QStringLiteral("codes"));
    codes->Command1->click();
    EXPECT_EQ(codes->MSFlexGrid1->textMatrix(46, 8), "134");   // the newest draw 2025134 (serial)
    shoot(w, *codes, QStringLiteral("values"));
    codes->close();

    // The filter's proposal over the verified, ticked formulas.
    tools::frmGSGuolv* filter = tools::frmGSGuolv::instance();
    filter->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_NE(filter->Text1[1]->text(), "0");
    shoot(w, *filter, QStringLiteral("filter"));
    filter->hide();

    // The steps of the first formula, scrolled to the newest draws.
    w.intGsIdxSel = 1;
    w.mnuCulate->trigger();
    tools::frmGsbz* steps = tools::frmGsbz::existing();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->MSFlexGrid1->rows(), 4289);
    steps->MSFlexGrid1->setTopRow(steps->MSFlexGrid1->rows() - 1);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    shoot(w, *steps, QStringLiteral("steps"));
}

TEST_F(ToolsScreenshot, ConditionSearchThroughAWholeRun)
{
    ASSERT_TRUE(QFile::exists(kRealHistoryFile)) << "the real history is not there: " << kRealHistoryFile.toStdString();
    const QString db = folder.path("formula.mdb");
    ASSERT_TRUE(importRealHistory(db));
    frmMain& w = start(BanbenTema);
    w.show();
    platform::ScriptedUi user;
    platform::ScopedUi scoped(user);

    // Three draws typed with the values of 特码, 平合尾 and 平1肖 they had.
    const verify::History* h = verify::cachedHistory(dbFormula().handle());
    ASSERT_NE(h, nullptr);
    const int first = h->rowsBefore(2025130);
    const int cols[3] = {verify::columnId(u"L7A"), verify::columnId(u"PHW"), verify::columnId(u"L1B")};
    w.cmdGscsss_Click();
    tools::frmGscsSs* s = tools::frmGscsSs::instance();
    s->Text1->setText("3");
    s->Text2->setText("2025130");
    s->Text3->setText("2");
    s->Command1_Click();
    for (int r = 0; r < 3; ++r) {
        for (int e = 0; e < 3; ++e) s->Text5[size_t(e + 1)]->setText(QString::number(h->ints(cols[e])[first + r]));
        s->Command2_Click();
    }
    s->Command4_Click();
    for (int p = 1; p <= 3; ++p) ASSERT_GT(s->List2[size_t(p)]->count(), 0) << p;
    s->Option1[1]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        for (int p = 1; p <= 3; ++p) s->List2[size_t(p)]->setCurrentRow(k % s->List2[size_t(p)]->count());
        s->Command5_Click();
    }
    EXPECT_EQ(s->List3->count(), 2);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    shoot(w, *s, QStringLiteral("condition"));
    s->Command6_Click();
    EXPECT_EQ(user.calls(platform::ScriptedUi::Kind::MessageBox).back().text, "公式追加完毕！");
    EXPECT_EQ(s->intZuheShu(), 0);
    s->close();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    for (const QSize& size : {QSize(1366, 768), QSize(1920, 1080)}) {
        w.resize(size);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        w.grab().save(QDir::temp().filePath(
            QStringLiteral("tools-condition-appended-%1x%2.png").arg(size.width()).arg(size.height())));
    }
}
