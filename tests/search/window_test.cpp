// The search window: its controls after the load, a handler through the controls, and pictures
// at two screen sizes (left in the temporary folder as gsgl-<program>-<width>.png for a look).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionFrame>

#include <cmath>

#include "app/edition.h"
#include "platform/colours.h"
#include "platform/settings.h"
#include "search/frmgsgl.h"
#include "search/scheduler.h"
#include "search/search_fixture.h"
#include "support/screens.h"
#include "verify/fixture.h"

using namespace search;

namespace {

// Runs once per edition, with the editions named at the instantiation below.
class SearchWindow : public ::testing::TestWithParam<app::Banben> {};

// The window's runs score over `history`.
void scoreOver(frmGSGL& w, const verify::History& history)
{
    // Swaps the engine's scorer factory so each run scores its candidates over the given history.
    // The lambda keeps a reference, so history must outlive the window; both tests declare history
    // before the window.
    auto* engine = dynamic_cast<TimerEngine*>(&w.engine());
    // An ASSERT inside a void helper returns only from the helper, not from the calling test.
    ASSERT_NE(engine, nullptr);
    engine->scorerFactory = [&history](const SearchState& s, QString*) {
        return std::unique_ptr<CandidateScorer>(new ProgramScorer(history, searchSettings(), s));
    };
}

// Drives the button through its accessibility toggle action instead of click(), so the test shows
// that path also runs the window's handler.
void toggleAccessibly(QAbstractButton* b)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

}  // namespace

TEST_P(SearchWindow, ShowsTheLoadAndFitsTheScreen)
{
    const app::Banben b = GetParam();
    libfix::Library lib(b);
    // Two formulas of category 1 and one of category 8, which the per-category counts Label5[1] =
    // 2 and Label5[8] = 1 and the total Label6 = 3 check.
    lib.put({"1|杀|L1B+1|[L生肖类]平1肖+1", "1|生|L1B+2|[L生肖类]平1肖+2", "8|杀|L1P+1|[L半波类]平1半波+1"});
    const verify::History history = fixture::randomHistory(120, 5);
    const QString appName = app::edition(b).appName;
    // The stored tick values under keys 2 and 3 appear as the states of Check2[2] and Check2[3]
    // checked below; key 16 is left unwritten.
    platform::writeSetting(appName, "GSCSck2", "2", "0");
    platform::writeSetting(appName, "GSCSck2", "3", "2");

    frmGSGL w;
    scoreOver(w, history);
    EXPECT_EQ(w.windowTitle(), "公式搜索设置以及搜索结果");
    EXPECT_EQ(w.Option1[0]->text(), b == app::BanbenPingte ? "平特码" : "特码");
    EXPECT_EQ(w.Option1[14]->text(), "大小双");
    EXPECT_EQ(w.Label4[14]->text(), "半单双");
    EXPECT_EQ(w.Label4[0]->text(), b == app::BanbenPingte ? "平特码" : "特码");
    EXPECT_EQ(w.Option1[7]->toolTip(), "");
    EXPECT_EQ(w.Option1[15]->toolTip(), "Q");
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_TRUE(w.Option3[2]->isChecked());
    // The first bound differs between editions.
    EXPECT_EQ(w.Text1[0]->text(), b == app::BanbenPingte ? "90.4" : "99");
    EXPECT_EQ(w.Text1[7]->text(), "0");
    EXPECT_EQ(w.Text1[15]->text(), "50");
    EXPECT_EQ(w.Text2->text(), "12");
    EXPECT_EQ(w.HScroll1->value(), 12);
    // The element count is set through the scroll bar, not typed into Text2, as the steps after
    // the pictures show.
    EXPECT_FALSE(w.Text2->isEnabled());
    EXPECT_EQ(w.Check2[2]->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.Check2[3]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(w.Check2[16]->checkState(), Qt::Checked);
    EXPECT_EQ(w.Label5[1]->text(), "2");
    EXPECT_EQ(w.Label5[8]->text(), "1");
    EXPECT_EQ(w.Label6->text(), "3");
    EXPECT_EQ(w.Command3->toolTip(), "保留软件现有公式然后将所有合格公式追加到软件数据库。");
    EXPECT_EQ(w.state().intCsLeiCount, 14);

    // pictures at both screen sizes; the window fits the smaller one
    const QSize hint = w.sizeHint();
    EXPECT_LE(hint.width(), 1366);
    // The hint must leave 60 pixels of the 768 screen height for the title bar and the taskbar.
    EXPECT_LE(hint.height(), 768 - 60);
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        // On the small screen the window takes its hint; on the large one it takes at least 1200 x
        // 760.
        w.resize(screen.width() == 1366 ? hint : QSize(std::max(hint.width(), 1200), std::max(hint.height(), 760)));
        w.show();
        // Lets layout and painting settle before the grab.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        w.grab().toImage().save(
            QDir::temp().filePath(QStringLiteral("gsgl-%1-%2.png").arg(app::edition(b).program).arg(screen.width())));
    }
    // a click on a tick box stores the seventeen ticks
    w.Check2[0]->click();
    EXPECT_EQ(platform::readSetting(appName, "GSCSck2", "0", "?"), "0");
    // One tick fewer drops the count of chosen classes from 14 to 13.
    EXPECT_EQ(w.state().intCsLeiCount, 13);
    // the scroll bar drives the element count
    w.HScroll1->setValue(30);
    EXPECT_EQ(w.Text2->text(), "30");
    EXPECT_EQ(w.state().intYuanshu, 30);
    w.Command1->click();
    EXPECT_TRUE(w.engine().isRunning(Activity::FreeSearch));

    w.close();
    // Closing the window stops the running free search.
    EXPECT_FALSE(w.engine().isRunning(Activity::FreeSearch));
    w.Command11->click();
    w.reject();   // Escape
    EXPECT_FALSE(w.engine().isRunning(Activity::Tuning));
    // The ticks stay in the settings store after the test, so all seventeen are set back to 1.
    for (int i = 0; i <= 16; ++i) platform::writeSetting(appName, "GSCSck2", QString::number(i), "1");
}

