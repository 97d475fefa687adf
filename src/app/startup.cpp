#include "app/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "platform/colours.h"
#include "platform/screenfit.h"

namespace app {

QTranslator* installQtTranslation(QApplication& qapp)
{
    auto* translator = new QTranslator(&qapp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QApplication::installTranslator(translator);
    return translator;
}

bool setUpApplication(QApplication& qapp)
{
    applyUiFont();
    platform::applyReadablePalette();
    platform::fitWindowsToScreen(qapp);
    // The program speaks Chinese whatever the locale: so do Qt's own dialogs and buttons.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    return installQtTranslation(qapp) != nullptr;
}

int runProgram(Banben banben)
{
    resetModule1(banben);
    QApplication::setApplicationName(edition(banben).appName);
    if (auto* qapp = qobject_cast<QApplication*>(QCoreApplication::instance())) setUpApplication(*qapp);
    int rc = 0;
    {
        frmMain w;
        w.Form_Load();
        // The main window opens centred in the screen's available area, at its designed size
        // where that fits and else at the area's size, the grids taking what is left.
        platform::fitToScreen(w, true);
        w.show();
        rc = QApplication::exec();
    }
    closeDatabases();
    return rc;
}

}  // namespace app
