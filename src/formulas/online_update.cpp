/*
 * Fetches the formula file of the issue in hand and adds its accepted lines to the formula
 * library. onlineFormulaUpdate asks for confirmation, downloads the file named by
 * formulaTextFileName, reads its lines, passes them to storeOnlineFormulas and shows one message
 * for each outcome. storeOnlineFormulas parses the lines in file order with JiexiGongshi, so a
 * kill/keep tail sets bolKillMode for the lines after it. It then writes every accepted row
 * through storeNewFormulas in one transaction. The 平位 edition returns Unavailable before anything
 * is shown.
 */
#include "formulas/online_update.h"

#include <QDir>

#include "app/databases.h"
#include "app/edition.h"
#include "app/module1.h"
#include "formulas/gongshi_table.h"
#include "formulas/jiexi.h"
#include "formulas/xiazai.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui.h"

namespace formulas {

QString formulaTextFileName()
{
    const app::Module1& m = app::m1();
    QString word = app::edition(m.intBanben).banbenCi;
    // Each 平位 position gets its own file name, with the position number after the edition word.
    if (m.intBanben == app::BanbenPingwei) word += QString::number(m.intPingWei);
    return QString::number(m.lngQihao) + QStringLiteral("期") + word + QStringLiteral("公式.txt");
}

QString onlineFailureText()
{
    if (app::m1().intBanben == app::BanbenTema)
        return QStringLiteral("无当期可用公式更新或者网络无法连接！请确认历史号码更新到最新并且网络保持连接后再试。");
    return QStringLiteral("无当期公式更新或者网络无法连接！请确认历史号码更新到最新并且网络保持连接后再试。");
}

OnlineStoreResult storeOnlineFormulas(platform::Database& db, const QStringList& lines, bool rewDel)
{
    OnlineStoreResult r;
    QList<NewFormula> rows;
    for (const QString& line : lines) {
        const ParseResult p = JiexiGongshi(line, ParseVariant::OnlineUpdate);
        if (p.accepted()) rows << NewFormula{p.maType, p.bolKill, p.gongshi, p.gongshiCN};
    }
    if (rows.isEmpty()) {
        // Nothing to store: the library is left alone, whatever the setting says.
        r.ok = true;
        // gongshiCount gives -1 when the table cannot be read, so formulas can be -1 even though
        // ok is true.
        r.formulas = gongshiCount(db);
        return r;
    }

    // Renumber rather than Rebuild, so copies of formulas already held are kept. On failure n is
    // -1, ok stays false and error holds the reason from storeNewFormulas.
    const int n = storeNewFormulas(db, rows, rewDel, AfterAppend::Renumber, &r.error);
    if (n < 0) return r;
    r.ok = true;
    r.accepted = static_cast<int>(rows.size());
    r.formulas = n;
    return r;
}

OnlineUpdateResult onlineFormulaUpdate(const std::function<void()>& refresh)
{
    OnlineUpdateResult u;
    if (app::m1().intBanben == app::BanbenPingwei) {
        u.outcome = OnlineOutcome::Unavailable;
        return u;
    }
    platform::Ui& ui = platform::ui();
    if (ui.messageBox(kOnlineConfirmText, kOnlineConfirmTitle, platform::MsgButtons::OkCancel,
                      platform::MsgIcon::Question) != platform::MsgResult::Ok)
        return u;

    const QString name = formulaTextFileName();
    if (!XiazaiWenjian(kOnlineFormulaPath, name, kOnlineFormulaLimit)) {
        ui.messageBox(onlineFailureText(), kOnlineFailedTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
        u.outcome = OnlineOutcome::DownloadFailed;
        return u;
    }

    platform::BusyCursor busy;
    // The hourglass is released before the modal message. The lambda returns u, so each failure
    // path can end with return failed(...).
    auto failed = [&](const QString& error) {
        busy.release();
        ui.messageBox(QStringLiteral("公式没有更新，软件中原有的公式没有改变。\n\n%1").arg(error), kOnlineFailedTitle,
                      platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        u.outcome = OnlineOutcome::Failed;
        return u;
    };
    QString error;
    const auto lines = platform::textfile::readLines(platform::programFile(name), &error);
    if (!lines)
        return failed(QStringLiteral("无法读取“%1”：%2").arg(QDir::toNativeSeparators(platform::programFile(name)), error));
    u.store = storeOnlineFormulas(app::dbFormula(), *lines, app::m1().bolRewDel);
    if (!u.store.ok) return failed(u.store.error);
    // accepted is 0 only on the branch with no accepted line, where nothing was written.
    if (u.store.accepted == 0) {
        busy.release();
        ui.messageBox(kOnlineNothingText, kOnlineFailedTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
        u.outcome = OnlineOutcome::NothingStored;
        return u;
    }
    // Runs only after a successful store, and still under the hourglass.
    if (refresh) refresh();
    busy.release();
    ui.messageBox(kOnlineDoneText, kOnlineDoneTitle, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
    u.outcome = OnlineOutcome::Updated;
    return u;
}

}  // namespace formulas
