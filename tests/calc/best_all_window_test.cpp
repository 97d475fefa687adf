// The best formulas of all categories from the main window: the sort dialog, the rank order of
// the whole library, the draw in question of either case, and what the run hands to the number
// ranking (the six tallies of Module1), checked against a hand computation.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <functional>

#include "app/lookup.h"
#include "calc/frmgscsarr.h"
#include "calc/sort_clause.h"
#include "calc/yansuan_tmp.h"
#include "grids/grids_fixture.h"
#include "results/frmerrarr.h"

using namespace app;

namespace {

using Mask = uint64_t;

Mask nums(std::initializer_list<int> ns)
{
    Mask m = 0;
    for (int n : ns) m |= Mask{1} << n;
    return m;
}
Mask span(int first, int last, int step = 1)
{
    Mask m = 0;
    for (int n = first; n <= last; n += step) m |= Mask{1} << n;
    return m;
}
bool has(Mask m, int n) { return (m >> n) & 1; }

const Mask kGreen = nums({5, 6, 11, 16, 17, 21, 22, 27, 28, 32, 33, 38, 39, 43, 44, 49});
const Mask kBlue = nums({3, 4, 9, 10, 14, 15, 20, 25, 26, 31, 36, 37, 41, 42, 47, 48});

// The tallies worked out by hand, set by set: the kill step, the keep-all step and the
// keep-undo step over 1..49.
struct HandTally {
    std::array<int, 50> e{}, err{}, trr{}, eP{}, errP{}, trrP{};
    Mask killed = 0;
    void kill(Mask s, int w, bool errCounts = true)
    {
        for (int n = 1; n <= 49; ++n)
            if (has(s, n)) {
                killed |= Mask{1} << n;
                ++e[n];
                eP[n] += w;
                if (errCounts) {
                    ++err[n];
                    errP[n] += w;
                }
            }
    }
    void keep(Mask s, int w, bool evenIfKilled = false)
    {
        const Mask before = killed;
        for (int n = 1; n <= 49; ++n) {
            killed |= Mask{1} << n;
            ++e[n], ++trr[n];
            eP[n] += w, trrP[n] += w;
        }
        for (int n = 1; n <= 49; ++n)
            if (has(s, n) && (evenIfKilled || !has(before, n))) {
                killed &= ~(Mask{1} << n);
                --e[n], --trr[n];
                eP[n] -= w, trrP[n] -= w;
            }
    }
};

struct Formula {
    int idx, maType;
    bool kill;
    QString gongshi;
    double rate;                   // sglGsRatePer (first key)
    int trueLst = 0, trueLstTmp = 0;   // intGsTrueLstPer and its Tmp (third key)
};

}  // namespace

