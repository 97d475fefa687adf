#pragma once
// The grid control of the windows: a table of text cells addressed by row and column, with one
// fixed (heading) row and one fixed column that stay in view while the rest scrolls.
//
// It is driven the way the windows' code drives a grid: move the current cell with setRow/setCol,
// then read or write the current cell's text, colours and font. Counts include the fixed row and
// column; grid row 0 is the heading row and grid column 0 the fixed column.
//
// Colours are 32-bit colour values with red in the low byte (0x00BBGGRR: 0xFF0000 blue, 65280
// green, 255 red); values with the high bit set are system colours (0x8000000F button face,
// 0x80000005 window background, 0x80000008 window text, ...).
//
// Setters that can fail return an error number, 0 on success, and change nothing on failure:
//   ErrOutOfMemory (30006)  setRows/setCols beyond the grid's capacity (kMaxCells cells)
//   ErrBadRow (30009)       a row outside 0 .. rows() - 1 (or a row count below fixedRows())
//   ErrBadCol (30010)       a column outside 0 .. cols() - 1 (or a column count below fixedCols())
//   ErrBadValue (380)       any other invalid value
//
// While the grid is hidden, writes only touch memory; the view is told about them in one batch
// when it is shown (and, while it is shown, once per turn of the event loop).
//
// Mouse: a press of any button makes the cell under the pointer the current cell (a press on the
// heading row or the fixed column makes that fixed cell current), so that the handlers of click(),
// mouseUp() and dblClick() read the clicked cell through row() and col().
#include <QColor>
#include <QTableView>

#include <cstdint>

namespace platform {

// A colour value (0x00BBGGRR, or a system colour 0x800000nn) as a QColor.
QColor vbColor(quint32 value);

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    enum Error : int {
        ErrNone = 0,
        ErrBadValue = 380,
        ErrOutOfMemory = 30006,
        ErrBadRow = 30009,
        ErrBadCol = 30010,
    };
    // Cell and column alignments.
    enum Alignment : int {
        AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
        AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
        AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
        AlignGeneral = 9,   // text left, numbers right, vertically centred (the default)
    };
    // Button and shift codes of mouseUp().
    enum MouseCode : int { LeftButton = 1, RightButton = 2, MiddleButton = 4, ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

    static constexpr qint64 kMaxCells = qint64(1) << 24;   // the capacity: rows x cols above it is refused
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kDefaultColWidth = 960;          // twips
    static constexpr quint32 kButtonFace = 0x8000000Fu;
    static constexpr quint32 kWindowBackground = 0x80000005u;
    static constexpr quint32 kWindowText = 0x80000008u;
    static constexpr quint32 kButtonText = 0x80000012u;

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Size. Growing adds empty cells at the end; shrinking drops the last rows or columns; every
    // remaining cell keeps its text, colours, font and alignment.
    int rows() const;
    int setRows(int n);
    int cols() const;
    int setCols(int n);
    // Fixed rows and columns: one of each.
    int fixedRows() const;
    int fixedCols() const;

    // The current cell. Shrinking the grid moves it inside the grid.
    int row() const;
    int setRow(int r);
    int col() const;
    int setCol(int c);

    // Properties of the current cell.
    QString text() const;
    int setText(const QString& text);
    quint32 cellForeColor() const;          // the colour shown: the set one or the default
    int setCellForeColor(quint32 color);
    // The colour the text of cell (r, c) is drawn in (invalid outside the grid): its text colour
    // (its own, else the grid's default) as readable on the back colour it stands on
    // (platform/colours.h).
    QColor shownTextColor(int r, int c) const;
    quint32 cellBackColor() const;          // the colour shown: the set one, else button face for a
    int setCellBackColor(quint32 color);    // fixed cell and the window background for the others
    QString cellFontName() const;           // the set font name, else the grid font's family
    int setCellFontName(const QString& name);
    bool cellFontBold() const;
    int setCellFontBold(bool bold);
    int cellAlignment() const;              // the cell's own alignment, else its column's
    int setCellAlignment(int alignment);

    // Any cell by its row and column.
    QString textMatrix(int r, int c) const;
    int setTextMatrix(int r, int c, const QString& text);

    // Columns: alignment of the cells without their own, and width in twips (0 hides the column).
    int colAlignment(int c) const;
    int setColAlignment(int c, int alignment);
    int colWidth(int c) const;              // -1 for a column out of range
    int setColWidth(int c, int twips);

    // The first scrollable row shown. Setting it scrolls as far as the grid can towards that row
    // (the last rows fill the view); reading it gives the row last set, or the row the user
    // scrolled to since.
    int topRow() const;
    int setTopRow(int r);

    // The cell under the pointer at the last mouse event over the grid (-1 outside any cell).
    int mouseRow() const;
    int mouseCol() const;

    // Row height in pixels (all rows; follows the font).
    int rowHeightPixels() const;
    // With wrapped headings, a heading too long for its column's width is broken onto further
    // lines, and the heading row is as tall as its tallest heading needs; without (the default),
    // the heading row is one row high.
    void setWrapHeadings(bool on);
    int headingHeightPixels() const;

signals:
    // A left click released over the grid (after mouseUp).
    void click();
    void dblClick();
    // button: LeftButton / RightButton / MiddleButton; shift: ShiftKey | CtrlKey | AltKey;
    // x, y: the pointer in the grid's own pixel coordinates.
    void mouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class FlexHeader;
    friend class FlexGridModel;

    void pressAt(int r, int c, QMouseEvent* event);
    void releaseAt(QMouseEvent* event, QWidget* source);
    void doubleClickAt(int r, int c);
    void hoverAt(int r, int c);
    void cellAtViewport(const QPoint& pos, int& r, int& c) const;
    enum Dirty : int { DirtyData = 1, DirtyWidths = 2, DirtyCurrent = 4, DirtyTop = 8, DirtyAll = 15 };
    void scheduleFlush(int what);
    void flush();
    void applyWidths();
    void applyWidth(int c);
    void applyTopRow();
    void applyRowHeight();
    void syncCurrentToView();
    void paintCorner(QWidget* corner);
    int checkCurrent() const;

    FlexGridModel* m_model;
    QWidget* m_corner = nullptr;
    int m_row = 1;
    int m_col = 1;
    int m_topRow = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_dirty = 0;
    bool m_flushPending = false;
    bool m_applyingTopRow = false;
    bool m_syncingCurrent = false;
    bool m_keyMove = false;
    bool m_afterDoubleClick = false;
    bool m_wrapHeadings = false;
};

}  // namespace platform
