// The two imports as logic, on copies of the shipped database: what they store, what they pass
// over, and that a refused file or a failing database leaves the history and the program-wide
// state as they were.
#include <QSqlRecord>

#include "history/history_fixture.h"
#include "history/history_import.h"
#include "history/lishi_record.h"
#include "history/lishi_table.h"
#include "platform/textfile.h"

using history::importNewerDraws;
using history::importWholeHistory;
using Numbers = std::array<int16_t, 8>;

namespace {

// Three valid draws in issue order; the third holds its numbers out of ascending order.
const QStringList kFixture = {
    "2007001 10 20 30 40 45 49 07",
    "2007002 01 02 03 04 05 06 07",
    "2007003 25 03 48 12 07 36 49",
};

// Each test starts from the default state of the special-number edition.
class Imports : public ::testing::Test {
protected:
    void SetUp() override { history_test::resetState(); }
};

TEST_F(Imports, WholeFileReplacesTheHistoryAndStoresTheBuiltRows)
{
    history_test::Databases dbs;
    // A prior history of 2006001 shows that the whole-file import replaces the table: that issue
    // is gone afterwards.
    ASSERT_TRUE(importWholeHistory(dbs.all(), {"2006001 01 02 03 04 05 06 07"}).ok);
    const auto r = importWholeHistory(dbs.all(), kFixture);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // added holds one count per database passed in.
    EXPECT_EQ(r.added, QList<int>{3});
    EXPECT_EQ(dbs.issues(), (QList<int>{2007001, 2007002, 2007003}));

    // The stored row of 2007001 carries the builder's columns; the work columns stay NULL.
    QSqlQuery q(dbs.db());
    ASSERT_TRUE(q.exec("SELECT * FROM Lishi WHERE SQQH = 2007001") && q.next());
    EXPECT_EQ(q.value("PF").toInt(), 194);
    EXPECT_EQ(q.value("PFH").toInt(), 5);
    EXPECT_EQ(q.value("D7A").toInt(), 7);
    // Columns the builder does not set are stored as NULL.
    EXPECT_TRUE(q.value("canshu").isNull());
    EXPECT_TRUE(q.value("GSCS").isNull());

    // The line rule's state as the last line left it.
    EXPECT_EQ(app::m1().lngQihao, 2007003);
    // Index 0 stays 0 and the numbers keep the file's order, unsorted.
    EXPECT_EQ(app::m1().intLuoHaoma, (Numbers{0, 25, 3, 48, 12, 7, 36, 49}));
}

TEST_F(Imports, WholeFileWithRepeatAndTrailingBlankLine)
{
    history_test::Databases dbs;
    QStringList lines = kFixture;
    // A second line for 2007002 and a trailing blank line: the repeat is counted and not stored,
    // and the blank line is no error.
    lines << "2007002 11 12 13 14 15 16 17" << "";
    const auto r = importWholeHistory(dbs.all(), lines);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.repeated, 1);
    EXPECT_EQ(dbs.issues(), (QList<int>{2007001, 2007002, 2007003}));
    QSqlQuery q(dbs.db());
    ASSERT_TRUE(q.exec("SELECT L1A FROM Lishi WHERE SQQH = 2007002") && q.next());
    // L1A is 1, from the first 2007002 line; the repeat with 11 is passed over.
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(Imports, ARefusedFileChangesNothing)
{
    history_test::Databases dbs;
    ASSERT_TRUE(importWholeHistory(dbs.all(), kFixture).ok);
    app::Module1& m = app::m1();
    // A value no import would leave, so any change to the program-wide state shows.
    m.lngQihao = 2007004;
    const Numbers numbers = m.intLuoHaoma;
    const auto sx = m.strSxHaoma;

    // The files to refuse are one with a six-number second line, one with no lines and one of
    // blank lines only; both imports refuse each of them.
    for (const QStringList& file : {QStringList{"2008001 01 02 03 04 05 06 07", "2008002 01 02 03 04 05 06"},
                                    QStringList{}, QStringList{"", ""}}) {
        const auto whole = importWholeHistory(dbs.all(), file);
        EXPECT_FALSE(whole.ok);
        EXPECT_FALSE(whole.error.isEmpty());
        const auto newer = importNewerDraws(dbs.all(), file);
        EXPECT_FALSE(newer.ok);
        EXPECT_EQ(dbs.issues(), (QList<int>{2007001, 2007002, 2007003}));
        EXPECT_EQ(m.lngQihao, 2007004);
        EXPECT_EQ(m.intLuoHaoma, numbers);
        EXPECT_EQ(m.strSxHaoma, sx);
    }
}

TEST_F(Imports, AFailingDatabaseRollsBackEveryTable)
{
    // Two database copies, so a failure in the second must also undo the first.
    history_test::Databases dbs(2);
    ASSERT_TRUE(importWholeHistory(dbs.all(), kFixture).ok);
    // The second database refuses rows: its table lacks a column the builder sets.
    QSqlQuery q(dbs.db(1));
    // With QHW renamed, every insert into the second database fails.
    ASSERT_TRUE(q.exec("ALTER TABLE Lishi RENAME COLUMN QHW TO QHW_old"));
    const auto r = importWholeHistory(dbs.all(), {"2008001 01 02 03 04 05 06 07"});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("QHW")) << r.error.toStdString();
    // Both databases keep the earlier history, and lngQihao stays at 2007003, where the last
    // successful import left it.
    EXPECT_EQ(dbs.issues(0), (QList<int>{2007001, 2007002, 2007003}));
    EXPECT_EQ(dbs.issues(1), (QList<int>{2007001, 2007002, 2007003}));
    EXPECT_EQ(app::m1().lngQihao, 2007003);
}

