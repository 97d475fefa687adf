#include "app/startup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"

namespace app {

int runProgram(Banben banben)
{
    resetModule1(banben);
    QApplication::setApplicationName(edition(banben).appName);
    int rc = 0;
    {
        frmMain w;
        w.Form_Load();
        // The main window opens centred on the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = w.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            w.move(frame.topLeft());
        }
        w.show();
        rc = QApplication::exec();
    }
    closeDatabases();
    return rc;
}

}  // namespace app