class BestAllWindowTest : public GridsTest {
protected:
    // Three draws; the newest is 2020003.
    frmMain& startWith(const std::vector<Formula>& formulas, Banben b = BanbenTema)
    {
        const QString db = folder.path(dbFile(b));
        addDraw(db, 2020001, {1, 2, 3, 4, 5, 6, 7});
        addDraw(db, 2020002, {10, 13, 17, 19, 30, 33, 16});
        addDraw(db, 2020003, {20, 21, 22, 23, 24, 25, 26});
        platform::Database d;
        EXPECT_TRUE(d.open(db));
        for (const Formula& f : formulas)
            EXPECT_TRUE(d.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                               {f.maType, f.kill ? -1 : 0, f.gongshi, chinese(f.idx), f.idx}));
        d.close();
        frmMain& w = start(b);
        // The figures to rank by, in place of those the start-up's verification wrote.
        for (const Formula& f : formulas)
            EXPECT_TRUE(dbFormula().exec("UPDATE Gongshi SET sglGsRatePer = ?, intGsTrueConPer = 1, intGsTrueLstPer = ?, "
                                         "intGsTrueLstPerTmp = ? WHERE idx = ?",
                                         {f.rate, f.trueLst, f.trueLstTmp, f.idx}));
        // Unticked formulas take part as much as ticked ones.
        auto& ticks = m1().bolGsXz();
        std::fill(ticks.begin(), ticks.end(), false);
        return w;
    }
    // Runs `calc` with the sort dialog answered by `user` (the initial keys, all descending).
    void runWithDialog(const std::function<void()>& calc, const std::function<void(calc::frmGsCsArr&)>& user)
    {
        dialogShown = false;
        QTimer::singleShot(0, [&] {
            calc::frmGsCsArr* f = calc::frmGsCsArr::instance();
            if (!f->isVisible()) return;
            dialogShown = true;
            user(*f);
            if (f->isVisible()) f->close();
        });
        calc();
        QCoreApplication::processEvents();
    }
    void runConfirmed(const std::function<void()>& calc, int keepLimit)
    {
        runWithDialog(calc, [keepLimit](calc::frmGsCsArr& f) {
            f.Text1->setText(QString::number(keepLimit));
            f.Command1->click();
        });
    }
    static void presetTallies()
    {
        Module1& m = m1();
        m.intETrrcount.fill(-7);
        m.intErrcount.fill(-7);
        m.intTrrcount.fill(-7);
        m.lngETrrcountPer.fill(-7);
        m.lngErrcountPer.fill(-7);
        m.lngTrrcountPer.fill(-7);
    }
    // Module1's tallies and the rows of table Errarr that the number ranking wrote from them.
    static void expectTallies(const HandTally& x)
    {
        auto q = dbFormula().select(
            "SELECT num, ETrrcount, Errcount, Trrcount, ETrrcountPer, ErrcountPer, TrrcountPer FROM Errarr ORDER BY num");
        ASSERT_TRUE(q);
        int rows = 0;
        for (QSqlQuery& r = *q; r.next(); ++rows) {
            const int n = r.value(0).toInt();
            ASSERT_TRUE(n >= 1 && n <= 49);
            SCOPED_TRACE("Errarr, number " + std::to_string(n));
            EXPECT_EQ(r.value(1).toInt(), x.e[n]);
            EXPECT_EQ(r.value(2).toInt(), x.err[n]);
            EXPECT_EQ(r.value(3).toInt(), x.trr[n]);
            EXPECT_EQ(r.value(4).toInt(), x.eP[n]);
            EXPECT_EQ(r.value(5).toInt(), x.errP[n]);
            EXPECT_EQ(r.value(6).toInt(), x.trrP[n]);
        }
        EXPECT_EQ(rows, 49);
        const Module1& m = m1();
        for (int n = 1; n <= 49; ++n) {
            SCOPED_TRACE("number " + std::to_string(n));
            EXPECT_EQ(m.intETrrcount[n], x.e[n]);
            EXPECT_EQ(m.intErrcount[n], x.err[n]);
            EXPECT_EQ(m.intTrrcount[n], x.trr[n]);
            EXPECT_EQ(m.lngETrrcountPer[n], x.eP[n]);
            EXPECT_EQ(m.lngErrcountPer[n], x.errP[n]);
            EXPECT_EQ(m.lngTrrcountPer[n], x.trrP[n]);
        }
    }
    // The numbers 1..49 with every tally 0.
    static bool allZero()
    {
        const Module1& m = m1();
        for (int n = 1; n <= 49; ++n)
            if (m.intETrrcount[n] || m.intErrcount[n] || m.intTrrcount[n] || m.lngETrrcountPer[n] ||
                m.lngErrcountPer[n] || m.lngTrrcountPer[n])
                return false;
        return true;
    }
    // The number ranking is on screen without its detail list.
    static bool rankingShown()
    {
        const results::frmErrarr* r = results::frmErrarr::existing();
        return r && r->isVisible() && r->Command2->isHidden();
    }
    static void hideRanking()
    {
        if (results::frmErrarr* r = results::frmErrarr::existing()) r->hide();
    }
    void TearDown() override
    {
        delete calc::frmGsCsArr::instance();
        GridsTest::TearDown();
    }

    bool dialogShown = false;
};

namespace {

// Eight formulas of seven categories, ranked by rate: idx 1 first.
const std::vector<Formula> kLibrary = {
    {1, 0, true, "L7A", 80},     // 特码
    {2, 1, true, "L1A", 70},     // 生肖
    {3, 3, false, "L2A", 60},    // 数尾 keep
    {4, 9, true, "L3A", 50},     // 段数 (DsIni 1)
    {5, 14, false, "L5A", 40},   // 大小双 keep
    {6, 4, true, "L6A", 30},     // 数合
    {7, 5, false, "L1A/0", 20},  // 码单双 keep, no value
    {8, 11, true, "L7A", 10},    // 波色 (by the remainder, BsIni 0)
};

}  // namespace

