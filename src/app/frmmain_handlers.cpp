// The main window's own handlers: the settings menu, the calculation panel and the kill/keep
// switch, and the buttons that open other windows or pages of the update server. Each handler
// reads its control, calls the logic (mainlogic.h) and shows the result.
#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "app/forms.h"
#include "app/frmmain.h"
#include "app/frmwxsetting.h"
#include "app/mainlogic.h"
#include "app/module1.h"
#include "calc/dispatch.h"
#include "platform/choice.h"
#include "platform/http.h"
#include "search/frmgsgl.h"
#include "tools/frmgscsss.h"
#include "tools/frmgsguolv.h"
#include "tools/frmshuoming.h"

namespace app {

// Connects the handlers of this window's own controls, so it relies on the controls and menus
// already being built; only the single toggles are null-checked, because menuRenwDel is nullptr in
// 平位.
void frmMain::wireOwn()
{
    // Each option button runs its handler whenever it becomes the chosen one: by mouse, keyboard,
    // the accessibility interface or code.
    for (int i = 0; i < 2; ++i) {
        // Each lambda captures the button's index by value, so the handler learns which button of
        // the pair became the chosen one.
        platform::onChosen(Option6[i], this, [this, i] { Option6_Click(i); });
        platform::onChosen(Option7[i], this, [this, i] { Option7_Click(i); });
        platform::onChosen(Option2[i], this, [this, i] { Option2_Click(i); });
    }
    // Text3's events now pass through this window's eventFilter before reaching the line edit.
    Text3->installEventFilter(this);
    connect(Command23, &QPushButton::clicked, this, &frmMain::Command23_Click);

    // Settings menu.
    for (QAction* t : {mnuYear, mnuBuhan, mnuMA1, mnuZqlJq, menuRenwDel})
        if (t) connect(t, &QAction::triggered, this, [this, t] { mnuToggle_Click(t); });
    // The lambda captures a pointer to the member array, and group->data() gives the address of
    // its first item; mnuBoolGroup_Click matches that address against its own table to pick the
    // setting.
    for (auto* group : {&mnuDq, &mnuYsXs, &mnuDascs, &mnuSxsetup, &mnuBsqzSetup, &mnuWhzQzSetup, &mnuXwqz, &meuZyjs})
        for (int i = 0; i < 2; ++i)
            connect((*group)[i], &QAction::triggered, this, [this, group, i] { mnuBoolGroup_Click(group->data(), i); });
    // Same scheme as the groups above, but these four arrays go to mnuBaseGroup_Click and its own
    // table.
    for (auto* group : {&mnuSxcs, &mnuBscs, &mnuWxcs, &mnuDscs})
        for (int i = 0; i < 2; ++i)
            connect((*group)[i], &QAction::triggered, this, [this, group, i] { mnuBaseGroup_Click(group->data(), i); });
    // Each of the ten items passes its own index 0..9 as the chosen window.
    for (int i = 0; i < 10; ++i) connect(mnuQs[i], &QAction::triggered, this, [this, i] { mnuQs_Click(i); });
    connect(mnuWxhmst, &QAction::triggered, this, &frmMain::mnuWxhmst_Click);
    connect(meuHfmr, &QAction::triggered, this, &frmMain::meuHfmr_Click);
    connect(mnuLH, &QAction::triggered, this, &frmMain::mnuLH_Click);
    connect(mnuGN, &QAction::triggered, this, &frmMain::mnuGN_Click);

    // Openers and links.
    connect(Command9, &QPushButton::clicked, this, &frmMain::Command9_Click);
    connect(cmdGscsss, &QPushButton::clicked, this, &frmMain::cmdGscsss_Click);
    connect(Command22, &QPushButton::clicked, this, &frmMain::Command22_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMain::Command7_Click);
    connect(Command18, &QPushButton::clicked, this, &frmMain::Command18_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMain::Command6_Click);
}

// ---- calculation panel and kill/keep switch ----

void frmMain::Option6_Click(int) { saveJsff(Option6[1]->isChecked()); }

// Only Option7[0] is read, so the index is ignored; the two buttons are exclusive, and either
// one's click saves the same state.
void frmMain::Option7_Click(int) { saveGsfl(Option7[0]->isChecked()); }

// Option2[0] is 杀, so choosing index 0 turns kill mode on and index 1 (生) turns it off.
void frmMain::Option2_Click(int index) { m1().bolKillMode = index == 0; }

// Putting the cursor in the issue-to-verify box switches the panel to 验证历史结果, so the issue typed
// there is the one the calculation uses.
void frmMain::Text3_GotFocus() { Option5[1]->setChecked(true); }

void frmMain::Command23_Click()
{
    const bool oneCategory = Option7[1]->isChecked();
    // calcCase folds three choices into the case number g (0 to 7) that runCalculation dispatches:
    // verify or next draw, ticked or best formulas, and one category or all.
    const int g = calcCase(Option5[1]->isChecked(), Option6[1]->isChecked(), oneCategory);
    // The calculation's category scope is also the formula grid's view choice; setting the
    // button reloads nothing.
    bolXsLei = oneCategory;
    // Keeps the grid's view toggle in step with the calculation scope without reloading the grid.
    Option3->setChecked(oneCategory);
    calc::runCalculation(*this, g);
}

// ---- settings menu ----

void frmMain::mnuToggle_Click(QAction* item)
{
    // The toggle is found by comparing pointers; the item check keeps a null item from matching
    // menuRenwDel when that is nullptr.
    if (item == mnuYear) chooseToggle(MenuToggle::Year);
    else if (item == mnuBuhan) chooseToggle(MenuToggle::Buhan);
    else if (item == mnuMA1) chooseToggle(MenuToggle::MA1);
    else if (item == mnuZqlJq) chooseToggle(MenuToggle::ZqlJq);
    else if (item && item == menuRenwDel) chooseToggle(MenuToggle::RenwDel);
    // The marks are redrawn from the settings, not flipped locally, so every menu mark shows what
    // the setting holds.
    syncMenuMarks();
}

void frmMain::mnuBoolGroup_Click(QAction* const* group, int index)
{
    // The table is keyed by each array's first-item address; a group missing from it changes
    // nothing, but the marks are still resynced.
    const std::pair<QAction* const*, MenuBoolGroup> groups[] = {
        {mnuDq.data(), MenuBoolGroup::Dq},           {mnuYsXs.data(), MenuBoolGroup::YsXs},
        {mnuDascs.data(), MenuBoolGroup::Dascs},     {mnuSxsetup.data(), MenuBoolGroup::Sxsetup},
        {mnuBsqzSetup.data(), MenuBoolGroup::Bsqz},  {mnuWhzQzSetup.data(), MenuBoolGroup::WhzQz},
        {mnuXwqz.data(), MenuBoolGroup::Xwqz},       {meuZyjs.data(), MenuBoolGroup::Zyjs}};
    for (const auto& [items, g] : groups)
        if (items == group) chooseBoolGroup(g, index);
    syncMenuMarks();
}

void frmMain::mnuBaseGroup_Click(QAction* const* group, int index)
{
    // Same lookup as mnuBoolGroup_Click, for the four groups set through chooseBaseGroup.
    const std::pair<QAction* const*, MenuBaseGroup> groups[] = {{mnuSxcs.data(), MenuBaseGroup::Sxcs},
                                                                 {mnuBscs.data(), MenuBaseGroup::Bscs},
                                                                 {mnuWxcs.data(), MenuBaseGroup::Wxcs},
                                                                 {mnuDscs.data(), MenuBaseGroup::Dscs}};
    for (const auto& [items, g] : groups)
        if (items == group) chooseBaseGroup(g, index);
    syncMenuMarks();
}

void frmMain::mnuQs_Click(int index)
{
    // The setting changes first, so Yansuan below works with the new window.
    chooseJsqs(index);
    syncMenuMarks();
    // The statistics of the formula list and grid follow the new window at once.
    Yansuan();
}

void frmMain::mnuWxhmst_Click() { showModal(frmWxSetting::instance()); }

void frmMain::meuHfmr_Click()
{
    // After the defaults are restored, every mark is re-read, because any setting may have
    // changed.
    restoreDefaults();
    syncMenuMarks();
}

void frmMain::syncMenuMarks()
{
    // One snapshot of the settings is applied to every item; the pair helper sets both items of a
    // two-item group.
    const MenuMarks marks = menuMarks();
    auto pair = [](const std::array<QAction*, 2>& items, const std::array<bool, 2>& on) {
        for (int i = 0; i < 2; ++i) items[i]->setChecked(on[i]);
    };
    mnuYear->setChecked(marks.year);
    mnuBuhan->setChecked(marks.buhan);
    mnuMA1->setChecked(marks.ma1);
    mnuZqlJq->setChecked(marks.zqlJq);
    // Skipped in 平位, where menuRenwDel is nullptr.
    if (menuRenwDel) menuRenwDel->setChecked(marks.renwDel);
    pair(mnuDq, marks.dq);
    pair(mnuYsXs, marks.ysXs);
    pair(mnuDascs, marks.dascs);
    pair(mnuSxsetup, marks.sxsetup);
    pair(mnuBsqzSetup, marks.bsqz);
    pair(mnuWhzQzSetup, marks.whzQz);
    pair(mnuXwqz, marks.xwqz);
    pair(meuZyjs, marks.zyjs);
    pair(mnuSxcs, marks.sxcs);
    pair(mnuBscs, marks.bscs);
    pair(mnuWxcs, marks.wxcs);
    pair(mnuDscs, marks.dscs);
    // marks.qs uses the same 0..9 indexes as mnuQs.
    for (int i = 0; i < 10; ++i) mnuQs[i]->setChecked(marks.qs[i]);
}

// ---- openers and links ----

void frmMain::Command9_Click() { mnuSetup->popup(QCursor::pos()); }

// Modeless, so the main window stays usable while the search window is open; Command22 and
// Command7 open theirs modally.
void frmMain::cmdGscsss_Click() { showModeless(tools::frmGscsSs::instance()); }

void frmMain::Command22_Click() { showModal(search::frmGSGL::instance()); }

void frmMain::Command4_Click() { showModeless(tools::frmShuoming::instance()); }

void frmMain::Command7_Click() { showModal(tools::frmGSGuolv::instance()); }

namespace {
// The link's path depends on the current edition (intBanben) and is appended to the update
// server's base before DakaiLiulanqi opens it.
void openServerLink(ServerLink link)
{
    DakaiLiulanqi(platform::updateServerBase() + serverLinkPath(link, m1().intBanben));
}
}  // namespace

void frmMain::Command18_Click() { openServerLink(ServerLink::Document); }

void frmMain::Command6_Click() { openServerLink(ServerLink::Video); }

void frmMain::mnuLH_Click() { openServerLink(ServerLink::PageLH); }

void frmMain::mnuGN_Click() { openServerLink(ServerLink::PageGN); }

}  // namespace app
