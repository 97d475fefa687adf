/*
 * Writes the found-formula text file. The name comes from the edition and issue, the header lines
 * carry the update server's addresses, and the formulas are followed by running count lines.
 * exportFoundFormulas builds the name and the lines, writes them, then opens the editor, and
 * reports each failure in a message box.
 */
#include "search/search_export.h"

#include <QDir>

#include "app/edition.h"
#include "app/module1.h"
#include "formulas/formula_export.h"
#include "formulas/online_update.h"
#include "formulas/xiazai.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui.h"

namespace search {

// An intBanben outside the four cases leaves middle empty, so the name is just the issue number
// followed by 搜索公式.txt.
QString SousuoWenjian()
{
    const app::Module1& m = app::m1();
    QString middle;
    switch (m.intBanben) {
    case app::BanbenPingte: middle = QStringLiteral("期平特"); break;
    case app::BanbenPingma: middle = QStringLiteral("期平六"); break;
    case app::BanbenPingwei: middle = QStringLiteral("期平位") + QString::number(m.intPingWei); break;
    case app::BanbenTema: middle = QStringLiteral("期特码"); break;
    }
    return QString::number(m.lngQihao) + middle + QStringLiteral("搜索公式.txt");
}

QStringList searchExportLines(const QStringList& list1)
{
    const app::Module1& m = app::m1();
    const QString indent(10, u' ');
    const QString name = QStringLiteral("《") + formulas::kProgramName + QStringLiteral("》");
    const QString base = platform::updateServerBase();

    QStringList lines;
    lines << QStringLiteral("以下公式由%1%2版公式搜索找出").arg(name, app::edition(m.intBanben).banbenCi);
    lines << indent + name + QStringLiteral("最新试用版下载地址：") + base + QStringLiteral("/download/");
    // Only the 平位 edition leaves out the line with this issue's formula file address.
    if (m.intBanben != app::BanbenPingwei)
        lines << indent + name + QStringLiteral("本期公式文件地址：") + base + formulas::kOnlineFormulaPath +
                     formulas::formulaTextFileName();
    lines << indent + name + QStringLiteral("联系方式：") + base;
    lines << QString();
    // i counts from 1, so a count line follows the 50th, 100th and so on; an empty list gives the
    // header lines and one count line of 0.
    for (int i = 1; i <= list1.size(); ++i) {
        lines << list1.at(i - 1);
        if (i % 50 == 0) lines << formulas::exportCountLine(i);
    }
    lines << formulas::exportCountLine(static_cast<int>(list1.size()));
    return lines;
}

QString exportFoundFormulas(const QStringList& list1)
{
    const QString path = platform::programFile(SousuoWenjian());
    QString error;
    // A failed write returns the empty text and the editor is not tried.
    if (!platform::textfile::writeLines(path, searchExportLines(list1), &error)) {
        platform::ui().messageBox(QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), error),
                                  QStringLiteral("公式中文导出"), platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
        return {};
    }
    // A failure to open the editor still returns the path, because the file is already complete.
    if (!formulas::DakaiJishiben(path))
        platform::ui().messageBox(QStringLiteral("公式已导出到“%1”，但无法打开文本编辑器。").arg(QDir::toNativeSeparators(path)),
                                  QStringLiteral("公式中文导出"), platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
    return path;
}

}  // namespace search
