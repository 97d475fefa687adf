// The buttons that open other windows, the settings menu and pages of the update server.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/frmwxsetting.h"
#include "app/mainlogic.h"
#include "formulas/xiazai.h"
#include "grids/grid_export.h"
#include "mainwindow_fixture.h"
#include "platform/flexgrid.h"
#include "platform/http.h"
#include "platform/launcher.h"
#include "search/frmgsgl.h"
#include "tools/frmgscsss.h"
#include "tools/frmgsguolv.h"
#include "tools/frmshuoming.h"

using namespace app;

namespace {

// Presses the button and reports the title of the modal window it opened (closing it), or an
// empty text when no modal window came up while the click ran.
QString modalTitleOf(QPushButton* button)
{
    // Stays empty unless the queued lambda finds a modal widget while the click is running.
    QString title;
    // A zero-delay timer fires only once an event loop runs, so when the handler shows a modal
    // window through its own loop, the lambda runs with that window up, and closing it lets the
    // click return.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    // The click runs the handler at once; with a modal window it does not return until the timer
    // has closed that window.
    button->click();
    return title;
}

}  // namespace

TEST_F(MainWindowTest, OpenersShowTheirWindowsModalOrModeless)
{
    frmMain& w = start(BanbenTema);
    w.show();
    // The titles show which window each button opened, and a title only comes back if the window
    // was modal.
    EXPECT_EQ(modalTitleOf(w.Command22), "公式搜索设置以及搜索结果");
    EXPECT_EQ(modalTitleOf(w.Command7), "公式过滤设置窗口");

    w.cmdGscsss->click();
    // QPointer becomes null when the widget is deleted, which is how the unload on close is seen.
    QPointer<tools::frmGscsSs> search = tools::frmGscsSs::instance();
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), "参数设置公式搜索");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the main window stays usable
    w.Command4->click();
    EXPECT_TRUE(tools::frmShuoming::instance()->isVisible());
    EXPECT_EQ(tools::frmShuoming::instance()->windowTitle(), "说明");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Closing unloads the window; the next use loads it afresh.
    search->close();
    // Flushing deferred deletions makes any deletion queued by close happen now, so the null check
    // does not depend on timing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull());
    // The old instance is gone, so this click must create and show a new one.
    w.cmdGscsss->click();
    EXPECT_TRUE(tools::frmGscsSs::instance()->isVisible());
    tools::frmGscsSs::instance()->close();
    tools::frmShuoming::instance()->close();
    // Both modeless windows are closed and deleted here so that neither is still alive when the
    // fixture tears down the main window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, SettingsButtonPopsUpTheMenuAndTheElementWindowIsModal)
{
    frmMain& w = start(BanbenTema);
    w.show();
    w.Command9->click();
    EXPECT_TRUE(w.mnuSetup->isVisible());
    w.mnuSetup->hide();
    // The settings menu can only be reached through the button.
    EXPECT_EQ(w.menuBar()->actions().size(), 0);  // never in the menu bar

    QString title;
    // Uses the same timer technique as modalTitleOf, inlined because the window is opened by
    // triggering a menu action, not by clicking a button.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    w.mnuWxhmst->trigger();
    EXPECT_EQ(title, "五行设定");
}

TEST_F(MainWindowTest, LinksOpenPagesOfTheUpdateServerInTheBrowser)
{
    struct Case {
        Banben banben;
        const char* document;
        const char* video;
    };
    // Only 平特 uses its own document, and 平特 and 平尾 share one video, so each edition needs its own
    // expected pair.
    const Case cases[] = {{BanbenTema, "/lhgs.doc", "/download/lhgs/lhgsys.rar"},
                          {BanbenPingte, "/zrvt.doc", "/download/lhgs/zrvtys.rar"},
                          {BanbenPingwei, "/lhgs.doc", "/download/lhgs/zrvtys.rar"},
                          {BanbenPingma, "/lhgs.doc", "/download/lhgs/lhgsys.rar"}};
    // Expected addresses are built from the same base that the program uses.
    const QString base = platform::updateServerBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(edition(c.banben).program.toStdString());
        frmMain& w = start(c.banben);
        // Launch requests are recorded globally, so they are cleared for each edition to leave
        // exactly its four.
        platform::clearLaunchRequests();
        w.Command18->click();
        w.Command6->click();
        w.mnuLH->trigger();
        w.mnuGN->trigger();
        const auto& requests = platform::launchRequests();
        ASSERT_EQ(requests.size(), 4);
        // The order matches the order of the clicks and triggers above: document, video, then the
        // two index pages.
        const QString expected[4] = {base + c.document, base + c.video, base + "/index-1.html", base + "/index-3.html"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(requests[i].kind, platform::LaunchRequest::Browser);
            EXPECT_EQ(requests[i].target, expected[i]);
        }
    }
    // Opening pages in the browser shows the user no dialog of any kind.
    EXPECT_TRUE(ui.calls().isEmpty());
}

// On a desktop that cannot open anything, each kind of opening tells the user what to open: the
// address of a page, the text file just written, the spreadsheet just saved.
TEST_F(MainWindowTest, DesktopWithoutOpenerTellsTheUserWhatToOpen)
{
    frmMain& w = start(BanbenTema);
    platform::clearLaunchRequests();
    platform::simulateLaunchFailure(true);
    struct Restore {
        ~Restore() { platform::simulateLaunchFailure(false); }
    } restore;
    // Queues more Ok answers than the four message boxes that are expected.
    for (int i = 0; i < 5; ++i) ui.answerButton(platform::MsgResult::Ok);

    w.Command18->click();
    w.mnuGN->trigger();
    QFile text(folder.path("无法识别公式.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    // Returns false because the launch fails, yet the user is told the path of the file.
    EXPECT_FALSE(formulas::DakaiJishiben(QStringLiteral("无法识别公式.txt")));
    w.MSFlexGrid2->setVisible(true);
    // The export still reports success: the file is saved, and only opening it fails.
    EXPECT_TRUE(grids::DaochuExcel(*w.MSFlexGrid2, QStringLiteral("gongshi.xls")));

    const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 4);
    const QString base = platform::updateServerBase();
    EXPECT_TRUE(boxes[0].text.contains(base + "/lhgs.doc")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains(base + "/index-3.html")) << boxes[1].text.toStdString();
    // The message shows the path with native separators.
    EXPECT_TRUE(boxes[2].text.contains(QDir::toNativeSeparators(folder.path("无法识别公式.txt"))))
        << boxes[2].text.toStdString();
    EXPECT_EQ(boxes[3].text, QStringLiteral("表格已保存为 %1，但无法用默认程序打开。")
                                 .arg(QDir::toNativeSeparators(folder.path("gongshi.xls"))));
    EXPECT_TRUE(QFile::exists(folder.path("gongshi.xls")));
    // Every attempt is still recorded as a launch request, even though each one failed.
    EXPECT_EQ(platform::launchRequests().size(), 4);
}
