/*
 * Turns menu choices into settings writes and reads the settings back as menu marks. Each Boolean
 * group maps to one settings key and the item index that means True. chooseBoolGroup and menuMarks
 * both use that one mapping, so writing and marking follow the same rule. A change of the zodiac
 * or element base also rebuilds the tables derived from that base, since they were built with the
 * old one. The file also picks server paths per edition and opens a browser.
 */
#include "app/mainlogic.h"

#include "app/databases.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "app/settings.h"
#include "platform/launcher.h"

namespace app {

namespace {

struct BoolGroupKey {
    const char* key;
    int trueIndex;  // the item that stands for True
};

BoolGroupKey boolGroupKey(MenuBoolGroup g)
{
    switch (g) {
    case MenuBoolGroup::Dq: return {"Dqkj", 1};
    case MenuBoolGroup::YsXs: return {"LsXs", 1};
    case MenuBoolGroup::Dascs: return {"DasSetup", 1};
    case MenuBoolGroup::Sxsetup: return {"SxSetup", 0};
    case MenuBoolGroup::Bsqz: return {"BsQzSetup", 0};
    case MenuBoolGroup::WhzQz: return {"WxQzSetup", 1};
    case MenuBoolGroup::Xwqz: return {"XwSetup", 0};
    case MenuBoolGroup::Zyjs: return {"DqjsSetup", 1};
    }
    // Reached only for an enum value the switch does not list; the key is then empty.
    return {"", 0};
}

// The two items of a Boolean group: the one for the value carries the mark.
std::array<bool, 2> groupMarks(bool value, int trueIndex)
{
    std::array<bool, 2> marks{};
    // value true with trueIndex 0 gives {true, false}; false gives {false, true}.
    marks[static_cast<size_t>(value ? trueIndex : 1 - trueIndex)] = true;
    return marks;
}

std::array<bool, 2> baseMarks(int base)
{
    std::array<bool, 2> marks{};
    // A base other than 0 or 1 marks neither item.
    if (base == 0 || base == 1) marks[static_cast<size_t>(base)] = true;
    return marks;
}

// A changed zodiac base reaches every zodiac value table, as the next start would build them
// for the zodiac year in hand.
void rebuildZodiacValues() { buildSxTables(m1().lngSxYear); }

// A changed element base reaches the number-to-element table and the element number sets, as the
// next start would build them from Wxset.mdb.
void rebuildElementTables()
{
    // With Wxset closed, intHmWx keeps its old values and only the number sets are rebuilt from
    // them.
    if (dbWxset().isOpen()) loadWxset(dbWxset());
    buildWxHaoma();
}

}  // namespace

int calcCase(bool option5_1, bool option6_1, bool option7_1)
{
    // Each option is one bit: option5_1 false, option6_1 true and option7_1 true give 2+1 = 3. The
    // range is 0..7.
    return (option5_1 ? 4 : 0) + (option6_1 ? 2 : 0) + (option7_1 ? 1 : 0);
}

void saveJsff(bool option6_1) { setSetting(QStringLiteral("JSFF"), option6_1 ? 1 : 0); }

// Stores 1 when the index-0 button is chosen, the same button Form_Load checks for a stored True.
void saveGsfl(bool option7_0) { setSetting(QStringLiteral("GSFL"), option7_0 ? 1 : 0); }

void chooseToggle(MenuToggle t)
{
    const Module1& m = m1();
    switch (t) {
    // Each toggle stores the inverse of the value currently in the shared state.
    case MenuToggle::Year: setSetting(QStringLiteral("YEAR"), m.bolYear ? 0 : 1); break;
    case MenuToggle::Buhan: setSetting(QStringLiteral("SyBq"), m.bolSyBq ? 0 : 1); break;
    case MenuToggle::MA1: setSetting(QStringLiteral("MaAddIni"), m.bolMaAddIni ? 0 : 1); break;
    case MenuToggle::ZqlJq: setSetting(QStringLiteral("ZqlJq"), m.bolZqlJq ? 0 : 1); break;
    case MenuToggle::RenwDel:
        // In the 平位 edition this choice stores nothing, and menuMarks never marks it there.
        if (m.intBanben != BanbenPingwei) setSetting(QStringLiteral("RewDel"), m.bolRewDel ? 0 : 1);
        break;
    }
}

void chooseBoolGroup(MenuBoolGroup g, int index)
{
    // Indices other than 0 and 1 are ignored.
    if (index != 0 && index != 1) return;
    const BoolGroupKey k = boolGroupKey(g);
    setSetting(QString::fromLatin1(k.key), index == k.trueIndex ? 1 : 0);
}

void chooseBaseGroup(MenuBaseGroup g, int index)
{
    if (index != 0 && index != 1) return;
    switch (g) {
    case MenuBaseGroup::Sxcs:
        setSetting(QStringLiteral("SxIni"), index);
        rebuildZodiacValues();
        break;
    case MenuBaseGroup::Bscs: setSetting(QStringLiteral("BsIni"), index); break;
    case MenuBaseGroup::Wxcs:
        setSetting(QStringLiteral("WxIni"), index);
        rebuildElementTables();
        break;
    case MenuBaseGroup::Dscs: setSetting(QStringLiteral("DsIni"), index); break;
    }
}

void chooseJsqs(int index)
{
    if (index < 0 || index > 9) return;
    setSetting(QStringLiteral("JSQS"), index);
}

void restoreDefaults()
{
    const Module1& m = m1();
    // The bases are copied before the restore. m is a reference, so the reads after
    // restoreDefaultSettings see what it wrote, and only a base that actually changed triggers a
    // rebuild.
    const int16_t sxIni = m.intSxIni;
    const int16_t wxIni = m.intWxIni;
    restoreDefaultSettings();
    if (m.intSxIni != sxIni) rebuildZodiacValues();
    if (m.intWxIni != wxIni) rebuildElementTables();
}

MenuMarks menuMarks()
{
    const Module1& m = m1();
    MenuMarks k;
    k.year = m.bolYear;
    k.buhan = m.bolSyBq;
    k.ma1 = m.bolMaAddIni;
    k.zqlJq = m.bolZqlJq;
    k.renwDel = m.intBanben != BanbenPingwei && m.bolRewDel;
    k.dq = groupMarks(m.bolDqkj, boolGroupKey(MenuBoolGroup::Dq).trueIndex);
    k.ysXs = groupMarks(m.bolLsXs, boolGroupKey(MenuBoolGroup::YsXs).trueIndex);
    k.dascs = groupMarks(m.bolDasSetup, boolGroupKey(MenuBoolGroup::Dascs).trueIndex);
    k.sxsetup = groupMarks(m.bolSxSetup, boolGroupKey(MenuBoolGroup::Sxsetup).trueIndex);
    k.bsqz = groupMarks(m.bolBsQzSetup, boolGroupKey(MenuBoolGroup::Bsqz).trueIndex);
    k.whzQz = groupMarks(m.bolWxQzSetup, boolGroupKey(MenuBoolGroup::WhzQz).trueIndex);
    k.xwqz = groupMarks(m.bolXwSetup, boolGroupKey(MenuBoolGroup::Xwqz).trueIndex);
    k.zyjs = groupMarks(m.bolDqjsSetup, boolGroupKey(MenuBoolGroup::Zyjs).trueIndex);
    k.sxcs = baseMarks(m.intSxIni);
    k.bscs = baseMarks(m.intBsIni);
    k.wxcs = baseMarks(m.intWxIni);
    k.dscs = baseMarks(m.intDsIni);
    // An index outside 0..9 leaves every item unmarked.
    if (m.intJsqsIndex >= 0 && m.intJsqsIndex <= 9) k.qs[static_cast<size_t>(m.intJsqsIndex)] = true;
    return k;
}

QString serverLinkPath(ServerLink link, Banben banben)
{
    switch (link) {
    case ServerLink::Document:
        return banben == BanbenPingte ? QStringLiteral("/zrvt.doc") : QStringLiteral("/lhgs.doc");
    case ServerLink::Video:
        // One demonstration archive for the special-number and 平码 editions, another for 平特 and 平位.
        return banben == BanbenPingte || banben == BanbenPingwei ? QStringLiteral("/download/lhgs/zrvtys.rar")
                                                                 : QStringLiteral("/download/lhgs/lhgsys.rar");
    case ServerLink::PageLH: return QStringLiteral("/index-1.html");
    case ServerLink::PageGN: return QStringLiteral("/index-3.html");
    }
    // Reached only for a link the switch does not list; the path is then empty.
    return {};
}

void DakaiLiulanqi(const QString& url)
{
    platform::openInBrowser(url, {QStringLiteral("无法打开网页浏览器，请在浏览器中打开以下地址：\n%1").arg(url),
                                  QStringLiteral("打开网址")});
}

}  // namespace app
