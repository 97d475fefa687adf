/*
 * Holds a workbook in memory as a sparse map of cells per sheet and writes it in one pass with
 * libxlsxwriter. The setters validate the address and value before touching the map. A cell is
 * created on first use, so a cell given only a style is still written, as a blank. save() writes
 * into a temporary file beside the target, filling it through fillWorkbook, which shares one
 * format object per distinct Style. Only when every step has succeeded is the temporary file
 * renamed over the target.
 */
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include <xlsxwriter.h>

namespace platform {

uint32_t vbColorToRgb(VbColor color)
{
    // VB keeps red in the low byte: 0x0000FF (red) becomes 0xFF0000, and 0xFF0000 (blue) becomes
    // 0x0000FF.
    const uint32_t red = color & 0xFF;
    const uint32_t green = (color >> 8) & 0xFF;
    const uint32_t blue = (color >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

namespace {

bool inRange(int row, int col)
{
    return row >= 0 && row < Worksheet::maxRows && col >= 0 && col < Worksheet::maxCols;
}

// libxlsxwriter takes 0 for "no colour"; black has its own value.
lxw_color_t lxwColor(VbColor color)
{
    const uint32_t rgb = vbColorToRgb(color);
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb);
}

}  // namespace

bool Worksheet::Style::operator<(const Style& o) const
{
    // Compares every field in a strict order, so a Style can key the format cache in fillWorkbook;
    // cells with equal styles share one format.
    return std::tie(fill, fontColor, bold, fontName) < std::tie(o.fill, o.fontColor, o.bold, o.fontName);
}

bool Worksheet::Style::isDefault() const
{
    return !fill && !fontColor && !bold && fontName.isEmpty();
}

Worksheet::Cell* Worksheet::cell(int row, int col)
{
    if (!inRange(row, col)) return nullptr;
    // operator[] creates an empty cell on first access. The setters run their value checks before
    // calling this, so a rejected call adds no entry.
    return &cells_[{row, col}];
}

bool Worksheet::setText(int row, int col, const QString& text)
{
    // The length is checked before cell(), so an overlong text leaves no empty cell behind.
    if (text.size() > maxTextLength) return false;
    Cell* c = cell(row, col);
    if (!c) return false;
    c->value = text;
    return true;
}

bool Worksheet::setNumber(int row, int col, double value)
{
    if (!std::isfinite(value)) return false;
    Cell* c = cell(row, col);
    if (!c) return false;
    c->value = value;
    return true;
}

bool Worksheet::setFill(int row, int col, VbColor color)
{
    if (color > 0xFFFFFF) return false;
    Cell* c = cell(row, col);
    if (!c) return false;
    c->style.fill = color;
    return true;
}

bool Worksheet::setFontColor(int row, int col, VbColor color)
{
    if (color > 0xFFFFFF) return false;
    Cell* c = cell(row, col);
    if (!c) return false;
    c->style.fontColor = color;
    return true;
}

bool Worksheet::setBold(int row, int col, bool bold)
{
    Cell* c = cell(row, col);
    if (!c) return false;
    c->style.bold = bold;
    return true;
}

bool Worksheet::setFontName(int row, int col, const QString& fontName)
{
    Cell* c = cell(row, col);
    if (!c) return false;
    c->style.fontName = fontName;
    return true;
}

std::optional<QString> Worksheet::text(int row, int col) const
{
    const auto it = cells_.find({row, col});
    // Looks the cell up with find, so a check never creates a cell. An absent cell, or one holding
    // the other kind of value, gives nullopt.
    if (it == cells_.end() || !std::holds_alternative<QString>(it->second.value)) return std::nullopt;
    return std::get<QString>(it->second.value);
}

std::optional<double> Worksheet::number(int row, int col) const
{
    const auto it = cells_.find({row, col});
    if (it == cells_.end() || !std::holds_alternative<double>(it->second.value)) return std::nullopt;
    return std::get<double>(it->second.value);
}

Workbook::Workbook(const QString& firstSheetName)
{
    addSheet(firstSheetName);
}

Workbook::~Workbook() = default;

Worksheet& Workbook::addSheet(const QString& name)
{
    // Uses new instead of make_unique because Worksheet's constructor is private and only Workbook
    // is its friend. Holding each sheet through unique_ptr keeps the references returned by
    // sheet() valid as the vector grows.
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(name)));
    return *sheets_.back();
}

