/*
 * Implements a spreadsheet-like grid widget on QTableView whose leading rows and columns are fixed
 * headings. FlexGridModel keeps all cells in one row-major vector of compact Cell records, with
 * texts and font names stored in shared tables. It maps model indexes past the fixed counts, while
 * FlexHeader and the corner button draw row 0 and column 0 as raised heading cells. FlexGrid's
 * setters change the model and record what is stale in m_dirty. flush() then announces the data,
 * applies widths, moves the view's current cell and restores the top row, once per event-loop turn
 * or on show. The grid's own current cell (m_row, m_col) and m_topRow are what the view is always
 * brought back to.
 */
#include "platform/flexgrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/colours.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <vector>

namespace platform {

namespace {

// setCellForeColor() and setCellBackColor() refuse this value, so a stored colour never collides
// with the unset marker.
constexpr quint32 kUnsetColor = 0xFFFFFFFFu;
// An unset cell alignment makes cellAlignment() fall back to the column's alignment.
constexpr quint8 kUnsetAlign = 0xFF;
// The text table is compacted once it holds at least 65536 entries; compact() then raises the
// limit to twice the number of texts that survive.
constexpr qsizetype kMinCompactAt = qsizetype(1) << 16;
// The recent-text cache has 2^13 = 8192 slots, chosen by the top 13 bits of a hash.
constexpr int kCacheBits = 13;

// One cell: 16 bytes. The text is an index into the grid's table of distinct texts, so the many
// repeated texts of a grid (numbers, names, verdicts) are stored once.
struct Cell {
    quint32 text = 0;              // 0: the empty text
    quint32 fore = kUnsetColor;    // colour value, or unset (the grid default)
    quint32 back = kUnsetColor;
    quint16 font = 0;              // index into the font-name table; 0: the grid font
    qint8 bold = -1;               // -1: as the grid font
    quint8 align = kUnsetAlign;    // unset: the column's alignment
};
// The fields add up to 4+4+4+2+1+1 bytes with no padding. A new field breaks the build here rather
// than silently growing every cell.
static_assert(sizeof(Cell) == 16);

// Rounds half up by adding half a pixel's worth of twips before the integer division.
int twipsToPixels(int twips) { return (twips + FlexGrid::kTwipsPerPixel / 2) / FlexGrid::kTwipsPerPixel; }

// Room between a fixed cell's edge and its text.
constexpr int kTextMarginX = 3;
constexpr int kTextMarginY = 1;

bool looksNumeric(const QString& s)
{
    bool ok = false;
    s.toDouble(&ok);
    return ok;
}

// Any code not listed here, AlignGeneral included, aligns numeric text right and other text left,
// both vertically centred.
Qt::Alignment qtAlignment(int a, bool numeric)
{
    switch (a) {
    case FlexGrid::AlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGrid::AlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGrid::AlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGrid::AlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGrid::AlignCenterCenter: return Qt::AlignCenter;
    case FlexGrid::AlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGrid::AlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexGrid::AlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGrid::AlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

}  // namespace

// With the top bit set, the low byte names a system colour, read from the current application
// palette on each call; unknown numbers give the window colour. Otherwise red is in the low byte,
// then green, then blue, so 0x0000FF is pure red.
QColor vbColor(quint32 value)
{
    if (value & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 0: return pal.color(QPalette::Mid);                 // scroll bars
        case 2: case 13: return pal.color(QPalette::Highlight);   // active caption, highlight
        case 5: return pal.color(QPalette::Base);                 // window background
        case 6: case 16: return pal.color(QPalette::Dark);        // frame, button shadow
        case 7: return pal.color(QPalette::WindowText);           // menu text
        case 8: return pal.color(QPalette::Text);                 // window text
        case 9: case 14: return pal.color(QPalette::HighlightedText);
        case 12: return pal.color(QPalette::Dark);                // application workspace
        case 15: return pal.color(QPalette::Button);              // button face
        case 17: return pal.color(QPalette::Disabled, QPalette::Text);
        case 18: return pal.color(QPalette::ButtonText);
        case 20: return pal.color(QPalette::Light);
        case 21: return pal.color(QPalette::Shadow);
        case 22: return pal.color(QPalette::Midlight);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------------------------
// The cells. Row-major; model row/column i is grid row/column i + the fixed count: the fixed row
// and column are shown by the headers.

class FlexGridModel : public QAbstractTableModel {
public:
    // The model starts as a 2 x 2 grid with one fixed row and one fixed column. Both the text
    // table and the font table get entry 0 (the empty text and the grid font), so index 0 is
    // always valid.
    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid)
    {
        m_pool.push_back(QString());
        m_cells.resize(size_t(m_rows) * size_t(m_cols));
        m_colWidth.assign(size_t(m_cols), -1);
        m_colAlign.assign(size_t(m_cols), quint8(FlexGrid::AlignGeneral));
        m_fonts.push_back(QString());
    }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    // There is no bounds check here; every caller checks r and c first.
    Cell& cell(int r, int c) { return m_cells[size_t(r) * size_t(m_cols) + size_t(c)]; }
    const Cell& cell(int r, int c) const { return m_cells[size_t(r) * size_t(m_cols) + size_t(c)]; }
    const QString& text(const Cell& cell) const { return m_pool[cell.text]; }
    // The empty text is never numeric and needs no parsing; any other text is parsed on every
    // call.
    bool numeric(const Cell& cell) const { return cell.text != 0 && looksNumeric(m_pool[cell.text]); }
    const QString& fontName(const Cell& cell) const { return m_fonts[cell.font]; }

    void setText(Cell& cell, const QString& text) { cell.text = intern(text); }
    void setFontName(Cell& cell, const QString& name)
    {
        if (name.isEmpty()) { cell.font = 0; return; }
        // The search starts at entry 1, so each distinct name is stored once and never as entry 0.
        auto it = std::find(m_fonts.begin() + 1, m_fonts.end(), name);
        if (it == m_fonts.end()) {
            // When the font table is full, the cell keeps its previous font.
            if (m_fonts.size() > std::numeric_limits<quint16>::max()) return;   // absurdly many fonts
            m_fonts.push_back(name);
            it = m_fonts.end() - 1;
        }
        cell.font = quint16(it - m_fonts.begin());
    }

    int cellAlignment(int r, int c) const
    {
        const Cell& x = cell(r, c);
        return x.align != kUnsetAlign ? x.align : m_colAlign[size_t(c)];
    }
    Qt::Alignment qtCellAlignment(int r, int c) const { return qtAlignment(cellAlignment(r, c), numeric(cell(r, c))); }

    int colWidth(int c) const { return m_colWidth[size_t(c)]; }
    void setColWidth(int c, int twips) { m_colWidth[size_t(c)] = twips; }
    // A width of -1 means kDefaultColWidth. A width of 0 twips gives 0 pixels, which applyWidth()
    // treats as hidden.
    int colPixels(int c) const
    {
        const int w = m_colWidth[size_t(c)];
        return twipsToPixels(w < 0 ? FlexGrid::kDefaultColWidth : w);
    }
    int colAlignment(int c) const { return m_colAlign[size_t(c)]; }
    void setColAlignment(int c, int a) { m_colAlign[size_t(c)] = quint8(a); }

    // The font of a cell with its own name or weight; nullptr for the grid font.
    const QFont* cellFont(const Cell& cell) const
    {
        if (cell.font == 0 && cell.bold < 0) return nullptr;
        // The font index is placed above two bits that encode weight -1, 0 and 1 as 0, 1 and 2.
        // For example, font 3 with bold set gives (3 << 2) | 2 = 14.
        const quint32 key = (quint32(cell.font) << 2) | quint32(cell.bold + 1);
        auto it = m_fontCache.find(key);
        if (it == m_fontCache.end()) {
            // The font is built from the grid font current at the time, which is why fontChanged()
            // must clear the cache when that font changes.
            QFont f = m_grid->font();
            if (cell.font != 0) f.setFamilies({m_fonts[cell.font]});
            if (cell.bold >= 0) f.setBold(cell.bold != 0);
            it = m_fontCache.insert(key, f);
        }
        // The pointer refers into the cache, so callers use it at once rather than keeping it.
        return &it.value();
    }
    void fontChanged() { m_fontCache.clear(); }

    bool isFixed(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }
    // The background a cell is shown on: its own back colour, else button face for a fixed cell
    // and the grid's base colour for the others.
    QColor shownBack(int r, int c) const
    {
        const Cell& x = cell(r, c);
        if (x.back != kUnsetColor) return vbColor(x.back);
        return isFixed(r, c) ? vbColor(FlexGrid::kButtonFace) : m_grid->palette().color(QPalette::Base);
    }
    // The colour its text is shown in: its own text colour, else the grid's default, made readable
    // on the cell's background.
    QColor shownText(int r, int c) const
    {
        const Cell& x = cell(r, c);
        const bool fixed = isFixed(r, c);
        // The cells' colour values, not the colours they stand for: a few pairs for a whole grid.
        QHash<quint64, QRgb>& known = fixed ? m_readableFixed : m_readable;
        // The foreground value fills the high 32 bits and the background the low 32 bits. Unset
        // colours take part as kUnsetColor, so all cells with default colours share one entry per
        // table. There are two tables because fixed and scrollable cells have different defaults.
        const quint64 key = (quint64(x.fore) << 32) | x.back;
        auto it = known.constFind(key);
        if (it == known.constEnd()) {
            const QColor fore = x.fore != kUnsetColor ? vbColor(x.fore)
                                : fixed               ? vbColor(FlexGrid::kButtonText)
                                                      : m_grid->palette().color(QPalette::Text);
            // Each readable colour is computed once per pair and reused until paletteChanged()
            // drops it.
            it = known.insert(key, readableText(fore, shownBack(r, c)).rgb());
        }
        return QColor::fromRgb(it.value());
    }
    // The palette changed: the system colours may stand for other colours now.
    void paletteChanged()
    {
        m_readable.clear();
        m_readableFixed.clear();
    }

    // Change the number of rows or columns; false, with nothing changed, when the grid cannot
    // hold that many cells. The views are told about the rows or columns added or removed.
    bool resizeRows(int rows)
    {
        const size_t count = size_t(rows) * size_t(m_cols);
        // The product is checked in 64 bits, so two large ints cannot overflow before the limit
        // test.
        if (qint64(rows) * qint64(m_cols) > FlexGrid::kMaxCells) return false;
        try {
            // Memory is reserved before any change or notification, so a failed allocation leaves
            // the cells and views as they were. resize() below then stays within capacity.
            m_cells.reserve(count);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Model rows exclude the fixed rows. For example, with one fixed row, going from 5 rows to
        // 3 takes the model from 4 rows to 2, so model rows 2 and 3 are removed.
        const int oldModel = rowCount(), newModel = std::max(0, rows - m_fixedRows);
        if (newModel < oldModel) beginRemoveRows(QModelIndex(), newModel, oldModel - 1);
        if (newModel > oldModel) beginInsertRows(QModelIndex(), oldModel, newModel - 1);
        m_cells.resize(count);
        m_rows = rows;
        if (newModel < oldModel) endRemoveRows();
        if (newModel > oldModel) endInsertRows();
        // Shrinks only when capacity exceeds four times the need, with a floor of 1024 cells, so
        // repeated small resizes do not reallocate each time.
        if (m_cells.capacity() > 4 * std::max<size_t>(count, 1024)) releaseSpare();
        return true;
    }

    // Each row's offset changes with the column count, so a new vector is built, filled and
    // swapped in. Every allocation, the per-column vectors' included, happens before anything
    // changes.
    bool resizeCols(int cols)
    {
        if (qint64(m_rows) * qint64(cols) > FlexGrid::kMaxCells) return false;
        std::vector<Cell> cells;
        try {
            cells.resize(size_t(m_rows) * size_t(cols));
            m_colWidth.reserve(size_t(cols));
            m_colAlign.reserve(size_t(cols));
        } catch (const std::bad_alloc&) {
            return false;
        }
        const int keep = std::min(cols, m_cols);
        if (keep > 0)
            for (int r = 0; r < m_rows; ++r)
                std::copy_n(m_cells.begin() + ptrdiff_t(r) * m_cols, keep, cells.begin() + ptrdiff_t(r) * cols);
        const int oldModel = columnCount(), newModel = std::max(0, cols - m_fixedCols);
        if (newModel < oldModel) beginRemoveColumns(QModelIndex(), newModel, oldModel - 1);
        if (newModel > oldModel) beginInsertColumns(QModelIndex(), oldModel, newModel - 1);
        m_cells.swap(cells);
        m_cols = cols;
        m_colWidth.resize(size_t(cols), -1);
        m_colAlign.resize(size_t(cols), quint8(FlexGrid::AlignGeneral));
        if (newModel < oldModel) endRemoveColumns();
        if (newModel > oldModel) endInsertColumns();
        return true;
    }

    // A single notice covers the whole grid, so the views re-read every visible cell and heading
    // in one go.
    void announceAll()
    {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Nothing exists below the root of this flat table, and the count is never negative.
        return parent.isValid() ? 0 : std::max(0, m_rows - m_fixedRows);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, m_cols - m_fixedCols);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        return cellData(index.row() + m_fixedRows, index.column() + m_fixedCols, role);
    }

    // The horizontal header shows row 0 of the scrollable columns, and the vertical header shows
    // column 0 of the scrollable rows. Nothing is returned when there is no fixed row or column,
    // or when the section lies past the end.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            if (m_fixedRows == 0 || section < 0 || section + m_fixedCols >= m_cols) return {};
            return cellData(0, section + m_fixedCols, role);
        }
        if (m_fixedCols == 0 || section < 0 || section + m_fixedRows >= m_rows) return {};
        return cellData(section + m_fixedRows, 0, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    QVariant cellData(int r, int c, int role) const
    {
        const Cell& x = cell(r, c);
        switch (role) {
        case Qt::DisplayRole:
            return m_pool[x.text];
        case Qt::ForegroundRole:
            return QBrush(shownText(r, c));
        case Qt::BackgroundRole:
            // A background is given only for a cell with its own colour; otherwise the view's
            // default shows. A text colour is always given, already made readable.
            return x.back == kUnsetColor ? QVariant() : QVariant(QBrush(vbColor(x.back)));
        case Qt::FontRole:
            if (const QFont* f = cellFont(x)) return *f;
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtCellAlignment(r, c));
        default:
            return {};
        }
    }

    // The index of a text in the table of texts. A small cache of recent texts finds the repeated
    // ones; any other text is appended (a text may so stand in the table more than once).
    quint32 intern(const QString& s)
    {
        // The empty text is always index 0 and never enters the cache.
        if (s.isEmpty()) return 0;
        quint32 h = quint32(s.size());
        const QChar* p = s.constData();
        // The hash uses the length and up to 24 leading characters. Texts of equal length sharing
        // a long prefix land in the same slot and replace each other, which only costs a duplicate
        // entry.
        for (qsizetype i = 0, n = std::min<qsizetype>(s.size(), 24); i < n; ++i) h = h * 31u + p[i].unicode();
        quint32& slot = m_cache[(h * 0x9E3779B1u) >> (32 - kCacheBits)];
        // A hit also needs the stored text to be equal, so a collision never returns another
        // text's index.
        if (slot != 0 && m_pool[slot] == s) return slot;
        // compact() renumbers the existing cells itself, so compacting before the append leaves
        // every cell pointing at its own text.
        if (qsizetype(m_pool.size()) >= m_compactAt) compact();
        const quint32 id = quint32(m_pool.size());
        m_pool.push_back(s);
        slot = id;
        return id;
    }

    void releaseSpare()
    {
        try {
            m_cells.shrink_to_fit();
        } catch (const std::bad_alloc&) {
        }
    }

    // Drops the texts that no cell holds any more and renumbers the rest.
    void compact()
    {
        constexpr quint32 none = std::numeric_limits<quint32>::max();
        std::vector<quint32> remap(m_pool.size(), none);
        std::vector<QString> pool;
        remap[0] = 0;
        pool.push_back(QString());
        // A single pass over the cells keeps each text that is still held, in first-use order.
        // Texts no cell holds, such as a cell's previous text, are dropped.
        for (Cell& x : m_cells) {
            quint32& to = remap[x.text];
            if (to == none) {
                to = quint32(pool.size());
                // Moving out of the old table is fine because the remap guard takes each old index
                // at most once.
                pool.push_back(std::move(m_pool[x.text]));
            }
            x.text = to;
        }
        // Cache slots that pointed at dropped texts become 0, which the lookup treats as empty.
        for (quint32& id : m_cache) id = remap[id] == none ? 0 : remap[id];
        m_pool.swap(pool);
        m_compactAt = std::max(kMinCompactAt, qsizetype(m_pool.size()) * 2);
    }

    FlexGrid* m_grid;
    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<Cell> m_cells;
    std::vector<QString> m_pool;      // the texts of the cells; 0 is the empty text
    std::array<quint32, size_t(1) << kCacheBits> m_cache{};   // recent texts by hash
    qsizetype m_compactAt = kMinCompactAt;
    std::vector<QString> m_fonts;     // font names; 0 is "the grid font"
    std::vector<int> m_colWidth;      // twips; -1 the default width
    std::vector<quint8> m_colAlign;
    mutable QHash<quint32, QFont> m_fontCache;
    // Shown text colour by the (text, back) colour values of a scrollable and of a fixed cell.
    mutable QHash<quint64, QRgb> m_readable, m_readableFixed;
};

// ---------------------------------------------------------------------------------------------
// The heading row (horizontal header) and the fixed column (vertical header), drawn as fixed
// cells of the grid: button face unless the cell has its own back colour, the cell's text colour
// and font.

class FlexHeader : public QHeaderView {
public:
    FlexHeader(Qt::Orientation orientation, FlexGrid* grid) : QHeaderView(orientation, grid), m_grid(grid)
    {
        // The grid sets every section size, and clicks go to the grid's own handlers instead of
        // sorting or selecting.
        setSectionResizeMode(QHeaderView::Fixed);
        setHighlightSections(false);
        setSectionsClickable(false);
        setMinimumSectionSize(1);
    }

    QSize sizeHint() const override
    {
        // The height follows the heading height, which grows with wrapped headings; the vertical
        // header's width is column 0's width.
        if (orientation() == Qt::Horizontal) return QSize(length(), m_grid->headingHeightPixels());
        return QSize(m_grid->m_model->colPixels(0), length());
    }

    // Shared by both headers and the corner button. Space outside the grid, such as past the last
    // section, gets only the button face.
    static void paintCell(QPainter* painter, const QRect& rect, const FlexGrid* grid, int r, int c)
    {
        const FlexGridModel* model = grid->m_model;
        painter->save();
        painter->setClipRect(rect);
        const QPalette& pal = grid->palette();
        if (r < 0 || c < 0 || r >= model->rows() || c >= model->cols()) {
            painter->fillRect(rect, vbColor(FlexGrid::kButtonFace));
            painter->restore();
            return;
        }
        const Cell& cell = model->cell(r, c);
        painter->fillRect(rect, model->shownBack(r, c));
        // A raised edge: light on the top and left, the grid line on the right and bottom.
        painter->setPen(pal.color(QPalette::Light));
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->setPen(pal.color(QPalette::Dark));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QString& text = model->text(cell);
        if (!text.isEmpty()) {
            // The font is set explicitly in both cases, because the painter starts with the
            // header's or corner button's font rather than the grid's.
            if (const QFont* f = model->cellFont(cell)) painter->setFont(*f);
            else painter->setFont(grid->font());
            painter->setPen(model->shownText(r, c));
            // Only row 0 wraps, and only with wrapped headings on; headingHeightPixels() makes
            // room for it.
            const int wrap = r == 0 && grid->m_wrapHeadings ? Qt::TextWordWrap : Qt::TextSingleLine;
            painter->drawText(rect.adjusted(kTextMarginX, kTextMarginY, -kTextMarginX, -kTextMarginY),
                              int(model->qtCellAlignment(r, c)) | wrap, text);
        }
        painter->restore();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid()) return;
        const FlexGridModel* model = m_grid->m_model;
        // logicalIndex is a model section, so the fixed count is added to get the grid position:
        // row 0 for horizontal sections, column 0 for vertical ones.
        if (orientation() == Qt::Horizontal) paintCell(painter, rect, m_grid, 0, logicalIndex + model->fixedCols());
        else paintCell(painter, rect, m_grid, logicalIndex + model->fixedRows(), 0);
    }

    void cellAt(const QPoint& pos, int& r, int& c) const
    {
        const int logical = logicalIndexAt(pos);
        // Both values are -1 when the point lies outside every section.
        r = c = -1;
        if (logical < 0) return;
        if (orientation() == Qt::Horizontal) { r = 0; c = logical + m_grid->fixedCols(); }
        else { r = logical + m_grid->fixedRows(); c = 0; }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        int r, c;
        cellAt(e->position().toPoint(), r, c);
        m_grid->pressAt(r, c, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        int r, c;
        cellAt(e->position().toPoint(), r, c);
        // Hover is updated first, so mouseRow() and mouseCol() hold the release point when mouseUp
        // is emitted.
        m_grid->hoverAt(r, c);
        m_grid->releaseAt(e, this);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        int r, c;
        cellAt(e->position().toPoint(), r, c);
        m_grid->doubleClickAt(r, c);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        int r, c;
        cellAt(e->position().toPoint(), r, c);
        m_grid->hoverAt(r, c);
    }

private:
    FlexGrid* m_grid;
};

// ---------------------------------------------------------------------------------------------
// The cells: the current cell shows its own colours inside a dotted focus frame, not the style's
// highlight.

class FlexDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        const bool focus = opt.state & QStyle::State_HasFocus;
        // Focus, selection and hover states are cleared before the base paint, so the cell's own
        // colours show. The dotted frame is drawn afterwards, inset one pixel on the right and
        // bottom so it stays inside the rect.
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, opt, index);
        if (focus) {
            painter->save();
            QPen pen(option.palette.color(QPalette::Text));
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
};

// ---------------------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FlexDelegate(this));
    auto* h = new FlexHeader(Qt::Horizontal, this);
    auto* v = new FlexHeader(Qt::Vertical, this);
    setHorizontalHeader(h);
    setVerticalHeader(v);
    // Sections use the default column width until applyWidths() first runs.
    h->setDefaultSectionSize(twipsToPixels(kDefaultColWidth));
    // The view has no selection and no editing: the current cell lives in m_row and m_col.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    // Scrolling by whole rows keeps the scroll value a row count, which m_topRow relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);

