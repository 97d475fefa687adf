#pragma once
// Windows open inside the screen's available area (the screen less its panels): a window larger
// than that area opens at the area's size, with its title bar on screen.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;
class QApplication;
class QObject;

namespace platform {

// The client area (the window without its frame) for a window that wants size `wanted` and
// can shrink to `minimum`, with the frame margins `frame`, on a screen whose available area is
// `available`. The window keeps its wanted size where that fits and is made smaller where not
// (never below minimum). With `centred` it stands centred in the area; otherwise it keeps
// `topLeft` (of its frame), moved only as far as needed to lie inside the area, and where it
// cannot lie inside, its frame's top-left corner is the area's.
QRect fittedGeometry(QSize wanted, QSize minimum, QRect available, QMargins frame, bool centred,
                     QPoint topLeft = {});

// The frame margins of a top-level window: its window manager's, once the window was shown;
// before that, room for a usual title bar and border.
QMargins windowFrameMargins(const QWidget& window);

// Fits the top-level window onto the screen it opens on: fittedGeometry() with its size, its
// minimum size and its screen's available area; centred when asked.
void fitToScreen(QWidget& window, bool centred);

// From now on every top-level window that is shown for the first time is fitted onto its screen
// (windows that fit stay where they are placed). Returns the watcher (owned by app; deleting it
// ends the fitting).
QObject* fitWindowsToScreen(QApplication& app);

}  // namespace platform
