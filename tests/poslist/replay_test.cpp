// The past position-value run: rows of their own draws, rankings, ties, the tally's order, the
// zodiac year of 畜兽, and the replay against a per-draw walk of the real history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/lookup.h"
#include "app/module1.h"
#include "poslist/position_list.h"
#include "verify/fixture.h"
#include "verify/formula_engine.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

using poslist::PositionList;
using poslist::ReplayInput;

namespace {

grids::FormulaRow formula(int idx, int maType, bool kill, const char* gongshi)
{
    grids::FormulaRow f;
    f.idx = idx;
    f.maType = maType;
    f.bolKill = kill;
    f.gongshi = QString::fromUtf8(gongshi);
    return f;
}

struct Small {
    verify::History history;
    Small()
    {
        fixture::fillModule1(app::BanbenTema);
        // Eight draws of one year; the special number of draw k is k + 10.
        history = verify::History(8);
        for (int k = 0; k < 8; ++k)
            fixture::setDraw(history, k, 2014001 + k, {1 + k, 2 + k, 3 + k, 4 + k, 20 + k, 30 + k, 10 + k});
    }
    PositionList run(std::vector<grids::FormulaRow> formulas, std::vector<int> ticked) const
    {
        ReplayInput in;
        in.history = &history;
        in.formulas = std::move(formulas);
        in.ticks.assign(100, false);
        for (int i : ticked) in.ticks[size_t(i)] = true;
        in.settings = calc::NumberSetSettings::fromModule1();
        in.nextIssue = 2014009;
        return poslist::replay(in).list;
    }
};

// Every number once, Err values ascending, equal values by number.
void expectRankingWellFormed(const PositionList& l, int k)
{
    std::array<bool, 50> seen{};
    for (int c = 1; c <= 49; ++c) {
        const auto [num, err] = l.paixu[size_t(k)][size_t(c)];
        ASSERT_TRUE(num >= 1 && num <= 49);
        EXPECT_FALSE(seen[size_t(num)]);
        seen[size_t(num)] = true;
        if (c > 1) {
            const auto [pn, pe] = l.paixu[size_t(k)][size_t(c) - 1];
            EXPECT_TRUE(pe < err || (pe == err && pn < num)) << "row " << k << " rank " << c;
        }
    }
}

}  // namespace

TEST(PositionListReplay, RowsHoldTheirOwnDrawsAndRankAscendingWithTiesByNumber)
{
    Small s;
    // 特码 kill of L7A (the drawn special), 生肖 keep of 1, 数尾 kill of 3, and an unticked one.
    const auto l = s.run({formula(1, 0, true, "L7A"), formula(2, 1, false, "1"), formula(3, 3, true, "3"),
                          formula(4, 0, true, "7")},
                         {1, 2, 3});
    ASSERT_EQ(l.rows, 8);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(l.qihao[size_t(k)], 2014000 + k);
        EXPECT_EQ(l.tema[size_t(k)][7], 9 + k);
        EXPECT_EQ(l.tema[size_t(k)][1], k);
        EXPECT_EQ(l.drawn(k, 0), 9 + k);
        expectRankingWellFormed(l, k);
        // Err: the keep of 生肖 1 leaves out all but 1, 13, 25, 37, 49; the kills add on top.
        std::array<int, 50> err{};
        for (int c = 1; c <= 49; ++c) err[size_t(l.paixu[size_t(k)][size_t(c)][0])] = l.paixu[size_t(k)][size_t(c)][1];
        for (int n = 1; n <= 49; ++n) {
            // The drawn number, killed before the keep, is not taken back by it.
            const int expected = (n % 12 != 1 || n == 9 + k) + (n % 10 == 3) + (n == 9 + k);
            EXPECT_EQ(err[size_t(n)], expected) << n;
        }
    }
    // The untouched numbers come first, by number.
    EXPECT_EQ(l.paixu[1][1][0], 1);
    EXPECT_EQ(l.paixu[1][2][0], 25);
}

TEST(PositionListReplay, LoneSpecialKillOfFivePutsFiveLast)
{
    Small s;
    const auto l = s.run({formula(1, 0, true, "5")}, {1});
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(l.paixu[size_t(k)][49][0], 5);
        EXPECT_EQ(l.paixu[size_t(k)][49][1], 1);
        for (int c = 1; c <= 48; ++c) EXPECT_EQ(l.paixu[size_t(k)][size_t(c)][1], 0);
    }
}

TEST(PositionListReplay, NoTicksGiveZerosInNumberOrderAndTwoRunsAgree)
{
    Small s;
    const std::vector<grids::FormulaRow> fs{formula(1, 0, true, "5"), formula(2, 9, false, "L1A")};
    const auto none = s.run(fs, {});
    for (int c = 1; c <= 49; ++c) {
        EXPECT_EQ(none.paixu[3][size_t(c)][0], c);
        EXPECT_EQ(none.paixu[3][size_t(c)][1], 0);
    }
    const auto a = s.run(fs, {1, 2}), b = s.run(fs, {1, 2});
    EXPECT_EQ(a.paixu, b.paixu);
    EXPECT_EQ(a.tema, b.tema);
}

