/*
 * Replays the ticked formulas over the whole history and keeps the result for the list window.
 * runPositionList opens the history and asks before the long run. It then gathers the formulas,
 * ticks and settings from Module1 into a ReplayInput and hands it to replay, which ranks the 49
 * numbers for each draw. Afterwards the newest draw's tallies go to Module1 and to table Errarr,
 * and the new list replaces the one storedList holds.
 */
#include "poslist/position_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/lookup.h"
#include "app/module1.h"
#include "calc/run_opening.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "verify/formula_engine.h"
#include "verify/history.h"

namespace poslist {

const QString kRunTitle = QStringLiteral("公式往期位置值结果列表");
const QString kQuestionTitle = QStringLiteral("查询等待确认");
const QString kQuestionText = QStringLiteral(
    "往期结果对照需要计算每一期的运算结果还要与开奖结果比较，所以运算比较复杂过程比较长，可能花费数十分钟，继续查询吗？");

// One list for the whole program, created on first use and overwritten whole by each completed
// run.
PositionList& storedList()
{
    static PositionList list;
    return list;
}

// Example: in 平位 an intPingWei of 4 gives 4, and an out-of-range 9 gives 1. Editions other than
// the three named give 7.
int fixedPositionOf(app::Banben banben, int intPingWei)
{
    switch (banben) {
    case app::BanbenPingte:
    case app::BanbenPingma:
        return 0;
    case app::BanbenPingwei:
        return intPingWei >= 1 && intPingWei <= 6 ? intPingWei : 1;
    default:
        return 7;
    }
}

namespace {

struct Ticked {
    int maType;
    bool kill;
    std::vector<double> values;   // per draw, NaN for no value
};

// A missing value, or one beyond 16 bits, reads as 0, which matches no ranked number 1..49.
int16_t drawnNumber(const verify::History& h, int ball, int row)
{
    const auto v = h.value(verify::attributeColumn(ball, 'A'), row);
    return v && *v >= INT16_MIN && *v <= INT16_MAX ? static_cast<int16_t>(*v) : int16_t(0);
}

}  // namespace

ReplayResult replay(const ReplayInput& in)
{
    ReplayResult out;
    out.list.fixedPosition = in.fixedPosition;
    const verify::History* h = in.history;
    const int n = h ? h->rowCount() : 0;

    // Each ticked formula of a category evaluated once over the whole history, in idx order.
    std::vector<Ticked> ticked;
    bool needsYear = false;
    for (const grids::FormulaRow& f : in.formulas) {
        // A formula counts only when its idx lies within ticks, its tick is set and its category
        // is 0..15.
        const bool isTicked = f.idx >= 0 && size_t(f.idx) < in.ticks.size() && in.ticks[size_t(f.idx)];
        if (!isTicked || !f.maType || *f.maType < 0 || *f.maType > 15) continue;
        Ticked t{*f.maType, f.bolKill.value_or(false), std::vector<double>(size_t(n), std::nan(""))};
        if (n > 0) {
            // Values start as NaN, so a formula that fails to compile is passed over on every
            // draw.
            if (const auto program = verify::Program::compile(f.gongshi)) program->evaluate(*h, 0, n, t.values.data());
        }
        // Only category 7 reads the zodiac year, so the year is set per draw only when such a
        // formula is ticked.
        needsYear = needsYear || t.maType == 7;
        ticked.push_back(std::move(t));
    }

    PositionList& list = out.list;
    list.qihao.assign(size_t(n) + 1, 0);
    list.tema.assign(size_t(n) + 1, {});
    list.paixu.assign(size_t(n) + 1, {});
    calc::NumberSets sets(in.settings);
    calc::NumberTally& tally = out.lastTally;
    const int* issues = n > 0 ? h->ints(verify::SQQH) : nullptr;
    std::array<int16_t, 49> order{};

    for (int k = 0; k < n; ++k) {
        if (in.progress) in.progress(k);
        // Cleared for each draw, so each ranking counts only that draw's formulas. After the loop
        // the tally holds the newest draw's counts.
        tally.clear();
        if (needsYear) sets.setZodiacYear(app::zodiacYear(k + 1 < n ? issues[k + 1] : in.nextIssue));
        for (const Ticked& t : ticked) {
            const double v = t.values[size_t(k)];
            if (std::isnan(v)) continue;
            const auto set = sets.of(t.maType, v);
            if (!set) continue;
            tally.add(t.maType, t.kill, *set);
        }
        // Ranking: ascending by Err value, ties by number.
        for (int i = 0; i < 49; ++i) order[size_t(i)] = int16_t(i + 1);
        std::stable_sort(order.begin(), order.end(), [&](int16_t a, int16_t b) {
            return tally.intETrrcount[size_t(a)] < tally.intETrrcount[size_t(b)];
        });
        const size_t row = size_t(k) + 1;
        list.qihao[row] = issues[k];
        for (int ball = 1; ball <= 7; ++ball) list.tema[row][size_t(ball)] = drawnNumber(*h, ball, k);
        for (size_t c = 1; c <= 49; ++c) {
            const int16_t num = order[c - 1];
            list.paixu[row][c] = {num, tally.intETrrcount[size_t(num)]};
        }
        list.rows = k + 1;
    }
    return out;
}

bool writeErrarr(platform::Database& db, const calc::NumberTally& tally)
{
    platform::Transaction tx(db);
    // Returns false at the first failed update, before the commit.
    if (!tx.active()) return false;
    for (int num = 1; num <= 49; ++num) {
        const size_t i = size_t(num);
        if (!db.exec(QStringLiteral("UPDATE Errarr SET ETrrcount = ?, Errcount = ?, Trrcount = ?, ETrrcountPer = ?, "
                                    "ErrcountPer = ?, TrrcountPer = ? WHERE num = ?"),
                     {tally.intETrrcount[i], tally.intErrcount[i], tally.intTrrcount[i], tally.lngETrrcountPer[i],
                      tally.lngErrcountPer[i], tally.lngTrrcountPer[i], num}))
            return false;
    }
    return tx.commit();
}

bool runPositionList(platform::Database& db, bool option3Pressed, const RunHooks& hooks)
{
    // The list pairs the ranking made on each draw with the draw after it: without two draws
    // there is nothing to list, and the run is not offered.
    const verify::History* history = calc::openHistory(db, kDrawsNeeded, kRunTitle);
    if (!history) return false;

    // The busy cursor stays through the question box and the whole replay.
    platform::BusyCursor busy;
    if (platform::ui().messageBox(kQuestionText, kQuestionTitle, platform::MsgButtons::OkCancel,
                                  platform::MsgIcon::None) != platform::MsgResult::Ok)
        return false;

    app::Module1& m = app::m1();
    ReplayInput in;
    in.history = history;
    if (auto formulas = grids::loadFormulas(db, grids::currentView(option3Pressed))) in.formulas = std::move(*formulas);
    in.ticks = m.bolGsXz();
    in.settings = calc::NumberSetSettings::fromModule1();
    in.nextIssue = m.lngQihao;
    in.fixedPosition = fixedPositionOf(m.intBanben, m.intPingWei);
    in.progress = hooks.progress;
    if (hooks.start) hooks.start(in.history ? in.history->rowCount() : 0);

    ReplayResult r = replay(in);
    // Only when at least one draw was replayed. An empty replay leaves Module1 and Errarr as they
    // were.
    if (r.list.rows > 0) {
        // The newest draw's tallies stay with the program and in table Errarr, as a calculation
        // leaves them.
        r.lastTally.store(m);
        writeErrarr(db, r.lastTally);
    }
    storedList() = std::move(r.list);
    if (hooks.finish) hooks.finish();
    return true;
}

}  // namespace poslist
