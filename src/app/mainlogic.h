#pragma once
// The main window's own logic, without any window: the settings menus and their restore of
// defaults, the check marks they show, the calculation panel's remembered choices and case
// number, and the update-server links. Everything works on app::m1() and the settings store.
#include <QString>

#include <array>
#include <cstdint>

#include "app/edition.h"

namespace app {

// ---- calculation panel ----

// Case number of Command23: 4 for 验证历史结果 (Option5(1)), + 2 for 计算选中公式 (Option6(1)),
// + 1 for 计算所选类公式 (Option7(1)).
int calcCase(bool option5_1, bool option6_1, bool option7_1);
// The two remembered choices: JSFF holds Option6(1), GSFL holds Option7(0).
void saveJsff(bool option6_1);
void saveGsfl(bool option7_0);

// ---- settings menu mnuSetup ----

enum class MenuToggle { Year, Buhan, MA1, ZqlJq, RenwDel };
// Boolean groups; the index that stands for True differs per group.
enum class MenuBoolGroup { Dq, YsXs, Dascs, Sxsetup, Bsqz, WhzQz, Xwqz, Zyjs };
enum class MenuBaseGroup { Sxcs, Bscs, Wxcs, Dscs };

// Each changes its variable, stores its one key and recomputes what depends on it.
void chooseToggle(MenuToggle t);
void chooseBoolGroup(MenuBoolGroup g, int index);
void chooseBaseGroup(MenuBaseGroup g, int index);
// The look-back window: stores JSQS and sets intJsqs; the caller verifies again.
void chooseJsqs(int index);
// meuHfmr: every key of IniSetting but JSFF and GSFL back to its default.
void restoreDefaults();

// The check marks that the settings menu shows for the settings as they stand.
struct MenuMarks {
    bool year = false, buhan = false, ma1 = false, zqlJq = false, renwDel = false;
    std::array<bool, 2> dq{}, ysXs{}, dascs{}, sxsetup{}, bsqz{}, whzQz{}, xwqz{}, zyjs{};
    std::array<bool, 2> sxcs{}, bscs{}, wxcs{}, dscs{};
    std::array<bool, 10> qs{};
};
MenuMarks menuMarks();

// ---- update-server links ----

enum class ServerLink { Document, Video, PageLH, PageGN };
// Path on the update server (after GengxinDizhi) of a link of the edition.
QString serverLinkPath(ServerLink link, Banben banben);
// Opens an address of the update server in the desktop's web browser.
void DakaiLiulanqi(const QString& url);

}  // namespace app
