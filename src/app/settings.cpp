/*
 * Keeps the IniSetting key table and moves values between the store and m1(). Each key pairs a
 * name, type, default and range with a pointer to its Module1 member, so loading, changing one key
 * and restoring all go through assign. After each of them applyDerivedSettings runs, because the
 * colour, element, window and column values are computed from the settings and never stored.
 */
#include "app/settings.h"

#include "app/lookup.h"
#include "platform/settings.h"

namespace app {

namespace {

QString appName() { return edition(m1().intBanben).appName; }

IniKey boolKey(const char* name, bool def, bool Module1::* var)
{
    return {QString::fromLatin1(name), true, def ? 1 : 0, 0, 1, var, nullptr};
}

IniKey intKey(const char* name, int def, int lo, int hi, int16_t Module1::* var)
{
    return {QString::fromLatin1(name), false, def, lo, hi, nullptr, var};
}

// Writes through whichever member pointer the key carries; integers are narrowed to int16_t, which
// holds because every range here lies within 0..9.
void assign(Module1& m, const IniKey& k, int value)
{
    if (k.isBool)
        m.*(k.boolVar) = value != 0;
    else
        m.*(k.intVar) = static_cast<int16_t>(value);
}

bool store(const IniKey& k, int value)
{
    return k.isBool ? platform::writeBool(appName(), kIniSetting, k.name, value != 0)
                    : platform::writeInt(appName(), kIniSetting, k.name, value);
}

}  // namespace

std::vector<IniKey> iniKeys(Banben banben)
{
    std::vector<IniKey> keys = {
        boolKey("YEAR", false, &Module1::bolYear),
        intKey("WxIni", 0, 0, 1, &Module1::intWxIni),
        intKey("BsIni", 0, 0, 1, &Module1::intBsIni),
        intKey("SxIni", 1, 0, 1, &Module1::intSxIni),
        intKey("DsIni", 1, 0, 1, &Module1::intDsIni),
        boolKey("MaAddIni", false, &Module1::bolMaAddIni),
        boolKey("SxSetup", false, &Module1::bolSxSetup),
        boolKey("XwSetup", true, &Module1::bolXwSetup),
        boolKey("BsQzSetup", true, &Module1::bolBsQzSetup),
        boolKey("WxQzSetup", false, &Module1::bolWxQzSetup),
        boolKey("DasSetup", false, &Module1::bolDasSetup),
        boolKey("DqjsSetup", false, &Module1::bolDqjsSetup),
        boolKey("JSFF", false, &Module1::bolJsff),
        boolKey("GSFL", false, &Module1::bolGsfl),
        boolKey("RewDel", true, &Module1::bolRewDel),
        boolKey("LsXs", false, &Module1::bolLsXs),
        boolKey("Dqkj", false, &Module1::bolDqkj),
        boolKey("SyBq", true, &Module1::bolSyBq),
        boolKey("ZqlJq", true, &Module1::bolZqlJq),
        intKey("JSQS", 3, 0, 9, &Module1::intJsqsIndex),
    };
    // Without RewDel in 平位, findIniKey and setSetting reject that name there, and loading and
    // restoring leave bolRewDel untouched.
    if (banben == BanbenPingwei) std::erase_if(keys, [](const IniKey& k) { return k.name == "RewDel"; });
    return keys;
}

const IniKey* findIniKey(Banben banben, const QString& name)
{
    // Built once, one list per edition; the returned pointer points into these static vectors and
    // stays valid for the program's life. The & 3 keeps the index inside the four lists.
    static const std::vector<IniKey> byEdition[4] = {iniKeys(BanbenTema), iniKeys(BanbenPingte),
                                                     iniKeys(BanbenPingwei), iniKeys(BanbenPingma)};
    for (const IniKey& k : byEdition[static_cast<int>(banben) & 3])
        if (k.name == name) return &k;
    return nullptr;
}

int16_t jsqsWindow(int index)
{
    // Example: index 3 gives 300 and index 0 gives 0 (every draw); an index outside 0..9 gives
    // 300, the window of the default index.
    static const int16_t windows[10] = {0, 100, 200, 300, 500, 600, 800, 1000, 1500, 3000};
    return index >= 0 && index <= 9 ? windows[index] : 300;
}

void applyDerivedSettings()
{
    Module1& m = m1();
    m.intJsqs = jsqsWindow(m.intJsqsIndex);
    m.strCanshuCol = m.bolLsXs ? QStringLiteral("Canshu") : QStringLiteral("PreCanshu");
    // Indices run on from their base setting: with BsIni = 1, intBsHong, intBsLan and intBsLv
    // become 1, 2, 3; with WxIni = 1 the five element values run 1..5.
    m.intBsHong = m.intBsIni;
    m.intBsLan = static_cast<int16_t>(m.intBsIni + 1);
    m.intBsLv = static_cast<int16_t>(m.intBsIni + 2);
    m.intWxJin = m.intWxIni;
    m.intWxMu = static_cast<int16_t>(m.intWxIni + 1);
    m.intWxShui = static_cast<int16_t>(m.intWxIni + 2);
    m.intWxHuo = static_cast<int16_t>(m.intWxIni + 3);
    m.intWxTu = static_cast<int16_t>(m.intWxIni + 4);
}

void loadSettings()
{
    Module1& m = m1();
    const QString app = appName();
    for (const IniKey& k : iniKeys(m.intBanben)) {
        // Starting from the default means an integer outside its range is replaced, not clamped: a
        // stored JSQS of 12 loads as 3.
        int value = k.defaultValue;
        if (k.isBool) {
            value = platform::readBool(app, kIniSetting, k.name, k.defaultValue != 0) ? 1 : 0;
        } else {
            const int v = platform::readInt(app, kIniSetting, k.name, k.defaultValue);
            if (v >= k.minValue && v <= k.maxValue) value = v;
        }
        assign(m, k, value);
    }
    applyDerivedSettings();
}

bool setSetting(const QString& key, int value)
{
    const IniKey* k = findIniKey(m1().intBanben, key);
    if (!k) return false;
    // Any nonzero value counts as True for a Boolean key, so 5 is stored as True, while 5 for an
    // integer key with range 0..1 is refused with nothing changed.
    if (k->isBool) value = value != 0 ? 1 : 0;
    if (value < k->minValue || value > k->maxValue) return false;
    assign(m1(), *k, value);
    applyDerivedSettings();
    // Only SxIni feeds the zodiac values, so only it rebuilds them, for the year already in
    // lngSxYear.
    if (k->name == QLatin1String("SxIni")) buildSx(m1().lngSxYear);
    return store(*k, value);
}

bool restoreDefaultSettings()
{
    Module1& m = m1();
    bool ok = true;
    for (const IniKey& k : iniKeys(m.intBanben)) {
        if (k.name == QLatin1String("JSFF") || k.name == QLatin1String("GSFL")) continue;
        assign(m, k, k.defaultValue);
        // A failed write does not stop the later keys; ok ends false if any write failed.
        ok = store(k, k.defaultValue) && ok;
    }
    applyDerivedSettings();
    return ok;
}

}  // namespace app
