// The search window while a free search runs: the tested count, the candidate's line and its
// figures follow the search, and found lines fill the list (pictures at two screen sizes left in
// the temporary folder as gsgl-running-<width>.png for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/module1.h"
#include "search/frmgsgl.h"
#include "search/scheduler.h"
#include "search/search_fixture.h"
#include "verify/fixture.h"

using namespace search;

TEST(SearchWindowRunning, FreeSearchShowsItsCandidatesAndFoundLines)
{
    libfix::Library lib(app::BanbenTema);
    const verify::History history = fixture::randomHistory(400, 17);
    frmGSGL w;
    auto* engine = dynamic_cast<TimerEngine*>(&w.engine());
    ASSERT_NE(engine, nullptr);
    engine->scorerFactory = [&history](const SearchState& s, QString*) {
        return std::unique_ptr<CandidateScorer>(new ProgramScorer(history, searchSettings(), s));
    };
    const QSize hint = w.sizeHint();
    w.resize(hint);
    w.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // bounds that keep many candidates of kill 特码 on this history, typed after the category
    // button took the focus (which shows the stored bounds)
    const char* bounds[10] = {"97", "100", "0", "2", "0", "32768", "0", "32768", "0", "32768"};
    for (int i = 0; i < 10; ++i) w.Text1[static_cast<size_t>(i)]->setText(bounds[i]);
    w.Command1->click();
    ASSERT_TRUE(engine->isRunning(Activity::FreeSearch));

    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        w.resize(screen.width() == 1366 ? hint : QSize(std::max(hint.width(), 1200), std::max(hint.height(), 760)));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 400 || w.List1->count() < 12) {
            QApplication::processEvents();
            if (t.elapsed() > 20000) break;
        }
        w.grab().toImage().save(QDir::temp().filePath(QStringLiteral("gsgl-running-%1.png").arg(screen.width())));
    }
    EXPECT_EQ(w.Text1[0]->text(), "97");
    EXPECT_GT(w.Text3->text().toInt(), 0);
    EXPECT_TRUE(w.Text11->text().startsWith(QStringLiteral("[L特码类]")));
    EXPECT_FALSE(w.Text1[10]->text().isEmpty());
    EXPECT_GE(w.List1->count(), 12);
    EXPECT_EQ(w.Text4->text(), QString::number(w.state().found.intHegeCount));

    w.Command2->click();
    EXPECT_FALSE(engine->isRunning(Activity::FreeSearch));
    const QString tested = w.Text3->text();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(w.Text3->text(), tested) << "paused";
    w.close();
    w.state().found.clear();
}
