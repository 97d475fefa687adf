/*
 * Tests window fitting two ways: the pure function fittedGeometry against a table of screens and
 * placements, and the fitter from fitWindowsToScreen against real dialogs on the primary screen.
 * Rectangles compared are client areas; adding the frame margins gives the outer rectangle, which
 * is what must stay within the available area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <memory>

#include "platform/screenfit.h"

using platform::fittedGeometry;

// The client area of a fitted window: inside the available area with its frame, at its wanted
// size where that fits, never above the area's top edge.
TEST(ScreenFit, WindowsOpenInsideTheAvailableArea)
{
    // Left, top, right and bottom frame widths, so an outer rectangle needs 8 pixels more width
    // and 36 more height than its client area.
    const QMargins frame(4, 32, 4, 4);
    struct Case {
        const char* what;
        QSize wanted, minimum;
        QRect available;
        bool centred;
        QPoint topLeft;
        QRect expected;
    };
    // First row worked through: the outer size is 1288x896, so centring in 1920x1080 puts the
    // frame at (316, 92) and the client at (320, 124). In placed rows topLeft is the frame's
    // corner, so (100, 50) gives a client at (104, 82).
    const Case cases[] = {
        {"designed size fits 1920x1080, centred", {1280, 860}, {900, 600}, {0, 0, 1920, 1080}, true, {}, {320, 124, 1280, 860}},
        {"too tall for 1366x768: the area's height", {1280, 860}, {900, 600}, {0, 0, 1366, 768}, true, {}, {43, 32, 1280, 732}},
        {"a panel at the top", {1280, 860}, {900, 600}, {0, 27, 1366, 741}, true, {}, {43, 59, 1280, 705}},
        {"too wide and too tall", {2000, 1200}, {900, 600}, {0, 0, 1366, 768}, true, {}, {4, 32, 1358, 732}},
        {"placed window moved back inside", {400, 300}, {100, 100}, {0, 0, 1366, 768}, false, {1200, 700}, {962, 464, 400, 300}},
        {"placed window that fits stays", {400, 300}, {100, 100}, {0, 0, 1366, 768}, false, {100, 50}, {104, 82, 400, 300}},
        {"placed above the screen", {400, 300}, {100, 100}, {0, 0, 1366, 768}, false, {100, -26}, {104, 32, 400, 300}},
        {"minimum larger than the area: title bar on screen", {1500, 900}, {1500, 900}, {0, 0, 1366, 768}, true, {}, {4, 32, 1500, 900}},
    };
    for (const Case& c : cases) {
        const QRect g = fittedGeometry(c.wanted, c.minimum, c.available, frame, c.centred, c.topLeft);
        EXPECT_EQ(g, c.expected) << c.what;
        const QRect outer = g.marginsAdded(frame);
        EXPECT_GE(outer.top(), c.available.top()) << c.what;
        EXPECT_GE(outer.left(), c.available.left()) << c.what;
        // Full containment is required only when the minimum size plus frame fits; otherwise, as
        // in the last row, only the top and left edges are checked so the title bar stays on
        // screen.
        if (c.minimum.width() <= c.available.width() - 8 && c.minimum.height() <= c.available.height() - 36) {
            EXPECT_TRUE(c.available.contains(outer)) << c.what;
        }
    }
}

// Every window shown while the fitting is on: one larger than the screen opens inside the
// screen's available area; one that fits keeps its size and place.
TEST(ScreenFit, WindowsLargerThanTheScreenAreFittedWhenShown)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    std::unique_ptr<QObject> fitter(platform::fitWindowsToScreen(*qApp));
    QDialog big;
    big.resize(available.width() + 500, available.height() + 400);
    // Starting 50 pixels above the area makes the fitter move the dialog down as well as shrink
    // it.
    big.move(available.topLeft() + QPoint(100, -50));
    big.show();
    EXPECT_LE(big.width(), available.width());
    EXPECT_LE(big.height(), available.height());
    EXPECT_TRUE(available.contains(big.geometry())) << big.geometry().x() << "," << big.geometry().y();

    QDialog small;
    small.resize(200, 100);
    small.move(available.topLeft() + QPoint(60, 80));
    small.show();
    EXPECT_EQ(small.size(), QSize(200, 100));
    EXPECT_EQ(small.pos(), available.topLeft() + QPoint(60, 80));
}
