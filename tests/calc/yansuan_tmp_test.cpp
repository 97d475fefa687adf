// YansuanTmp on small histories: the per-number figures over the draws before the issue written
// into the Tmp columns, and nothing else changed; the empty window, another formula under an idx,
// a failed write and a missing issue.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "app/databases.h"
#include "app/lookup.h"
#include "app/mainwindow_fixture.h"
#include "app/module1.h"
#include "calc/yansuan_tmp.h"
#include "platform/ui.h"
#include "verify/fixture.h"
#include "verify/gongshi_table.h"
#include "verify/history_cache.h"

using namespace app;
using verify::Formula;

namespace {

// A copy of the shipped database in a temporary folder, open on its own connection.
class Db {
public:
    explicit Db(bool readOnly = false, const QString& fileName = QStringLiteral("formula.mdb"))
        : name_(QStringLiteral("tmp-%1").arg(++counter()))
    {
        file_ = dir_.filePath(fileName);
        QFile::copy(QDir(TEST_BIN_DIR).filePath(QStringLiteral("formula.mdb")), file_);
        QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
        open(readOnly);
    }
    ~Db() { close(); }
    void open(bool readOnly)
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(file_);
        if (readOnly) db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db_.open();
    }
    void close()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase& db() { return db_; }
    const QString& file() const { return file_; }
    bool exec(const QString& sql) { return QSqlQuery(db_).exec(sql); }
    void addDraw(int issue, int special)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Lishi (SQQH, QQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A) "
                                        "VALUES (%1, %2, 1, 2, 3, 4, 6, 8, %3)")
                             .arg(issue)
                             .arg(issue + 1)
                             .arg(special)));
    }
    void addFormula(const Formula& f)
    {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx, sglGsRate, "
                                 "intGsErrCon, sglGsRatePer, intGsErrConPer, sglGsRatePerTmp, intGsErrConPerTmp, "
                                 "intGsTrueConPerTmp, intGsErrLstPerTmp, intGsTrueLstPerTmp) "
                                 "VALUES (?, ?, ?, ?, ?, 12.5, 3, 4.5, 6, -1, -1, -1, -1, -1)"));
        q.addBindValue(f.maType);
        q.addBindValue(*f.bolKill ? -1 : 0);
        q.addBindValue(f.gongshi);
        q.addBindValue(f.gongshi);
        q.addBindValue(f.idx);
        ASSERT_TRUE(q.exec());
    }
    // Every column of every row of a table, in rowid order, as text.
    QStringList dump(const QString& table, const QStringList& except = {})
    {
        QStringList out;
        QSqlQuery q(db_);
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList row;
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c)
                if (!except.contains(r.fieldName(c))) row << r.fieldName(c) + '=' + q.value(c).toString();
            out << row.join(',');
        }
        return out;
    }
    struct Tmp {
        QVariant rate;
        QVariant errCon, trueCon, errLst, trueLst;
    };
    Tmp tmp(int idx)
    {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("SELECT sglGsRatePerTmp, intGsErrConPerTmp, intGsTrueConPerTmp, intGsErrLstPerTmp, "
                              "intGsTrueLstPerTmp FROM Gongshi WHERE idx = %1")
                   .arg(idx));
        if (!q.next()) return {};
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    QTemporaryDir dir_;
    QString file_;
    QString name_;
    QSqlDatabase db_;
};

const QStringList kTmpColumns{"sglGsRatePerTmp", "intGsErrConPerTmp", "intGsTrueConPerTmp", "intGsErrLstPerTmp",
                              "intGsTrueLstPerTmp"};

// Five draws whose special numbers are 5, 5, 7, 7, 7, and three formulas that predict the last
// special number: 特码 keep and kill, 肖位 keep (divisor 12).
const std::vector<Formula> kFormulas{
    {1, 0, false, QStringLiteral("L7A")},
    {2, 0, true, QStringLiteral("L7A")},
    {3, 13, false, QStringLiteral("L7A")},
};

class YansuanTmpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::fillModule1(app::BanbenTema, 2014);
        app::m1().intJsqs = 0;   // all draws
        verify::forgetHistory();
        verify::entries().clear();
    }
    void TearDown() override
    {
        verify::forgetHistory();
        verify::entries().clear();
    }
    void fill(Db& d)
    {
        const int specials[] = {5, 5, 7, 7, 7};
        for (int i = 0; i < 5; ++i) d.addDraw(2020001 + i, specials[i]);
        for (const Formula& f : kFormulas) d.addFormula(f);
    }
};

}  // namespace

