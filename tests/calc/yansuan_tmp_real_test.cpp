// YansuanTmp on the real history (4,288 draws): for a few hundred generated formulas of every
// category, as of issues before a lunar New Year, in mid-history and after the newest draw, with
// both windows, both weightings, every edition and both display settings, the Tmp columns hold
// what the verification and the plain-loop reference give on a copy of the database whose later
// draws are deleted.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>
#include <memory>

#include "app/module1.h"
#include "calc/yansuan_tmp.h"
#include "platform/vb.h"
#include "support/connection.h"
#include "verify/formula_engine.h"
#include "verify/formula_generator.h"
#include "verify/history_cache.h"
#include "verify/real_history.h"
#include "verify/reference.h"

using verify::Formula;
using verify::GsStat;

namespace {

std::vector<Formula> generated(int count)
{
    std::vector<Formula> out;
    verify::FormulaGenerator gen(2008);
    for (int i = 0; i < count; ++i) {
        const verify::GeneratedFormula g = gen.next(verify::GeneratorOptions{1, 6, true, i % 2 == 1});
        out.push_back(Formula{i + 1, g.maType, g.bolKill, g.gongshi});
    }
    return out;
}

using testfix::Connection;

struct Stored {
    std::optional<float> rate;
    std::array<std::optional<qlonglong>, 4> runs;   // ErrCon, TrueCon, ErrLst, TrueLst
    bool operator==(const Stored&) const = default;
};

// What the Tmp columns hold for a formula's figures.
Stored storedOf(const GsStat& s)
{
    auto r = [](const std::optional<float>& v) {
        return v ? std::optional<qlonglong>(qlonglong(platform::vb::roundHalfEven(*v))) : std::nullopt;
    };
    return {s.sglGsRatePer, {r(s.sglGsErrConPer), r(s.sglGsTrueConPer), r(s.sglGsErrLstPer), r(s.sglGsTrueLstPer)}};
}

std::map<int, Stored> readTmp(QSqlDatabase db)
{
    std::map<int, Stored> out;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT idx, sglGsRatePerTmp, intGsErrConPerTmp, intGsTrueConPerTmp, intGsErrLstPerTmp, "
                          "intGsTrueLstPerTmp FROM Gongshi"));
    while (q.next()) {
        Stored s;
        if (!q.value(1).isNull()) s.rate = float(q.value(1).toDouble());
        for (int i = 0; i < 4; ++i)
            if (!q.value(2 + i).isNull()) s.runs[size_t(i)] = q.value(2 + i).toLongLong();
        out[q.value(0).toInt()] = s;
    }
    return out;
}

std::string text(const Stored& s)
{
    std::string t = s.rate ? std::to_string(*s.rate) : "Null";
    for (const auto& r : s.runs) {
        t += ' ';
        t += r ? std::to_string(*r) : std::string("Null");
    }
    return t;
}

struct Row {
    const char* name;
    app::Banben banben;
    int32_t issue;   // 0: the issue after the newest draw
    int intJsqs;
    bool bolZqlJq;
    bool bolLsXs;
    int intPingWei = 1;
};

const fixture::RealHistory* realHistory(app::Banben b, QString* why)
{
    static std::map<int, std::unique_ptr<fixture::RealHistory>> loaded;
    auto it = loaded.find(int(b));
    if (it == loaded.end()) it = loaded.emplace(int(b), fixture::loadRealHistory(b, why)).first;
    return it->second.get();
}

}  // namespace

