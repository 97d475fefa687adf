// A verification run over a list of formulas, the per-formula entries, and the formula and
// history tables as the run reads and writes them.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/module1.h"
#include "verify/fixture.h"
#include "verify/gongshi_table.h"
#include "verify/verification.h"

using namespace verify;

namespace {

// The kill flag is always set here, and the text is taken as Latin-1.
Formula formula(int idx, int maType, bool kill, const char* text)
{
    return Formula{idx, maType, kill, QString::fromLatin1(text)};
}

bool sameStat(const GsStat& a, const GsStat& b)
{
    return a.sglGsRate == b.sglGsRate && a.intGsErrCon == b.intGsErrCon && a.intGsTrueCon == b.intGsTrueCon &&
           a.intGsErrLst == b.intGsErrLst && a.intGsTrueLst == b.intGsTrueLst && a.sglGsRatePer == b.sglGsRatePer &&
           a.sglGsErrConPer == b.sglGsErrConPer && a.sglGsTrueConPer == b.sglGsTrueConPer &&
           a.sglGsErrLstPer == b.sglGsErrLstPer && a.sglGsTrueLstPer == b.sglGsTrueLstPer &&
           a.lngGsTrueSum == b.lngGsTrueSum && a.lngYsTotal == b.lngYsTotal;
}

}  // namespace

// Each test starts from the special-number tables and a random history of 120 draws (the first
// test checks that `run.rows` is 120).
class Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::fillModule1(app::BanbenTema);
        history = fixture::randomHistory(120, 11, 2013001);
    }
    History history;
};

TEST_F(Run, EveryFormulaOfTheListGetsItsOwnFigures)
{
    // A window of the newest 100 draws.
    app::m1().intJsqs = 100;
    const std::vector<Formula> list = {
        formula(5, 0, true, "L1A+L2A+3"),
        formula(9, 3, false, "10 / (L1A - L2A)"),   // fails where the two are equal: no verdict there
        formula(30, 1, false, "S1A+3"),             // not a formula: no value on any draw
        formula(31, 11, true, "L7A"),
    };
    const VerificationRun run = verifyFormulas(history, list, Settings::fromModule1());
    ASSERT_EQ(run.results.size(), 4u);
    EXPECT_EQ(run.rows, 120);
    // The window total is the sum of squares from 1 to 100, so 100·101·201/6 = 338,350.
    EXPECT_EQ(run.lngYsTotal, 100LL * 101 * 201 / 6);
    EXPECT_EQ(run.results[0].formula.idx, 5);
    EXPECT_TRUE(run.results[0].valid);
    EXPECT_FALSE(run.results[2].valid);
    // A text that does not compile has no verdict on any draw; counted as misses, this gives a
    // rate of 0 and an error streak equal to the 100-draw window.
    EXPECT_EQ(*run.results[2].stat.sglGsRate, 0.0f);   // no verdict counts as a miss
    EXPECT_EQ(run.results[2].stat.intGsErrCon, 100);
    EXPECT_FALSE(run.results[2].lastValue.has_value());
    for (const auto& r : run.results) EXPECT_EQ(r.stat.lngYsTotal, run.lngYsTotal);
    // The last value is the formula's value on the newest draw, row 119.
    EXPECT_EQ(run.results[3].lastValue, history.value(attributeColumn(7, 'A'), 119));

    // Each formula's figures are its own: verified alone, or after others, they are the same.
    for (size_t i = 0; i < list.size(); ++i) {
        const VerificationRun alone = verifyFormulas(history, {list[i]}, Settings::fromModule1());
        EXPECT_TRUE(sameStat(alone.results[0].stat, run.results[i].stat)) << i;
    }
    const std::vector<Formula> reversed(list.rbegin(), list.rend());
    // The results follow the order of the list, so index `i` of the original maps to `size - 1 -
    // i` of the reversed run.
    const VerificationRun back = verifyFormulas(history, reversed, Settings::fromModule1());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_TRUE(sameStat(back.results[list.size() - 1 - i].stat, run.results[i].stat)) << i;
}

TEST_F(Run, AnEmptyHistoryOrListRunsWithoutFigures)
{
    // Over an empty history a formula still gets its entry, but no rate, a window total of 0 and a
    // newest zodiac year of 0.
    const VerificationRun empty = verifyFormulas(History(), {formula(1, 0, false, "L1A")}, Settings::fromModule1());
    ASSERT_EQ(empty.results.size(), 1u);
    EXPECT_FALSE(empty.results[0].stat.sglGsRate.has_value());
    EXPECT_EQ(empty.lngYsTotal, 0);
    EXPECT_EQ(empty.newestZodiacYear, 0);
    // With no formulas the window total still comes from the history and the settings.
    const VerificationRun none = verifyFormulas(history, {}, Settings::fromModule1());
    EXPECT_TRUE(none.results.empty());
    EXPECT_GT(none.lngYsTotal, 0);
}

