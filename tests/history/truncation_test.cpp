// The history pop-up menu and its truncations through the backup file "lsbf.txt": the issue of
// the row clicked, the two input boxes, the rebuild of the kept draws, the compaction of the
// special-number edition, and the 平位 edition's six databases.
#include <QFile>
#include <QMenu>

#include "history/history_maintenance.h"
#include "history/lishi_record.h"
#include "history/window_fixture.h"
#include "platform/paths.h"
#include "platform/textfile.h"

using platform::MsgResult;
using platform::ScriptedUi;

namespace {

QStringList backupLines()
{
    return platform::textfile::readLines(platform::programFile("lsbf.txt")).value_or(QStringList{"<none>"});
}

class Truncation : public HistoryWindowTest {
protected:
    // A mouse button released over row r of the history grid (the press made it the current row).
    void releaseOnRow(app::frmMain& w, int r, int button)
    {
        w.MSFlexGrid1->setRow(r);
        w.MSFlexGrid1->setCol(3);
        emit w.MSFlexGrid1->mouseUp(button, 0, 10, 10);
    }
    QList<ScriptedUi::Call> inputs() const { return ui.calls(ScriptedUi::Kind::InputBox); }
};

TEST_F(Truncation, RightClickOffersTheIssueBeforeTheRowAndKeepsTheDrawsUpToIt)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2014001, 20));
    releaseOnRow(w, 16, platform::FlexGrid::LeftButton);   // 2014016
    EXPECT_EQ(w.lngQihaoSel, 2014016);
    EXPECT_FALSE(w.mnuLsgl->isVisible());
    EXPECT_EQ(w.MSFlexGrid1->col(), 0);
    releaseOnRow(w, 16, platform::FlexGrid::RightButton);
    EXPECT_TRUE(w.mnuLsgl->isVisible());
    w.mnuLsgl->hide();

    ui.answerInput(std::nullopt);   // the offered answer is looked at below
    w.mnuDlzd->trigger();
    ASSERT_EQ(inputs().size(), 1);
    EXPECT_EQ(inputs()[0].defaultText, "2014015");
    EXPECT_EQ(inputs()[0].text, history::kTruncateToPrompt);
    EXPECT_EQ(inputs()[0].title, "删除期数");

    ui.answerInput("2014015");
    w.mnuDlzd->trigger();
    EXPECT_EQ(storedIssues(), range(2014001, 15));
    EXPECT_EQ(backupLines(), drawLines(2014001, 15));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 16);
    EXPECT_EQ(w.Text1->text(), "2014016");
    EXPECT_EQ(w.Text3->text(), "2014015");
    EXPECT_EQ(w.lngQihaoSel, 2014016);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(w.MaskEdBox1[i]->displayText(), "__");
    EXPECT_TRUE(w.bolLuruSuo);
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());
    // The special-number edition compacts its database, whose copy stays.
    EXPECT_TRUE(QFile::exists(platform::programFile("formulaTmp.mdb")));
    EXPECT_TRUE(app::dbFormula().isOpen());
    EXPECT_TRUE(ui.calls(ScriptedUi::Kind::MessageBox).isEmpty());
}

// The answers of both input boxes and what they keep; nothing, not even the backup file, changes
// for an answer that is not above 0.
TEST_F(Truncation, AnswersOfTheTwoInputBoxes)
{
    const QList<int> before = {2014148, 2014149, 2014150, 2015001, 2015002};
    QStringList lines;
    for (int issue : before) lines << drawLine(issue, pattern(issue));
    struct Case {
        QAction* app::frmMain::*item;
        std::optional<QString> answer;
        QList<int> kept;   // empty answer kept: nothing changes
        bool changes;
    };
    const Case cases[] = {
        {&app::frmMain::mnuDlzd, "2015000", {2014148, 2014149, 2014150}, true},
        {&app::frmMain::mnuDlzd, "2015002", before, true},
        {&app::frmMain::mnuDlzd, "2099999", before, true},
        {&app::frmMain::mnuDlzd, "1", {}, true},
        {&app::frmMain::mnuDlzd, std::nullopt, before, false},
        {&app::frmMain::mnuDlzd, "", before, false},
        {&app::frmMain::mnuDlzd, "二〇一五", before, false},
        {&app::frmMain::mnuDlzd, "0", before, false},
        {&app::frmMain::mnuDlzd, "-5", before, false},
        {&app::frmMain::mnuDlzd, "99999999999", before, false},
        {&app::frmMain::mnuEszhzd, "1", {2014148, 2014149, 2014150, 2015001}, true},
        {&app::frmMain::mnuEszhzd, "2", {2014148, 2014149, 2014150}, true},
        {&app::frmMain::mnuEszhzd, "3", {2014148, 2014149}, true},
        {&app::frmMain::mnuEszhzd, "5", {}, true},
        {&app::frmMain::mnuEszhzd, "9", {}, true},
        {&app::frmMain::mnuEszhzd, "abc", before, false},
        {&app::frmMain::mnuEszhzd, std::nullopt, before, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.answer.value_or("<Cancel>").toStdString();
        app::frmMain& w = startWith(app::BanbenTema, lines);
        platform::textfile::writeLines(platform::programFile("lsbf.txt"), {"earlier"});
        ui.clear();
        ui.answerInput(c.answer);
        (w.*c.item)->trigger();
        EXPECT_EQ(storedIssues(), c.kept) << name;
        QStringList keptLines;
        for (int issue : c.kept) keptLines << drawLine(issue, pattern(issue));
        EXPECT_EQ(backupLines(), c.changes ? keptLines : QStringList{"earlier"}) << name;
        EXPECT_EQ(w.MSFlexGrid1->rows(), c.kept.size() + 1) << name;
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(w.Text1->text(), QString::number(c.kept.last() + 1)) << name;
        }
        EXPECT_TRUE(ui.calls(ScriptedUi::Kind::MessageBox).isEmpty()) << name;
        EXPECT_EQ(ui.busyDepth(), 0) << name;
    }
    // The count box offers 1.
    EXPECT_EQ(inputs()[0].defaultText, "1");
    EXPECT_EQ(inputs()[0].text, history::kTruncateCountPrompt);
}

