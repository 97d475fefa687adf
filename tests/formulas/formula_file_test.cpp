// Reading a formula text file into the library (Command10).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringEncoder>

#include "formulas/formula_file.h"
#include "formulas/jiexi.h"
#include "formulas/library_fixture.h"
#include "platform/paths.h"
#include "platform/textfile.h"

using namespace formulas;
using libfix::Library;
using platform::MsgResult;
using platform::ScriptedUi;

namespace {

// Writes the lines as a Chinese Windows system writes them: GB18030 with CR LF.
QString writeGb(const QString& path, const QStringList& lines)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QStringEncoder gb("GB18030");
    f.write(gb(lines.join("\r\n") + "\r\n"));
    return path;
}

struct Command {
    QString initDir, filter, fileName;
    int refreshes = 0;
    FormulaFileCommand run()
    {
        return readFormulaTextFile({initDir, filter, fileName}, [this] { ++refreshes; });
    }
};

const QString kStats = QStringLiteral("　　　连准：2期；最大连错：5期；最大连对：3期；加权正确率：45.5%。");

}  // namespace

TEST(FormulaFile, AppendsTheAcceptedLinesRemovesDuplicatesAndTicksEveryFormula)
{
    Library lib;
    lib.put({"1|杀|L1B+L7B+5|[L生肖类]平1肖+特肖+5", "0|生|L2A|[L特码类]平2码"});
    Library::setTicks("00000");
    app::m1().intZhonglei = 9;
    const QString path = writeGb(lib.folder.path("a.txt"), {
        "[L生肖类]平1肖+特肖+5" + kStats,                          // the library has it: removed again
        "[L类公式]平1码+平2码=下期生生肖",                        // keep; sets the flag for the lines after
        "[L码双类]平3码",                                          // unknown category word: intZhonglei
        "",                                                        // blank: nothing
        "[L特码类]平1码+(SELECT MAX(L1A) FROM Lishi)",             // SQL
        "[L特码类]顺1码+平2码",                                    // unknown parameter word
        "[L特码类]平1码+Abs(L2A)",                                 // a function call
        "[L波色类]平1波+平2波=下期特码",                           // a tail without a kill/keep word: kill
        "[D大小类]平一码+落2肖",
    });
    Command c;
    lib.ui.answerFile(path);
    lib.ui.answerButton(MsgResult::Ok);   // look at the refused lines
    const FormulaFileCommand r = c.run();

    EXPECT_EQ(r.outcome, CommandOutcome::Done);
    EXPECT_TRUE(r.clearTypedBox());
    EXPECT_EQ(r.result.stored, 5);
    EXPECT_EQ(r.result.rejected, 3);
    EXPECT_EQ(c.refreshes, 1);
    EXPECT_EQ(lib.rows(), QStringList({
                              "1|杀|L1B+L7B+5|[L生肖类]平1肖+特肖+5",
                              "0|生|L2A|[L特码类]平2码",
                              "1|生|L1A+L2A|[L类公式]平1码+平2码=下期生生肖",
                              "9|生|L3A|[L码双类]平3码",
                              "0|杀|L1C+L2C|[L波色类]平1波+平2波=下期特码",
                              "10|杀|D1A+D2B|[D大小类]平一码+落2肖",
                          }));
    EXPECT_EQ(lib.idx(), Library::numbers(6));
    EXPECT_EQ(Library::ticks(7), "1111110");   // 1..n ticked, the ones above keep theirs
    EXPECT_TRUE(app::m1().bolKillMode);         // as the last tail left it
    EXPECT_EQ(platform::textfile::readLines(rejectedFormulaFile()),
              QStringList({"L1A+(SELECT MAX(L1A) FROM Lishi)", "顺1码+L2A", "L1A+Abs(L2A)"}));

    // the dialog: in 公式文本 with the text filter; the question after the refresh, the editor after OK
    ASSERT_EQ(lib.ui.calls().size(), 2);
    const auto dialog = lib.ui.calls(ScriptedUi::Kind::OpenFile).value(0);
    EXPECT_EQ(dialog.text, QDir(lib.folder.dir.path()).filePath("公式文本"));
    EXPECT_EQ(dialog.defaultText, "Text(*.txt)|*.txt");
    const auto question = lib.ui.calls(ScriptedUi::Kind::MessageBox).value(0);
    EXPECT_EQ(question.title, "无法识别公式");
    EXPECT_EQ(question.text, "公式文本文件中含有无法识别公式，是否查看这些公式？");
    EXPECT_EQ(question.buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(question.icon, platform::MsgIcon::Question);
    EXPECT_FALSE(question.busy);
    ASSERT_EQ(platform::launchRequests().size(), 1);
    EXPECT_EQ(platform::launchRequests()[0].target, lib.folder.path("无法识别公式.txt"));
    EXPECT_EQ(c.fileName, path);
    EXPECT_TRUE(lib.ui.problems().isEmpty());
}

TEST(FormulaFile, AFileWithNothingToStoreStillRenumbersAndTicksTheLibrary)
{
    Library lib;
    lib.put({"0|杀|L1A|a", "0|杀|L1A|a", "0|杀|L2A|b"});
    Library::setTicks("000");
    ASSERT_TRUE(platform::textfile::writeLines(rejectedFormulaFile(), {"from the last import"}));

    // an empty file: no message, the file of refused lines emptied
    {
        Command c;
        lib.ui.answerFile(writeGb(lib.folder.path("empty.txt"), {}));
        const FormulaFileCommand r = c.run();
        EXPECT_EQ(r.outcome, CommandOutcome::Done);
        EXPECT_FALSE(r.clearTypedBox());
        EXPECT_EQ(c.refreshes, 1);
        EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L2A|b"}));
        EXPECT_EQ(Library::ticks(2), "11");
        EXPECT_EQ(platform::textfile::readLines(rejectedFormulaFile()), QStringList());
        EXPECT_TRUE(lib.ui.calls(ScriptedUi::Kind::MessageBox).isEmpty());
    }
    // every line refused: the question, Cancel opens nothing
    {
        Command c;
        lib.ui.clear();
        lib.ui.answerFile(writeGb(lib.folder.path("bad.txt"), {"[L特码类]平1码;DROP TABLE Gongshi", "本期推荐"}));
        lib.ui.answerButton(MsgResult::Cancel);
        const FormulaFileCommand r = c.run();
        EXPECT_EQ(r.result.rejected, 2);
        EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L2A|b"}));
        EXPECT_EQ(lib.ui.calls(ScriptedUi::Kind::MessageBox).size(), 1);
        EXPECT_TRUE(platform::launchRequests().isEmpty());
        EXPECT_EQ(platform::textfile::readLines(rejectedFormulaFile())->size(), 2);
    }
}

TEST(FormulaFile, ACancelledDialogOrAnotherKindOfFileReadsNothing)
{
    Library lib;
    lib.put({"0|杀|L1A|a"});
    const QString good = writeGb(lib.folder.path("A.TXT"), {"[L特码类]平2码"});
    const QString other = writeGb(lib.folder.path("A.text"), {"[L特码类]平3码"});

    Command c;
    c.fileName = good;   // the name the dialog held from the last run is not read again
    lib.ui.answerFile({});
    EXPECT_EQ(c.run().outcome, CommandOutcome::Cancelled);
    lib.ui.answerFile(other);
    EXPECT_EQ(c.run().outcome, CommandOutcome::Cancelled);
    EXPECT_EQ(c.refreshes, 0);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a"}));
    EXPECT_FALSE(QFile::exists(rejectedFormulaFile()));

    lib.ui.answerFile(good);   // the upper-case ending is a text file all the same
    EXPECT_EQ(c.run().outcome, CommandOutcome::Done);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L2A|[L特码类]平2码"}));
    EXPECT_EQ(lib.ui.busyDepth(), 0);
}

TEST(FormulaFile, AFailureIsReportedAndChangesNothing)
{
    Library lib;
    lib.put({"0|杀|L1A|a", "0|杀|L1A|a"});
    Library::setTicks("00");

    // a file that cannot be read
    Command c;
    lib.ui.answerFile(lib.folder.path("gone.txt"));
    lib.ui.answerButton(MsgResult::Ok);
    EXPECT_EQ(c.run().outcome, CommandOutcome::Refused);
    // the database refuses the rebuild: a reader holds the table
    const QString path = writeGb(lib.folder.path("b.txt"), {"[L特码类]平2码"});
    {
        QSqlQuery reader(lib.db().handle());
        ASSERT_TRUE(reader.exec("SELECT * FROM Gongshi"));
        ASSERT_TRUE(reader.next());
        lib.ui.answerFile(path);
        lib.ui.answerButton(MsgResult::Ok);
        const FormulaFileCommand r = c.run();
        EXPECT_EQ(r.outcome, CommandOutcome::Refused);
        EXPECT_FALSE(r.clearTypedBox());
    }
    EXPECT_EQ(c.refreshes, 0);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L1A|a"}));
    EXPECT_EQ(Library::ticks(2), "00");
    const auto messages = lib.ui.calls(ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(messages.size(), 2);
    for (const auto& m : messages) {
        EXPECT_EQ(m.title, "读取公式文本失败");
        EXPECT_TRUE(m.text.startsWith("没有读入公式，软件中原有的公式没有改变。")) << m.text.toStdString();
    }
    EXPECT_TRUE(messages[0].text.contains("gone.txt"));
}

TEST(FormulaFile, ThePingweiEditionReadsIntoTheCurrentPositionOnly)
{
    Library lib(app::BanbenPingwei);
    app::m1().intPingWei = 4;
    Library::put(app::dbFormulaAt(2), {"0|杀|L1A|a"});
    app::m1().bolGsXzPos[2][1] = false;

    const QString path = writeGb(lib.folder.path("p.txt"), {"[L平位肖类]平1肖=下期生平位肖", "[L类公式]平1码=下期特码"});
    Command c;
    lib.ui.answerFile(path);
    EXPECT_EQ(c.run().outcome, CommandOutcome::Done);
    // 平位 reads the tail with its own rule: 下期特码 keeps, with the word 码
    EXPECT_EQ(lib.rows(), QStringList({"1|生|L1B|[L平位肖类]平1肖=下期生平位肖", "0|生|L1A|[L类公式]平1码=下期特码"}));
    EXPECT_EQ(Library::ticks(2), "11");
    EXPECT_EQ(Library::rows(app::dbFormulaAt(2)), QStringList({"0|杀|L1A|a"}));
    EXPECT_FALSE(app::m1().bolGsXzPos[2][1]);
    EXPECT_TRUE(app::m1().bolGsXzPos[1][1] == false && app::m1().bolGsXzPos[4][1]);
}

// A chain of 500,000 operators and parentheses 100,000 deep are refused lines, written to the
// file of refused lines like every other refused line: the expression alone, without the header
// and the tails. A short formula with a tail of a million characters is refused as a whole line
// too long, and written as it stands (cut before 连准). The lines beside them are stored; a file
// above the size limit is refused before it is read, and changes nothing.
TEST(FormulaFile, OutsizedLinesAreRefusedAndAnOutsizedFileIsNotRead)
{
    Library lib;
    lib.put({"0|杀|L1A|a"});
    const QString chain = QStringLiteral("平1码") + QStringLiteral("+平1码").repeated(250'000);   // ~1,000,000 characters
    const QString deep = QString(100'000, u'(') + u'1' + QString(100'000, u')');
    const QString tail = "[L类公式]平1码+平2码=下期杀生肖 " + QString(1'000'000, u'x');
    const QString path = writeGb(lib.folder.path("long.txt"), {"[L特码类]" + chain + "=下期杀特码" + kStats,
                                                               "[L特码类]平2码", "[L特码类]" + deep, tail + kStats});
    Command c;
    lib.ui.answerFile(path);
    lib.ui.answerButton(MsgResult::Cancel);   // do not look at the refused lines
    const FormulaFileCommand r = c.run();
    EXPECT_EQ(r.outcome, CommandOutcome::Done);
    EXPECT_EQ(r.result.stored, 1);
    EXPECT_EQ(r.result.rejected, 3);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L2A|[L特码类]平2码"}));
    const auto refused = platform::textfile::readLines(rejectedFormulaFile());
    ASSERT_TRUE(refused.has_value());
    ASSERT_EQ(refused->size(), 3);
    // (compared as a whole: a failure would print a million characters)
    EXPECT_TRUE(refused->at(0) == chain) << refused->at(0).left(40).toStdString();
    EXPECT_TRUE(refused->at(1) == deep) << refused->at(1).left(40).toStdString();
    EXPECT_TRUE(refused->at(2) == tail) << refused->at(2).left(40).toStdString();

    // one byte above the limit
    QFile big(lib.folder.path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray line = QByteArray("[L特码类]平3码\r\n").leftJustified(1024, ' ');
    for (qint64 n = 0; n <= platform::textfile::kMaxTextFileBytes; n += line.size()) big.write(line);
    big.close();
    ASSERT_GT(big.size(), platform::textfile::kMaxTextFileBytes);
    lib.ui.answerFile(big.fileName());
    lib.ui.answerButton(MsgResult::Ok);
    EXPECT_EQ(c.run().outcome, CommandOutcome::Refused);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L2A|[L特码类]平2码"}));
    const auto messages = lib.ui.calls(ScriptedUi::Kind::MessageBox);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().text.contains(QString::number(big.size()))) << messages.last().text.toStdString();
}

// A library file that cannot grow (the engine's page limit stands in for a full disk): the
// message gives the engine's own reason, not the rollback's, and the library is as it was.
TEST(FormulaFile, AFullDiskIsReportedAsSuch)
{
    Library lib;
    lib.put({"0|杀|L1A|a"});
    QSqlQuery q(lib.db().handle());
    ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
    QStringList lines;
    for (int i = 0; i < 3000; ++i) lines << QStringLiteral("[L特码类]平1码+%1").arg(i);
    const QString path = writeGb(lib.folder.path("many.txt"), lines);
    Command c;
    lib.ui.answerFile(path);
    lib.ui.answerButton(MsgResult::Ok);
    EXPECT_EQ(c.run().outcome, CommandOutcome::Refused);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a"}));
    const auto messages = lib.ui.calls(ScriptedUi::Kind::MessageBox);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains("database or disk is full")) << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains("回滚")) << messages[0].text.toStdString();
}
