#pragma once
// Checks of a window as a reader sees it: every text of its grids and controls stands out from its
// background, no frame's caption is covered, no control covers a sibling or leaves its parent,
// and every heading and caption shows whole in its font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include "platform/colours.h"
#include "platform/flexgrid.h"

namespace testfix {

// Where cell (r, c) of the grid is painted, in the grid's own coordinates: a scrollable cell in the
// view, a heading in the horizontal header, a cell of the fixed column in the vertical header and
// cell (0, 0) on the corner button. Empty when the cell is not wholly in view.
inline QRect paintedCellRect(const platform::FlexGrid& g, int r, int c)
{
    const int fr = g.fixedRows(), fc = g.fixedCols();
    const QWidget* area = nullptr;
    QRect rect;
    if (r < fr && c < fc) {
        area = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (area) rect = area->rect();
    } else if (r < fr) {
        const QHeaderView* h = g.horizontalHeader();
        area = h->viewport();
        if (!h->isSectionHidden(c - fc)) rect = QRect(h->sectionViewportPosition(c - fc), 0, h->sectionSize(c - fc), area->height());
    } else if (c < fc) {
        const QHeaderView* v = g.verticalHeader();
        area = v->viewport();
        if (!v->isSectionHidden(r - fr)) rect = QRect(0, v->sectionViewportPosition(r - fr), area->width(), v->sectionSize(r - fr));
    } else {
        area = g.viewport();
        rect = g.visualRect(g.model()->index(r - fr, c - fc));
    }
    if (!area || !area->isVisible() || rect.width() <= 0 || rect.height() <= 0 || !area->rect().contains(rect)) return {};
    return rect.translated(area->mapTo(&g, QPoint(0, 0)));
}

// The colours painted inside a cell (its edges, grid lines and focus frame left out): the
// background is the colour most of its pixels have, the text the pixel farthest from it. (An edge
// of a glyph blends the two colours, so it lies nearer the background than the text colour does,
// though a blend may contrast more: measure the colour, not the contrast.)
struct PaintedColours {
    QColor back, text;
};
inline PaintedColours paintedColours(const QImage& shot, const QRect& cell)
{
    const QRect inner = cell.adjusted(2, 2, -2, -2) & shot.rect();
    QHash<QRgb, int> count;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) ++count[shot.pixel(x, y) | 0xFF000000u];
    PaintedColours out;
    int most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            out.back = QColor::fromRgb(it.key());
        }
    const QRgb b = out.back.rgb();
    int farthest = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        const int dr = qRed(it.key()) - qRed(b), dg = qGreen(it.key()) - qGreen(b), db = qBlue(it.key()) - qBlue(b);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance > farthest) {
            farthest = distance;
            out.text = QColor::fromRgb(it.key());
        }
    }
    return out;
}

// A grab of the grid with its texts drawn without antialiasing, so that every pixel of a glyph has
// the text's own colour (a blended edge would understate the contrast); the grid keeps its font.
inline QImage grabWithSharpText(platform::FlexGrid& g)
{
    const bool ownFont = g.testAttribute(Qt::WA_SetFont);
    const QFont font = g.font();
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::NoAntialias);
    g.setFont(sharp);
    const QImage shot = g.grab().toImage();
    g.setFont(ownFont ? font : QFont());
    return shot;
}

// Every cell of the grid in view that holds a text, as painted: its text stands out from its
// background. The grid must be shown.
inline void expectReadableGrid(platform::FlexGrid& g, const std::string& where)
{
    ASSERT_TRUE(g.isVisible()) << where << ": the grid is not shown";
    const QImage shot = grabWithSharpText(g);
    ASSERT_EQ(shot.size(), g.size()) << where << ": the grab is not one pixel per pixel";
    int failures = 0, measured = 0;
    for (int r = 0; r < g.rows() && failures < 5; ++r)
        for (int c = 0; c < g.cols() && failures < 5; ++c) {
            if (g.textMatrix(r, c).trimmed().isEmpty()) continue;
            const QRect cell = paintedCellRect(g, r, c);
            if (cell.isEmpty()) continue;
            ++measured;
            const PaintedColours p = paintedColours(shot, cell);
            const double ratio = p.text.isValid() ? platform::contrastRatio(p.text, p.back) : 1.0;
            if (ratio >= platform::kMinContrast) continue;
            ++failures;
            ADD_FAILURE() << where << " cell (" << r << ", " << c << ") " << p.text.name().toStdString() << " on "
                          << p.back.name().toStdString() << ": " << ratio;
        }
    EXPECT_GT(measured, 0) << where << ": no cell with a text in view";
}

// Whether w is a composite control's own part (a grid's headers and scroll bars, a tab bar's
// buttons, an edit box's inner widgets), or such a control itself, below root.
inline bool insideControl(const QWidget* w, const QWidget* root)
{
    for (const QWidget* a = w; a && a != root; a = a->parentWidget())
        if (a->inherits("QAbstractScrollArea") || a->inherits("QTabBar") || a->inherits("QLineEdit") ||
            a->inherits("QAbstractSpinBox") || a->inherits("QComboBox"))
            return true;
    return false;
}

