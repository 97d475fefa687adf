// The six 平位 databases change together: one transaction over all of them, so that a failure or
// a kill at any point leaves every file with the old history or every file with the new; and a
// full disk is reported as what it is.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "history/history_fixture.h"
#include "history/history_import.h"
#include "history/lishi_table.h"

using history::importWholeHistory;

namespace {

const QStringList kOld = {"2007001 10 20 30 40 45 49 07", "2007002 01 02 03 04 05 06 07"};
const QStringList kNew = {"2008001 11 12 13 14 15 16 17", "2008002 21 22 23 24 25 26 27",
                          "2008003 31 32 33 34 35 36 37"};

class OneTransaction : public ::testing::Test {
protected:
    void SetUp() override { history_test::resetState(app::BanbenPingwei); }
    void TearDown() override { history::setWriteStepHook({}); }

    // The issues of every file, read through connections of their own.
    static QList<QList<int>> allIssues(const history_test::Databases& dbs)
    {
        QList<QList<int>> out;
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("check-%1").arg(i);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(dbs.db(i).databaseName());
                EXPECT_TRUE(db.open());
                QList<int> issues;
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec("SELECT SQQH FROM Lishi ORDER BY SQQH")) << q.lastError().text().toStdString();
                while (q.next()) issues << q.value(0).toInt();
                out << issues;
            }
            QSqlDatabase::removeDatabase(name);
        }
        return out;
    }
    static QList<QList<int>> sixTimes(const QList<int>& issues) { return QList<QList<int>>(6, issues); }
};

// Every writer of the history, with a failure injected after the first file took its part.
TEST_F(OneTransaction, AFailureAfterTheFirstFileLeavesAllSixAsTheyWere)
{
    history_test::Databases dbs(6);
    ASSERT_TRUE(importWholeHistory(dbs.all(), kOld).ok);
    history::setWriteStepHook([](int index) { return index != 0; });

    const struct {
        const char* name;
        std::function<bool()> write;
    } writers[] = {
        {"whole file", [&] { return importWholeHistory(dbs.all(), kNew).ok; }},
        {"newer draws", [&] { return history::importNewerDraws(dbs.all(), kNew).ok; }},
        {"deletion", [&] { return history::deleteNewestDraw(dbs.all()).ok; }},
    };
    for (const auto& w : writers) {
        EXPECT_FALSE(w.write()) << w.name;
        EXPECT_EQ(allIssues(dbs), sixTimes({2007001, 2007002})) << w.name;
    }
    history::setWriteStepHook({});
    ASSERT_TRUE(history::deleteNewestDraw(dbs.all()).ok);
    EXPECT_EQ(allIssues(dbs), sixTimes({2007001}));
    ASSERT_TRUE(importWholeHistory(dbs.all(), kNew).ok);
    EXPECT_EQ(allIssues(dbs), sixTimes({2008001, 2008002, 2008003}));
}

// A process killed in the middle of the write, after the first file was written and before the
// last: the next opening finds all six with the old history.
TEST_F(OneTransaction, AKillInTheMiddleOfTheWriteLeavesAllSixAlike)
{
    history_test::Databases dbs(6);
    ASSERT_TRUE(importWholeHistory(dbs.all(), kOld).ok);
    // Enough draws that the engine writes pages into the files before the commit.
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("%1 01 02 03 04 05 06 07").arg(2008001 + (i / 150) * 1000 + i % 150);
    for (int killAt : {0, 5}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            history::setWriteStepHook([killAt](int index) {
                if (index == killAt) _exit(0);
                return true;
            });
            importWholeHistory(dbs.all(), many);
            _exit(1);   // not reached: the write was to be killed
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << killAt;
        // the write had begun: the first file's journal is left behind, and the next reader rolls it back
        EXPECT_TRUE(QFile::exists(dbs.folder() + "/formula1.mdb-journal")) << killAt;
        EXPECT_EQ(allIssues(dbs), sixTimes({2007001, 2007002})) << killAt;
    }
    // and the files take the next write as usual, leaving no journal
    ASSERT_TRUE(importWholeHistory(dbs.all(), kNew).ok);
    EXPECT_EQ(allIssues(dbs), sixTimes({2008001, 2008002, 2008003}));
    EXPECT_TRUE(QDir(dbs.folder()).entryList({"*journal*", "*-mj*"}, QDir::Files).isEmpty());
}

// A process killed at a random moment while it adds and deletes a draw over and over (short
// writes, where the commit takes most of the time): every file holds the same history afterwards.
TEST_F(OneTransaction, AKillAtAnyMomentLeavesAllSixAlike)
{
    history_test::Databases dbs(6);
    ASSERT_TRUE(importWholeHistory(dbs.all(), kOld).ok);
    std::mt19937 rng(25);
    for (int round = 0; round < 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                history::importNewerDraws(dbs.all(), {"2007003 01 02 03 04 05 06 07"});
                history::deleteNewestDraw(dbs.all());
            }
        }
        usleep(useconds_t(std::uniform_int_distribution<int>(20'000, 200'000)(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const QList<QList<int>> issues = allIssues(dbs);
        EXPECT_EQ(issues, sixTimes(issues.first())) << round;
        // back to the two draws for the next round
        if (issues.first().size() == 3) {
            ASSERT_TRUE(history::deleteNewestDraw(dbs.all()).ok);
        }
        if (issues != sixTimes(issues.first())) break;
    }
    EXPECT_EQ(allIssues(dbs), sixTimes({2007001, 2007002}));
}

// A file that cannot grow (the engine's page limit stands in for a full disk): the write fails
// with the engine's own words, and no file changed.
TEST_F(OneTransaction, AFullDiskIsReportedAsSuch)
{
    history_test::Databases dbs(6);
    ASSERT_TRUE(importWholeHistory(dbs.all(), kOld).ok);
    QSqlQuery q(dbs.db(0));
    ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
    const int pages = q.value(0).toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    QStringList many;
    for (int i = 1; i <= 300; ++i) many << QStringLiteral("2009%1 01 02 03 04 05 06 07").arg(i, 3, 10, QLatin1Char('0'));
    const auto r = importWholeHistory(dbs.all(), many);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("full")) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains("rollback", Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_EQ(allIssues(dbs), sixTimes({2007001, 2007002}));
}

}  // namespace