    // The corner button shows cell (0, 0); its clicks are the grid's, not "select all".
    m_corner = findChild<QAbstractButton*>();
    if (m_corner) m_corner->installEventFilter(this);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Only user scrolling updates m_topRow. Scrolling done by applyTopRow() or
        // updateGeometries() is skipped, so a clamped value never replaces the requested row.
        if (!m_applyingTopRow) m_topRow = value + m_model->fixedRows();
    });
    applyRowHeight();
    scheduleFlush(DirtyCurrent);
}

FlexGrid::~FlexGrid() = default;

// --- size ---

int FlexGrid::rows() const { return m_model->rows(); }
int FlexGrid::cols() const { return m_model->cols(); }
int FlexGrid::fixedRows() const { return m_model->fixedRows(); }
int FlexGrid::fixedCols() const { return m_model->fixedCols(); }

int FlexGrid::setRows(int n)
{
    // For example, with one fixed row, going from 10 rows to 4 with top row 8 clamps the top row
    // to 3, and a current row of 5 moves to 3.
    if (n < fixedRows()) return ErrBadRow;
    if (n == rows()) return ErrNone;
    if (!m_model->resizeRows(n)) return ErrOutOfMemory;
    // With no rows left, m_row becomes 0, which checkCurrent() then reports as a bad row.
    if (m_row >= n) m_row = std::max(0, n - 1);
    m_topRow = std::clamp(m_topRow, fixedRows(), std::max(fixedRows(), n - 1));
    scheduleFlush(DirtyCurrent | DirtyTop);
    return ErrNone;
}