TEST_F(Imports, NewerDrawsAppendOnlyAboveTheNewestStoredIssue)
{
    history_test::Databases dbs;
    ASSERT_TRUE(importWholeHistory(dbs.all(), kFixture.mid(0, 2)).ok);
    // The file repeats the history, holds an older issue out of order and a new one twice.
    const QStringList file = {"2007001 41 42 43 44 45 46 47", "2007002 01 02 03 04 05 06 07",
                              "2007005 11 12 13 14 15 16 17", "2006100 01 02 03 04 05 06 07",
                              "2007003 25 03 48 12 07 36 49", "2007005 21 22 23 24 25 26 27", ""};
    const auto r = importNewerDraws(dbs.all(), file);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The newest stored issue is 2007002, so 2007005 (its first line) and 2007003 are added even
    // out of order; 2007001, 2007002 and 2006100 are not newer, and the second 2007005 repeats an
    // issue.
    EXPECT_EQ(r.added, QList<int>{2});
    EXPECT_EQ(dbs.issues(), (QList<int>{2007001, 2007002, 2007003, 2007005}));
    QSqlQuery q(dbs.db());
    ASSERT_TRUE(q.exec("SELECT L1A FROM Lishi WHERE SQQH IN (2007001, 2007005) ORDER BY SQQH"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 10);   // the stored draw stays as it was
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 11);   // the first of the repeated new issue

    // Nothing newer: nothing added, still a success.
    const auto again = importNewerDraws(dbs.all(), file);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.added, QList<int>{0});
}

TEST_F(Imports, NewerDrawsIntoAnEmptyHistoryTakeEveryLine)
{
    history_test::Databases dbs;
    // With no stored issue, every line counts as newer.
    const auto r = importNewerDraws(dbs.all(), kFixture);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(dbs.issues(), (QList<int>{2007001, 2007002, 2007003}));
}