// A formula with no value on a draw is passed over there, not given the previous formula's value.
TEST(PositionListReplay, FormulaWithoutValueIsPassedOver)
{
    Small s;
    // 10 / (L1A - 3) is Null on draw 3 (L1A = 3); the last formula does not compile.
    const auto l = s.run({formula(1, 0, true, "8"), formula(2, 0, true, "10 / (L1A - 3)"),
                          formula(3, 0, true, "bad formula")},
                         {1, 2, 3});
    // Draw 3: only the kill of 8.
    EXPECT_EQ(l.paixu[3][49][0], 8);
    EXPECT_EQ(l.paixu[3][48][1], 0);
    // Draw 1: 10 / -2 = -5 → 特码 remainder −5 names no number; still only 8.
    EXPECT_EQ(l.paixu[1][48][1], 0);
    // Draw 8: 10 / 5 = 2 → kill of 2 as well.
    EXPECT_EQ(l.paixu[8][48][0], 2);
    EXPECT_EQ(l.paixu[8][48][1], 1);
}

// Verdict sequences of one draw: the order of the formulas matters through the kill marks.
TEST(PositionListReplay, VerdictSequencesOfOneDraw)
{
    struct Case {
        const char* name;
        std::vector<grids::FormulaRow> formulas;
        std::vector<std::pair<int, int>> errOf;   // number, expected Err
    };
    const Case cases[] = {
        {"keep 7 then keep 8", {formula(1, 0, false, "7"), formula(2, 0, false, "8")}, {{7, 1}, {8, 2}, {9, 2}}},
        {"kill 5 then keep 5", {formula(1, 0, true, "5"), formula(2, 0, false, "5")}, {{5, 2}, {6, 1}}},
        {"keep 5 then kill 5", {formula(1, 0, false, "5"), formula(2, 0, true, "5")}, {{5, 1}, {6, 1}}},
        {"two disjoint keeps", {formula(1, 3, false, "1"), formula(2, 3, false, "2")}, {{1, 1}, {2, 2}, {3, 2}}},
        {"码单双 keep 7 (odd)", {formula(1, 5, false, "7")}, {{7, 0}, {8, 1}}},
        {"段数 kill 3 alone", {formula(1, 9, true, "3")}, {{15, 1}, {21, 1}, {22, 0}}},
        {"大小双 kill then keep of 1..23 odd", {formula(1, 14, true, "1"), formula(2, 14, false, "1")},
         {{1, 1}, {3, 1}, {2, 1}}},
    };
    Small s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ticks;
        for (const auto& f : c.formulas) ticks.push_back(f.idx);
        const auto l = s.run(c.formulas, ticks);
        std::array<int, 50> err{};
        for (int r = 1; r <= 49; ++r) err[size_t(l.paixu[1][size_t(r)][0])] = l.paixu[1][size_t(r)][1];
        for (auto [n, e] : c.errOf) EXPECT_EQ(err[size_t(n)], e) << n;
    }
}

// 五行 covers slots 1..11 of an element: the twelfth number of a 12-number element stays out.
TEST(PositionListReplay, ElementKillCoversElevenSlots)
{
    Small s;
    auto& wx = app::m1().intWxHaoma;
    wx = {};
    for (int i = 1; i <= 12; ++i) wx[0][size_t(i)] = int16_t(i);        // 1..12
    for (int i = 1; i <= 9; ++i) wx[1][size_t(i)] = int16_t(12 + i);    // 13..21
    const auto l = s.run({formula(1, 12, true, "0"), formula(2, 12, true, "1")}, {1, 2});
    std::array<int, 50> err{};
    for (int r = 1; r <= 49; ++r) err[size_t(l.paixu[1][size_t(r)][0])] = l.paixu[1][size_t(r)][1];
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(err[size_t(n)], (n <= 11 || (n >= 13 && n <= 21)) ? 1 : 0) << n;
}