namespace {

// Writes the sheets into wb; returns an error text, empty when every cell went in.
QString fillWorkbook(lxw_workbook* wb, const std::vector<std::unique_ptr<Worksheet>>& sheets)
{
    std::map<Worksheet::Style, lxw_format*> formats;
    auto formatFor = [&](const Worksheet::Style& style) -> lxw_format* {
        // A default style passes a null format, which libxlsxwriter writes with its default look.
        if (style.isDefault()) return nullptr;
        auto it = formats.find(style);
        if (it != formats.end()) return it->second;
        // The format belongs to wb, so the cache holds plain pointers, and the workbook releases
        // them when it is closed.
        lxw_format* f = workbook_add_format(wb);
        if (style.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxwColor(*style.fill));
        }
        if (style.fontColor) format_set_font_color(f, lxwColor(*style.fontColor));
        if (style.bold) format_set_bold(f);
        if (!style.fontName.isEmpty()) format_set_font_name(f, style.fontName.toUtf8().constData());
        formats.emplace(style, f);
        return f;
    };

    for (const auto& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet->name().toUtf8().constData());
        // The library refuses some sheet names (for example, too long or repeated). The whole fill
        // stops at the first sheet or cell it refuses.
        if (!ws) return QStringLiteral("invalid worksheet name \"%1\"").arg(sheet->name());
        for (const auto& [at, cell] : sheet->cells()) {
            const auto row = lxw_row_t(at.first);
            const auto col = lxw_col_t(at.second);
            lxw_format* f = formatFor(cell.style);
            lxw_error err = LXW_NO_ERROR;
            // An empty text is written as a blank that keeps the cell's format. A cell holding
            // only a style (monostate) is handled the same way below.
            if (const auto* s = std::get_if<QString>(&cell.value))
                err = s->isEmpty() ? worksheet_write_blank(ws, row, col, f)
                                   : worksheet_write_string(ws, row, col, s->toUtf8().constData(), f);
            else if (const auto* d = std::get_if<double>(&cell.value))
                err = worksheet_write_number(ws, row, col, *d, f);
            else
                err = worksheet_write_blank(ws, row, col, f);
            if (err != LXW_NO_ERROR)
                return QStringLiteral("cell (%1, %2) of \"%3\": %4")
                    .arg(at.first).arg(at.second).arg(sheet->name(), QString::fromUtf8(lxw_strerror(err)));
        }
    }
    return {};
}

}  // namespace

Workbook::SaveResult Workbook::save(const QString& path) const
{
    SaveResult result;
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    // An empty file name, as for a path that ends in a separator, or a missing folder is refused
    // before any file is made.
    if (target.fileName().isEmpty() || !folder.exists()) {
        result.error = QStringLiteral("no folder %1").arg(folder.path());
        return result;
    }
    if (target.isDir()) {
        result.error = QStringLiteral("%1 is a folder").arg(target.absoluteFilePath());
        return result;
    }

    // The temporary file lies beside the target, so that putting it in place is one rename.
    QString temp;
    // The name is ".<target name>.<16 hex digits>.tmp", built from a random 64-bit number. The
    // loop draws again while a file of that name exists.
    do {
        temp = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                   .arg(target.fileName())
                                   .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(temp));
    const QByteArray tempName = QFile::encodeName(temp);

    lxw_workbook* wb = workbook_new(tempName.constData());
    if (!wb) {
        result.error = QStringLiteral("cannot start the workbook");
        return result;
    }
    // workbook_close is called even after a fill error, since it is what frees wb. A fill error is
    // reported in preference to a close error.
    QString error = fillWorkbook(wb, sheets_);
    const lxw_error closed = workbook_close(wb);   // writes the file and frees the workbook
    if (error.isEmpty() && closed != LXW_NO_ERROR)
        error = QStringLiteral("cannot write %1: %2").arg(target.absoluteFilePath(), QString::fromUtf8(lxw_strerror(closed)));
    // A close that reported success but left no regular file is still treated as a failure.
    if (error.isEmpty() && !QFileInfo(temp).isFile())
        error = QStringLiteral("cannot write %1").arg(target.absoluteFilePath());
    if (!error.isEmpty()) {
        // On any failure the partial temporary file is removed, and an existing target is left as
        // it was.
        QFile::remove(temp);
        result.error = error;
        return result;
    }

    // A replacement takes over the permissions of the file it replaces. A new file keeps the
    // permissions it was created with.
    if (target.exists()) QFile::setPermissions(temp, QFile::permissions(target.absoluteFilePath()));
    // The temporary file lies in the target's own folder, so this is a rename within one folder.
    // On failure, errno describes why, and the temporary file is removed.
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        result.error = QStringLiteral("cannot replace %1: %2")
                           .arg(target.absoluteFilePath(), QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temp);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace platform
