#pragma once
// A window drawn centred on screens of 1366 x 768 and 1920 x 1080, with a title bar of 30 pixels
// and a taskbar of 40, each picture left in the temporary folder as <name>-<w>x<h>.png for a look;
// checks that the window fits on each screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace testfix {

inline void shootOnScreens(QWidget& w, const QString& name)
{
    w.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        EXPECT_LE(shot.width(), screen.width()) << name.toStdString();
        EXPECT_LE(shot.height() + 30 + 40, screen.height()) << name.toStdString();
        QImage canvas(screen, QImage::Format_RGB32);
        canvas.fill(QColor(0, 90, 130));
        QPainter p(&canvas);
        const QPoint at((screen.width() - shot.width()) / 2, (screen.height() - 40 - shot.height()) / 2 + 15);
        p.fillRect(QRect(at - QPoint(0, 30), QSize(shot.width(), 30)), QColor(200, 200, 210));
        p.drawText(at + QPoint(8, -10), w.windowTitle());
        p.drawImage(at, shot);
        p.end();
        canvas.save(QDir::temp().filePath(QStringLiteral("%1-%2x%3.png").arg(name).arg(screen.width()).arg(screen.height())));
    }
}

}  // namespace testfix
