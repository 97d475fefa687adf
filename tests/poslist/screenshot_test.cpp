// The list window on the real history with 50 ticked generated formulas, in the special-number
// and the 平特 edition, after Command2 on 生肖, drawn offscreen and placed centred on screens of
// 1366 x 768 and 1920 x 1080, and read as a user would: every text whole and readable on its
// background, the marks of the drawn numbers included. The pictures are left in the temporary
// folder (lslb-tema-1366x768.png, lslb-pingte-1920x1080.png, ...) for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "app/module1.h"
#include "platform/flexgrid.h"
#include "poslist/frmlslb.h"
#include "poslist/lslb_fill.h"
#include "poslist/position_list.h"
#include "support/readable.h"
#include "verify/formula_generator.h"
#include "verify/real_history.h"

TEST(PositionListScreenshot, RealHistoryFiftyFormulasAfterTheZodiacHighlight)
{
    const struct {
        app::Banben banben;
        const char* name;
    } editions[] = {{app::BanbenTema, "tema"}, {app::BanbenPingte, "pingte"}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.name);
        QString why;
        const auto real = fixture::loadRealHistory(e.banben, &why);
        ASSERT_TRUE(real) << why.toStdString();
        verify::FormulaGenerator gen(50);
        poslist::ReplayInput in;
        in.history = &real->history;
        for (int i = 1; i <= 50; ++i) {
            const auto g = gen.next();
            in.formulas.push_back({i, g.maType, g.bolKill, g.gongshi, QString()});
        }
        in.ticks.assign(51, true);
        in.settings = calc::NumberSetSettings::fromModule1();
        in.nextIssue = 2026001;
        in.fixedPosition = poslist::fixedPositionOf(e.banben, 1);
        poslist::storedList() = poslist::replay(in).list;

        auto* w = poslist::frmLslb::showList();
        w->Option1[1]->click();
        w->Command2_Click();
        platform::FlexGrid& g = *w->MSFlexGrid1;
        ASSERT_EQ(g.rows(), real->history.rowCount());
        g.setTopRow(g.rows() - 30);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QImage shot = w->grab().toImage();
        shot.save(QDir::temp().filePath(QStringLiteral("lslb-%1-window.png").arg(QLatin1String(e.name))));

        // Every control lies inside the window, the buttons and options inside their frames.
        const QRect client(QPoint(0, 0), w->size());
        QList<QWidget*> controls{w->MSFlexGrid1, w->Frame1, w->Command1};
        for (QWidget* c : controls) {
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(client.contains(r)) << c->objectName().toStdString();
        }
        QList<QWidget*> inFrame{w->Command2};
        for (QRadioButton* b : w->Option1) inFrame << b;
        if (w->Frame2) inFrame << w->Frame2;
        for (QWidget* c : inFrame) {
            EXPECT_TRUE(w->Frame1->rect().contains(QRect(c->mapTo(w->Frame1, QPoint(0, 0)), c->size())))
                << c->objectName().toStdString();
            if (auto* b = qobject_cast<QRadioButton*>(c)) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << c->objectName().toStdString();
            }
        }
        if (w->Frame2)
            for (QRadioButton* b : w->Option2)
                if (b) {
                    EXPECT_TRUE(w->Frame2->rect().contains(QRect(b->mapTo(w->Frame2, QPoint(0, 0)), b->size())));
                    EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
                }

        testfix::expectNothingCoveredOrCut(w, e.name);
        testfix::expectReadableControls(w, e.name);
        testfix::expectHeadingsWhole(g, e.name);
        testfix::expectReadableGrid(g, e.name);
        // Every mark of a drawn number is there, in the ranking and in the Err columns: the special
        // number's in the 特码 edition, the seven drawn numbers' in the 平特 edition.
        int marked = 0;
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 7; c <= 104; ++c) {
                g.setRow(r);
                g.setCol(c);
                marked += g.cellBackColor() != platform::FlexGrid::kWindowBackground;
            }
        EXPECT_EQ(marked, 2 * (g.rows() - 1) * (e.banben == app::BanbenPingte ? 7 : 1));

        for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
            ASSERT_LE(shot.width(), screen.width());
            ASSERT_LE(shot.height(), screen.height());
            QImage desk(screen, QImage::Format_RGB32);
            desk.fill(QColor(0, 90, 130));
            QPainter p(&desk);
            p.drawImage((screen.width() - shot.width()) / 2, (screen.height() - shot.height()) / 2, shot);
            p.end();
            desk.save(QDir::temp().filePath(
                QStringLiteral("lslb-%1-%2x%3.png").arg(QLatin1String(e.name)).arg(screen.width()).arg(screen.height())));
        }
        w->close();
        QApplication::processEvents();
    }
    poslist::storedList() = poslist::PositionList{};
}
