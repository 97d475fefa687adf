/*
 * Builds the texts shown when a calculation cannot start, shows them in an exclamation box, and
 * runs the opening checks. openCalculation first gets the history through openHistory with the
 * draw count the case needs, then asks drawInQuestion for the draw and turns each failing status
 * into one message. A null pointer or nullopt result means a message has already been shown and
 * the caller must stop.
 */
#include "calc/run_opening.h"

#include "app/history_needed.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "verify/history.h"
#include "verify/history_cache.h"

namespace calc {

const QString kCalcTitle = QStringLiteral("计算公式");

QString libraryUnreadableText(const QString& reason)
{
    return QStringLiteral("公式库无法读取，没有计算。\n\n%1").arg(reason);
}

QString issueNotStoredText(const QString& text3)
{
    return QStringLiteral("历史号码中没有第“%1”期，无法验证。\n\n"
                          "请在“验证历史结果”旁的框中输入历史号码中已有的期号。")
        .arg(text3.trimmed());
}

QString noDrawBeforeIssueText(int32_t issue)
{
    return QStringLiteral("第%1期是历史号码的第一期，之前没有开奖记录可以计算，无法验证。\n\n"
                          "请输入历史号码中第二期或以后的期号。")
        .arg(issue);
}

QString keepLimitOutOfRangeText(const QString& text, int valueCount)
{
    return QStringLiteral("保留的项目个数限额“%1”超出范围：本次计算只有 %2 个项目。\n\n"
                          "请输入 0 到 %2 之间的整数。")
        .arg(text.trimmed())
        .arg(valueCount);
}

void tellCalc(const QString& text, const QString& title)
{
    platform::ui().messageBox(text, title, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
}

// A past case needs the issue and the draw before it, so two.
int drawsNeeded(int calcCase) { return isPastCase(calcCase) ? 2 : 1; }

const verify::History* openHistory(platform::Database& db, int needed, const QString& title)
{
    // Used as the reason when the database is not open; otherwise cachedHistory receives its
    // address.
    QString error = QStringLiteral("数据库没有打开。");
    const verify::History* history = db.isOpen() ? verify::cachedHistory(db.handle(), &error) : nullptr;
    // A row count of -1 stands for no readable history; when refuseWithoutHistory returns true the
    // run stops and nullptr is returned.
    return app::refuseWithoutHistory(history ? history->rowCount() : -1, needed, title, error) ? nullptr : history;
}

std::optional<Opening> openCalculation(platform::Database& db, int calcCase, const QString& text1,
                                       const QString& text3)
{
    Opening out;
    out.history = openHistory(db, drawsNeeded(calcCase), kCalcTitle);
    if (!out.history) return std::nullopt;
    out.draw = drawInQuestion(*out.history, calcCase, text1, text3);
    switch (out.draw.status) {
    case DrawStatus::Ok:
        return out;
    case DrawStatus::BadIssue:
        tellCalc(issueNotStoredText(text3));
        return std::nullopt;
    case DrawStatus::NoDraw:
        // With the draws counted above, only a past issue that is the first stored one.
        tellCalc(noDrawBeforeIssueText(out.draw.issue));
        return std::nullopt;
    }
    // Reached only for a status outside the three handled above.
    return std::nullopt;
}

}  // namespace calc