// The labels, buttons and option buttons under root: their text colour against their background.
inline void expectReadableControls(QWidget* root, const std::string& where)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QGroupBox*>(w)) continue;
        if (insideControl(w, root)) continue;
        const QPalette& p = w->palette();
        const QPalette::ColorRole fore = qobject_cast<QPushButton*>(w) ? QPalette::ButtonText : QPalette::WindowText;
        const double ratio = platform::contrastRatio(p.color(fore), p.color(w->backgroundRole()));
        EXPECT_GE(ratio, platform::kMinContrast) << where << " " << w->objectName().toStdString();
    }
}

// The rectangle of a frame's caption, as its style draws it.
inline QRect captionRect(const QGroupBox* box)
{
    QStyleOptionGroupBox o;
    o.initFrom(box);
    o.text = box->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = box->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, box);
}

// Under root: each frame's caption shows whole and no child of the frame covers it; the visible
// children of each widget lie inside it and do not overlap one another; the text of each label,
// button and option button fits it.
inline void expectNothingCoveredOrCut(QWidget* root, const std::string& where)
{
    QList<QWidget*> parents = root->findChildren<QWidget*>();
    parents.prepend(root);
    for (QWidget* parent : parents) {
        if (parent != root && (!parent->isVisibleTo(root) || insideControl(parent, root))) continue;
        const std::string name = where + " " + parent->objectName().toStdString();
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(root)) kids << w;
        if (auto* box = qobject_cast<QGroupBox*>(parent)) {
            const QRect caption = captionRect(box);
            const QFontMetrics fm(box->font());
            EXPECT_GE(caption.width(), fm.horizontalAdvance(box->title())) << name;
            EXPECT_GE(caption.height(), fm.height()) << name;
            for (QWidget* k : kids)
                EXPECT_FALSE(caption.intersects(k->geometry()))
                    << name << " caption covered by " << k->objectName().toStdString();
        }
        for (int i = 0; i < kids.size(); ++i) {
            const QRect g = kids[i]->geometry();
            EXPECT_TRUE(parent->rect().contains(g)) << name << " does not hold " << kids[i]->objectName().toStdString();
            for (int j = i + 1; j < kids.size(); ++j)
                EXPECT_FALSE(g.intersects(kids[j]->geometry()))
                    << name << ": " << kids[i]->objectName().toStdString() << " overlaps "
                    << kids[j]->objectName().toStdString();
        }
        QString text;
        int room = 0;   // pixels of the control's width beside its text
        if (auto* l = qobject_cast<QLabel*>(parent)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(parent)) {
            text = b->text();
            room = qobject_cast<QPushButton*>(b) ? 6 : b->sizeHint().width() - b->fontMetrics().horizontalAdvance(text);
        }
        if (!text.isEmpty() && parent != root) {
            const QFontMetrics fm(parent->font());
            const QRect need = fm.boundingRect(QRect(0, 0, parent->width() - room, 1 << 16),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
            EXPECT_LE(need.width(), parent->width() - room) << name << " " << text.toStdString();
            EXPECT_LE(need.height(), parent->height() - (qobject_cast<QPushButton*>(parent) ? 4 : 0))
                << name << " " << text.toStdString();
        }
    }
}

// The room the text of heading c is drawn into: the heading cell as the header shows it (the
// corner button for the fixed column), less the 3 pixels the grid leaves at its sides and the 1
// at its top and bottom.
inline QRect headingTextRoom(const platform::FlexGrid& g, int c)
{
    const QHeaderView* h = g.horizontalHeader();
    const int width = c < g.fixedCols() ? g.verticalHeader()->width() : h->sectionSize(c - g.fixedCols());
    return QRect(0, 0, width, h->height()).adjusted(3, 1, -3, -1);
}

// Every heading of the grid shows whole in the grid's font: on one line in its column, or, where the
// grid wraps its headings, on as many lines as the heading row holds.
inline void expectHeadingsWhole(const platform::FlexGrid& g, const std::string& where)
{
    ASSERT_TRUE(g.isVisible()) << where << ": the grid is not shown";
    if (g.fixedRows() == 0) return;
    for (int c = 0; c < g.cols(); ++c) {
        const QString text = g.textMatrix(0, c);
        if (text.isEmpty() || g.colWidth(c) == 0) continue;
        const QRect room = headingTextRoom(g, c);
        const QFontMetrics fm(g.font());
        const QRect need = fm.boundingRect(room, Qt::TextWordWrap, text);
        EXPECT_LE(need.width(), room.width()) << where << " heading " << c << " " << text.toStdString();
        EXPECT_LE(need.height(), room.height()) << where << " heading " << c << " " << text.toStdString();
    }
}

// Every text of the listed columns shows whole in its column, in the grid's font.
inline void expectColumnTextsWhole(const platform::FlexGrid& g, std::initializer_list<int> columns, const std::string& where)
{
    const QFontMetrics fm(g.font());
    for (int c : columns) {
        const int room = g.colWidth(c) / platform::FlexGrid::kTwipsPerPixel - 2 * 3;
        for (int r = 0; r < g.rows(); ++r)
            EXPECT_LE(fm.horizontalAdvance(g.textMatrix(r, c)), room)
                << where << " cell (" << r << ", " << c << ") " << g.textMatrix(r, c).toStdString();
    }
}

}  // namespace testfix