TEST_F(BestAllWindowTest, NextDrawRunsTheLibraryInRankOrderUntilTheKeepLimit)
{
    frmMain& w = startWith(kLibrary);
    presetTallies();
    m1().lngSxYear = 0;
    // Keep limit 0: the whole library. Values on 2020003: 26, 20, 21, 22, 24, 25, Null, 26.
    runConfirmed([&] { w.CalcNextBestAll(); }, 0);
    EXPECT_TRUE(dialogShown);
    HandTally x;
    x.kill(nums({26}), 49);
    x.kill(nums({8, 20, 32, 44}), 12);
    x.keep(nums({1, 11, 21, 31, 41}), 9);
    const HandTally firstThree = x;
    x.kill(span(1, 7), 7, false);
    x.keep(span(2, 24, 2), 4, true);
    x.kill(nums({7, 16, 25, 34, 43}), 13);
    x.kill(kGreen, 3);
    EXPECT_EQ(std::popcount(x.killed), 40);
    expectTallies(x);
    EXPECT_TRUE(rankingShown());
    EXPECT_EQ(m1().lngSxYear, app::zodiacYear(2020004));   // the issue in Text1
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox).isEmpty());

    // Keep limit 5: the keep of 数尾 leaves 44 numbers killed, and the run stops there.
    EXPECT_EQ(std::popcount(firstThree.killed), 44);
    runConfirmed([&] { w.CalcNextBestAll(); }, 5);
    expectTallies(firstThree);
}

TEST_F(BestAllWindowTest, PastIssueReadsTheDrawBeforeIt)
{
    frmMain& w = startWith(kLibrary);
    presetTallies();
    w.Text3->setText("2020003");
    runConfirmed([&] { w.CalcVerifyBestAll(); }, 0);
    EXPECT_TRUE(dialogShown);
    // Values on 2020002: 16, 10, 13, 17, 30, 33, Null, 16.
    HandTally x;
    x.kill(nums({16}), 49);
    x.kill(nums({10, 22, 34, 46}), 12);
    x.keep(nums({3, 13, 23, 33, 43}), 9);
    x.kill(span(15, 21), 7, false);
    x.keep(span(26, 48, 2), 4, true);
    x.kill(nums({6, 15, 24, 33, 42}), 13);
    x.kill(kBlue, 3);
    expectTallies(x);
    EXPECT_TRUE(rankingShown());
}

TEST_F(BestAllWindowTest, AnIssueThatIsNotStoredIsNamedAndNothingChanges)
{
    frmMain& w = startWith(kLibrary);
    for (const QString& text : {QStringLiteral("2020009"), QStringLiteral("20x0003")}) {
        SCOPED_TRACE(text.toStdString());
        ui.clear();
        presetTallies();
        hideRanking();
        w.Text3->setText(text);
        runConfirmed([&] { w.CalcVerifyBestAll(); }, 0);
        EXPECT_FALSE(dialogShown);
        EXPECT_EQ(m1().intETrrcount[1], -7);   // the tallies are not cleared
        EXPECT_EQ(m1().lngTrrcountPer[49], -7);
        EXPECT_FALSE(rankingShown());
        const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(text));
    }
}

TEST_F(BestAllWindowTest, ClosingTheDialogClearsTheTalliesAndRunsNothing)
{
    frmMain& w = startWith(kLibrary);
    runConfirmed([&] { w.CalcNextBestAll(); }, 0);   // a confirmed choice is in place
    for (const bool past : {false, true}) {
        SCOPED_TRACE(past ? "past issue" : "next draw");
        presetTallies();
        hideRanking();
        m1().lngSxYear = 7;
        runWithDialog([&] { past ? w.CalcVerifyBestAll() : w.CalcNextBestAll(); },
                      [](calc::frmGsCsArr& f) { f.close(); });
        EXPECT_TRUE(dialogShown);
        EXPECT_TRUE(allZero());
        EXPECT_EQ(m1().lngSxYear, 7);
        EXPECT_FALSE(rankingShown());
    }
}