// Every kept draw is derived afresh, each with its own zodiac year, as an import of the same
// lines would derive it.
TEST_F(Truncation, RebuiltDrawsAreDerivedAsImportedOnes)
{
    // Draws on both sides of the lunar New Year of 2014 (serial 13 is the last before it).
    QStringList lines;
    for (int issue : {2014011, 2014012, 2014013, 2014014, 2014015, 2014016})
        lines << drawLine(issue, {0, 25, 3, 48, 12, 7, 36, 49});
    app::frmMain& w = startWith(app::BanbenTema, lines);
    auto rows = [] {
        QList<QList<int>> out;
        auto q = app::dbFormula().select("SELECT * FROM Lishi ORDER BY SQQH");
        while (q && q->next()) {
            QList<int> row;
            for (const QString& c : history::LishiRecord::columnNames()) row << platform::field(*q, c).toInt();
            out << row;
        }
        return out;
    };
    const QList<QList<int>> imported = rows();
    ui.answerInput("2014015");
    w.mnuDlzd->trigger();
    const QList<QList<int>> rebuilt = rows();
    ASSERT_EQ(rebuilt.size(), 5);
    EXPECT_EQ(rebuilt, imported.mid(0, 5));
    // By age, 25 is the zodiac of its own year (蛇 before the New Year, 马 after it): 1 on both
    // sides; the values of the wrong year would give 蛇 the value 2.
    const int b = history::LishiRecord::columnIndex("L1B");
    for (const QList<int>& row : rebuilt) EXPECT_EQ(row[b], 1);
}

TEST_F(Truncation, PingweiRebuildsEveryPositionFromTheShownOne)
{
    app::frmMain& w = startWith(app::BanbenPingwei, drawLines(2025001, 8));
    w.Option4[2]->setChecked(true);
    ui.answerInput("3");
    w.mnuEszhzd->trigger();
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(storedIssues(p), range(2025001, 5)) << p;
    EXPECT_TRUE(w.Option4[1]->isChecked());
    EXPECT_EQ(w.MSFlexGrid1->rows(), 6);
    EXPECT_FALSE(QFile::exists(platform::programFile("formulaTmp.mdb")));   // no compaction here
}

// A backup file that is not a history file leaves the history as it was, and the user is told.
TEST_F(Truncation, RebuildRefusesAForeignBackupFile)
{
    app::frmMain& w = startWith(app::BanbenPingte, drawLines(2025001, 4));
    platform::textfile::writeLines(platform::programFile("lsbf.txt"), {"2025001 01 02 03 04 05 06 07", "<html>"});
    ui.answerButton(MsgResult::Ok);
    w.Dqzd();
    EXPECT_EQ(storedIssues(), range(2025001, 4));
    ASSERT_EQ(ui.calls(ScriptedUi::Kind::MessageBox).size(), 1);
    EXPECT_TRUE(ui.calls(ScriptedUi::Kind::MessageBox)[0].text.contains("原有的历史号码没有改变"));
    EXPECT_FALSE(w.bolLuruSuo);
}

// The grid's mouse handler with only the heading row does nothing, and no menu opens.
TEST_F(Truncation, MouseOnAnEmptyHistoryDoesNothing)
{
    app::frmMain& w = startWith(app::BanbenTema);
    ASSERT_EQ(w.MSFlexGrid1->rows(), 1);
    w.lngQihaoSel = 77;
    emit w.MSFlexGrid1->mouseUp(platform::FlexGrid::RightButton, 0, 5, 5);
    EXPECT_EQ(w.lngQihaoSel, 77);
    EXPECT_FALSE(w.mnuLsgl->isVisible());
}

}  // namespace
