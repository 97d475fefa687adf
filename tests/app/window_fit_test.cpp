// The main window fits a 1366 x 768 screen and a 1920 x 1080 one: inside the available area,
// title bar on screen, the grids taking what is left with rows to show.
#include <QApplication>
#include <QDir>

#include "app/uifonts.h"
#include "mainwindow_fixture.h"
#include "platform/flexgrid.h"
#include "platform/screenfit.h"

using namespace app;

TEST_F(MainWindowTest, MainWindowFitsTheScreen)
{
    const QFont previous = QApplication::font();
    applyUiFont();
    const QMargins frame(4, 32, 4, 4);
    // The screens less a panel of 32 pixels.
    const QRect screens[] = {{0, 0, 1366, 736}, {0, 32, 1920, 1048}};
    for (int b = 0; b < 4; ++b) {
        frmMain& w = start(static_cast<Banben>(b));
        for (const QRect& available : screens) {
            const std::string what = edition(static_cast<Banben>(b)).program.toStdString() + " on " +
                                     std::to_string(available.width()) + "x" + std::to_string(available.bottom() + 1);
            const QSize minimum = w.minimumSizeHint();
            const QRect g = platform::fittedGeometry(QSize(1280, 860), minimum, available, frame, true);
            EXPECT_TRUE(available.contains(g.marginsAdded(frame)))
                << what << ": minimum " << minimum.width() << "x" << minimum.height();
            w.resize(g.size());
            w.show();
            QApplication::processEvents();
            EXPECT_EQ(w.size(), g.size()) << what;
            // Both grids show rows.
            const int rowHeight = w.MSFlexGrid2->rowHeightPixels();
            EXPECT_GE(w.MSFlexGrid2->viewport()->height(), 6 * rowHeight)
                << what << ": " << w.MSFlexGrid2->viewport()->height() << " for rows of " << rowHeight;
            EXPECT_GE(w.MSFlexGrid1->viewport()->height(), 12 * rowHeight)
                << what << ": " << w.MSFlexGrid1->viewport()->height() << " for rows of " << rowHeight;
            w.grab().save(QDir::temp().filePath(QStringLiteral("mainwindow-%1-%2.png")
                                                    .arg(edition(static_cast<Banben>(b)).program)
                                                    .arg(available.width())));
            w.hide();
        }
    }
    QApplication::setFont(previous);
}
