// What the three readers of a history file do with lines that are no draw, with words about the
// numbers and with repeated issues: the import of the whole file (cmdRead), of the newer draws
// (cmdRdLst) and the online update (Command21) refuse a file with a bad line whole, naming the
// line, read letters as separators, and name the lines passed over for repeating an issue in their
// closing message. The newer draws and the online update pass over old lines unread.
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "formulas/local_server.h"
#include "history/window_fixture.h"

using libfix::LocalServer;
using platform::MsgResult;
using platform::ScriptedUi;

namespace {

enum class Reader { WholeFile, NewerDraws, Online };

const char* name(Reader r)
{
    return r == Reader::WholeFile ? "whole file" : r == Reader::NewerDraws ? "newer draws" : "online";
}

class HistoryRefusals : public HistoryWindowTest {
protected:
    // Reads the lines with the reader given; the confirmation and every message answered OK.
    void read(app::frmMain& w, Reader reader, const QStringList& lines)
    {
        const QByteArray bytes = (lines.join("\r\n") + "\r\n").toUtf8();
        ui.clear();
        ui.answerButton(MsgResult::Ok);
        if (reader == Reader::Online) {
            ui.answerButton(MsgResult::Ok);
            server.route("/lhls/lhls.txt", {200, bytes});
            w.Command21->click();
            return;
        }
        QDir(folder.dir.path()).mkpath("历史号码");
        const QString path = folder.path("历史号码/h.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ui.answerFile(path);
        ui.answerButton(MsgResult::Ok);
        (reader == Reader::WholeFile ? w.cmdRead : w.cmdRdLst)->click();
    }
    QList<ScriptedUi::Call> messages() const { return ui.calls(ScriptedUi::Kind::MessageBox); }

    LocalServer server;
};

// The file holds 210 draws (over 6400 bytes, so the online update reads it), the 150th being
// the bad line; the history holds the first 100.
TEST_F(HistoryRefusals, ALineThatIsNoDrawRefusesTheFileInEveryReader)
{
    struct Bad {
        const char* line;
        const char* why;
    };
    const Bad bads[] = {
        {"2025150 00 02 03 04 05 06 07", "号码 00 不在 01 到 49 之间"},
        {"2025150 01 02 03 04 05 06 50", "号码 50 不在 01 到 49 之间"},
        {"2025150 05 05 05 05 05 05 05", "号码 05 重复"},
        {"2025150 01 02 03 04 05 06", "这一行有 6 个"},
        {"2025150 ab cd ef gh ij kl mn", "这一行有 0 个"},
        {"第一百五十期 一 二 三 四 五 六 七", "行首没有七位数字的期号"},
        {"2025150 01 02 03 04 05 06 07 8", "有不成两位数的数字"},
    };
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 100));
    for (const Bad& bad : bads) {
        QStringList lines = drawLines(2025001, 210);
        lines[149] = QString::fromUtf8(bad.line);
        for (Reader reader : {Reader::WholeFile, Reader::NewerDraws, Reader::Online}) {
            SCOPED_TRACE(std::string(name(reader)) + ": " + bad.line);
            read(w, reader, lines);
            EXPECT_EQ(storedIssues(), range(2025001, 100));
            ASSERT_EQ(messages().size(), 2);
            const QString said = messages()[1].text;
            EXPECT_TRUE(said.contains("原有的历史号码没有改变")) << said.toStdString();
            EXPECT_TRUE(said.contains("第 150 行")) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8(bad.line))) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8(bad.why))) << said.toStdString();
        }
    }
    EXPECT_EQ(w.MSFlexGrid1->rows(), 101);
}

