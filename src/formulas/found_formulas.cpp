/*
 * Stores formulas found by a search into table Gongshi, either appended and merged with the
 * library or in its place, and sets the tick flags to match. storeFoundFormulas checks that the
 * database is open and picks one of two writers. Each writer does its writes in one transaction
 * and touches the ticks only after the commit. transferFoundFormulas wraps this in the dialogs:
 * the confirmation and the empty check for a replacement, the busy cursor, the failure box, then
 * refresh and the closing message.
 */
#include "formulas/found_formulas.h"

#include <QSet>

#include <algorithm>

#include "app/databases.h"
#include "app/module1.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace formulas {

namespace {

int fail(QString* error, const QString& text)
{
    if (error) *error = text;
    return -1;
}

// A formula's identity in the library: the four columns the rebuild compares.
QString identity(int maType, bool bolKill, const QString& gongshi, const QString& gongshiCN)
{
    // The 0x1F separator keeps the fields apart, so gongshi "ab" with gongshiCN "c" differs from
    // "a" with "bc".
    return QString::number(maType) + QChar(0x1F) + (bolKill ? u'1' : u'0') + QChar(0x1F) + gongshi + QChar(0x1F) +
           gongshiCN;
}

int append(platform::Database& db, const QList<NewFormula>& rows, QString* error)
{
    platform::Transaction t(db);
    if (!t.active()) return fail(error, db.lastError());
    if (!appendGongshiInTransaction(db, rows, 0, error)) return -1;
    QList<int> formerIdx;
    const int n = rebuildGongshiInTransaction(db, error, &formerIdx);
    // The limit is checked on the de-duplicated count, so new formulas that only repeat library
    // entries do not count against kMaxFormulas.
    if (n < 0 || !libraryFits(n, error)) return -1;
    QString readError;
    const QList<GongshiRow> stored = readGongshi(db, &readError);
    if (!readError.isEmpty()) return fail(error, readError);
    if (!t.commit()) return fail(error, db.lastError());

    // The appended rows carry a NULL idx, which reads back as 0, so carryTicks leaves them
    // unticked unless they merged into an existing formula. The loop below then ticks every stored
    // row, now numbered k, that equals one handed over, whether it is new or was already there.
    carryTicks(formerIdx);
    QSet<QString> handed;
    for (const NewFormula& f : rows) handed.insert(identity(f.maType, f.bolKill, f.gongshi, f.gongshiCN));
    auto& ticks = app::m1().bolGsXz();
    for (int k = 1; k <= stored.size() && static_cast<size_t>(k) < ticks.size(); ++k) {
        const GongshiRow& r = stored.at(k - 1);
        if (handed.contains(identity(r.maType, r.bolKill, r.gongshi, r.gongshiCN))) ticks[static_cast<size_t>(k)] = true;
    }
    return n;
}

int replace(platform::Database& db, const QList<NewFormula>& rows, QString* error)
{
    const int n = static_cast<int>(rows.size());
    if (!libraryFits(n, error)) return -1;
    platform::Transaction t(db);
    if (!t.active()) return fail(error, db.lastError());
    if (!db.exec(QStringLiteral("DELETE FROM Gongshi"))) return fail(error, db.lastError());
    // With firstIdx 1 the rows are numbered 1..n directly and no rebuild runs, so duplicates are
    // kept. For that reason the limit was checked on rows.size() before anything was written.
    if (!appendGongshiInTransaction(db, rows, 1, error)) return -1;
    if (!t.commit()) return fail(error, db.lastError());

    auto& ticks = app::m1().bolGsXz();
    for (size_t k = 1; k < ticks.size(); ++k) ticks[k] = k <= static_cast<size_t>(n);
    return n;
}

}  // namespace

int storeFoundFormulas(platform::Database& db, const QList<NewFormula>& rows, FoundStore mode, QString* error)
{
    if (!db.isOpen()) return fail(error, QStringLiteral("数据库未打开"));
    return mode == FoundStore::Append ? append(db, rows, error) : replace(db, rows, error);
}

FoundResult transferFoundFormulas(const QList<NewFormula>& rows, FoundStore mode, const std::function<void()>& refresh)
{
    platform::Ui& ui = platform::ui();
    const bool appending = mode == FoundStore::Append;
    const QString& title = appending ? kAppendTitle : kReplaceTitle;
    FoundResult r;
    if (!appending) {
        if (ui.messageBox(kReplacePrompt, title, platform::MsgButtons::OkCancel, platform::MsgIcon::Question) ==
            platform::MsgResult::Cancel) {
            r.outcome = FoundOutcome::Cancelled;
            return r;
        }
        // The confirmation comes first, so an empty list is reported only after the user has
        // agreed.
        if (rows.isEmpty()) {
            r.outcome = FoundOutcome::Refused;
            ui.messageBox(kReplaceNothing, title, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
            return r;
        }
    }
    int n = -1;
    {
        // The busy cursor is scoped to the write, so it is gone before any message box appears.
        platform::BusyCursor busy;
        n = storeFoundFormulas(app::dbFormula(), rows, mode, &r.error);
    }
    if (n < 0) {
        r.outcome = FoundOutcome::Failed;
        ui.messageBox((appending ? QStringLiteral("公式未能追加到数据库：") : QStringLiteral("公式未能更新到数据库：")) +
                          r.error,
                      title, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return r;
    }
    r.outcome = FoundOutcome::Stored;
    r.formulas = n;
    if (refresh) refresh();
    ui.messageBox(appending ? kAppendDone : kReplaceDone, title, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
    return r;
}

}  // namespace formulas