// 畜兽 reads the zodiac year of the predicted draw: the draw before the first one of a lunar year
// already uses the new year's animals.
TEST(PositionListReplay, DomesticWildUsesThePredictedDrawsZodiacYear)
{
    fixture::fillModule1(app::BanbenTema);
    // 2014: draws up to serial 13 still belong to the year before.
    verify::History h(3);
    fixture::setDraw(h, 0, 2014012, {1, 2, 3, 4, 5, 6, 7});
    fixture::setDraw(h, 1, 2014013, {1, 2, 3, 4, 5, 6, 7});
    fixture::setDraw(h, 2, 2014014, {1, 2, 3, 4, 5, 6, 7});
    ReplayInput in;
    in.history = &h;
    in.formulas = {formula(1, 7, true, "1")};
    in.ticks.assign(2, true);
    in.settings = calc::NumberSetSettings::fromModule1();
    in.nextIssue = 2014015;
    const auto l = poslist::replay(in).list;
    calc::NumberSets sets(in.settings);
    auto killed = [&](int row) {
        calc::NumberMask m = 0;
        for (int c = 1; c <= 49; ++c)
            if (l.paixu[size_t(row)][size_t(c)][1] == 1) m |= calc::NumberMask{1} << l.paixu[size_t(row)][size_t(c)][0];
        return m;
    };
    sets.setZodiacYear(2013);
    EXPECT_EQ(killed(1), sets.of(7, 1.0)->numbers);   // predicts 2014013: still 2013
    sets.setZodiacYear(2014);
    EXPECT_EQ(killed(2), sets.of(7, 1.0)->numbers);   // predicts 2014014: 2014
    EXPECT_EQ(killed(3), sets.of(7, 1.0)->numbers);   // predicts the next issue
    sets.setZodiacYear(2013);
    EXPECT_NE(killed(2), sets.of(7, 1.0)->numbers);
}

// The slow way, draw by draw as the run is described: every formula evaluated on the draw in
// hand, kill marks copied before each formula, the tallies per number, the ranking by a scan.
namespace {

PositionList perDrawReference(const verify::History& h, const std::vector<grids::FormulaRow>& fs,
                              const calc::NumberSetSettings& settings, int32_t nextIssue)
{
    PositionList l;
    const int n = h.rowCount();
    l.qihao.assign(size_t(n) + 1, 0);
    l.tema.assign(size_t(n) + 1, {});
    l.paixu.assign(size_t(n) + 1, {});
    std::vector<std::optional<verify::Program>> programs;
    for (const auto& f : fs) programs.push_back(verify::Program::compile(f.gongshi));
    for (int k = 0; k < n; ++k) {
        std::array<bool, 50> sha{}, pre{};
        std::array<int, 50> etrr{};
        const int32_t predicted = k + 1 < n ? int32_t(*h.value(verify::SQQH, k + 1)) : nextIssue;
        calc::NumberSets sets(settings, app::zodiacYear(predicted));
        for (size_t i = 0; i < fs.size(); ++i) {
            const auto& f = fs[i];
            const auto v = programs[i] ? programs[i]->evaluateRow(h, k) : std::nullopt;
            pre = sha;
            const auto set = sets.of(*f.maType, v);
            if (!set) continue;
            if (*f.bolKill) {
                for (int x = 1; x <= 49; ++x)
                    if (set->numbers >> x & 1) sha[size_t(x)] = true, ++etrr[size_t(x)];
            } else {
                for (int x = 1; x <= 49; ++x) sha[size_t(x)] = true, ++etrr[size_t(x)];
                for (int x = 1; x <= 49; ++x)
                    if ((set->numbers >> x & 1) && (*f.maType == 14 || !pre[size_t(x)]))
                        sha[size_t(x)] = false, --etrr[size_t(x)];
            }
        }
        l.qihao[size_t(k) + 1] = int32_t(*h.value(verify::SQQH, k));
        for (int b = 1; b <= 7; ++b)
            l.tema[size_t(k) + 1][size_t(b)] = int16_t(*h.value(verify::attributeColumn(b, 'A'), k));
        std::array<bool, 50> taken{};
        for (int c = 1; c <= 49; ++c) {
            int best = 0;
            for (int x = 1; x <= 49; ++x)
                if (!taken[size_t(x)] && (best == 0 || etrr[size_t(x)] < etrr[size_t(best)])) best = x;
            taken[size_t(best)] = true;
            l.paixu[size_t(k) + 1][size_t(c)] = {int16_t(best), int16_t(etrr[size_t(best)])};
        }
        l.rows = k + 1;
    }
    return l;
}

}  // namespace

TEST(PositionListReplay, EqualsThePerDrawWalkOnTheRealHistory)
{
    QString why;
    const auto real = fixture::loadRealHistory(app::BanbenTema, &why);
    ASSERT_TRUE(real) << why.toStdString();
    verify::FormulaGenerator gen(19);
    std::vector<grids::FormulaRow> fs;
    for (int i = 1; i <= 50; ++i) {
        const auto g = gen.next();
        fs.push_back(formula(i, (i * 7) % 16, i % 3 != 0, g.gongshi.toUtf8().constData()));
    }
    ReplayInput in;
    in.history = &real->history;
    in.formulas = fs;
    in.ticks.assign(51, true);
    in.settings = calc::NumberSetSettings::fromModule1();
    in.nextIssue = 2026001;
    const auto fast = poslist::replay(in).list;
    const auto slow = perDrawReference(real->history, fs, in.settings, in.nextIssue);
    ASSERT_EQ(fast.rows, real->history.rowCount());
    EXPECT_EQ(fast.qihao, slow.qihao);
    EXPECT_EQ(fast.tema, slow.tema);
    for (int k = 1; k <= fast.rows; ++k) ASSERT_EQ(fast.paixu[size_t(k)], slow.paixu[size_t(k)]) << "row " << k;
}
