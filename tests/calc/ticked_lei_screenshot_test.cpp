// The main window after the ticked 生肖 formulas were calculated for the next draw, on the real
// history with 30 formulas, drawn offscreen at two screen sizes. The pictures are left in the
// temporary folder (ticked-lei-1366x768.png, ticked-lei-1920x1080.png) for a look.
#include <QApplication>
#include <QDir>
#include <QRadioButton>

#include "calc/category_reading.h"
#include "grids/grids_fixture.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using namespace app;

TEST_F(GridsTest, ScreenshotOfTheFormulaGridAfterATickedZodiacRun)
{
    ASSERT_TRUE(QFile::exists(fixture::kRealHistoryFile)) << "the real history is not there: " << fixture::kRealHistoryFile.toStdString();
    const QString db = folder.path("formula.mdb");
    std::vector<TestFormula> formulas;
    verify::FormulaGenerator gen(15);
    for (int i = 1; i <= 30; ++i) {
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{2, 5, true, false});
        formulas.push_back({i, calc::maShengxiao, g.bolKill, std::nullopt, g.gongshi});
    }
    addFormulaRows(db, formulas);

    // The history imported with the tables that the window's start-up built.
    frmMain& w = start(BanbenTema);
    ASSERT_TRUE(fixture::importRealHistory(db));
    w.QihaoXianshi();
    w.AddHaoma();
    w.Yansuan();
    for (int i = 1; i <= 30; ++i) m1().bolGsXz()[size_t(i)] = true;
    w.Option1[calc::maShengxiao]->setChecked(true);
    m1().intZhonglei = calc::maShengxiao;
    w.bolXsLei = true;
    w.CalcNextTickedLei();

    platform::FlexGrid& g = *w.MSFlexGrid2;
    ASSERT_EQ(g.rows(), 31);
    EXPECT_EQ(g.topRow(), 30);
    EXPECT_EQ(m1().intXxlbRows, 30);
    int tallied = 0;
    for (int s = 0; s <= 11; ++s) tallied += m1().intLeiErrcount[size_t(s)];
    const QStringList texts = column(g, 4);
    const QStringList signs = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
    for (const QString& t : texts) EXPECT_TRUE(t.isEmpty() || signs.contains(t)) << t.toStdString();
    EXPECT_GT(tallied + m1().intLeiTrrcount[12], 0);

    for (QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        w.resize(size);
        w.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        shot.save(QDir::temp().filePath(QStringLiteral("ticked-lei-%1x%2.png").arg(size.width()).arg(size.height())));
        // The grid lies inside the window.
        const QRect r(g.mapTo(&w, QPoint(0, 0)), g.size());
        EXPECT_TRUE(QRect(QPoint(0, 0), w.size()).contains(r)) << size.width();
    }
}
