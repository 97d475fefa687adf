#include "grids/grid_export.h"

#include <QDir>

#include "grids/grid_layout.h"
#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/workbook.h"

namespace grids {

namespace {

// The default (black) text as readable on a fill of colour value `back`, as a colour value.
quint32 textOn(quint32 back)
{
    const QColor c = platform::readableText(Qt::black, platform::vbColor(back));
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

}  // namespace

void copyGridToSheet(platform::FlexGrid& grid, platform::Worksheet& sheet, bool copyFills)
{
    const int rows = grid.rows(), cols = grid.cols();
    for (int c = 0; c < cols; ++c) {
        grid.setCol(c);
        for (int r = 0; r < rows; ++r) {
            const QString text = grid.textMatrix(r, c);
            // An empty cell stays empty in the sheet as well.
            if (!text.isEmpty()) sheet.setText(r, c, text);
            if (copyFills) {
                grid.setRow(r);
                const quint32 back = grid.cellBackColor();
                if (back == platform::kBlueMark || back == platform::kGreenMark) {
                    sheet.setFill(r, c, back);
                    // The text on the fill as readable as on screen: white on the blue.
                    if (!text.isEmpty()) sheet.setFontColor(r, c, textOn(back));
                }
            }
        }
    }
    // The walk ends on the grid's last cell.
    if (rows > 0 && cols > 0) {
        grid.setRow(rows - 1);
        grid.setCol(cols - 1);
    }
}

bool saveAndOpenWorkbook(const platform::Workbook& book, const QString& fileName)
{
    const QString path = platform::programFile(fileName);
    const platform::Workbook::SaveResult saved = book.save(path);
    if (!saved.ok) {
        platform::ui().messageBox(QStringLiteral("无法保存表格文件 %1，原有文件未改动。\n%2").arg(path, saved.error),
                                  QStringLiteral("导出到EXCEL"), platform::MsgButtons::OkOnly,
                                  platform::MsgIcon::Exclamation);
        return false;
    }
    platform::openDocument(path, {QStringLiteral("表格已保存为 %1，但无法用默认程序打开。").arg(QDir::toNativeSeparators(path)),
                                  QStringLiteral("导出到EXCEL")});
    return true;
}

bool DaochuExcel(platform::FlexGrid& grid, const QString& fileName, const ExportOptions& options)
{
    platform::Workbook book(QStringLiteral("Sheet1"));
    platform::Worksheet& sheet = book.sheet();
    copyGridToSheet(grid, sheet, options.copyFills);
    for (const auto& [r, c, text] : options.extraTexts) sheet.setText(r, c, text);
    return saveAndOpenWorkbook(book, fileName);
}

}  // namespace grids
