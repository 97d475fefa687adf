// The import buttons' logic with a scripted user: confirmation, the shared file dialog and its
// filter, cancel, the file-name test, the refused file and the refresh.
#include <QDir>
#include <QFile>

#include "app/databases.h"
#include "history/history_commands.h"
#include "history/history_fixture.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "support/fixtures.h"

using history::CommandOutcome;
using history::ImportKind;
using platform::MsgResult;
using platform::ScriptedUi;

namespace {

// Drives history::runImportCommand with a scripted user installed for the fixture's lifetime. The
// dialog fields initDir, filter and fileName live here and are handed to every run, and the
// command writes back into them, as the checks after each run show. This lets state carry from one
// run to the next.
class ImportCommand : public ::testing::Test {
protected:
    // Each test calls this first: it resets the program-wide state for the edition, opens the
    // databases (an empty error list means success) and creates the history folder the dialog
    // opens in.
    void start(app::Banben banben)
    {
        history_test::resetState(banben);
        ASSERT_TRUE(app::openDatabases().isEmpty());
        QDir(folder.dir.path()).mkdir(history::kHistoryFolder);
    }
    // Closes the databases so the next test's start opens them afresh.
    void TearDown() override { app::closeDatabases(); }

    // Writes a history file under the folder "历史号码"; returns its path.
    QString file(const QString& name, const QStringList& lines)
    {
        // The lines are joined with CRLF and end with one more, so an empty list writes a single
        // blank line; the "empty.txt" case relies on that.
        const QString path = QDir(folder.path(history::kHistoryFolder)).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
        return path;
    }
    CommandOutcome run(ImportKind kind)
    {
        // The refresh callback counts its calls and records whether a busy indicator was open
        // while it ran.
        return history::runImportCommand(kind, history::historyDatabases(), {initDir, filter, fileName}, [this] {
            ++refreshes;
            busyAtRefresh = ui.busyDepth() > 0;
        });
    }
    // Reads the stored issues of one position's database in issue order; a failed select gives an
    // empty list.
    QList<int> issues(int position = 1)
    {
        QList<int> out;
        auto q = app::dbFormulaAt(position).select("SELECT SQQH FROM Lishi ORDER BY SQQH");
        while (q && q->next()) out << q->value(0).toInt();
        return out;
    }

