#pragma once
#include "app/edition.h"

class QApplication;
class QTranslator;

namespace app {

// What the program sets up once before its first window: the font of every window, Qt's own
// texts (dialog buttons, file dialog, standard messages) in Chinese, and windows that fit the screen.
// Returns whether Qt's Chinese texts were found.
bool setUpApplication(QApplication& qapp);
// Qt's own texts in Chinese: Qt's translation for zh_CN from the Qt installation, installed on qapp.
// Returns the translator (owned by qapp), nullptr when the translation is not installed.
QTranslator* installQtTranslation(QApplication& qapp);

// Brings up the main window of the edition and runs the event loop; returns the exit code.
int runProgram(Banben banben);

}  // namespace app