// 平位: every position's database, each by its own newest issue.
TEST_F(Imports, EveryPositionDatabase)
{
    history_test::resetState(app::BanbenPingwei);
    history_test::Databases dbs(6);
    ASSERT_TRUE(importWholeHistory(dbs.all(), kFixture.mid(0, 1)).ok);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(dbs.issues(p), QList<int>{2007001});
    QSqlQuery q(dbs.db(2));
    // Emptying the third database gives it no newest issue: it takes all three lines while the
    // others, holding 2007001, take two.
    ASSERT_TRUE(q.exec("DELETE FROM Lishi"));
    const auto r = importNewerDraws(dbs.all(), kFixture);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.added, (QList<int>{2, 2, 3, 2, 2, 2}));
    for (int p = 0; p < 6; ++p) EXPECT_EQ(dbs.issues(p), (QList<int>{2007001, 2007002, 2007003})) << p;
}

TEST_F(Imports, TheRealHistoryImportsWithTheBuildersColumns)
{
    const QString path = QStringLiteral(TEST_DATA_DIR "/marksix-1993-2025.txt");
    // Fails rather than skips when the data file is not present.
    ASSERT_TRUE(QFile::exists(path)) << "the real history is not there: " << path.toStdString();
    history_test::Databases dbs;
    const auto r = history::importWholeHistoryFile(dbs.all(), path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.added, QList<int>{4288});

    QSqlQuery q(dbs.db());
    // The rows are read once in issue order, so a forward-only query is enough.
    q.setForwardOnly(true);
    ASSERT_TRUE(q.exec("SELECT * FROM Lishi ORDER BY SQQH"));
    const QStringList& cols = history::LishiRecord::columnNames();
    int rows = 0, first = 0, last = 0;
    // Each stored row is rebuilt by placing its issue and numbers in the program-wide state and
    // calling the whole-file builder; every column the builder names must have a value equal to
    // the stored one.
    while (q.next()) {
        ++rows;
        app::Module1& m = app::m1();
        m.lngQihao = q.value("SQQH").toInt();
        for (int i = 1; i <= 7; ++i) m.intLuoHaoma[i] = static_cast<int16_t>(q.value(QString("L%1A").arg(i)).toInt());
        const auto rec = history::BuildLishiRecord(history::LishiWriterKind::WholeFile);
        for (int c = 0; c < cols.size(); ++c) {
            ASSERT_TRUE(rec.values[c].has_value());
            ASSERT_EQ(q.value(cols[c]).toInt(), *rec.values[c]) << m.lngQihao << " " << cols[c].toStdString();
        }
        if (rows == 1) first = m.lngQihao;
        last = m.lngQihao;
    }
    EXPECT_EQ(rows, 4288);
    EXPECT_EQ(first, 1993001);
    EXPECT_EQ(last, 2025134);
}

}  // namespace

// A history file above the size limit is refused before it is read: the message names its size,
// and the history is as it was.
TEST_F(Imports, AnOutsizedFileIsRefusedUnread)
{
    history_test::Databases dbs;
    ASSERT_TRUE(importWholeHistory(dbs.all(), kFixture).ok);
    const QString path = dbs.folder() + "/big.txt";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2008001 01 02 03 04 05 06 07\r\n");
    // One draw line followed by kMaxHistoryFileBytes newlines, so the file is larger than the
    // limit by the length of that first line.
    f.write(QByteArray(platform::textfile::kMaxHistoryFileBytes, '\n'));
    f.close();
    // Both modes are checked: true uses the whole-file writer and false uses the newer-draws
    // writer.
    for (bool whole : {true, false}) {
        const auto r = history::importHistoryFile(dbs.all(), path, whole,
                                                  whole ? history::LishiWriterKind::WholeFile : history::LishiWriterKind::Newer);
        EXPECT_FALSE(r.ok);
        // The refusal names the file's size in bytes, and the stored history is unchanged.
        EXPECT_TRUE(r.error.contains(QString::number(f.size()))) << r.error.toStdString();
        EXPECT_EQ(dbs.issues(), (QList<int>{2007001, 2007002, 2007003}));
    }
}
