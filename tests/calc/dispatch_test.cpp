// The calculate button: the panel's three choices give a case, the case runs its calculation
// through the dispatch table, and the category choice sets the formula grid's view state without
// reloading it.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>

#include <vector>

#include "app/mainwindow_fixture.h"
#include "calc/dispatch.h"
#include "calc/frmgscsarr.h"
#include "platform/flexgrid.h"
#include "results/frmerrarr.h"
#include "results/frmerrarrlei.h"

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

// Each case on a fixture: the result window it opens, whether that window's Command2 (detail
// list) is visible, and whether the sort dialog is shown first.
struct AfterRow {
    int calcCase;
    bool numberWindow;   // frmErrarr (all categories), else frmErrarrLei
    bool detailList;     // Command2 visible
    bool sortDialog;     // frmGsCsArr shown before the calculation
};

class DispatchAfterTest : public MainWindowTest, public ::testing::WithParamInterface<AfterRow> {};

TEST_P(DispatchAfterTest, CaseOpensItsWindow)
{
    const AfterRow row = GetParam();
    const QString db = folder.path(edition(BanbenTema).dbFiles.front());
    addDraw(db, 2020001);
    addDraw(db, 2020002, {8, 9, 10, 11, 12, 13, 14});
    addFormulas(db, 5);
    frmMain& w = start(BanbenTema);
    w.Text3->setText("2020002");
    m1().intETrrcount.fill(-7);
    choose(w, (row.calcCase & 4) != 0, (row.calcCase & 2) != 0, (row.calcCase & 1) != 0);
    // A sort dialog that comes up is confirmed; the timer goes with the test when none does.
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
    QWidget* shown = row.numberWindow ? static_cast<QWidget*>(results::frmErrarr::existing())
                                      : static_cast<QWidget*>(results::frmErrarrLei::existing());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    QPushButton* detail = row.numberWindow ? results::frmErrarr::existing()->Command2
                                           : results::frmErrarrLei::existing()->Command2;
    EXPECT_EQ(detail->isVisibleTo(shown), row.detailList);
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());
    if (row.numberWindow) {
        // The number ranking shows this run's tallies.
        int total = 0;
        for (int n = 1; n <= 49; ++n) {
            EXPECT_GE(m1().intETrrcount[size_t(n)], 0) << n;
            total += m1().intETrrcount[size_t(n)];
        }
        EXPECT_GT(total, 0);
    }
    shown->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, DispatchAfterTest,
                         ::testing::Values(AfterRow{0, true, false, true}, AfterRow{1, false, false, true},
                                           AfterRow{2, true, true, false}, AfterRow{3, false, true, false},
                                           AfterRow{4, true, false, true}, AfterRow{5, false, false, true},
                                           AfterRow{6, true, true, false}, AfterRow{7, false, true, false}),
                         [](const ::testing::TestParamInfo<AfterRow>& i) {
                             return "Case" + std::to_string(i.param.calcCase);
                         });
