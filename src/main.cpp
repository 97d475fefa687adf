// One main, built four times: PROGRAM_EDITION selects the edition of the program.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    return app::runProgram(static_cast<app::Banben>(PROGRAM_EDITION));
}
