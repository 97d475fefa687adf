/*
 * Keeps top-level windows within their screen's available area. fittedGeometry is pure arithmetic
 * on sizes and rectangles. fitToScreen feeds it a widget's current size, minimum, position, frame
 * margins and screen, then resizes and moves the widget. An application-wide event filter calls
 * fitToScreen, not centred, on the first Show of each normal window, dialog or sheet, and marks
 * the widget with a dynamic property so that later shows leave it alone.
 */
#include "platform/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

QRect fittedGeometry(QSize wanted, QSize minimum, QRect available, QMargins frame, bool centred, QPoint topLeft)
{
    const int frameW = frame.left() + frame.right();
    const int frameH = frame.top() + frame.bottom();
    const int roomW = available.width() - frameW;
    const int roomH = available.height() - frameH;
    // Example: wanted 1200x900 on a 1366x728 area with margins 4,32,4,4 gives room 1358x692, so
    // the client is 1200x692; the minimum wins over the room, so a window may still overflow.
    const int w = std::max(std::min(wanted.width(), roomW), minimum.width());
    const int h = std::max(std::min(wanted.height(), roomH), minimum.height());
    const int outerW = w + frameW, outerH = h + frameH;

    int x, y;   // the frame's top-left corner
    if (centred) {
        x = available.x() + (available.width() - outerW) / 2;
        y = available.y() + (available.height() - outerH) / 2;
    } else {
        x = topLeft.x();
        y = topLeft.y();
        // This pulls the frame back so its right and bottom edges end at the area's;
        // QRect::right() is inclusive, hence the + 1.
        x = std::min(x, available.right() + 1 - outerW);
        y = std::min(y, available.bottom() + 1 - outerH);
    }
    // The title bar and the left edge stay on screen even when the window is larger than the area.
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return QRect(x + frame.left(), y + frame.top(), w, h);
}

QMargins windowFrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    // A window with no native window yet, or whose frame still equals its geometry, would yield
    // zero margins, so the fixed guess is used instead.
    if (window.testAttribute(Qt::WA_WState_Created) && frame != inner)
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    // Not shown yet: the window manager has not told its frame. A usual title bar and border.
    return QMargins(4, 32, 4, 4);
}

namespace {

QScreen* screenOf(const QWidget& window)
{
    if (QScreen* s = window.screen()) return s;
    return QGuiApplication::primaryScreen();
}

bool isFittedKind(const QWidget* w)
{
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

class ScreenFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // The property limits fitting to one time per widget; a window that is hidden and
            // shown again keeps its place.
            if (isFittedKind(w) && !w->property(kFitted).toBool()) {
                w->setProperty(kFitted, true);
                fitToScreen(*w, false);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char* kFitted = "screenFitted";
};

}  // namespace

void fitToScreen(QWidget& window, bool centred)
{
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrameMargins(window);
    // Where the window stands now: its size is set before it is first shown, and a dialog is
    // already placed over its parent.
    const QSize size = window.size();
    const QPoint topLeft = window.pos();
    if (!centred && available.contains(QRect(topLeft, size).marginsAdded(QMargins(0, 0, frame.left() + frame.right(),
                                                                                   frame.top() + frame.bottom()))))
        return;
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QRect g = fittedGeometry(size, minimum.isValid() ? minimum : QSize(0, 0), available, frame, centred, topLeft);
    if (g.size() != size) window.resize(g.size());
    // move() positions the frame, so the frame's left and top margins are taken back off the
    // client corner.
    window.move(g.topLeft() - QPoint(frame.left(), frame.top()));
}

QObject* fitWindowsToScreen(QApplication& app)
{
    auto* fitter = new ScreenFitter(&app);
    // The filter sees Show events for every widget in the application, so isFittedKind passes over
    // child widgets, popups and tool windows.
    app.installEventFilter(fitter);
    return fitter;
}

}  // namespace platform
