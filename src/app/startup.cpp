#include "app/startup.h"

#include <QApplication>
#include <QMainWindow>

#include "app/module1.h"

namespace app {

int runProgram(Banben banben)
{
    resetModule1(banben);
    const Edition& ed = edition(banben);
    QApplication::setApplicationName(ed.appName);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("六合彩公式分析 ") + ed.tag);
    w.resize(1200, 800);
    w.show();
    return QApplication::exec();
}

}  // namespace app
