/*
 * Builds the two refusal messages and shows one of them through refuseWithoutHistory, which a run
 * asks before it uses stored draws.
 */
#include "app/history_needed.h"

#include "platform/ui.h"

namespace app {

QString historyNeededText(int drawCount, int needed)
{
    if (drawCount <= 0)
        return QStringLiteral("历史号码中没有开奖记录。\n\n"
                              "请先用“读取历史号文本全部”导入历史号码。");
    return QStringLiteral("历史号码只有 %1 期开奖记录，此项操作至少需要 %2 期。\n\n"
                          "请先用“读取历史号文本全部”导入历史号码。")
        .arg(drawCount)
        .arg(needed);
}

QString historyUnreadableText(const QString& reason)
{
    return QStringLiteral("历史号码无法读取，此项操作没有进行。\n\n%1").arg(reason);
}

bool refuseWithoutHistory(int drawCount, int needed, const QString& title, const QString& reason)
{
    // A negative count always refuses, even when needed is 0. Example: 5 draws with needed 10
    // shows the text "只有 5 期 … 至少需要 10 期".
    if (drawCount >= 0 && drawCount >= needed) return false;
    platform::ui().messageBox(drawCount < 0 ? historyUnreadableText(reason) : historyNeededText(drawCount, needed),
                              title, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    return true;
}

}  // namespace app