TEST_F(Run, EntriesKeepTheLastFiguresOfEachFormula)
{
    Entries e;
    const VerificationRun first = verifyFormulas(history, {formula(1, 0, false, "L1A"), formula(2, 2, true, "L2A")},
                                                 Settings::fromModule1());
    e.store(first);
    // A window of 0 takes all draws, so the second run is over the whole history.
    app::m1().intJsqs = 0;
    const VerificationRun second = verifyFormulas(history, {formula(2, 2, true, "L2A")}, Settings::fromModule1());
    e.store(second);
    ASSERT_NE(e.find(1), nullptr);
    // Formula 1 is missing from the second list, so it keeps the figures stored from the first
    // run.
    EXPECT_TRUE(sameStat(e.find(1)->stat, first.results[0].stat));   // not in the second list
    EXPECT_TRUE(sameStat(e.find(2)->stat, second.results[0].stat));
    EXPECT_EQ(e.find(3), nullptr);
    EXPECT_EQ(e.all().size(), 2u);
    // The window total follows the most recently stored run.
    EXPECT_EQ(e.lngYsTotal(), second.lngYsTotal);
    // Another database (a 平位 position) has entries of its own.
    e.store(first, 2);
    EXPECT_TRUE(sameStat(e.find(2)->stat, second.results[0].stat));
    EXPECT_TRUE(sameStat(e.find(2, 2)->stat, first.results[1].stat));
    EXPECT_TRUE(e.all(3).empty());
}

TEST_F(Run, LeavesTheZodiacStateOfTheNewestDraw)
{
    // Worked result for 2015: slot 7 holds 01, 13, 25, 37 and 49 (numbers 12 apart) with
    // `intSx[7]` 1, slot 6 starts at 02 with `intSx[6]` 2, and `intSx[8]` is 12.
    leaveZodiacState(2015);
    const app::Module1& m = app::m1();
    EXPECT_EQ(m.lngSxYear, 2015);
    EXPECT_EQ(m.strSxHaoma[7], QStringLiteral("01、13、25、37、49"));
    EXPECT_EQ(m.strSxHaoma[6], QStringLiteral("02、14、26、38"));
    EXPECT_EQ(m.intSx[7], 1);
    EXPECT_EQ(m.intSx[6], 2);
    EXPECT_EQ(m.intSx[8], 12);
}

// ---------------------------------------------------------------------------------------------

