#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db.h"
#include "platform/paths.h"

using namespace platform;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        // A database file as the build ships it: made outside the helper.
        {
            Database maker;
            QFile f(dir.filePath("t.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();  // an empty file is a valid empty SQLite database
            ASSERT_TRUE(maker.open("t.mdb")) << maker.lastError().toStdString();
            ASSERT_TRUE(maker.exec("CREATE TABLE Lishi (SQQH INTEGER, L1A INTEGER, GSZCS TEXT)"));
            ASSERT_TRUE(maker.exec("CREATE UNIQUE INDEX SQQH ON Lishi (SQQH)"));
        }
    }
    void TearDown() override { setProgramFolder(QString()); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(DatabaseTest, OpeningAMissingFileFailsAndCreatesNothing)
{
    Database db;
    EXPECT_FALSE(db.open("formula.mdb"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.lastError().contains("formula.mdb")) << db.lastError().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("formula.mdb")));

    const QString absolute = dir.filePath("sub folder/其他.mdb");
    EXPECT_FALSE(db.open(absolute));
    EXPECT_FALSE(QFile::exists(absolute));
    EXPECT_FALSE(db.exec("SELECT 1"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"t.mdb"});
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseIsReported)
{
    QFile f(dir.filePath("junk.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Database db;
    EXPECT_FALSE(db.open("junk.mdb"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().isEmpty());
}

TEST_F(DatabaseTest, ValuesAreBoundNeverSpliced)
{
    Database db;
    ASSERT_TRUE(db.open("t.mdb"));
    const QString hostile = QStringLiteral("x'); DROP TABLE Lishi; --");
    ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, L1A, GSZCS) VALUES (?, ?, ?)", {2015001, 7, hostile}));
    EXPECT_TRUE(db.hasTable("Lishi"));
    EXPECT_EQ(db.scalar("SELECT GSZCS FROM Lishi WHERE SQQH = ?", {2015001}).toString(), hostile);
    EXPECT_FALSE(db.scalar("SELECT L1A FROM Lishi WHERE SQQH = ?", {1}).isValid());
}

TEST_F(DatabaseTest, ErrorsAreReportedWithTheEngineText)
{
    Database db;
    ASSERT_TRUE(db.open("t.mdb"));
    EXPECT_FALSE(db.exec("SELECT nosuchcolumn FROM Lishi"));
    EXPECT_TRUE(db.lastError().contains("nosuchcolumn")) << db.lastError().toStdString();
    ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH) VALUES (?)", {2015001}));
    EXPECT_TRUE(db.lastError().isEmpty());
    // The index on SQQH admits one row per issue.
    EXPECT_FALSE(db.exec("INSERT INTO Lishi (SQQH) VALUES (?)", {2015001}));
    EXPECT_FALSE(db.select("SELEC * FROM Lishi").has_value());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    Database db;
    ASSERT_TRUE(db.open("t.mdb"));
    {
        Transaction t(db);
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH) VALUES (?)", {2015001}));
        ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH) VALUES (?)", {2015002}));
        // leaves scope without commit: a failed import
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Lishi").toInt(), 0);
    {
        Transaction t(db);
        ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH) VALUES (?)", {2015003}));
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.active());
    }
    {
        Transaction t(db);
        ASSERT_TRUE(db.exec("DELETE FROM Lishi"));
        t.rollback();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Lishi").toInt(), 1);
    // What was committed is in the file: another connection sees it.
    Database other;
    ASSERT_TRUE(other.open(dir.filePath("t.mdb")));
    EXPECT_EQ(other.scalar("SELECT SQQH FROM Lishi").toInt(), 2015003);
}

TEST_F(DatabaseTest, FieldsAreFoundInAnyLetterCase)
{
    Database db;
    ASSERT_TRUE(db.open("t.mdb"));
    ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, L1A) VALUES (?, ?)", {2015001, 12}));
    auto q = db.select("SELECT * FROM lishi ORDER BY sqqh");
    ASSERT_TRUE(q.has_value());
    ASSERT_TRUE(q->next());
    EXPECT_EQ(field(*q, "SQQH").toInt(), 2015001);
    EXPECT_EQ(field(*q, "sqqh").toInt(), 2015001);
    EXPECT_EQ(field(*q, "l1a").toInt(), 12);
    EXPECT_TRUE(field(*q, "GszCs").isNull());
    EXPECT_FALSE(field(*q, "NoSuchField").isValid());
    EXPECT_EQ(fieldIndex(q->record(), "gszcs"), 2);
    EXPECT_EQ(db.columns("LISHI"), (QStringList{"SQQH", "L1A", "GSZCS"}));
}

TEST_F(DatabaseTest, CloseAndReopen)
{
    Database db;
    ASSERT_TRUE(db.open("t.mdb"));
    ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH) VALUES (?)", {2015001}));
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.exec("SELECT 1"));
    ASSERT_TRUE(db.reopen());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Lishi").toInt(), 1);
    EXPECT_EQ(db.path(), dir.filePath("t.mdb"));

    // Two handles on one file have connections of their own.
    Database second;
    ASSERT_TRUE(second.open("t.mdb"));
    EXPECT_NE(second.connectionName(), db.connectionName());
    second.close();
    EXPECT_TRUE(db.isOpen());
}

// A disk that fills during the commit (a file size limit on the process stands in for it): the
// engine ends the transaction itself, the rollback that follows finds none, and lastError() still
// gives the commit's own failure. The file keeps its rows. Runs in a child process, which alone
// takes the limit.
TEST_F(DatabaseTest, AFullDiskAtCommitReportsTheFailureNotTheRollback)
{
    Database db;
    ASSERT_TRUE(db.open("t.mdb"));
    ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, L1A) VALUES (1, 1)"));
    const qint64 size = QFileInfo(db.path()).size();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(size + 1024), rlim_t(size + 1024)};
        setrlimit(RLIMIT_FSIZE, &limit);
        Transaction t(db);
        // Rows that stay in the page cache until the commit writes them out.
        for (int i = 2; i < 200; ++i)
            if (!db.exec("INSERT INTO Lishi (SQQH, L1A, GSZCS) VALUES (?, ?, ?)", {i, i, QString(500, u'x')})) _exit(2);
        if (t.commit()) _exit(3);
        const QString error = db.lastError();
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        // the engine's words for a write that did not fit: "disk I/O error" or "database or disk is full"
        const bool real = error.startsWith(QStringLiteral("无法提交事务")) &&
                          (error.contains("disk I/O error") || error.contains("database or disk is full"));
        _exit(real && !error.contains(QStringLiteral("回滚")) ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Lishi").toInt(), 1);
}
