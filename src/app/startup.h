#pragma once
#include "app/edition.h"

namespace app {

// Brings up the main window of the edition and runs the event loop; returns the exit code.
int runProgram(Banben banben);

}  // namespace app
