#pragma once
#include "app/edition.h"

class QApplication;

namespace app {

// What the program sets up once before its first window: the font of every window, Qt's own
// texts (dialog buttons, file dialog, standard messages) in Chinese, and windows that fit the screen.
// Returns whether Qt's Chinese texts were found.
bool setUpApplication(QApplication& qapp);

// Brings up the main window of the edition and runs the event loop; returns the exit code.
int runProgram(Banben banben);

}  // namespace app