// Lines copied from a web page, with words about the numbers, read as the draws they hold.
TEST_F(HistoryRefusals, LettersAreSeparatorsInEveryReader)
{
    const QStringList lettered = {"2025001期 01 02 03 04 05 06 特 07", "2025002 期 01 02 03 04 05 06 07",
                                  "2025003 01 02 03 04 05 06 07 abc"};
    for (Reader reader : {Reader::WholeFile, Reader::NewerDraws, Reader::Online}) {
        SCOPED_TRACE(name(reader));
        app::frmMain& w = startWith(app::BanbenTema);
        // the online update reads only a file longer than 6400 bytes: the lettered lines come first
        read(w, reader, reader == Reader::Online ? lettered + drawLines(2025004, 220) : lettered);
        ASSERT_EQ(messages().size(), 1) << messages().value(1).text.toStdString();
        auto q = app::dbFormula().select("SELECT SQQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A FROM Lishi "
                                         "WHERE SQQH <= 2025003 ORDER BY SQQH");
        ASSERT_TRUE(q);
        QStringList rows;
        while (q->next()) {
            QStringList row;
            for (int c = 0; c < 8; ++c) row << q->value(c).toString();
            rows << row.join(' ');
        }
        EXPECT_EQ(rows, QStringList({"2025001 1 2 3 4 5 6 7", "2025002 1 2 3 4 5 6 7", "2025003 1 2 3 4 5 6 7"}));
    }
}

// With draws up to 2025003 stored, a bad line of an issue already stored stands in the way of no
// newer draw; a bad line above the newest stored issue still refuses the file.
TEST_F(HistoryRefusals, OldLinesArePassedOverByTheNewerDrawsAndTheOnlineUpdate)
{
    for (Reader reader : {Reader::NewerDraws, Reader::Online}) {
        SCOPED_TRACE(name(reader));
        app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 3));
        const QStringList file = QStringList{"2025002 01 02 03 04 05 06 50"} + drawLines(2025004, 220);
        read(w, reader, file);
        EXPECT_EQ(storedIssues(), range(2025001, 223));
        EXPECT_EQ(messages().size(), 1) << messages().value(1).text.toStdString();

        app::frmMain& again = startWith(app::BanbenTema, drawLines(2025001, 3));
        read(again, reader, file + QStringList{"2025500 01 02 03 04 05 06 50"});
        EXPECT_EQ(storedIssues(), range(2025001, 3));
        ASSERT_EQ(messages().size(), 2);
        EXPECT_TRUE(messages()[1].text.contains("第 222 行")) << messages()[1].text.toStdString();
    }
}

// 302 lines of which two repeat an issue of an earlier line give 300 draws; the closing message
// says how many lines were passed over and which issue they repeat first. A file without repeats
// closes without a message.
TEST_F(HistoryRefusals, RepeatedIssuesAreNamedInTheClosingMessage)
{
    QStringList lines = drawLines(2025001, 300);
    lines.insert(200, drawLine(2025150, pattern(2025151)));   // the same issue, other numbers
    lines.insert(260, drawLine(2025120, pattern(2025120)));
    for (Reader reader : {Reader::WholeFile, Reader::NewerDraws, Reader::Online}) {
        SCOPED_TRACE(name(reader));
        app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 100));
        read(w, reader, lines);
        EXPECT_EQ(storedIssues(), range(2025001, 300));
        ASSERT_EQ(messages().size(), 2);
        EXPECT_EQ(messages()[1].text, "历史号码已读入。文件中有 2 行的期号与前面的行重复（第一个是 2025150 期），这些行没有读入。");
        EXPECT_EQ(messages()[1].title, "读入历史");
        EXPECT_FALSE(messages()[1].busy);
        auto q = app::dbFormula().select("SELECT L7A FROM Lishi WHERE SQQH = 2025150");
        ASSERT_TRUE(q && q->next());
        EXPECT_EQ(q->value(0).toInt(), pattern(2025150)[7]);   // the first line of the issue

        read(w, reader, drawLines(2025001, 310));
        EXPECT_EQ(storedIssues(), range(2025001, 310));
        EXPECT_EQ(messages().size(), 1);
    }
}

}  // namespace
