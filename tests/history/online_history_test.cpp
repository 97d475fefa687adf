// The online history update (Command21) against a local server on 127.0.0.1: the length threshold,
// the newer draws appended, and every way a download can fail leaving the history as it was.
#include <QFile>

#include "formulas/local_server.h"
#include "history/history_maintenance.h"
#include "history/window_fixture.h"
#include "platform/paths.h"
#include "platform/textfile.h"

using libfix::LocalServer;
using platform::MsgResult;
using platform::ScriptedUi;

namespace {

const QString kServerPath = "/lhls/lhls.txt";

// The history file as the server keeps it: the lines, CR LF, then blank lines up to size bytes.
QByteArray historyFile(const QStringList& lines, int size = 0)
{
    QByteArray bytes = (lines.join("\r\n") + "\r\n").toUtf8();
    while (bytes.size() + 2 <= size) bytes += "\r\n";
    if (bytes.size() < size) bytes += " ";
    return bytes;
}

QByteArray localCopy()
{
    QFile f(platform::programFile("lhls.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

class OnlineHistory : public HistoryWindowTest {
protected:
    // Clicks Command21 with the confirmation answered OK (and a message, if one comes, read).
    void update(app::frmMain& w)
    {
        ui.clear();
        ui.answerButton(MsgResult::Ok);
        ui.answerButton(MsgResult::Ok);
        w.Command21->click();
    }
    QList<ScriptedUi::Call> messages() const { return ui.calls(ScriptedUi::Kind::MessageBox); }
};

TEST_F(OnlineHistory, NewerDrawsOfALongEnoughFileAreAppended)
{
    LocalServer server;
    // 210 draws of 31 bytes: 6510 bytes, of which the first 200 are stored already.
    server.route(kServerPath, {200, historyFile(drawLines(2024001, 210))});
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2024001, 200));
    update(w);
    EXPECT_EQ(server.requested(), QStringList{kServerPath});
    EXPECT_EQ(storedIssues(), range(2024001, 210));
    ASSERT_EQ(messages().size(), 1);   // the confirmation only: the result is shown by the grid
    EXPECT_EQ(messages()[0].text, history::kOnlineHistoryPrompt);
    EXPECT_EQ(messages()[0].title, "读入历史");
    EXPECT_EQ(localCopy(), historyFile(drawLines(2024001, 210)));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 211);
    EXPECT_EQ(w.MSFlexGrid1->topRow(), 210);
    EXPECT_EQ(w.Text1->text(), "2024211");
    EXPECT_EQ(w.Text3->text(), "2024210");

    // Nothing new: nothing stored, the refresh runs, no message.
    update(w);
    EXPECT_EQ(storedIssues(), range(2024001, 210));
    EXPECT_EQ(messages().size(), 1);
}

// 6400 bytes is no update, 6401 is read; an error status, a page of HTML or no server changes
// nothing, and the user is told. The local copy of an earlier update stays as it was.
TEST_F(OnlineHistory, WhatDoesNotChangeTheHistory)
{
    const QByteArray good = historyFile(drawLines(2024001, 220));
    const QByteArray html = "<html><head><title>502 Bad Gateway</title></head><body>" + QByteArray(7000, ' ') +
                            "</body></html>\r\n";
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool stored;
    };
    const Case cases[] = {
        {"6400 bytes", 200, historyFile(drawLines(2024201, 3), 6400), false},
        {"6401 bytes", 200, historyFile(drawLines(2024201, 3), 6401), true},
        {"error status", 500, good, false},
        {"not found", 404, good, false},
        {"a page of HTML", 200, html, false},
        {"a bad line", 200, historyFile(drawLines(2024201, 3) + QStringList{"2024204 01 02 03 04 05 06 50"}, 6500), false},
        {"above the size limit", 200,
         historyFile(drawLines(2024201, 3), int(platform::textfile::kMaxHistoryFileBytes) + 1), false},
    };
    for (const Case& c : cases) {
        LocalServer server;
        server.route(kServerPath, {c.status, c.body});
        app::frmMain& w = startWith(app::BanbenTema, drawLines(2024001, 200));
        QFile earlier(platform::programFile("lhls.txt"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        update(w);
        EXPECT_EQ(storedIssues().size(), c.stored ? 203 : 200) << c.name;
        EXPECT_EQ(w.Text1->text(), c.stored ? "2024204" : "2024201") << c.name;
        EXPECT_EQ(messages().size(), c.stored ? 1 : 2) << c.name;
        if (!c.stored) {
            EXPECT_TRUE(messages().last().text.contains("原有的历史号码没有改变")) << c.name;
            // A refused download leaves the earlier copy; a refused file is kept for the user to see.
            const bool downloaded =
                c.status == 200 && c.body.size() > 6400 && c.body.size() <= platform::textfile::kMaxHistoryFileBytes;
            EXPECT_EQ(localCopy(), downloaded ? c.body : QByteArray("earlier")) << c.name;
        }
        EXPECT_EQ(ui.busyDepth(), 0) << c.name;
    }
}

TEST_F(OnlineHistory, NoServerChangesNothing)
{
    qputenv("FORMULA_UPDATE_SERVER", "http://127.0.0.1:1");
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2024001, 5));
    update(w);
    qunsetenv("FORMULA_UPDATE_SERVER");
    EXPECT_EQ(storedIssues(), range(2024001, 5));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].text.contains("原有的历史号码没有改变"));
    EXPECT_EQ(localCopy(), QByteArray("<none>"));
}

TEST_F(OnlineHistory, CancelAsksNothingOfTheServer)
{
    LocalServer server;
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2024001, 5));
    ui.answerButton(MsgResult::Cancel);
    w.Command21->click();
    EXPECT_TRUE(server.requested().isEmpty());
    EXPECT_EQ(storedIssues(), range(2024001, 5));
}

// 平位: the file replaces the history of all six positions, and position 1 is shown.
TEST_F(OnlineHistory, PingweiReplacesEveryPosition)
{
    LocalServer server;
    server.route(kServerPath, {200, historyFile(drawLines(2024101, 210))});
    app::frmMain& w = startWith(app::BanbenPingwei, drawLines(2024001, 120));
    w.Option4[5]->setChecked(true);
    update(w);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(storedIssues(p), range(2024101, 210)) << p;
    EXPECT_TRUE(w.Option4[1]->isChecked());
    EXPECT_EQ(app::m1().intPingWei, 1);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 211);
    EXPECT_EQ(w.Text1->text(), "2024311");
}

}  // namespace
