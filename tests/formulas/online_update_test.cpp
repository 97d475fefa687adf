// The online formula update (cmdGsgx) against a local server.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QStringEncoder>

#include "formulas/library_fixture.h"
#include "formulas/local_server.h"
#include "formulas/online_update.h"
#include "platform/paths.h"

using namespace formulas;
using libfix::Library;
using libfix::LocalServer;
using platform::MsgResult;
using platform::ScriptedUi;

namespace {

// The name the Tema edition asks for in period 2024001, which Update sets as lngQihao before each
// run.
const QString kName = QStringLiteral("2024001期特码公式.txt");
// The server matches percent-decoded paths, so this path with its Chinese name is the route that
// the request for kName reaches.
const QString kPath = "/lhgs/" + kName;

// A formula file as the server keeps it: GB18030, CR LF, at least size bytes (a last line of
// x pads it, which the parser drops).
QByteArray formulaFile(const QStringList& lines, int size = 2100)
{
    // Pads only when the encoded text is short: 300 bytes with size 2100 gain 1798 x and a CR LF,
    // 2100 bytes in all.
    QStringEncoder gb("GB18030");
    QByteArray bytes = gb(lines.join("\r\n") + "\r\n");
    if (bytes.size() < size) bytes += QByteArray(size - bytes.size() - 2, 'x') + "\r\n";
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Eight lines, of which only the five in kStored become rows: the style tag, the html tag and the
// Abs line leave none.
const QStringList kLines = {
    "[L生肖类]平1肖+特肖+5　　　　连准：2期；最大连错：5期；",
    "</STYLE>",
    "<html><body>",                           // refused: dropped without a word
    "[L类公式]平1码+平2码=下期生生肖",
    "[L码双类]平3码",                         // unknown category word: the current category
    "[L类公式]平1码+平3码=下期特码",          // 特 stands where the flag goes: keep, word 码
    "[L类公式]平1波=下期杀一波",
    "[L特码类]平1码+Abs(L2A)",
};
// Expected rows in put()'s format, in file order; gongshiCN keeps the header and expression but
// drops the 连准 tail of the first line.
const QStringList kStored = {
    "1|杀|L1B+L7B+5|[L生肖类]平1肖+特肖+5",
    "1|生|L1A+L2A|[L类公式]平1码+平2码=下期生生肖",
    "9|生|L3A|[L码双类]平3码",
    "0|生|L1A+L3A|[L类公式]平1码+平3码=下期特码",
    "11|杀|L1C|[L类公式]平1波=下期杀一波",
};

// Lib is declared before server, so the server is built after the databases open and is destroyed
// first. The constructor fixes period 2024001 for the file name and current category 9, and stores
// three old rows, the first two identical. It also clears ticks 1..4 so that any tick set later
// comes from the update.
struct Update {
    Library lib;
    LocalServer server;
    int refreshes = 0;
    Update(app::Banben banben = app::BanbenTema) : lib(banben)
    {
        app::m1().lngQihao = 2024001;
        app::m1().intZhonglei = 9;
        lib.put({"0|杀|L1A|old", "0|杀|L1A|old", "2|生|L2E|old2"});
        Library::setTicks("0000");
    }
    // Two answers are queued in order: the first for the OkCancel question, the second for the
    // closing message. The refresh callback only counts its calls.
    OnlineUpdateResult run(MsgResult confirm = MsgResult::Ok)
    {
        lib.ui.answerButton(confirm);
        lib.ui.answerButton(MsgResult::Ok);
        return onlineFormulaUpdate([this] { ++refreshes; });
    }
    QList<ScriptedUi::Call> messages() { return lib.ui.calls(ScriptedUi::Kind::MessageBox); }
};

}  // namespace

TEST(OnlineUpdate, ReplacesTheLibraryByTheAcceptedLinesWhileRewDelIsOn)
{
    Update u;
    app::m1().bolKillMode = true;
    u.server.route(kPath, {200, formulaFile(kLines)});
    const OnlineUpdateResult r = u.run();

    EXPECT_EQ(r.outcome, OnlineOutcome::Updated);
    EXPECT_TRUE(r.clearTypedBox());
    EXPECT_EQ(u.lib.rows(), kStored);
    EXPECT_EQ(u.lib.idx(), Library::numbers(5));
    // Each new row is ticked, overwriting the cleared ticks "0000".
    EXPECT_EQ(Library::ticks(5), "11111");
    EXPECT_TRUE(app::m1().bolKillMode);   // the last tail was a kill tail
    EXPECT_EQ(u.refreshes, 1);
    EXPECT_EQ(u.server.requested(), QStringList({kPath}));
    EXPECT_EQ(readFile(u.lib.folder.path(kName)), formulaFile(kLines));   // the file stays in the folder

    const auto m = u.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].title, "读入历史");
    EXPECT_EQ(m[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(m[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(m[1].title, "更新公式成功");
    EXPECT_EQ(m[1].text, "恭喜！公式已经成功更新到当前期号最新公式。");
    EXPECT_EQ(m[1].icon, platform::MsgIcon::None);
    EXPECT_FALSE(m[1].busy);
    EXPECT_EQ(u.lib.ui.busyDepth(), 0);
}

// With rebuild-and-delete off, the five new rows follow the three old ones and everything is
// numbered 1..8.
TEST(OnlineUpdate, AppendsBehindTheLibraryWhileRewDelIsOff)
{
    Update u;
    app::m1().bolRewDel = false;
    u.server.route(kPath, {200, formulaFile(kLines)});
    EXPECT_EQ(u.run().outcome, OnlineOutcome::Updated);
    EXPECT_EQ(u.lib.rows(), QStringList({"0|杀|L1A|old", "0|杀|L1A|old", "2|生|L2E|old2"}) + kStored);   // no de-duplication
    EXPECT_EQ(u.lib.idx(), Library::numbers(8));
    // Ticks 1..8 are all set, including the old rows; tick 9 lies past the last row.
    EXPECT_EQ(Library::ticks(9), "111111110");
}

// Whatever goes wrong with the download, the library and the file the user had stay as they were.
TEST(OnlineUpdate, ABadDownloadChangesNothing)
{
    struct Case {
        const char* what;
        int status;
        QByteArray body;
    };
    // 2048 bytes is refused while 2049 is read (A2049ByteFileIsRead). A status of 0 adds no route,
    // and the server then answers 404 with 3000 bytes. So neither the size nor the body alone can
    // make a download count as good.
    const Case cases[] = {
        {"2048 bytes", 200, formulaFile(kLines, 2048).left(2048)},
        {"an error status", 404, formulaFile(kLines)},
        {"a server error", 500, formulaFile(kLines, 4000)},
        {"nothing on the server", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Update u;
        // Guards the first case: left(2048) must really yield 2048 bytes for the boundary to be
        // tested.
        ASSERT_EQ(formulaFile(kLines, 2048).left(2048).size(), 2048);
        if (c.status) u.server.route(kPath, {c.status, c.body});
        // A file of the user's under the download's name, to show a failed download does not
        // overwrite it.
        QFile mine(u.lib.folder.path(kName));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file");
        mine.close();

        const OnlineUpdateResult r = u.run();
        EXPECT_EQ(r.outcome, OnlineOutcome::DownloadFailed);
        EXPECT_FALSE(r.clearTypedBox());
        EXPECT_EQ(u.lib.rows(), QStringList({"0|杀|L1A|old", "0|杀|L1A|old", "2|生|L2E|old2"}));
        EXPECT_EQ(Library::ticks(3), "000");
        EXPECT_EQ(u.refreshes, 0);
        EXPECT_EQ(readFile(u.lib.folder.path(kName)), "the user's own file");
        const auto m = u.messages();
        ASSERT_EQ(m.size(), 2);
        EXPECT_EQ(m[1].title, "更新公式失败");
        EXPECT_EQ(m[1].text, "无当期可用公式更新或者网络无法连接！请确认历史号码更新到最新并且网络保持连接后再试。");
    }
}

TEST(OnlineUpdate, AFileWithoutAnAcceptedLineUpdatesNothing)
{
    Update u;
    // An error page padded to 2100 bytes passes the size check but has no line the parser accepts,
    // so the outcome is NothingStored rather than DownloadFailed.
    u.server.route(kPath, {200, formulaFile({"<html><head><title>Error</title></head>", "<body>not found</body>"})});
    const OnlineUpdateResult r = u.run();
    EXPECT_EQ(r.outcome, OnlineOutcome::NothingStored);
    EXPECT_FALSE(r.clearTypedBox());
    EXPECT_EQ(u.lib.rows(), QStringList({"0|杀|L1A|old", "0|杀|L1A|old", "2|生|L2E|old2"}));
    EXPECT_EQ(Library::ticks(3), "000");
    EXPECT_EQ(u.refreshes, 0);
    const auto m = u.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1].title, "更新公式失败");
    EXPECT_EQ(m[1].text, kOnlineNothingText);
}

TEST(OnlineUpdate, A2049ByteFileIsRead)
{
    Update u;
    const QByteArray body = formulaFile({"[L特码类]平1码+平2码"}, 2049);
    ASSERT_EQ(body.size(), 2049);
    u.server.route(kPath, {200, body});
    EXPECT_EQ(u.run().outcome, OnlineOutcome::Updated);
    EXPECT_EQ(u.lib.rows(), QStringList({"0|杀|L1A+L2A|[L特码类]平1码+平2码"}));
}

TEST(OnlineUpdate, CancelAsksNothingOfTheServer)
{
    Update u;
    u.server.route(kPath, {200, formulaFile(kLines)});
    // Cancel on the question ends the run before any request, so no file is written and the three
    // old rows, copy included, stay.
    EXPECT_EQ(u.run(MsgResult::Cancel).outcome, OnlineOutcome::Cancelled);
    EXPECT_TRUE(u.server.requested().isEmpty());
    EXPECT_FALSE(QFile::exists(u.lib.folder.path(kName)));
    EXPECT_EQ(u.lib.rows().size(), 3);
}

TEST(OnlineUpdate, AFailureToStoreLeavesTheLibraryAsItWas)
{
    // The TEMP trigger aborts every insert into main.Gongshi after the old rows are deleted. The
    // old rows return only if the deletion and the inserts are undone together. The SQLite error
    // text then reaches the message.
    Update u;
    u.server.route(kPath, {200, formulaFile(kLines)});
    // the old formulas are deleted, then the disk fills up at the first new one
    ASSERT_TRUE(u.lib.db().exec("CREATE TEMP TRIGGER full BEFORE INSERT ON main.Gongshi "
                                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const OnlineUpdateResult r = u.run();
    EXPECT_EQ(r.outcome, OnlineOutcome::Failed);
    EXPECT_EQ(u.lib.rows(), QStringList({"0|杀|L1A|old", "0|杀|L1A|old", "2|生|L2E|old2"}));
    EXPECT_EQ(u.refreshes, 0);
    const auto m = u.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1].title, "更新公式失败");
    EXPECT_TRUE(m[1].text.contains("disk is full")) << m[1].text.toStdString();
}

TEST(OnlineUpdate, FileNamesAndMessagesOfTheEditions)
{
    {
        Update u(app::BanbenPingte);
        EXPECT_EQ(formulaTextFileName(), "2024001期平特公式.txt");
        u.server.route("/lhgs/2024001期平特公式.txt", {200, formulaFile({"[L平特码类]平1码=下期杀平特"})});
        EXPECT_EQ(u.run().outcome, OnlineOutcome::Updated);
        EXPECT_EQ(u.lib.rows(), QStringList({"0|杀|L1A|[L平特码类]平1码=下期杀平特"}));
    }
    {
        // No route for 平码: the download fails, and this edition's message lacks the word 可用.
        Update u(app::BanbenPingma);
        EXPECT_EQ(formulaTextFileName(), "2024001期平码公式.txt");
        EXPECT_EQ(u.run().outcome, OnlineOutcome::DownloadFailed);
        EXPECT_EQ(u.messages().value(1).text,
                  "无当期公式更新或者网络无法连接！请确认历史号码更新到最新并且网络保持连接后再试。");
    }
    {
        Update u(app::BanbenPingwei);
        app::m1().intPingWei = 5;
        EXPECT_EQ(formulaTextFileName(), "2024001期平位5公式.txt");
        // Called without queued answers, so any dialog would show in calls(). The 平位 edition is
        // refused before asking anything.
        EXPECT_EQ(onlineFormulaUpdate([] {}).outcome, OnlineOutcome::Unavailable);
        EXPECT_TRUE(u.lib.ui.calls().isEmpty());
        EXPECT_TRUE(u.server.requested().isEmpty());
    }
}
