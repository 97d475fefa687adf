#pragma once
// The four editions of the program. Every program is built from the same libraries;
// the edition is a value fixed per program at start-up (intBanben).
#include <QString>
#include <QStringList>

namespace app {

enum Banben { BanbenTema = 0, BanbenPingte = 1, BanbenPingwei = 2, BanbenPingma = 3 };

struct Edition {
    Banben banben;
    QString program;      // file name of the program: formula, trelmoor, pexlund, vandrel
    QString appName;      // application name in the settings store
    QString tag;          // edition tag in the main window's caption
    QString banbenCi;     // edition word in file names and texts (特码, 平特, 平位, 平码)
    QStringList dbFiles;  // the edition's database file(s); six, one per position, in 平位
    QString option1Caption0;  // captions of the first two category buttons of the main window
    QString option1Caption1;  // (and of the formula search window frmGSGL)
    QString gscsssOption1Caption0;  // caption of the first category button of frmGscsSs
    QString lslbOption1Caption0;    // caption of the first category button of frmLslb
    QString gsglLabel4Caption0;     // caption of the first plan label of frmGSGL
};

const Edition& edition(Banben b);

}  // namespace app
