/*
 * Builds the lines of the formula text export and writes them to the program folder.
 * formulaExportLines writes header lines first: the program name, the edition word, the download
 * and contact addresses, and, outside the 平位 edition, the issue's online formula file address. It
 * then adds one padded line per grid row with its statistics tail, a count line after every fifty
 * rows and a final count line. exportFormulaText refuses an empty list, reports a failed write in
 * a message box, and otherwise opens the file with DakaiJishiben.
 */
#include "formulas/formula_export.h"

#include <QDir>

#include "app/edition.h"
#include "app/module1.h"
#include "formulas/online_update.h"
#include "formulas/xiazai.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui.h"

namespace formulas {

namespace {

// Ideographic space, used to pad a formula's text before its statistics.
constexpr QChar kFill = QChar(0x3000);

// Blanks (U+0020) off both ends, nothing else.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

// The rate cell without the count of hits that follows it: "45.5% (91/200)" gives "45.5%".
QString rateText(const QString& cell)
{
    QString t = trimBlanks(cell);
    const qsizetype k = t.indexOf(QStringLiteral(" ("));
    // Keeps the text before the first " ("; a cell without one is only trimmed.
    return k >= 0 ? trimBlanks(t.left(k)) : t;
}

QString closingText()
{
    return QString(14, QChar(0x2014)) + QStringLiteral("本公式由《%1》生成，软件下载及联系方式：%2")
                                            .arg(kProgramName, platform::updateServerBase());
}

}  // namespace

QString exportCountLine(int count) { return QString(12, QChar(0x2014)) + QString::number(count) + closingText(); }

QStringList formulaExportLines(const QList<ExportRow>& rows)
{
    const app::Module1& m = app::m1();
    const app::Edition& ed = app::edition(m.intBanben);
    const QString indent(10, u' ');
    const QString name = QStringLiteral("《") + kProgramName + QStringLiteral("》");
    const QString base = platform::updateServerBase();

    QStringList lines;
    lines << QStringLiteral("以下公式由%1%2版计算找出").arg(name, ed.banbenCi);
    lines << indent + name + QStringLiteral("最新试用版下载地址：") + base + QStringLiteral("/download/");
    if (m.intBanben != app::BanbenPingwei)
        lines << indent + name + QStringLiteral("本期公式文件地址：") + base + kOnlineFormulaPath + formulaTextFileName();
    lines << indent + name + QStringLiteral("联系方式：") + base;
    lines << QString();

    const QString rateLabel = m.bolZqlJq ? QStringLiteral("加权正确率：") : QStringLiteral("正确率：");
    // The padding width is the first row's text length plus 10, and a padded line gets one fill
    // beyond it. For example, a 20-character first row gives width 30, so a 20-character row gets
    // 11 fills and becomes 31 long, while a row longer than 30 is left unpadded.
    qsizetype width = rows.isEmpty() ? 0 : rows.first().text.size() + 10;
    for (int r = 1; r <= rows.size(); ++r) {
        const ExportRow& row = rows.at(r - 1);
        QString line = row.text;
        if (line.size() <= width) line += QString(width + 1 - line.size(), kFill);
        line += QStringLiteral("连准：") + row.trueLst + QStringLiteral("期；最大连错：") + row.errCon +
                QStringLiteral("期；最大连对：") + row.trueCon + QStringLiteral("期；") + rateLabel +
                rateText(row.rate) + QStringLiteral("。");
        lines << line;
        // A count line follows rows 50, 100 and so on, so a list of exactly 100 rows ends with two
        // equal count lines.
        if (r % 50 == 0) {
            lines << exportCountLine(r);
            width = row.text.size() + 10;   // the next fifty are filled out to the width of this row
        }
    }
    lines << exportCountLine(static_cast<int>(rows.size()));
    return lines;
}

FormulaExportResult exportFormulaText(const QList<ExportRow>& rows)
{
    FormulaExportResult r;
    platform::Ui& ui = platform::ui();
    const QString title = QStringLiteral("公式中文导出");
    if (rows.isEmpty()) {
        r.error = QStringLiteral("公式列表中没有公式，没有导出。");
        ui.messageBox(r.error, title, platform::MsgButtons::OkOnly, platform::MsgIcon::Information);
        return r;
    }
    r.path = platform::programFile(formulaTextFileName());
    QString error;
    if (!platform::textfile::writeLines(r.path, formulaExportLines(rows), &error)) {
        r.error = QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(r.path), error);
        ui.messageBox(r.error, title, platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return r;
    }
    r.ok = true;
    DakaiJishiben(r.path);
    return r;
}

}  // namespace formulas
