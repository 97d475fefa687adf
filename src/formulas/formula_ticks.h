#pragma once
// Ticking and deleting formulas: the tick buttons Command8 "选中所有公式" and Command5
// "反选所有公式", the click on a formula's text in the formula grid, and the deletions of the
// grid's pop-up menu mnuMang.
//
// The ticks (bolGsXz, one flag per idx; in 平位 those of the current position) live in memory
// only. A deletion renumbers the library 1 to n; the ticks follow their formulas to their new
// numbers, except for "删除最后公式(&E)", whose ticks stay at their numbers, and for the two bulk
// deletions, after which every remaining formula is ticked, shown or not. The rows "shown" are
// the idx of the formula grid's rows (column 16), in grid order.
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Database;
}

namespace formulas {

bool isTicked(int idx);
void setTicked(int idx, bool ticked);
// Command8: ticks the formula of every row shown.
void tickShown(const QList<int>& shownIdx);
// Command5: inverts the tick of the formula of every row shown.
void invertShown(const QList<int>& shownIdx);
// The click on a formula's text: inverts its tick; returns the new tick.
bool toggleTick(int idx);

inline const QString kDeleteTitle = QStringLiteral("删除公式");
inline const QString kDeleteTickedPrompt = QStringLiteral("确实要删除选中的所有公式(公式列表序号蓝色表示)吗?");
inline const QString kDeleteUntickedPrompt = QStringLiteral("确实要删除选未中的所有公式(公式列表序号灰色表示)吗?");

// How the ticks fare when formulas are deleted and the rest renumbered.
enum class TickRule {
    FollowFormulas,   // every remaining formula keeps its own tick under its new number
    StayAtNumbers,    // the flags stay where they are: each number keeps the tick it had
    TickEvery,        // every remaining formula is ticked, 1..n
};

struct DeleteResult {
    bool ok = false;      // the deletion and the renumbering were stored
    int deleted = 0;      // formulas deleted
    int formulas = 0;     // formulas left, numbered 1..formulas
    QString error;        // why nothing changed
};

// Deletes the formulas with the given numbers and renumbers the rest 1..n in one transaction,
// then moves the ticks by the rule. On failure nothing changes.
DeleteResult deleteFormulas(platform::Database& db, const QList<int>& idx, TickRule rule);

// "删除该公式(&D)" (ticks follow) and "删除最后公式(&E)" (ticks stay at their numbers): deletes the
// formula idx without asking, then runs refresh. A failure is reported and changes nothing.
DeleteResult deleteChosenFormula(int idx, TickRule rule, const std::function<void()>& refresh);

// "删除选中所有公式(&C)" (ticked = true) and "删除未选中公式(&X)" (ticked = false): after the
// confirmation, deletes every formula of the rows shown whose tick is as asked (formulas not
// shown stay), renumbers, ticks every remaining formula (shown or not), and runs refresh. Cancel
// changes nothing. ok is false on Cancel.
DeleteResult deleteShownFormulas(const QList<int>& shownIdx, bool ticked, const std::function<void()>& refresh);

}  // namespace formulas
