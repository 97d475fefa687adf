/*
 * Keeps the per-formula tick flags in the in-memory vector bolGsXz and deletes formulas from table
 * Gongshi. Every read and write of a flag goes through one range check, so an idx outside the
 * vector reads as unticked and writing to it does nothing. deleteFormulas removes the rows,
 * records the surviving former numbers, renumbers and commits, and only then moves the ticks. The
 * two menu handlers add the confirmation, the error box and the caller's refresh.
 */
#include "formulas/formula_ticks.h"

#include <vector>

#include "app/databases.h"
#include "app/module1.h"
#include "formulas/gongshi_table.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace formulas {

namespace {

std::vector<bool>& ticks() { return app::m1().bolGsXz(); }

bool inRange(int idx) { return idx >= 0 && static_cast<size_t>(idx) < ticks().size(); }

void reportFailure(const QString& error)
{
    platform::ui().messageBox(QStringLiteral("公式没有删除，软件中原有的公式没有改变。\n\n%1").arg(error), kDeleteTitle,
                              platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

}  // namespace

bool isTicked(int idx) { return inRange(idx) && ticks()[static_cast<size_t>(idx)]; }

void setTicked(int idx, bool ticked)
{
    if (inRange(idx)) ticks()[static_cast<size_t>(idx)] = ticked;
}

void tickShown(const QList<int>& shownIdx)
{
    for (int idx : shownIdx) setTicked(idx, true);
}

void invertShown(const QList<int>& shownIdx)
{
    for (int idx : shownIdx) setTicked(idx, !isTicked(idx));
}

bool toggleTick(int idx)
{
    // For an idx out of range the set is ignored, so the returned tick is false.
    setTicked(idx, !isTicked(idx));
    return isTicked(idx);
}

DeleteResult deleteFormulas(platform::Database& db, const QList<int>& idx, TickRule rule)
{
    DeleteResult r;
    platform::Transaction t(db);
    if (!t.active()) {
        r.error = db.lastError();
        return r;
    }
    const int before = gongshiCount(db);
    if (before < 0) {
        r.error = db.lastError();
        return r;
    }
    for (int k : idx) {
        if (!db.exec(QStringLiteral("DELETE FROM Gongshi WHERE idx = ?"), {k})) {
            r.error = db.lastError();
            return r;
        }
    }
    // The former numbers of the formulas that stay, in the table's order: the k-th gets number k.
    const QList<int> kept = gongshiIdxInTableOrder(db, &r.error);
    if (!r.error.isEmpty()) return r;
    const int n = renumberGongshiInTransaction(db, &r.error);
    if (n < 0) return r;
    if (!t.commit()) {
        r.error = db.lastError();
        return r;
    }
    // The ticks are only touched after the commit, so a failed deletion leaves them as they were.
    // Example: of 1..5, deleting 2 and 4 gives kept = [1, 3, 5], and numbers 1..3 take the old
    // flags of 1, 3 and 5, while the flags above n keep their values. StayAtNumbers moves nothing.
    if (rule == TickRule::FollowFormulas) carryTicks(kept);
    if (rule == TickRule::TickEvery)
        for (int k = 1; k <= n; ++k) setTicked(k, true);
    r.ok = true;
    // Counted from the table, not from idx, so an idx given twice or matching no row adds nothing.
    r.deleted = before - n;
    r.formulas = n;
    return r;
}

DeleteResult deleteChosenFormula(int idx, TickRule rule, const std::function<void()>& refresh)
{
    const DeleteResult r = deleteFormulas(app::dbFormula(), {idx}, rule);
    if (!r.ok) {
        reportFailure(r.error);
        return r;
    }
    if (refresh) refresh();
    return r;
}

DeleteResult deleteShownFormulas(const QList<int>& shownIdx, bool ticked, const std::function<void()>& refresh)
{
    if (platform::ui().messageBox(ticked ? kDeleteTickedPrompt : kDeleteUntickedPrompt, kDeleteTitle,
                                  platform::MsgButtons::OkCancel, platform::MsgIcon::Question) != platform::MsgResult::Ok)
        return {};
    QList<int> doomed;
    for (int idx : shownIdx)
        if (isTicked(idx) == ticked) doomed << idx;
    const DeleteResult r = deleteFormulas(app::dbFormula(), doomed, TickRule::TickEvery);
    if (!r.ok) {
        reportFailure(r.error);
        return r;
    }
    if (refresh) refresh();
    return r;
}

}  // namespace formulas