int FlexGrid::setCols(int n)
{
    if (n < fixedCols()) return ErrBadCol;
    if (n == cols()) return ErrNone;
    if (!m_model->resizeCols(n)) return ErrOutOfMemory;
    if (m_col >= n) m_col = std::max(0, n - 1);
    scheduleFlush(DirtyWidths | DirtyCurrent);
    return ErrNone;
}

// --- current cell ---

int FlexGrid::row() const { return m_row; }
int FlexGrid::col() const { return m_col; }

int FlexGrid::setRow(int r)
{
    // Any row may become current, fixed ones included.
    if (r < 0 || r >= rows()) return ErrBadRow;
    m_row = r;
    scheduleFlush(DirtyCurrent);
    return ErrNone;
}

int FlexGrid::setCol(int c)
{
    if (c < 0 || c >= cols()) return ErrBadCol;
    m_col = c;
    scheduleFlush(DirtyCurrent);
    return ErrNone;
}

// Returns an error code; callers test it as a condition and pass it on.
int FlexGrid::checkCurrent() const
{
    if (m_row < 0 || m_row >= rows()) return ErrBadRow;
    if (m_col < 0 || m_col >= cols()) return ErrBadCol;
    return ErrNone;
}

QString FlexGrid::text() const
{
    return checkCurrent() ? QString() : m_model->text(m_model->cell(m_row, m_col));
}