TEST_F(YansuanTmpTest, FiguresOverTheDrawsBeforeTheIssueAndNothingElse)
{
    Db d;
    fill(d);
    // The verification's entries, as a run over the whole history left them.
    const verify::History* whole = verify::cachedHistory(d.db());
    ASSERT_TRUE(whole);
    verify::entries().store(verify::verifyFormulas(*whole, kFormulas, verify::Settings::fromModule1()));
    const int64_t total = verify::entries().lngYsTotal();
    const auto entriesBefore = verify::entries().all();
    const QStringList lishi = d.dump("Lishi");
    const QStringList gongshi = d.dump("Gongshi", kTmpColumns);

    ASSERT_TRUE(calc::YansuanTmp(d.db(), kFormulas, 2020005));

    // Window: draws 2 to 4 of the four before the issue (the first has no prediction), weights
    // 1, 4, 9. The keep formula is right on draws 2 and 4, the kill formula on draw 3.
    const Db::Tmp keep = d.tmp(1), kill = d.tmp(2), xw = d.tmp(3);
    EXPECT_FLOAT_EQ(keep.rate.toFloat(), float(10.0 / 14 * 100));
    EXPECT_EQ(QVariantList({keep.errCon, keep.trueCon, keep.errLst, keep.trueLst}), QVariantList({1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(kill.rate.toFloat(), float(4.0 / 14 * 100));
    EXPECT_EQ(QVariantList({kill.errCon, kill.trueCon, kill.errLst, kill.trueLst}), QVariantList({1, 1, 1, 0}));
    // 肖位 keep: rate and hit runs divided by 12 (1/12 rounds to 0), miss runs times 12.
    EXPECT_FLOAT_EQ(xw.rate.toFloat(), float(float(10.0 / 14 * 100) / 12.0));
    EXPECT_EQ(QVariantList({xw.errCon, xw.trueCon, xw.errLst, xw.trueLst}), QVariantList({12, 0, 0, 0}));

    // Nothing else: the draws, every other column of Gongshi, the verification's entries; the
    // history in hand is still the one loaded.
    EXPECT_EQ(d.dump("Lishi"), lishi);
    EXPECT_EQ(d.dump("Gongshi", kTmpColumns), gongshi);
    EXPECT_EQ(verify::entries().lngYsTotal(), total);
    const auto entriesAfter = verify::entries().all();
    ASSERT_EQ(entriesAfter.size(), entriesBefore.size());
    for (size_t i = 0; i < entriesAfter.size(); ++i)
        EXPECT_EQ(entriesAfter[i].stat.sglGsRate, entriesBefore[i].stat.sglGsRate);
    EXPECT_EQ(verify::cachedHistory(d.db()), whole);

    // The zodiac state of the last draw before the issue (2020004 lies before the 2020 New Year).
    const int y = app::zodiacYear(2020004);
    ASSERT_EQ(y, 2019);
    EXPECT_EQ(app::m1().lngSxYear, y);
    EXPECT_EQ(app::m1().intSx[0], (y - 1972) % 12 + app::m1().intSxIni);
    EXPECT_EQ(app::m1().strSxHaoma[0], app::m1().strYushu[(y - 1972) % 12]);
}

TEST_F(YansuanTmpTest, EmptyWindowUnknownCategoryAndAnotherFormulaUnderTheIdx)
{
    Db d;
    fill(d);
    d.addFormula(Formula{4, 20, false, QStringLiteral("L7A")});
    std::vector<Formula> list = kFormulas;
    list.push_back(Formula{4, 20, false, QStringLiteral("L7A")});
    list[1].gongshi = QStringLiteral("L7A+1");   // the table's idx 2 now holds another formula

    // As of the first draw: no draw before it, no rate; the runs are 0.
    ASSERT_TRUE(calc::YansuanTmp(d.db(), list, 2020001));
    const Db::Tmp first = d.tmp(1);
    EXPECT_TRUE(first.rate.isNull());
    EXPECT_EQ(QVariantList({first.errCon, first.trueCon, first.errLst, first.trueLst}), QVariantList({0, 0, 0, 0}));
    EXPECT_EQ(app::m1().lngSxYear, 2014);   // no draw: the zodiac state stays

    // A category outside 0..15 has no per-number figures.
    ASSERT_TRUE(calc::YansuanTmp(d.db(), list, 2020006));
    const Db::Tmp unknown = d.tmp(4);
    EXPECT_TRUE(unknown.rate.isNull());
    EXPECT_TRUE(unknown.errCon.isNull() && unknown.trueCon.isNull() && unknown.errLst.isNull() && unknown.trueLst.isNull());
    // The row of idx 2 keeps its figures.
    const Db::Tmp other = d.tmp(2);
    EXPECT_EQ(QVariantList({other.rate.toInt(), other.errCon, other.trueCon, other.errLst, other.trueLst}),
              QVariantList({-1, -1, -1, -1, -1}));
}

TEST_F(YansuanTmpTest, FailedWriteOrNoIssueChangesNothing)
{
    QString file;
    {
        Db d;
        fill(d);
        d.close();
        // Reopened read-only: the figures are computed and their write fails.
        d.open(true);
        const QStringList gongshi = d.dump("Gongshi");
        QString error;
        EXPECT_FALSE(calc::YansuanTmp(d.db(), kFormulas, 2020005, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(d.dump("Gongshi"), gongshi);
        EXPECT_EQ(app::m1().lngSxYear, 2014);
        d.close();
        d.open(false);
        EXPECT_FALSE(calc::YansuanTmp(d.db(), kFormulas, std::nullopt, &error));
        EXPECT_EQ(d.dump("Gongshi"), gongshi);
    }

    // The main window's call reports a Text3 that is no issue and writes nothing.
    platform::ScriptedUi ui;
    platform::ScopedUi scoped(ui);
    EXPECT_FALSE(calc::YansuanTmp(kFormulas, QStringLiteral("2020x")));
    ASSERT_EQ(ui.calls().size(), 1);
    EXPECT_TRUE(ui.calls()[0].text.contains(QStringLiteral("2020x")));
}

// The main window's call on the edition's database: the current category's formulas or all of
// them; in 平位 the database of the chosen position.
class YansuanTmpWindowTest : public MainWindowTest {
protected:
    std::map<int, QVariant> rates(const QString& file)
    {
        platform::Database db;
        EXPECT_TRUE(db.open(file));
        std::map<int, QVariant> out;
        auto q = db.select("SELECT idx, sglGsRatePerTmp FROM Gongshi");
        while (q && q->next()) out[q->value(0).toInt()] = q->value(1);
        return out;
    }
};

TEST_F(YansuanTmpWindowTest, CategoryOrEveryFormulaOfThePositionsDatabase)
{
    for (const Banben b : {BanbenTema, BanbenPingwei}) {
        SCOPED_TRACE(int(b));
        const QString file = folder.path(b == BanbenPingwei ? "formula3.mdb" : "formula.mdb");
        const QString other = folder.path("formula1.mdb");
        for (const QString& f : {file, other}) {
            for (int i = 0; i < 4; ++i) addDraw(f, 2020001 + i);
            addFormulas(f, 4);   // categories 1, 2, 3, 4
        }
        start(b);
        m1().intPingWei = 3;
        m1().intZhonglei = 2;
        EXPECT_TRUE(calc::YansuanTmp(true, QStringLiteral("2020004")));
        std::map<int, QVariant> r = rates(file);
        EXPECT_TRUE(r[1].isNull() && r[3].isNull() && r[4].isNull());
        EXPECT_FALSE(r[2].isNull());
        EXPECT_TRUE(calc::YansuanTmp(false, QStringLiteral("2020004")));
        r = rates(file);
        for (int idx = 1; idx <= 4; ++idx) EXPECT_FALSE(r[idx].isNull()) << idx;
        if (b == BanbenPingwei) {
            for (const auto& [idx, rate] : rates(other)) EXPECT_TRUE(rate.isNull()) << idx;
        }
        EXPECT_TRUE(ui.calls().isEmpty());
        window.reset();
        app::closeDatabases();
        for (const QString& f : {file, other}) {
            platform::Database db;
            ASSERT_TRUE(db.open(f));
            ASSERT_TRUE(db.exec("DELETE FROM Lishi"));
            ASSERT_TRUE(db.exec("DELETE FROM Gongshi"));
        }
    }
}