TEST_F(BestAllWindowTest, RankingByTheCurrentFiguresOrByTheFiguresAsOfTheIssue)
{
    // Two 特码 keep formulas equal on the first two keys; the third key's current figure puts
    // L7A first, its Tmp column L6A. Keep limit 1: the first formula alone is applied, and the
    // number it keeps is the one alive.
    frmMain& w = startWith({{1, 0, false, "L7A", 50, 5, 1}, {2, 0, false, "L6A", 50, 1, 5}});
    auto alive = [] {
        std::vector<int> out;
        for (int n = 1; n <= 49; ++n)
            if (m1().intETrrcount[n] == 0) out.push_back(n);
        return out;
    };
    runConfirmed([&] { w.CalcNextBestAll(); }, 1);
    EXPECT_EQ(alive(), std::vector<int>{26});   // L7A on 2020003
    w.Text3->setText("2020003");
    m1().bolDqjsSetup = false;
    runConfirmed([&] { w.CalcVerifyBestAll(); }, 1);
    EXPECT_EQ(alive(), std::vector<int>{16});   // L7A on 2020002

    // With DqjsSetup every key sorts on the figures as of the issue, which the run recomputes
    // first. The current figures are set to rank the other way round from those.
    m1().strPaixu = {QStringLiteral("sglGsRatePer"), QStringLiteral("intGsTrueConPer"), QStringLiteral("intGsTrueLstPer")};
    m1().bolPaixuDesc = {true, true, true};
    ASSERT_TRUE(calc::YansuanTmp(false, QStringLiteral("2020003")));
    const auto asOfThen = calc::bestFormulaOrder(dbFormula().handle(), std::nullopt, true);
    ASSERT_TRUE(asOfThen && asOfThen->size() == 2);
    const int first = asOfThen->front().idx;
    platform::Database& db = dbFormula();
    ASSERT_TRUE(db.exec("UPDATE Gongshi SET sglGsRatePer = CASE WHEN idx = ? THEN 10 ELSE 90 END", {first}));
    m1().bolDqjsSetup = true;
    runConfirmed([&] { w.CalcVerifyBestAll(); }, 1);
    EXPECT_EQ(alive(), std::vector<int>{first == 1 ? 16 : 33});
    m1().bolDqjsSetup = false;
    runConfirmed([&] { w.CalcVerifyBestAll(); }, 1);
    EXPECT_EQ(alive(), std::vector<int>{first == 1 ? 33 : 16});
}

TEST_F(BestAllWindowTest, EveryEditionGoesOnPastANegativeValue)
{
    // 码单双 -3 names the odd numbers; the formula after it is applied too.
    for (const Banben b : {BanbenPingma, BanbenPingwei, BanbenPingte}) {
        SCOPED_TRACE(edition(b).appName.toStdString());
        frmMain& w = startWith({{1, 5, true, "L1A-23", 50}, {2, 0, true, "L7A", 40}}, b);
        runConfirmed([&] { w.CalcNextBestAll(); }, 0);
        HandTally x;
        x.kill(span(1, 49, 2), 2);
        x.kill(nums({26}), 49);
        expectTallies(x);
    }
}

TEST_F(BestAllWindowTest, ALibraryOrHistoryThatCannotBeReadIsToldAndShowsNothing)
{
    for (const char* table : {"Gongshi", "Lishi"}) {
        for (const bool past : {false, true}) {
            SCOPED_TRACE(std::string(table) + (past ? ", past issue" : ", next draw"));
            frmMain& w = startWith(kLibrary);
            w.Text3->setText("2020003");
            {
                // Renamed through a connection of its own, as another program would.
                platform::Database other;
                ASSERT_TRUE(other.open(folder.path(dbFile(BanbenTema))));
                ASSERT_TRUE(other.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(table)));
            }
            ui.clear();
            presetTallies();
            runConfirmed([&] { past ? w.CalcVerifyBestAll() : w.CalcNextBestAll(); }, 0);
            // Without the history the run stops before the sort dialog and changes nothing;
            // without the library it stops after the dialog, the tallies cleared.
            const bool noHistory = QString(table) == "Lishi";
            EXPECT_EQ(dialogShown, !noHistory);
            if (noHistory) EXPECT_EQ(m1().intETrrcount[1], -7);
            else EXPECT_TRUE(allZero());
            EXPECT_FALSE(rankingShown());
            EXPECT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 1);
            delete calc::frmGsCsArr::instance();
            window.reset();
            closeDatabases();
            // The next round starts from fresh copies of the shipped files.
            QFile::remove(folder.path(dbFile(BanbenTema)));
            testfix::copyShipped(folder.dir, {dbFile(BanbenTema)});
        }
    }
}