int FlexGrid::setText(const QString& text) { return setTextMatrix(m_row, m_col, text); }

QString FlexGrid::textMatrix(int r, int c) const
{
    if (r < 0 || r >= rows() || c < 0 || c >= cols()) return QString();
    return m_model->text(m_model->cell(r, c));
}

int FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    if (r < 0 || r >= rows()) return ErrBadRow;
    if (c < 0 || c >= cols()) return ErrBadCol;
    m_model->setText(m_model->cell(r, c), text);
    // A change only marks the data dirty. The views are told once per event-loop turn, so filling
    // thousands of cells costs one announcement.
    scheduleFlush(DirtyData);
    return ErrNone;
}

quint32 FlexGrid::cellForeColor() const
{
    if (checkCurrent()) return 0;
    const Cell& x = m_model->cell(m_row, m_col);
    if (x.fore != kUnsetColor) return x.fore;
    // Without its own colour, the cell reports the default for its kind: button text for fixed
    // cells and window text for the others. A bad current cell gives 0.
    return (m_row < fixedRows() || m_col < fixedCols()) ? kButtonText : kWindowText;
}

QColor FlexGrid::shownTextColor(int r, int c) const
{
    // This is the colour actually drawn after the readability adjustment; an invalid QColor for a
    // cell outside the grid.
    if (r < 0 || c < 0 || r >= rows() || c >= cols()) return {};
    return m_model->shownText(r, c);
}

