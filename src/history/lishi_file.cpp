#include "history/lishi_file.h"

#include <QSet>

#include "app/module1.h"

namespace history {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Removes the blanks (space characters only) at both ends.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// The numeric test of a line's head: its first seven characters read as a whole number when,
// without trailing blanks, they are all digits (seven digits, or six digits and a blank).
bool headIsNumber(const QString& head)
{
    qsizetype e = head.size();
    while (e > 0 && head[e - 1] == QLatin1Char(' ')) --e;
    if (e == 0) return false;
    for (qsizetype p = 0; p < e; ++p)
        if (!isDigit(head[p])) return false;
    return true;
}

QString shown(const QString& line)
{
    const QString t = line.trimmed();
    return t.size() > 60 ? t.left(60) + QStringLiteral("…") : t;
}

}  // namespace

LishiLineInfo JiexiLishiHang(const QString& rawLine, int32_t& lngQihao, std::array<int16_t, 8>& intLuoHaoma)
{
    LishiLineInfo info;
    const QString line = trimBlanks(rawLine);
    const qsizetype len = line.size();

    // Issue: the first seven characters read as a number, the 1st and the 6th being digits.
    qsizetype pos = 1;   // positions count from 1
    const QString head = line.left(7);
    if (headIsNumber(head) && len >= 6 && isDigit(line[0]) && isDigit(line[5])) {
        lngQihao = head.trimmed().toInt();
        info.hasIssue = true;
        if (len >= 8 && isDigit(line[7])) ++info.strayDigits;
        pos = 9;   // the eighth character, whatever it is, is skipped
    } else {
        lngQihao = lngQihao + 1;
    }

    // Numbers: digits in pairs from the left; a lone digit is no number.
    int count = 0;
    while (pos < len) {
        const QChar a = line[pos - 1], b = line[pos];
        if (isDigit(a) && isDigit(b)) {
            ++count;
            if (count <= 7) intLuoHaoma[count] = static_cast<int16_t>(a.digitValue() * 10 + b.digitValue());
            pos += 2;
        } else {
            if (isDigit(a)) ++info.strayDigits;
            pos += 1;
        }
    }
    // A digit in the last place, which the loop does not reach, belongs to no pair.
    if (pos == len && isDigit(line[len - 1])) ++info.strayDigits;
    info.numberCount = count;
    return info;
}

LishiLineInfo JiexiLishiHang(const QString& line)
{
    return JiexiLishiHang(line, app::m1().lngQihao, app::m1().intLuoHaoma);
}

QString lishiLine(int32_t issue, const std::array<int16_t, 8>& numbers)
{
    QString s = QString::number(issue) + QLatin1Char(' ');
    for (int i = 1; i <= 7; ++i) s += QStringLiteral("%1 ").arg(numbers[i], 2, 10, QLatin1Char('0'));
    return s;
}

HistoryDraws checkHistoryLines(const QStringList& lines, int32_t lngQihao, const std::array<int16_t, 8>& intLuoHaoma,
                               int32_t passOverUpTo)
{
    HistoryDraws out;
    out.lngQihao = lngQihao;
    out.intLuoHaoma = intLuoHaoma;
    QSet<int32_t> seen;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const LishiLineInfo info = JiexiLishiHang(line, out.lngQihao, out.intLuoHaoma);
        if (line.trimmed().isEmpty()) continue;
        const bool sevenDigitIssue = info.hasIssue && out.lngQihao >= 1000000 && out.lngQihao <= 9999999;
        if (sevenDigitIssue && out.lngQihao <= passOverUpTo) {
            ++out.passedOver;
            continue;
        }

        QString why;
        if (!sevenDigitIssue) {
            why = QStringLiteral("行首没有七位数字的期号");
        } else if (info.numberCount != 7) {
            why = QStringLiteral("应有七个两位数的号码，这一行有 %1 个").arg(info.numberCount);
        } else if (info.strayDigits > 0) {
            why = QStringLiteral("有不成两位数的数字");
        } else {
            for (int i = 1; i <= 7 && why.isEmpty(); ++i) {
                const int v = out.intLuoHaoma[i];
                if (v < 1 || v > 49) why = QStringLiteral("号码 %1 不在 01 到 49 之间").arg(v, 2, 10, QLatin1Char('0'));
                for (int j = 1; j < i && why.isEmpty(); ++j)
                    if (out.intLuoHaoma[j] == v) why = QStringLiteral("号码 %1 重复").arg(v, 2, 10, QLatin1Char('0'));
            }
        }
        if (!why.isEmpty()) {
            out.draws.clear();
            out.error = QStringLiteral("第 %1 行不是有效的开奖记录（%2）：\n%3").arg(n + 1).arg(why, shown(line));
            return out;
        }
        if (seen.contains(out.lngQihao)) {
            if (out.repeated++ == 0) out.firstRepeated = out.lngQihao;
            continue;
        }
        seen.insert(out.lngQihao);
        out.draws.append(HistoryDraw{out.lngQihao, out.intLuoHaoma, n + 1});
    }
    if (out.draws.isEmpty() && out.passedOver == 0) {
        out.error = QStringLiteral("文件中没有开奖记录。");
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace history
