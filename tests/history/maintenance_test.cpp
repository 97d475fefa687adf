// Deleting the newest draw (Command3), compacting the database, and exporting the history to a
// text file (cmdLsdcTxt) that the import reads back into the same draws.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "history/compaction.h"
#include "history/history_maintenance.h"
#include "history/window_fixture.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/textfile.h"

using platform::MsgResult;
using platform::ScriptedUi;

namespace {

using DeleteLast = HistoryWindowTest;

TEST_F(DeleteLast, EachClickRemovesTheNewestDraw)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 3));
    w.lngQihaoSel = 2025003;
    w.Text2->setFocus();
    w.Command3->click();
    EXPECT_EQ(storedIssues(), range(2025001, 2));
    EXPECT_EQ(w.Text3->text(), "2025002");
    EXPECT_EQ(w.Text1->text(), "2025003");
    EXPECT_EQ(w.MSFlexGrid1->rows(), 3);
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());
    EXPECT_EQ(w.lngQihaoSel, 2025003);
    w.Command3->click();
    w.Command3->click();
    EXPECT_TRUE(storedIssues().isEmpty());
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    // With no draw left the issue boxes keep what they showed; a further click deletes nothing,
    // and the special-number edition still refreshes and gives the first box the focus.
    EXPECT_EQ(w.Text1->text(), "2025002");
    EXPECT_EQ(app::m1().lngQihao, 2025002);
    w.Text2->setFocus();
    w.Command3->click();
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.Text1->text(), "2025002");
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());
    EXPECT_TRUE(ui.calls().isEmpty());
}

// The other editions end at an empty history: nothing is refreshed, the focus stays.
TEST_F(DeleteLast, OtherEditionsStopAtAnEmptyHistory)
{
    app::frmMain& w = startWith(app::BanbenPingte);
    w.Text2->setFocus();
    w.Command3->click();
    EXPECT_TRUE(w.Text2->hasFocus());
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_F(DeleteLast, PingweiDeletesFromEveryPosition)
{
    app::frmMain& w = startWith(app::BanbenPingwei, drawLines(2025001, 3));
    w.Command3->click();
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(storedIssues(p), range(2025001, 2)) << p;
    EXPECT_EQ(w.Text1->text(), "2025003");
}

class Compaction : public HistoryWindowTest {
protected:
    static QMap<QString, int> rowCounts()
    {
        QMap<QString, int> out;
        for (const char* t : {"Lishi", "Gongshi", "Errarr", "ErrarrLei"})
            out[t] = app::dbFormula().scalar(QString("SELECT count(*) FROM %1").arg(t)).toInt();
        return out;
    }
};

// Every table keeps its rows, the file shrinks after a large deletion, the copy stays, and the
// program goes on working on the compacted file.
TEST_F(Compaction, KeepsEveryRowAndTheProgramWorking)
{
    addFormulas("formula.mdb", 12);
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2020001, 900));
    ASSERT_TRUE(app::dbFormula().exec("INSERT INTO Errarr (num, ETrrcount) VALUES (1, 5), (2, 6)"));
    ASSERT_TRUE(app::dbFormula().exec("INSERT INTO ErrarrLei (num, ETrrcount) VALUES (3, 7)"));
    ASSERT_TRUE(app::dbFormula().exec("DELETE FROM Lishi WHERE SQQH > 2020100"));
    const QMap<QString, int> before = rowCounts();
    const qint64 size = QFileInfo(platform::programFile("formula.mdb")).size();
    // A copy left by an earlier compaction is replaced.
    platform::textfile::writeLines(platform::programFile("formulaTmp.mdb"), {"old copy"});

    w.CompactDb();
    EXPECT_TRUE(ui.calls().isEmpty());
    ASSERT_TRUE(app::dbFormula().isOpen());
    EXPECT_EQ(rowCounts(), before);
    EXPECT_LT(QFileInfo(platform::programFile("formula.mdb")).size(), size);
    EXPECT_EQ(QFileInfo(platform::programFile("formulaTmp.mdb")).size(),
              QFileInfo(platform::programFile("formula.mdb")).size());

    // The program works on: the formula grid, a typed draw, a deletion, a second truncation.
    w.AddGongshi();
    EXPECT_EQ(w.MSFlexGrid2->rows(), 13);
    w.AddHaoma();
    w.QihaoXianshi();
    w.MaskEdBox1[1]->setFocus();
    type("01020304050607");
    EXPECT_EQ(storedIssues().last(), 2020101);
    w.Command3->click();
    EXPECT_EQ(storedIssues().last(), 2020100);
    ui.answerInput("2");
    w.mnuEszhzd->trigger();
    EXPECT_EQ(storedIssues(), range(2020001, 98));
    EXPECT_TRUE(app::dbFormula().isOpen());
}