int FlexGrid::setCellForeColor(quint32 color)
{
    if (int e = checkCurrent()) return e;
    if (color == kUnsetColor) return ErrBadValue;
    m_model->cell(m_row, m_col).fore = color;
    scheduleFlush(DirtyData);
    return ErrNone;
}

quint32 FlexGrid::cellBackColor() const
{
    if (checkCurrent()) return 0;
    const Cell& x = m_model->cell(m_row, m_col);
    if (x.back != kUnsetColor) return x.back;
    return (m_row < fixedRows() || m_col < fixedCols()) ? kButtonFace : kWindowBackground;
}

int FlexGrid::setCellBackColor(quint32 color)
{
    if (int e = checkCurrent()) return e;
    if (color == kUnsetColor) return ErrBadValue;
    m_model->cell(m_row, m_col).back = color;
    scheduleFlush(DirtyData);
    return ErrNone;
}

QString FlexGrid::cellFontName() const
{
    if (checkCurrent()) return QString();
    const Cell& x = m_model->cell(m_row, m_col);
    // When the cell has no font of its own, the grid font's family is reported.
    return x.font ? m_model->fontName(x) : font().family();
}

int FlexGrid::setCellFontName(const QString& name)
{
    if (int e = checkCurrent()) return e;
    // An empty name resets the cell to the grid font.
    m_model->setFontName(m_model->cell(m_row, m_col), name);
    scheduleFlush(DirtyData);
    return ErrNone;
}