    testfix::ProgramFolder folder{true};
    ScriptedUi ui;
    // Declared after ui, so it is built after ui and destroyed before it, and the scripted user
    // outlives its installation.
    platform::ScopedUi scoped{ui};
    QString initDir, filter, fileName;
    int refreshes = 0;
    bool busyAtRefresh = false;
    const QStringList draws = {"2025001 01 02 03 04 05 06 07", "2025002 11 12 13 14 15 16 17"};
};

TEST_F(ImportCommand, WholeFileAsksOpensTheFolderAndRefreshes)
{
    start(app::BanbenTema);
    const QString path = file("a.txt", draws);
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(path);
    // The scripted answers are used in order: OK for the confirmation, then the path for the file
    // dialog.
    EXPECT_EQ(run(ImportKind::WholeFile), CommandOutcome::Imported);
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
    EXPECT_EQ(issues(), (QList<int>{2025001, 2025002}));
    EXPECT_EQ(refreshes, 1);
    // The refresh runs while the busy indicator is still open, and the indicator is closed once
    // the command returns.
    EXPECT_TRUE(busyAtRefresh);
    EXPECT_EQ(ui.busyDepth(), 0);

    const auto box = ui.calls(ScriptedUi::Kind::MessageBox).at(0);
    EXPECT_EQ(box.text, history::kReadAllPrompt);
    EXPECT_EQ(box.title, "读入历史");
    EXPECT_EQ(box.buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, platform::MsgIcon::Question);
    const auto dialog = ui.calls(ScriptedUi::Kind::OpenFile).at(0);
    EXPECT_EQ(dialog.text, QDir(folder.dir.path()).filePath("历史号码"));
    EXPECT_EQ(dialog.defaultText, "");   // the filter is set after the dialog's first opening
    EXPECT_EQ(filter, "Text(*.txt)|*.txt");
    EXPECT_EQ(fileName, path);

    // The next opening has the filter; the newer draws are appended.
    const QString more = file("b.TXT", {draws[1], "2025003 21 22 23 24 25 26 27"});
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(more);
    // The file repeats 2025002, which is already stored, so only 2025003 is appended; the
    // upper-case "TXT" extension is accepted.
    EXPECT_EQ(run(ImportKind::NewerDraws), CommandOutcome::Imported);
    EXPECT_EQ(ui.calls(ScriptedUi::Kind::MessageBox).at(1).text, history::kReadNewerPrompt);
    EXPECT_EQ(ui.calls(ScriptedUi::Kind::OpenFile).at(1).defaultText, "Text(*.txt)|*.txt");
    EXPECT_EQ(issues(), (QList<int>{2025001, 2025002, 2025003}));
}

TEST_F(ImportCommand, CancelAndOtherNamesImportNothing)
{
    start(app::BanbenTema);
    const QString good = file("a.txt", draws);
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(good);
    ASSERT_EQ(run(ImportKind::WholeFile), CommandOutcome::Imported);
    const QString other = file("c.txt", {"2026001 01 02 03 04 05 06 07"});
    const QString text = file("d.text", {"2026001 01 02 03 04 05 06 07"});
    // Reset after the successful import so the final check counts only the runs below.
    refreshes = 0;

    // Cancel in the confirmation: no dialog.
    ui.clear();
    // Cancelling the confirmation returns before the file dialog is shown.
    ui.answerButton(MsgResult::Cancel);
    EXPECT_EQ(run(ImportKind::WholeFile), CommandOutcome::Cancelled);
    EXPECT_TRUE(ui.calls(ScriptedUi::Kind::OpenFile).isEmpty());

    // Cancel in the dialog: the name it held before is not read again.
    for (ImportKind kind : {ImportKind::WholeFile, ImportKind::NewerDraws}) {
        fileName = other;
        ui.answerButton(MsgResult::Ok);
        // An empty answer is how the scripted dialog reports Cancel.
        ui.answerFile(QString());
        EXPECT_EQ(run(kind), CommandOutcome::Cancelled);
        EXPECT_EQ(fileName, other);
    }
    // A name that does not end in "txt".
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(text);
    // "d.text" fails the name test and counts as Cancelled, not Refused, so nothing is read from
    // it.
    EXPECT_EQ(run(ImportKind::WholeFile), CommandOutcome::Cancelled);

    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
    // None of these runs opened a busy indicator at all.
    EXPECT_EQ(ui.busyCount(), 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(issues(), (QList<int>{2025001, 2025002}));
}

TEST_F(ImportCommand, ARefusedFileIsNamedAndChangesNothing)
{
    start(app::BanbenTema);
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(file("a.txt", draws));
    ASSERT_EQ(run(ImportKind::WholeFile), CommandOutcome::Imported);
    refreshes = 0;

    // A file to refuse and a fragment the second message must contain.
    struct Bad {
        QString path;
        const char* says;
    };
    // A short second line is named by its line number, a file holding only a blank line is
    // reported as having no draws, and a file that does not exist is named by its file name.
    for (const Bad& b : {Bad{file("bad.txt", {"2026001 01 02 03 04 05 06 07", "2026002 01 02 03"}), "第 2 行"},
                         Bad{file("empty.txt", {}), "没有开奖记录"},
                         Bad{QDir(folder.path("历史号码")).filePath("missing.txt"), "missing.txt"}}) {
        for (ImportKind kind : {ImportKind::WholeFile, ImportKind::NewerDraws}) {
            ui.clear();
            ui.answerButton(MsgResult::Ok);
            ui.answerFile(b.path);
            // The second OK answers the refusal message, which must be shown with no busy
            // indicator open.
            ui.answerButton(MsgResult::Ok);
            EXPECT_EQ(run(kind), CommandOutcome::Refused);
            const auto boxes = ui.calls(ScriptedUi::Kind::MessageBox);
            ASSERT_EQ(boxes.size(), 2);
            EXPECT_TRUE(boxes[1].text.contains(QString::fromUtf8(b.says))) << boxes[1].text.toStdString();
            EXPECT_FALSE(boxes[1].busy);
            EXPECT_EQ(ui.busyDepth(), 0);
        }
    }
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(issues(), (QList<int>{2025001, 2025002}));
}

// In the 平位 edition one whole-file import fills every one of the six position databases.
TEST_F(ImportCommand, EveryPositionOfThePingweiEdition)
{
    start(app::BanbenPingwei);
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(file("a.txt", draws));
    ASSERT_EQ(run(ImportKind::WholeFile), CommandOutcome::Imported);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(issues(p), (QList<int>{2025001, 2025002})) << p;
}

}  // namespace
