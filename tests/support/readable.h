#pragma once
// Checks of a window as a reader sees it: every text of its grids and controls stands out from its
// background, no frame's caption is covered, no control covers a sibling or leaves its parent,
// and every heading and caption shows whole in its font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include "platform/colours.h"
#include "platform/flexgrid.h"

namespace testfix {

// Every cell of the grid that holds a text: its shown text colour against its shown background.
inline void expectReadableGrid(const platform::FlexGrid& g, const std::string& where)
{
    int failures = 0;
    for (int r = 0; r < g.rows() && failures < 5; ++r)
        for (int c = 0; c < g.cols() && failures < 5; ++c) {
            if (g.textMatrix(r, c).isEmpty()) continue;
            const QColor text = g.shownTextColor(r, c), back = g.shownBackColor(r, c);
            const double ratio = platform::contrastRatio(text, back);
            if (ratio >= platform::kMinContrast) continue;
            ++failures;
            ADD_FAILURE() << where << " cell (" << r << ", " << c << ") " << text.name().toStdString() << " on "
                          << back.name().toStdString() << ": " << ratio;
        }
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

// Every heading of the grid shows whole in the grid's font: on one line in its column, or, where the
// grid wraps its headings, on as many lines as the heading row holds.
inline void expectHeadingsWhole(const platform::FlexGrid& g, const std::string& where)
{
    if (g.fixedRows() == 0) return;
    for (int c = 0; c < g.cols(); ++c) {
        const QString text = g.textMatrix(0, c);
        if (text.isEmpty() || g.colWidth(c) == 0) continue;
        const QRect room = g.headingTextRect(c);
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
