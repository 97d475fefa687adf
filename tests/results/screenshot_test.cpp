// The ranking windows and the detail list drawn offscreen, each placed on a 1366 x 768 and a
// 1920 x 1080 screen, and read as a user would: every heading and caption whole, no control
// covering another, every text standing out from its background. The pictures are left in the
// temporary folder (results-<window>-<size>.png) for a look.
#include <QApplication>

#include "support/screens.h"
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/screenfit.h"
#include "results/frmxxlb.h"
#include "results_fixture.h"
#include "support/readable.h"

using namespace app;

namespace {

void shoot(QWidget& w, const QString& name) { testfix::shootOnScreens(w, QStringLiteral("results-") + name); }

// The window keeps its designed size on both screens (so what is measured is what each shows), and
// reads whole there: headings of every grid, captions, controls, colours.
void expectReadable(QWidget& w, const std::string& where)
{
    w.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QRect available(QPoint(0, 0), screen - QSize(0, 40));
        const QRect fitted = platform::fittedGeometry(w.size(), w.minimumSize(), available, QMargins(4, 30, 4, 4), true);
        EXPECT_EQ(fitted.size(), w.size()) << where << " on " << screen.width();
    }
    testfix::expectNothingCoveredOrCut(&w, where);
    testfix::expectReadableControls(&w, where);
    for (platform::FlexGrid* g : w.findChildren<platform::FlexGrid*>()) {
        if (!g->isVisible()) continue;   // the category grids of frmErrarr other than the one shown
        const std::string name = where + " " + g->objectName().toStdString();
        testfix::expectHeadingsWhole(*g, name);
        testfix::expectReadableGrid(*g, name);
    }
}

}  // namespace

class ResultsScreenshot : public ResultsTest {
protected:
    void tallies()
    {
        for (int n = 1; n <= 49; ++n)
            if (n % 4) kill(n, (n * 7) % 5);
        for (int i = 0; i < 50; ++i) {
            m1().intLeiErrcount[size_t(i)] = int16_t((i * 5) % 7);
            m1().intLeiTrrcount[size_t(i)] = int16_t(i % 3);
            m1().intLeiETrrcount[size_t(i)] = int16_t((i * 5) % 7 + i % 3);
        }
        for (int d = 0; d < 10; ++d) {
            std::array<int, 7> a{}, b{};
            for (int k = 0; k < 7; ++k) {
                a[size_t(k)] = (d * 11 + k * 7) % 49 + 1;
                b[size_t(k)] = (a[size_t(k)] % 12) + 1;
            }
            addDrawValues(2025001 + d, {{'A', a}, {'B', b}});
        }
    }
};

TEST_F(ResultsScreenshot, NumberRankingAfterAComparison)
{
    for (Banben b : {BanbenTema, BanbenPingte, BanbenPingwei, BanbenPingma}) {
        addFormulas(folder.path(dbFile(b)), 60);
        start(b);
        m1().bolGsXz().assign(100, true);
        m1().lastCalcCase = 2;
        tallies();
        results::showNumberRanking(true);
        results::frmErrarr* w = results::frmErrarr::existing();
        w->comparison.Text1->setText("10");
        w->comparison.Option6[2]->setChecked(true);
        w->comparison.Command3->click();
        expectReadable(*w, edition(b).program.toStdString());
        // After a re-sort by the sum column, with the comparison columns filled again.
        w->MSFlexGrid1->setCol(w->MSFlexGrid1->cols() - 1);
        w->MSFlexGrid1_DblClick();
        expectReadable(*w, edition(b).program.toStdString() + " re-sorted");
        shoot(*w, QStringLiteral("frmErrarr-%1").arg(edition(b).program));
    }
}

TEST_F(ResultsScreenshot, ValueRankingAndDetailList)
{
    addFormulas(folder.path(dbFile(BanbenTema)), 40);
    frmMain& main = start(BanbenTema);
    tallies();
    m1().intJsZhonglei = 1;
    results::showValueRanking(true);
    results::frmErrarrLei* w = results::frmErrarrLei::existing();
    w->comparison.Text1->setText("5");
    w->comparison.Command3->click();
    expectReadable(*w, "frmErrarrLei");
    // The re-sort's longer headings.
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_DblClick();
    expectReadable(*w, "frmErrarrLei re-sorted");
    shoot(*w, QStringLiteral("frmErrarrLei"));

    platform::FlexGrid& fg = *main.MSFlexGrid2;
    for (int r = 1; r < fg.rows(); r += 2) {
        fg.setRow(r);
        fg.setCol(0);
        fg.setCellBackColor(0xFF0000);
        fg.setTextMatrix(r, 4, QString::number(r * 3));
        fg.setTextMatrix(r, 5, QStringLiteral("%1 %2 %3 ").arg(r).arg(r + 12).arg(r + 24));
    }
    m1().intXxlbRows = 20;
    results::frmXxlb list;
    expectReadable(list, "frmXxlb");
    testfix::expectColumnTextsWhole(*list.MSFlexGrid1, {0, 2, 3, 4, 5}, "frmXxlb");
    shoot(list, QStringLiteral("frmXxlb"));
}