INSTANTIATE_TEST_SUITE_P(Editions, SearchWindow, ::testing::Values(app::BanbenTema, app::BanbenPingte),
                         [](const auto& info) { return app::edition(info.param).program.toStdString(); });

TEST(SearchWindowChoices, AnAccessibleToggleRunsTheChoiceAndTheBoundsGoToItsBank)
{
    libfix::Library lib(app::BanbenTema);
    const QString appName = app::edition(app::BanbenTema).appName;
    frmGSGL w;
    w.show();
    // Choosing 生 switches Text1 to the keep bank of bounds.
    toggleAccessibly(w.Option2[1]);   // 生
    EXPECT_FALSE(w.state().bolSsKill);
    EXPECT_EQ(w.state().strShaSheng, "生");
    EXPECT_EQ(w.Text1[0]->text(), "3.1") << "the keep bounds of 特码";
    w.Text1[0]->setText("7.5");
    w.Command8->click();
    // Keep bounds are stored under keys 10 to 19 of group "0", with Text1[0] at key 10; kill
    // bounds use the low keys.
    EXPECT_EQ(platform::readSetting(appName, "0", "10", "?"), "7.5");
    EXPECT_EQ(platform::readSetting(appName, "0", "0", "?"), "?") << "the kill bank is untouched";

    toggleAccessibly(w.Option2[0]);   // 杀
    EXPECT_TRUE(w.state().bolSsKill);
    EXPECT_EQ(w.Text1[0]->text(), "99");

    // the kinds and the plan's target meaning follow the same way of choosing
    platform::writeSetting(appName, "3", "text2", "20");
    toggleAccessibly(w.Option1[3]);
    EXPECT_EQ(w.state().intDqZhonglei, 3);
    EXPECT_EQ(w.Text2->text(), "20");
    EXPECT_EQ(w.HScroll1->value(), 20);
    w.Text5[0]->setText("30");
    toggleAccessibly(w.Option4[1]);
    EXPECT_FALSE(w.state().bolBaoyou);
    EXPECT_EQ(w.Label6->text(), "30");
    w.close();
    // the store as it was: the defaults
    for (int key = 10; key < 20; ++key)
        platform::writeSetting(appName, "0", QString::number(key), numberText(defaultBound(app::BanbenTema, 0, key)));
    platform::writeSetting(appName, "0", "text2", "12");
    platform::writeSetting(appName, "3", "text2", "8");
}