TEST(YansuanTmpRealHistory, TmpColumnsEqualTheVerificationOfTheEarlierDraws)
{
    ASSERT_TRUE(QFile::exists(fixture::kRealHistoryFile)) << "the real history is not there: " << fixture::kRealHistoryFile.toStdString();
    const std::vector<Formula> formulas = generated(240);
    const Row rows[] = {
        {"special, before the 2008 New Year, all draws", app::BanbenTema, 2008010, 0, true, false},
        {"special, newest + 1, window 300, unweighted, LsXs", app::BanbenTema, 0, 300, false, true},
        {"平特, mid-history, window 300, LsXs", app::BanbenPingte, 2016060, 300, true, true},
        {"平码, before the 2008 New Year, window 300, unweighted", app::BanbenPingma, 2008010, 300, false, false},
        {"平位 4, newest + 1, all draws, LsXs", app::BanbenPingwei, 0, 0, true, true, 4},
        {"平位 2, mid-history, all draws, unweighted", app::BanbenPingwei, 2016060, 0, false, false, 2},
    };
    int zodiacDiffers = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString why;
        const fixture::RealHistory* rh = realHistory(row.banben, &why);
        ASSERT_TRUE(rh) << why.toStdString();
        const verify::History& h = rh->history;
        ASSERT_EQ(h.rowCount(), 4288);
        const int32_t issue = row.issue ? row.issue : int32_t(*h.value(verify::SQQH, h.rowCount() - 1)) + 1;

        fixture::startupTables(row.banben);
        app::Module1& m = app::m1();
        m.intJsqs = int16_t(row.intJsqs);
        m.bolZqlJq = row.bolZqlJq;
        m.bolLsXs = row.bolLsXs;
        m.intPingWei = int16_t(row.intPingWei);
        const verify::Settings settings = verify::Settings::fromModule1();

        // The formulas into the database, then the figures as of the issue into their Tmp columns.
        std::map<int, Stored> tmp;
        {
            Connection c(rh->file, QStringLiteral("real-tmp"));
            QSqlQuery q(c.db);
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Gongshi")));
            c.db.transaction();
            q.prepare(QStringLiteral("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)"));
            for (const Formula& f : formulas) {
                q.addBindValue(f.maType);
                q.addBindValue(*f.bolKill ? -1 : 0);
                q.addBindValue(f.gongshi);
                q.addBindValue(f.gongshi);
                q.addBindValue(f.idx);
                ASSERT_TRUE(q.exec());
            }
            c.db.commit();
            verify::forgetHistory();
            ASSERT_TRUE(calc::YansuanTmp(c.db, formulas, issue));
            tmp = readTmp(c.db);
            verify::forgetHistory();
        }

        // The same database with the draws from the issue on deleted, verified as it stands.
        const QString cutFile = rh->dir.filePath(QStringLiteral("cut.mdb"));
        QFile::remove(cutFile);
        ASSERT_TRUE(QFile::copy(rh->file, cutFile));
        std::optional<verify::History> cut;
        {
            Connection c(cutFile, QStringLiteral("real-cut"));
            ASSERT_TRUE(QSqlQuery(c.db).exec(QStringLiteral("DELETE FROM Lishi WHERE SQQH >= %1").arg(issue)));
            cut = verify::History::load(c.db);
        }
        ASSERT_TRUE(cut);
        ASSERT_EQ(cut->rowCount(), h.rowsBefore(issue));
        const verify::VerificationRun run = verify::verifyFormulas(*cut, formulas, settings);
        int mismatches = 0;
        for (size_t i = 0; i < formulas.size() && mismatches < 5; ++i) {
            const Formula& f = formulas[i];
            const Stored expected = storedOf(run.results[i].stat);
            if (tmp[f.idx] != expected) {
                ++mismatches;
                ADD_FAILURE() << f.gongshi.toStdString() << " category " << f.maType << ": stored " << text(tmp[f.idx])
                              << ", verification " << text(expected);
            }
            // Every twelfth formula also by the plain loop.
            if (i % 12 == 0) {
                const Stored ref = storedOf(reference::verify(*cut, f, settings).stat);
                if (ref != expected) {
                    ++mismatches;
                    ADD_FAILURE() << f.gongshi.toStdString() << " category " << f.maType << ": reference " << text(ref)
                                  << ", verification " << text(expected);
                }
            }
        }

        // 生肖 is judged with the zodiac year of the last draw before the issue: as of an
        // earlier year, the verdicts of the newest year would give other figures.
        if (row.issue == 2008010) {
            const verify::Verifier newest(h, settings);
            const int rowsBefore = h.rowsBefore(issue);
            const int start = verify::windowStart(rowsBefore, row.intJsqs, m.bolSyBq);
            for (const Formula& f : formulas) {
                if (f.maType != 1) continue;
                const auto program = verify::Program::compile(f.gongshi);
                verify::Evaluation ev;
                newest.evaluate(program ? &*program : nullptr, f, start, rowsBefore, ev);
                GsStat s;
                verify::windowStatistics(ev.verdicts.data(), rowsBefore - start, m.bolZqlJq, s);
                verify::perNumberStatistics(f.maType, f.bolKill, s);
                if (storedOf(s) != tmp[f.idx]) ++zodiacDiffers;
            }
        }
    }
    EXPECT_GT(zodiacDiffers, 0);
}
