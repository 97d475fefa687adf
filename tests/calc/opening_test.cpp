// The opening every calculation case makes before it changes anything: a history that holds fewer
// draws than the case needs, a past issue with no draw before it, an issue box that names no
// stored issue. Each is told in its one message, and the run changes nothing: no sort dialog, no
// tally, no formula grid reload, no result window.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/history_needed.h"
#include "app/mainwindow_fixture.h"
#include "calc/frmgscsarr.h"
#include "calc/run_opening.h"
#include "platform/flexgrid.h"
#include "results/frmerrarr.h"
#include "results/frmerrarrlei.h"

using namespace app;

namespace {

struct RefusalRow {
    const char* name;
    int draws;            // draws stored: 2020001, 2020002, ...
    const char* text3;    // the issue box
    int firstCase;        // the cases refused: firstCase..7
    QString (*message)(int calcCase);
};

const RefusalRow kRefusals[] = {
    {"NoDrawsStored", 0, "2020001", 0, [](int c) { return historyNeededText(0, calc::drawsNeeded(c)); }},
    {"PastIssueWithOneDrawStored", 1, "2020001", 4, [](int) { return historyNeededText(1, 2); }},
    {"PastIssueIsTheFirstStored", 3, "2020001", 4, [](int) { return calc::noDrawBeforeIssueText(2020001); }},
    {"PastIssueBoxEmpty", 3, "", 4, [](int) { return calc::issueNotStoredText(QString()); }},
};

class OpeningTest : public MainWindowTest, public ::testing::WithParamInterface<RefusalRow> {};

}  // namespace

TEST_P(OpeningTest, EveryCaseIsRefusedWithOneMessageAndNothingChanges)
{
    const RefusalRow row = GetParam();
    const QString db = folder.path(edition(BanbenTema).dbFiles.front());
    for (int k = 1; k <= row.draws; ++k) addDraw(db, 2020000 + k, {k, 9, 10, 11, 12, 13, 14});
    frmMain& w = start(BanbenTema);
    // Formulas added behind the window's back: a reload of the formula grid would show them.
    addFormulas(db, 5);
    const int gridRows = w.MSFlexGrid2->rows();
    w.Text3->setText(QString::fromUtf8(row.text3));

    for (int c = row.firstCase; c <= 7; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        ui.clear();
        m1().intETrrcount.fill(-7);
        m1().intLeiETrrcount.fill(-7);
        m1().intXxlbRows = 5;
        w.Option5[(c & 4) ? 1 : 0]->setChecked(true);
        w.Option6[(c & 2) ? 1 : 0]->setChecked(true);
        w.Option7[(c & 1) ? 1 : 0]->setChecked(true);
        // A sort dialog that comes up is noted and closed; the timer goes with the case when none does.
        bool dialogShown = false;
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            calc::frmGsCsArr* f = calc::frmGsCsArr::instance();
            dialogShown = f->isVisible();
            if (dialogShown) f->close();
        });
        watch.start(0);
        w.Command23->click();

        const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, row.message(c));
        EXPECT_EQ(boxes[0].title, calc::kCalcTitle);
        EXPECT_FALSE(dialogShown);
        for (size_t n = 0; n <= 49; ++n) {
            ASSERT_EQ(m1().intETrrcount[n], -7) << n;
            ASSERT_EQ(m1().intLeiETrrcount[n], -7) << n;
        }
        EXPECT_EQ(m1().intXxlbRows, 5);
        EXPECT_EQ(w.MSFlexGrid2->rows(), gridRows);
        EXPECT_TRUE(!results::frmErrarr::existing() || !results::frmErrarr::existing()->isVisible());
        EXPECT_TRUE(!results::frmErrarrLei::existing() || !results::frmErrarrLei::existing()->isVisible());
    }
    delete calc::frmGsCsArr::instance();
}

INSTANTIATE_TEST_SUITE_P(Refusals, OpeningTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalRow>& i) { return std::string(i.param.name); });