TEST(SearchWindowFoundCount, TheBoxShowsSevenDigitsBesideItsCaption)
{
    libfix::Library lib(app::BanbenTema);
    // The readable palette is application-wide, so the one in force before is kept and restored at
    // the end.
    const QPalette before = QApplication::palette();
    platform::applyReadablePalette();   // as the program starts
    frmGSGL w;
    w.Text4->setText("3229440");
    // the text area of the box as the line edit lays it out, less its margins of 2 a side
    QStyleOptionFrame opt;
    opt.initFrom(w.Text4);
    opt.rect = w.Text4->rect();
    opt.lineWidth = w.Text4->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, w.Text4);
    const QRect area = w.Text4->style()->subElementRect(QStyle::SE_LineEditContents, &opt, w.Text4)
                           .marginsRemoved(w.Text4->textMargins());
    // The width check keeps a further 4 pixels beyond the measured advance of the seven digits.
    EXPECT_GE(area.width() - 4, QFontMetrics(w.Text4->font()).horizontalAdvance("3229440"));
    // the count reads clearly although the box takes no typing
    EXPECT_FALSE(w.Text4->isEnabled());
    // The box is disabled, so its disabled text and base colours must still meet a ratio of 4.5.
    EXPECT_GE(platform::contrastRatio(w.Text4->palette().color(QPalette::Disabled, QPalette::Text),
                                      w.Text4->palette().color(QPalette::Disabled, QPalette::Base)),
              4.5);
    // the caption's words on either side of the box, in one row, none over another and none cut
    const QSize hint = w.sizeHint();
    // Both the hint size and a wider size must keep the caption, the box and 合格 in line without
    // overlap.
    for (const QSize size : {hint, QSize(std::max(hint.width(), 1200), std::max(hint.height(), 760))}) {
        w.resize(size);
        if (size == hint) {
            testfix::shootOnScreens(w, "gsgl-found-count");   // on both screens
        } else {   // opened wider on the larger screen
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            w.grab().save(QDir::temp().filePath("gsgl-found-count-wide.png"));
        }
        // Maps each widget into the window's coordinates so that widgets under different parents
        // can be compared.
        const auto at = [&w](const QWidget* x) { return QRect(x->mapTo(&w, QPoint(0, 0)), x->size()); };
        const QRect head = at(w.Label1[11]), count = at(w.Text4);
        EXPECT_FALSE(head.intersects(count)) << "the box lies over its label at width " << size.width();
        EXPECT_LT(head.right(), count.left());
        ASSERT_NE(w.Label1Tail, nullptr);
        const QRect tail = at(w.Label1Tail);
        EXPECT_FALSE(tail.intersects(count)) << "the box lies over 合格 at width " << size.width();
        EXPECT_LT(count.right(), tail.left());
        // Vertical ranges that overlap mean the two widgets share one row.
        EXPECT_TRUE(count.top() < head.bottom() && head.top() < count.bottom()) << "one row";
        EXPECT_TRUE(count.top() < tail.bottom() && tail.top() < count.bottom()) << "one row";
        // Neither caption label may be narrower than its own text.
        for (const QLabel* words : {w.Label1[11], w.Label1Tail})
            EXPECT_GE(words->contentsRect().width(), QFontMetrics(words->font()).horizontalAdvance(words->text()))
                << words->text().toStdString() << " at width " << size.width();
    }
    EXPECT_EQ(w.Label1[11]->text() + " … " + w.Label1Tail->text(), "检索合格公式数 … 合格");
    w.close();
    QApplication::setPalette(before);
}
