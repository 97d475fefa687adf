/*
 * Turns the issue box's text and the seven masked boxes into a checked draw and stores it as one
 * Lishi row in every database given. The issue is converted first, then each box is read and
 * checked in order, and the first fault found is returned as Invalid with its box. A valid draw is
 * placed in app::m1() for BuildLishiRecord to read, and the row is passed to appendLishi. When the
 * write fails, the saved builder state is put back.
 */
#include "history/typed_draw.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "app/module1.h"
#include "history/builder_state.h"
#include "history/lishi_record.h"
#include "history/lishi_table.h"

namespace history {

std::optional<int32_t> typedIssue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    // Whole numbers are tried first, so a digit string is taken exactly and never through a
    // double.
    const qlonglong whole = t.toLongLong(&ok);
    if (ok) {
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(whole);
    }
    // The C locale makes '.' the decimal point whatever the user's locale. For example,
    // "2007001.5" rounds half to even to 2007002.
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    const double r = std::nearbyint(d);   // the default rounding: half to even
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(r);
}

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString boxName(int i)
{
    return i == 7 ? QStringLiteral("特码框") : QStringLiteral("第%1个号码框").arg(i);
}

}  // namespace

bool boxComplete(const QString& shown)
{
    return shown.size() == 2 && shown[0] != kPrompt && shown[1] != kPrompt;
}

int16_t boxNumber(const QString& shown)
{
    // For example, "12" gives 12, "5_" gives 5, and "__" or "" gives 0.
    if (shown.isEmpty() || !isDigit(shown[0])) return 0;
    int v = shown[0].unicode() - '0';
    if (shown.size() >= 2 && isDigit(shown[1])) v = v * 10 + (shown[1].unicode() - '0');
    return static_cast<int16_t>(v);
}

TypedDrawResult storeTypedDraw(const QList<QSqlDatabase>& dbs, const QString& issueText,
                               const std::array<QString, 8>& boxes)
{
    app::Module1& m = app::m1();
    TypedDrawResult result;
    // Text that is no number falls back to the next issue shown.
    result.issue = typedIssue(issueText).value_or(m.lngQihao);

    const QString again = QStringLiteral("\n\n这期历史号码没有保存，请改正后再输入一次特码。");
    // Only a draw of a seven-digit issue (yyyynnn) is a draw of the history.
    if (result.issue < 1000000 || result.issue > 9999999) {
        result.outcome = TypedOutcome::Invalid;
        result.box = 0;
        result.message = QStringLiteral("期号 %1 不是七位数字的期号（年份和三位期数，例如 2007001）。").arg(result.issue) + again;
        return result;
    }

    std::array<int16_t, 8> numbers{};
    // boxes[0] is unused. A repeat is compared only with earlier boxes, so the later box of a pair
    // is the one reported.
    for (int i = 1; i <= 7; ++i) {
        const QString& shown = boxes[static_cast<size_t>(i)];
        numbers[static_cast<size_t>(i)] = boxNumber(shown);
        const int n = numbers[static_cast<size_t>(i)];
        QString fault;
        if (shown.isEmpty() || !isDigit(shown[0]))
            fault = QStringLiteral("%1没有号码。").arg(boxName(i));
        else if (n < 1 || n > 49)
            fault = QStringLiteral("%1的号码 %2 不在 01 到 49 之间。").arg(boxName(i), shown);
        else
            for (int j = 1; j < i && fault.isEmpty(); ++j)
                if (numbers[static_cast<size_t>(j)] == n)
                    fault = QStringLiteral("%1的号码与%2的号码相同（%3）。")
                                .arg(boxName(i), boxName(j))
                                .arg(n, 2, 10, QLatin1Char('0'));
        if (!fault.isEmpty()) {
            result.outcome = TypedOutcome::Invalid;
            result.box = i;
            result.message = fault + again;
            return result;
        }
    }

    // The state is saved before m is changed, so a refused write can leave the program-wide state
    // as it was.
    const BuilderState before = BuilderState::save();
    m.lngQihao = result.issue;
    m.intLuoHaoma = numbers;
    // BuildLishiRecord reads lngQihao and intLuoHaoma, so both must be set first.
    const LishiRecord record = BuildLishiRecord(LishiWriterKind::Typed);
    // appendLishi fails when any database already holds this issue, and then no database changes.
    const LishiWriteResult written = appendLishi(dbs, {record});
    if (!written.ok) {
        before.restore();
        result.outcome = TypedOutcome::Refused;
        result.message = QStringLiteral("这期历史号码没有保存：%1。").arg(written.error);
        return result;
    }
    result.outcome = TypedOutcome::Stored;
    return result;
}

}  // namespace history