bool FlexGrid::cellFontBold() const
{
    if (checkCurrent()) return false;
    const Cell& x = m_model->cell(m_row, m_col);
    return x.bold >= 0 ? x.bold != 0 : font().bold();
}

int FlexGrid::setCellFontBold(bool bold)
{
    if (int e = checkCurrent()) return e;
    m_model->cell(m_row, m_col).bold = bold ? 1 : 0;
    scheduleFlush(DirtyData);
    return ErrNone;
}

int FlexGrid::cellAlignment() const
{
    if (checkCurrent()) return AlignGeneral;
    return m_model->cellAlignment(m_row, m_col);
}

int FlexGrid::setCellAlignment(int alignment)
{
    if (int e = checkCurrent()) return e;
    if (alignment < AlignLeftTop || alignment > AlignGeneral) return ErrBadValue;
    m_model->cell(m_row, m_col).align = quint8(alignment);
    scheduleFlush(DirtyData);
    return ErrNone;
}

// --- columns ---

int FlexGrid::colAlignment(int c) const
{
    return (c < 0 || c >= cols()) ? AlignGeneral : m_model->colAlignment(c);
}

int FlexGrid::setColAlignment(int c, int alignment)
{
    if (c < 0 || c >= cols()) return ErrBadCol;
    if (alignment < AlignLeftTop || alignment > AlignGeneral) return ErrBadValue;
    m_model->setColAlignment(c, alignment);
    scheduleFlush(DirtyData);
    return ErrNone;
}

int FlexGrid::colWidth(int c) const
{
    if (c < 0 || c >= cols()) return -1;
    const int w = m_model->colWidth(c);
    // A bad column gives -1; a default width reads back as kDefaultColWidth, not -1.
    return w < 0 ? kDefaultColWidth : w;
}

int FlexGrid::setColWidth(int c, int twips)
{
    if (c < 0 || c >= cols()) return ErrBadCol;
    // -1 restores the default width, and 0 hides the column.
    if (twips < -1) return ErrBadValue;
    m_model->setColWidth(c, twips);
    scheduleFlush(DirtyWidths);   // applied in one pass: a width applied alone costs a pass of its own
    return ErrNone;
}

// --- scrolling ---

int FlexGrid::topRow() const { return m_topRow; }

int FlexGrid::setTopRow(int r)
{
    if (r < fixedRows() || r >= rows()) return ErrBadRow;
    m_topRow = r;
    // While shown, the scroll bar moves at once. While hidden, the change waits for the flush in
    // showEvent().
    if (isVisible()) applyTopRow();
    else scheduleFlush(DirtyTop);
    return ErrNone;
}

int FlexGrid::mouseRow() const { return m_mouseRow; }
int FlexGrid::mouseCol() const { return m_mouseCol; }

// The row height is the font height plus 4 pixels of room.
int FlexGrid::rowHeightPixels() const { return fontMetrics().height() + 4; }

