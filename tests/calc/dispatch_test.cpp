// The calculate button: the panel's three choices give a case, the case runs its calculation
// through the dispatch table, and the category choice sets the formula grid's view state without
// reloading it.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>

#include <numeric>
#include <vector>

#include "app/mainwindow_fixture.h"
#include "calc/dispatch.h"
#include "calc/frmgscsarr.h"
#include "platform/flexgrid.h"

using namespace app;

namespace {

// A dispatch table whose entries only note their case.
struct Recorder {
    std::vector<int> ran;
    calc::CalculationTable table()
    {
        calc::CalculationTable t;
        for (int c = 0; c < 8; ++c) t[size_t(c)] = [this, c](frmMain&) { ran.push_back(c); };
        return t;
    }
};

void choose(frmMain& w, bool verify, bool ticked, bool oneCategory)
{
    w.Option5[verify ? 1 : 0]->setChecked(true);
    w.Option6[ticked ? 1 : 0]->setChecked(true);
    w.Option7[oneCategory ? 1 : 0]->setChecked(true);
}

}  // namespace

class DispatchTest : public MainWindowTest {};

TEST_F(DispatchTest, EachCombinationRunsItsCalculationAndSetsTheViewStateWithoutReload)
{
    for (const Banben b : {BanbenTema, BanbenPingte}) {
        SCOPED_TRACE(edition(b).appName.toStdString());
        frmMain& w = start(b);
        // Formulas added behind the window's back: a reload of the formula grid would show them.
        addFormulas(folder.path(edition(b).dbFiles.front()), 5);
        const int gridRows = w.MSFlexGrid2->rows();
        Recorder rec;
        calc::ScopedCalculations scoped(rec.table());
        for (int c = 0; c < 8; ++c) {
            const bool oneCategory = (c & 1) != 0;
            choose(w, (c & 4) != 0, (c & 2) != 0, oneCategory);
            // The view state starts opposite to what the click sets.
            w.bolXsLei = !oneCategory;
            w.Option3->setChecked(!oneCategory);
            m1().lastCalcCase = -1;
            rec.ran.clear();
            w.Command23->click();
            EXPECT_EQ(rec.ran, std::vector<int>{c}) << "case " << c;
            EXPECT_EQ(m1().lastCalcCase, c);
            EXPECT_EQ(w.bolXsLei, oneCategory) << "case " << c;
            EXPECT_EQ(w.Option3->isChecked(), oneCategory) << "case " << c;
            EXPECT_EQ(w.MSFlexGrid2->rows(), gridRows) << "case " << c;
        }
    }
}

TEST_F(DispatchTest, TheChoiceOfANewWindowIsCase1)
{
    for (const Banben b : {BanbenTema, BanbenPingte}) {
        frmMain& w = start(b);
        Recorder rec;
        calc::ScopedCalculations scoped(rec.table());
        w.Command23->click();
        EXPECT_EQ(rec.ran, std::vector<int>{1});
        EXPECT_TRUE(w.bolXsLei);
        EXPECT_TRUE(w.Option3->isChecked());
    }
}

TEST_F(DispatchTest, TheMainWindowTableHoldsEveryCalculationAndNoOtherCaseRuns)
{
    for (const calc::Calculation& c : calc::mainWindowCalculations()) EXPECT_TRUE(static_cast<bool>(c));
    frmMain& w = start(BanbenTema);
    Recorder rec;
    calc::ScopedCalculations scoped(rec.table());
    m1().lastCalcCase = 3;
    calc::runCalculation(w, 8);
    calc::runCalculation(w, -1);
    EXPECT_TRUE(rec.ran.empty());
    EXPECT_EQ(m1().lastCalcCase, 3);
}

// Each case on a fixture, once its calculation is built: the result window it opens, whether
// that window's Command2 (detail list) is visible, and whether the sort dialog is shown first.
// A row is skipped until the issue that builds its calculation removes the skip.
struct AfterRow {
    int calcCase;
    bool numberWindow;   // frmErrarr (all categories), else frmErrarrLei
    bool detailList;     // Command2 visible
    bool sortDialog;     // frmGsCsArr shown before the calculation
    int issue;           // the issue that builds the calculation
};

class DispatchAfterTest : public MainWindowTest, public ::testing::WithParamInterface<AfterRow> {};

// The one-category result window, found by its caption; nullptr while the window is not built.
QWidget* valueRankingWindow()
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowTitle().startsWith(QStringLiteral("杀留值排序"))) return t;
    return nullptr;
}

TEST_P(DispatchAfterTest, CaseOpensItsWindow)
{
    const AfterRow row = GetParam();
    if (row.issue != 17) GTEST_SKIP() << "case " << row.calcCase << " is built by issue " << row.issue;

    // Three draws and one formula per category (生肖: idx 1, a kill formula).
    const QString file = folder.path(edition(BanbenTema).dbFiles.front());
    for (int i = 0; i < 3; ++i) addDraw(file, 2020001 + i, {11 + i, 2, 3, 4, 5, 6, 7});
    addFormulas(file, 16);
    frmMain& w = start(BanbenTema);
    m1().intZhonglei = 1;
    m1().bolGsXz()[1] = true;
    choose(w, (row.calcCase & 4) != 0, (row.calcCase & 2) != 0, (row.calcCase & 1) != 0);

    bool dialogShown = false;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        calc::frmGsCsArr* f = calc::frmGsCsArr::instance();
        if (!f->isVisible()) return;
        dialogShown = true;
        f->Command1->click();
    });
    answer.start(0);
    w.Command23->click();
    delete calc::frmGsCsArr::instance();

    EXPECT_EQ(dialogShown, row.sortDialog);
    EXPECT_EQ(m1().lastCalcCase, row.calcCase);
    EXPECT_EQ(m1().intJsZhonglei, 1);
    const auto& err = row.numberWindow ? m1().intErrcount : m1().intLeiErrcount;
    EXPECT_EQ(std::accumulate(err.begin(), err.end(), 0), 1);   // the one kill formula
    if (QWidget* r = row.numberWindow ? nullptr : valueRankingWindow()) {
        EXPECT_TRUE(r->isVisible());
        for (QPushButton* b : r->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("详细结果列表(&D)")) EXPECT_EQ(b->isVisible(), row.detailList);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DispatchAfterTest,
                         ::testing::Values(AfterRow{0, true, false, true, 18}, AfterRow{1, false, false, true, 17},
                                           AfterRow{2, true, true, false, 16}, AfterRow{3, false, true, false, 15},
                                           AfterRow{4, true, false, true, 18}, AfterRow{5, false, false, true, 17},
                                           AfterRow{6, true, true, false, 16}, AfterRow{7, false, true, false, 15}),
                         [](const ::testing::TestParamInfo<AfterRow>& i) {
                             return "Case" + std::to_string(i.param.calcCase);
                         });