// When the copy cannot be written the database file stays as it was and open; the user is told.
TEST_F(Compaction, AFailureLeavesTheFileOpenAndUnchanged)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2020001, 5));
    QDir(platform::programFolder()).mkdir("formulaTmp.mdb");   // a folder in the copy's place
    QFile::copy(platform::programFile("formula.mdb"), platform::programFile("before.mdb"));
    ui.answerButton(MsgResult::Ok);
    w.CompactDb();
    ASSERT_EQ(ui.calls(ScriptedUi::Kind::MessageBox).size(), 1);
    EXPECT_TRUE(app::dbFormula().isOpen());
    EXPECT_EQ(storedIssues(), range(2020001, 5));
    QFile a(platform::programFile("formula.mdb")), b(platform::programFile("before.mdb"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

using Export = HistoryWindowTest;

// The export names the file after the next issue, writes every number with two digits, opens it
// in the editor, and reads back through the import into the same draws.
TEST_F(Export, ReadsBackIntoTheSameDraws)
{
    QStringList lines = drawLines(2025001, 4);
    lines << drawLine(2025005, {0, 1, 9, 10, 23, 35, 49, 2});
    app::frmMain& w = startWith(app::BanbenTema, lines);
    platform::clearLaunchRequests();
    w.cmdLsdcTxt->click();
    const QString path = platform::programFile("更新至2025006期历史号码.txt");
    ASSERT_TRUE(QFile::exists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("2025005 01 09 10 23 35 49 02 \r\n")) << bytes.right(40).toStdString();
    EXPECT_EQ(bytes.count("\r\n"), 5);
    ASSERT_EQ(platform::launchRequests().size(), 1);
    EXPECT_EQ(platform::launchRequests()[0].kind, platform::LaunchRequest::Editor);
    EXPECT_EQ(platform::launchRequests()[0].target, path);

    // Imported into an empty history: the same draws, number for number.
    auto draws = [] {
        QList<QList<int>> out;
        auto q = app::dbFormula().select("SELECT SQQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A FROM Lishi ORDER BY SQQH");
        while (q && q->next()) {
            QList<int> row;
            for (int i = 0; i < 8; ++i) row << q->value(i).toInt();
            out << row;
        }
        return out;
    };
    const QList<QList<int>> before = draws();
    ASSERT_TRUE(app::dbFormula().exec("DELETE FROM Lishi"));
    ASSERT_TRUE(history::importWholeHistoryFile(history::historyDatabases(), path).ok);
    EXPECT_EQ(draws(), before);

    // After the newest draw is deleted the export is named after the issue that now follows.
    w.AddHaoma();
    w.QihaoXianshi();
    w.Command3->click();
    w.cmdLsdcTxt->click();
    EXPECT_TRUE(QFile::exists(platform::programFile("更新至2025005期历史号码.txt")));
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_F(Export, AnEmptyHistoryWritesNothing)
{
    app::frmMain& w = startWith(app::BanbenTema);
    platform::clearLaunchRequests();
    ui.answerButton(MsgResult::Ok);
    w.cmdLsdcTxt->click();
    EXPECT_EQ(ui.calls(ScriptedUi::Kind::MessageBox).size(), 1);
    EXPECT_TRUE(platform::launchRequests().isEmpty());
    EXPECT_TRUE(QDir(platform::programFolder()).entryList({"更新至*"}).isEmpty());
}

}  // namespace