void FlexGrid::setWrapHeadings(bool on)
{
    if (m_wrapHeadings == on) return;
    m_wrapHeadings = on;
    scheduleFlush(DirtyData | DirtyWidths);
}

int FlexGrid::headingHeightPixels() const
{
    const int one = rowHeightPixels();
    // With wrapping on, the tallest heading in row 0 decides. Each text is measured word-wrapped
    // to its column width less the margins, then the margins and 2 edge pixels are added. Empty
    // texts and columns too narrow for text are skipped.
    if (!m_wrapHeadings || fixedRows() == 0) return one;
    int tallest = one;
    for (int c = 0; c < cols(); ++c) {
        const QString text = textMatrix(0, c);
        const int w = m_model->colPixels(c) - 2 * kTextMarginX;
        if (text.isEmpty() || w <= 0) continue;
        const QFont* f = m_model->cellFont(m_model->cell(0, c));
        const QFontMetrics fm(f ? *f : font());
        const QRect need = fm.boundingRect(QRect(0, 0, w, 1 << 16), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        tallest = std::max(tallest, need.height() + 2 * kTextMarginY + 2);
    }
    return tallest;
}

// --- showing the cells ---

void FlexGrid::scheduleFlush(int what)
{
    // Marks accumulate until flush(); only the first call in a turn queues it.
    m_dirty |= what;
    if (m_flushPending) return;
    m_flushPending = true;
    // While hidden nothing is sent: showEvent() flushes. While shown, once per event-loop turn.
    if (isVisible()) QMetaObject::invokeMethod(this, &FlexGrid::flush, Qt::QueuedConnection);
}

// The order matters. Data comes first, so wrapped heading heights are measured from the current
// texts. Widths come next, then header geometry, then the current cell. The top row comes last,
// because the geometry update may have clamped it.
void FlexGrid::flush()
{
    // A repeated queued call, or a showEvent() with nothing pending, does nothing.
    if (!m_flushPending) return;
    m_flushPending = false;
    const int dirty = m_dirty;
    // Flags are cleared before the work, so anything scheduled during it queues a fresh flush.
    m_dirty = 0;
    if (dirty & DirtyData) {
        m_model->announceAll();
        if (m_corner) m_corner->update();
    }
    if (dirty & DirtyWidths) applyWidths();
    if (m_wrapHeadings && (dirty & (DirtyData | DirtyWidths))) {
        horizontalHeader()->updateGeometry();
        updateGeometries();
    }
    if (dirty & DirtyCurrent) syncCurrentToView();
    if (dirty & DirtyTop) applyTopRow();
}

void FlexGrid::showEvent(QShowEvent* event)
{
    // The flush runs before the base showEvent(), so the first layout already uses the current
    // data and widths.
    flush();
    QTableView::showEvent(event);
}

void FlexGrid::applyWidth(int c)
{
    // Fixed columns have no header section. Column 0's width becomes the vertical header's width
    // through its sizeHint, and a width of 0 hides that header.
    if (c < fixedCols()) {
        const int px = m_model->colPixels(c);
        auto* v = verticalHeader();
        const bool hide = fixedCols() == 0 || px == 0;
        if (v->isHidden() != hide) v->setHidden(hide);
        v->updateGeometry();
        updateGeometries();
        return;
    }
    QHeaderView* h = horizontalHeader();
    const int section = c - fixedCols();
    const int px = m_model->colPixels(c);
    const bool hide = px == 0;
    // State is compared first, so unchanged columns cause no relayout. Width 0 hides the section
    // instead of sizing it to 0.
    if (h->isSectionHidden(section) != hide) h->setSectionHidden(section, hide);
    if (!hide && h->sectionSize(section) != px) h->resizeSection(section, px);
}

void FlexGrid::applyWidths()
{
    QHeaderView* h = horizontalHeader();
    // Without updates each resize is constant time; with them each one recomputes every position.
    const bool updates = h->updatesEnabled();
    h->setUpdatesEnabled(false);
    for (int c = fixedCols(); c < cols(); ++c) applyWidth(c);
    h->setUpdatesEnabled(updates);
    // Column 0 is applied after the loop, and only when there is a fixed column; with none, the
    // vertical header is hidden.
    if (fixedCols() > 0) applyWidth(0);
    else verticalHeader()->setHidden(true);
}

void FlexGrid::applyRowHeight()
{
    const int h = rowHeightPixels();
    // A minimum of 1 stops a small font's row height from being raised to the style's minimum
    // section size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(h);
    horizontalHeader()->updateGeometry();
    updateGeometries();
}

void FlexGrid::applyTopRow()
{
    m_applyingTopRow = true;
    // The scroll bar counts scrollable rows, so the first scrollable grid row is value 0.
    verticalScrollBar()->setValue(m_topRow - fixedRows());
    m_applyingTopRow = false;
}

void FlexGrid::updateGeometries()
{
    // Layout changes clamp the scroll position; the top row asked for stays, and is applied again.
    m_applyingTopRow = true;
    QTableView::updateGeometries();
    // The requested top row is set again after the base class may have clamped the scroll bar.
    verticalScrollBar()->setValue(m_topRow - fixedRows());
    m_applyingTopRow = false;
}

void FlexGrid::syncCurrentToView()
{
    QItemSelectionModel* sel = selectionModel();
    if (!sel) return;
    const int r = m_row - fixedRows(), c = m_col - fixedCols();
    // A fixed current cell has no model index, so the view then has no current cell.
    const QModelIndex want = (r >= 0 && c >= 0) ? m_model->index(r, c) : QModelIndex();
    // Returning early when nothing changes avoids a needless currentChanged().
    if (sel->currentIndex() == want) return;
    // The flag stops currentChanged() from treating this move as the user's.
    m_syncingCurrent = true;
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);   // moving the current cell from code does not scroll
    if (want.isValid()) sel->setCurrentIndex(want, QItemSelectionModel::NoUpdate);
    else sel->clearCurrentIndex();
    setAutoScroll(scroll);
    m_syncingCurrent = false;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncingCurrent) return;
    // Only keyboard moves update the grid's current cell. Clicks set it in pressAt(), and any
    // other move is undone on the next flush.
    if (m_keyMove && current.isValid()) {
        // The user moved the current cell with the keyboard.
        m_row = current.row() + fixedRows();
        m_col = current.column() + fixedCols();
    } else {
        // The view moved it by itself (focus, drag, rows removed): the grid's current cell holds.
        scheduleFlush(DirtyCurrent);
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // The flag marks current-cell changes made by the base key handler as the user's.
    m_keyMove = true;
    QTableView::keyPressEvent(event);
    m_keyMove = false;
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The cached readable colours were computed from palette colours, so both caches are dropped.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        m_model->paletteChanged();
    // The cached cell fonts came from the old grid font, and the row height follows the font
    // metrics.
    if (event->type() == QEvent::FontChange) {
        m_model->fontChanged();
        applyRowHeight();
        viewport()->update();
    }
}

