#pragma once
// The settings of section "IniSetting": every key with its type, default and variable in the
// program-wide state, the values derived from them, loading at start-up and storing one key.
#include <QString>

#include <cstdint>
#include <vector>

#include "app/edition.h"
#include "app/module1.h"

namespace app {

inline const QString kIniSetting = QStringLiteral("IniSetting");

struct IniKey {
    QString name;          // "YEAR", "WxIni", ...
    bool isBool;           // Boolean ("True"/"False") or integer (decimal)
    int defaultValue;      // Booleans: 1 = True, 0 = False
    int minValue, maxValue;  // the values the key's menu items stand for
    bool Module1::* boolVar;     // the variable that holds a Boolean key
    int16_t Module1::* intVar;   // the variable that holds an integer key
};

// The keys that the edition keeps, in the order in which start-up reads them
// (the 平位 edition has no "RewDel").
std::vector<IniKey> iniKeys(Banben banben);
// The key of that name in the edition, or nullptr.
const IniKey* findIniKey(Banben banben, const QString& name);

// Window length of the look-back window for a "JSQS" index 0..9 (0 = every draw); 300 otherwise.
int16_t jsqsWindow(int index);

// Reads every key of the current edition (m1().intBanben) into m1() and computes the derived
// values. An absent key, a text that is not of the key's type, or a value outside the key's
// range gives the default. Writes nothing.
void loadSettings();
// intJsqs, strCanshuCol, intBsHong..intBsLv, intWxJin..intWxTu from the settings in m1().
void applyDerivedSettings();

// Changes one setting: its variable, the values derived from it (and for "SxIni" the active zodiac
// values intSx for lngSxYear), then stores that key alone. Returns false when the edition has no
// such key, the value lies outside the key's range, or the store could not be written (the
// variable is changed then all the same).
bool setSetting(const QString& key, int value);

// Every key but "JSFF" and "GSFL" back to its default, in the variables, the derived colour,
// element, window and column values, and the store. The zodiac and element tables are left alone.
bool restoreDefaultSettings();

}  // namespace app
