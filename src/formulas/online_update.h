#pragma once
// The online formula update (the button cmdGsgx "公式在线更新（&W)"; the 平位 edition has none):
// the formula file of the issue in hand is fetched from the update server into the program's
// folder and its accepted lines are added to the library, in place of all formulas held so far
// while the setting RewDel is on, behind them while it is off. Every formula ends up numbered
// 1 to n and ticked.
//
// A bad download cannot touch the library: a failed request, an error status or a short answer
// leaves the file the user had and every formula as they were; the formulas are replaced only by
// a file that holds at least one accepted line, and the delete and the appends are one transaction.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Database;
}

namespace formulas {

inline const QString kOnlineConfirmTitle = QStringLiteral("读入历史");
inline const QString kOnlineConfirmText = QStringLiteral(
    "确实要在线更新最新公式吗？更新将删除软件中现有的所有公式，并可能要花费一段时间，网络不通或者我方服务器更新不及时"
    "可能都造成更新失败！");
inline const QString kOnlineFailedTitle = QStringLiteral("更新公式失败");
inline const QString kOnlineDoneTitle = QStringLiteral("更新公式成功");
inline const QString kOnlineDoneText = QStringLiteral("恭喜！公式已经成功更新到当前期号最新公式。");
inline const QString kOnlineNothingText =
    QStringLiteral("下载的公式文件中没有可以识别的公式，公式没有更新，软件中原有的公式没有改变。");
// The server's path of the formula files, and the least length of a formula file in bytes.
inline const QString kOnlineFormulaPath = QStringLiteral("/lhgs/");
constexpr qint64 kOnlineFormulaLimit = 2048;

// The name of the formula file of the issue in hand (lngQihao), which the formula export writes
// too: the issue, "期", the edition word and "公式.txt" (2024001期特码公式.txt); in 平位 the
// position follows the edition word (2024001期平位3公式.txt).
QString formulaTextFileName();

// The edition's message when the download fails.
QString onlineFailureText();

struct OnlineStoreResult {
    bool ok = false;      // the library was written
    int accepted = 0;     // lines stored
    int formulas = 0;     // formulas in the library afterwards
    QString error;        // why nothing changed
};

// Stores the accepted lines of a downloaded formula file (JiexiGongshi, online variant; lines
// "</STYLE>" and refused lines are dropped): when at least one line is accepted, in one
// transaction, the library is emptied first when rewDel is set, the formulas are appended in file
// order and everything is renumbered; formulas 1..n are then ticked. With no accepted line nothing
// is written (ok, accepted 0). No duplicates are removed.
OnlineStoreResult storeOnlineFormulas(platform::Database& db, const QStringList& lines, bool rewDel);

enum class OnlineOutcome {
    Unavailable,   // the edition has no online formula update
    Cancelled,     // the confirmation was cancelled
    DownloadFailed,// the failure message was shown; nothing changed
    NothingStored, // the file held no accepted line; the user was told, nothing changed
    Failed,        // the library could not be written; the user was told, nothing changed
    Updated,       // formulas stored, refresh run, success message shown
};

struct OnlineUpdateResult {
    OnlineOutcome outcome = OnlineOutcome::Cancelled;
    OnlineStoreResult store;
    // Whether the typed-formula box Text2 is to be emptied: at least one line was stored.
    bool clearTypedBox() const { return outcome == OnlineOutcome::Updated && store.accepted > 0; }
};

// The click of cmdGsgx: confirmation, download (XiazaiWenjian "/lhgs/", formulaTextFileName(),
// 2048), then with the hourglass the store into the edition's database with the setting RewDel,
// refresh (the grids' refill and the verification), and the message.
OnlineUpdateResult onlineFormulaUpdate(const std::function<void()>& refresh);

}  // namespace formulas