// --- mouse ---

void FlexGrid::cellAtViewport(const QPoint& pos, int& r, int& c) const
{
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) {
        r = index.row() + fixedRows();
        c = index.column() + fixedCols();
    } else {
        r = c = -1;
    }
}

void FlexGrid::hoverAt(int r, int c)
{
    m_mouseRow = r;
    m_mouseCol = c;
}

void FlexGrid::pressAt(int r, int c, QMouseEvent* event)
{
    // A press on any cell, fixed ones included, makes it current; a press outside the cells only
    // moves the hover position. Clearing the flag lets the next release count as a click.
    hoverAt(r, c);
    m_afterDoubleClick = false;
    if (r >= 0 && c >= 0) {
        m_row = r;
        m_col = c;
        scheduleFlush(DirtyCurrent);
    }
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    event->accept();
}

void FlexGrid::releaseAt(QMouseEvent* event, QWidget* source)
{
    // Buttons other than left, right and middle are reported as 0.
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = LeftButton; break;
    case Qt::RightButton: button = RightButton; break;
    case Qt::MiddleButton: button = MiddleButton; break;
    default: break;
    }
    int shift = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) shift |= ShiftKey;
    if (mods & Qt::ControlModifier) shift |= CtrlKey;
    if (mods & Qt::AltModifier) shift |= AltKey;
    // The point is mapped from the widget that got the event, so header, corner and viewport
    // releases all report grid coordinates.
    const QPoint p = source->mapTo(this, event->position().toPoint());
    const bool afterDoubleClick = m_afterDoubleClick;
    m_afterDoubleClick = false;
    event->accept();
    emit mouseUp(button, shift, p.x(), p.y());
    // The release that ends a double click emits mouseUp but not click().
    if (button == LeftButton && !afterDoubleClick) emit click();
}

void FlexGrid::doubleClickAt(int r, int c)
{
    hoverAt(r, c);
    if (r >= 0 && c >= 0) {
        m_row = r;
        m_col = c;
        scheduleFlush(DirtyCurrent);
    }
    // The flag suppresses click() on the release that follows.
    m_afterDoubleClick = true;
    emit dblClick();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    int r, c;
    cellAtViewport(event->position().toPoint(), r, c);
    // pressAt() runs before the base handler moves the view's current cell. currentChanged() then
    // sees no key move and schedules a resync to m_row and m_col.
    pressAt(r, c, event);
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first; then hover and mouseUp report the release point.
    QTableView::mouseReleaseEvent(event);
    int r, c;
    cellAtViewport(event->position().toPoint(), r, c);
    hoverAt(r, c);
    releaseAt(event, viewport());
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    int r, c;
    cellAtViewport(event->position().toPoint(), r, c);
    // The base handler is not called, so the view's own doubleClicked signal is not emitted.
    doubleClickAt(r, c);
    event->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    int r, c;
    cellAtViewport(event->position().toPoint(), r, c);
    hoverAt(r, c);
    QTableView::mouseMoveEvent(event);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_corner) return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintCorner(m_corner);
        // Returning true replaces the button's own painting and its select-all click.
        return true;
    case QEvent::MouseButtonPress:
        pressAt(0, 0, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        hoverAt(0, 0);
        releaseAt(static_cast<QMouseEvent*>(event), m_corner);
        return true;
    case QEvent::MouseButtonDblClick:
        doubleClickAt(0, 0);
        return true;
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void FlexGrid::paintCorner(QWidget* corner)
{
    QPainter painter(corner);
    // The corner shows cell (0, 0), drawn like any heading cell.
    FlexHeader::paintCell(&painter, corner->rect(), this, 0, 0);
}

}  // namespace platform