class Tables : public ::testing::Test {
protected:
    // Each test works on its own writable copy of the formula database in a temporary directory,
    // opened through the SQLite driver.
    void SetUp() override
    {
        fixture::fillModule1(app::BanbenTema);
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("formula.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_BIN_DIR "/formula.mdb"), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A named connection keeps the default connection untouched; TearDown removes it again.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verify-tables"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        db.close();
        // The handle is dropped before `removeDatabase`, which Qt expects to find no QSqlDatabase
        // still using the connection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("verify-tables"));
    }
    // `intGsErrConPer` starts at 77, so a row the write leaves alone can be detected; an invalid
    // QVariant binds SQL NULL.
    void addFormula(int idx, QVariant maType, QVariant kill, const QString& text)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx, intGsErrConPer) "
                                 "VALUES (?, ?, ?, ?, ?, 77)"));
        q.addBindValue(maType);
        q.addBindValue(kill);
        q.addBindValue(text);
        q.addBindValue(text);
        q.addBindValue(idx);
        ASSERT_TRUE(q.exec());
    }
    QVariant column(int idx, const char* name)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT %1 FROM Gongshi WHERE idx = ?").arg(QString::fromLatin1(name)));
        q.addBindValue(idx);
        if (!q.exec() || !q.next()) return QVariant(QStringLiteral("<none>"));
        return q.value(0);
    }
    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST_F(Tables, LoadsTheHistoryInIssueOrder)
{
    QSqlQuery q(db);
    // The rows go in out of issue order, so the load must sort them.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Lishi (SQQH, QQH, L1A, L7A, D3Q) VALUES (?, ?, ?, ?, ?)")));
    const int issues[] = {2014003, 2014001, 2014002};
    for (int issue : issues) {
        q.addBindValue(issue);
        q.addBindValue(issue + 1);
        q.addBindValue(issue % 10);
        // L7A is NULL on issue 2014002.
        q.addBindValue(issue == 2014002 ? QVariant() : QVariant(49));
        q.addBindValue(7);
        ASSERT_TRUE(q.exec());
    }
    QString error;
    // After loading, rows 0..2 are issues 2014001..2014003, and L1A on row 1 is 2014002 % 10 = 2.
    const auto h = History::load(db, &error);
    ASSERT_TRUE(h) << error.toStdString();
    ASSERT_EQ(h->rowCount(), 3);
    EXPECT_EQ(h->value(SQQH, 0), 2014001);
    EXPECT_EQ(h->value(SQQH, 2), 2014003);
    // The column is found from its lower-case name.
    EXPECT_EQ(h->value(columnId(u"l1a"), 1), 2);
    EXPECT_FALSE(h->value(attributeColumn(7, 'A'), 1).has_value());
    EXPECT_EQ(h->value(attributeColumn(3, 'Q', true), 2), 7);
    EXPECT_FALSE(h->value(attributeColumn(4, 'A'), 0).has_value());   // never written: Null
    // Two loaded issues come before 2014003, and none before 2013001.
    EXPECT_EQ(h->rowsBefore(2014003), 2);
    EXPECT_EQ(h->rowsBefore(2013001), 0);

    // Loading from a closed database fails and leaves an error text.
    db.close();
    EXPECT_FALSE(History::load(db, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Tables, LoadsTheFormulaListOfAView)
{
    // A kill field of -1 reads as kill, 0 as keep and NULL as no flag; a NULL category reads as
    // `kNullCategory`.
    addFormula(1, 2, -1, QStringLiteral("L1A+1"));
    addFormula(2, 11, 0, QStringLiteral("L2A+1"));
    addFormula(3, 2, QVariant(), QStringLiteral("L3A+1"));
    addFormula(4, QVariant(), -1, QStringLiteral("L4A+1"));
    const auto all = loadFormulas(db);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 4u);
    EXPECT_EQ((*all)[0].bolKill, true);
    EXPECT_EQ((*all)[1].bolKill, false);
    EXPECT_FALSE((*all)[2].bolKill.has_value());
    EXPECT_EQ((*all)[3].maType, kNullCategory);
    const std::vector<int> twoAndEleven = {2, 11};
    // A view of categories 2 and 11 gives formulas 1, 2 and 3; formula 4, with a Null category, is
    // left out.
    const auto view = loadFormulas(db, &twoAndEleven);
    ASSERT_EQ(view->size(), 3u);
    EXPECT_EQ((*view)[2].idx, 3);
    const std::vector<int> none;
    // An empty list of categories gives no formulas, unlike a null pointer, which gives all of
    // them.
    EXPECT_TRUE(loadFormulas(db, &none)->empty());
}

TEST_F(Tables, WritesTheStatisticsOfEveryEntryInOneTransaction)
{
    addFormula(1, 1, -1, QStringLiteral("L1A+1"));
    addFormula(2, 3, 0, QStringLiteral("L2A+1"));
    addFormula(3, 0, 0, QStringLiteral("L3A+1"));
    addFormula(4, QVariant(), QVariant(), QStringLiteral("L4A+1"));   // Null category and flag
    GsStat s;
    s.sglGsRate = 45.5f;
    s.intGsErrCon = 3;
    s.intGsTrueCon = 4;
    s.intGsErrLst = 0;
    s.intGsTrueLst = 2;
    s.sglGsRatePer = 95.45454f;
    // Worked values: 2.5 is written as 2, 3.5 as 4, and 0.4166667 as 0.
    s.sglGsErrConPer = 2.5f;    // integer columns: half to even
    s.sglGsTrueConPer = 3.5f;
    s.sglGsErrLstPer = 0.4166667f;
    s.sglGsTrueLstPer = 24.0f;
    GsStat empty;               // an empty window: no rate
    std::vector<Entry> entries = {
        Entry{Formula{1, 1, true, QStringLiteral("L1A+1")}, s, {}},
        Entry{Formula{2, 3, false, QStringLiteral("L2A+1")}, empty, {}},
        Entry{Formula{3, 0, false, QStringLiteral("L9A+1")}, s, {}},   // idx 3 now holds another formula
        Entry{Formula{4, kNullCategory, std::nullopt, QStringLiteral("L4A+1")}, s, {}},
    };
    QString error;
    ASSERT_TRUE(writeStatistics(db, entries, &error)) << error.toStdString();
    EXPECT_FLOAT_EQ(column(1, "sglGsRate").toFloat(), 45.5f);
    EXPECT_EQ(column(1, "intGsTrueLst").toInt(), 2);
    EXPECT_EQ(column(1, "intGsErrConPer").toInt(), 2);
    EXPECT_EQ(column(1, "intGsTrueConPer").toInt(), 4);
    EXPECT_EQ(column(1, "intGsErrLstPer").toInt(), 0);
    EXPECT_FLOAT_EQ(column(1, "sglGsRatePer").toFloat(), 95.45454f);
    // An empty window writes a NULL rate and zero counts.
    EXPECT_TRUE(column(2, "sglGsRate").isNull());
    EXPECT_EQ(column(2, "intGsErrCon").toInt(), 0);
    // The stored text of idx 3 differs from the entry's text, so the row keeps 77 instead of the
    // entry's 2.
    EXPECT_EQ(column(3, "intGsErrConPer").toInt(), 77);   // left alone
    // The row with a NULL category and flag is still updated.
    EXPECT_EQ(column(4, "intGsTrueCon").toInt(), 4);

    // A failure part way leaves every row as it was.
    QSqlQuery q(db);
    // The trigger aborts any update of idx 2, so the write fails after idx 1 has been updated in
    // the same transaction.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Gongshi WHEN NEW.idx = 2 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // The new value would be visible if the update of idx 1 were not rolled back.
    entries[0].stat.intGsTrueLst = 9;
    EXPECT_FALSE(writeStatistics(db, entries, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(column(1, "intGsTrueLst").toInt(), 2);
}
