// Start-up of the main window: Form_Initialize when the window is created, Form_Load before it
// is first shown. Form_Load brings the whole program into its working state, in this order:
// settings, databases, formula ticks, lookup tables, the issue in hand, both grids and the
// verification of every formula.
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "app/settings.h"
#include "app/startup_steps.h"
#include "platform/db.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"

namespace app {

void frmMain::Form_Initialize()
{
    Module1& m = m1();
    m.bolGsCN = true;
    fillChunjie();
    if (m.intBanben == BanbenPingwei) m.intPingWei = 1;
}

void frmMain::Form_Load()
{
    Module1& m = m1();
    // 1. The first category, as Option1(0) is selected.
    m.intZhonglei = 0;
    // With no draw stored the issue in hand is the first of the current year.
    if (m.lngQihao == 0) m.lngQihao = QDate::currentDate().year() * 1000 + 1;

    // 2. Every key of IniSetting into its variable, then the menus and the panel show them.
    loadSettings();
    syncMenuMarks();
    // The panel keeps its form defaults unless a stored True chooses the other button, whose
    // handler (run by the choice itself) stores that same value again.
    if (m.bolJsff) Option6[1]->setChecked(true);
    if (m.bolGsfl) Option7[0]->setChecked(true);

    // 3. New formula lines without a kill/keep word count as kill formulas, as 杀 is selected.
    m.bolKillMode = true;

    // 5. (and 12.) The edition's database(s) and Wxset.mdb. A missing file is named with the
    // folder it belongs in; start-up goes on without it. A file that is there but cannot be
    // opened or is damaged is named with what to do, and stays closed.
    const QStringList missing = missingDatabaseFiles(m.intBanben);
    if (!missing.isEmpty())
        platform::ui().messageBox(missingDatabaseMessage(missing), QStringLiteral("数据库文件"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    QStringList problems;
    const QStringList failed = openDatabases(&problems);
    QStringList damaged;
    for (int i = 0; i < failed.size(); ++i)
        if (!missing.contains(failed[i])) damaged << problems.value(i);
    if (!damaged.isEmpty())
        platform::ui().messageBox(damagedDatabaseMessage(damaged), QStringLiteral("数据库文件"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);

    // 6. Tick every formula (平位: every formula of every position).
    if (m.intBanben == BanbenPingwei) {
        for (int p = 1; p <= 6; ++p) {
            if (!dbFormulaAt(p).isOpen()) continue;
            const int n = tickPositionFormulas(dbFormulaAt(p), p);
            if (p == m.intPingWei) m.intGsCount = static_cast<int16_t>(n);
        }
    } else if (dbFormula().isOpen()) {
        tickAllFormulas(dbFormula());
    }

    // 7. Residue classes and colour table.
    buildNumberTables();

    // 8. The history snapshot; 9. the issue in hand.
    if (dbFormula().isOpen()) rsLishi.open(dbFormula());
    QihaoXianshi();

    // 10.-14. Zodiac year of the next issue, zodiac values, Wxset.mdb, element and zodiac sets.
    buildYearTables(Text1->text(), &dbWxset());

    // 15. First display: both grids filled and every formula verified.
    MSFlexGrid1->setVisible(false);
    AddGongshi();
    AddHaoma();
    Yansuan();
    MSFlexGrid1->setVisible(true);
}

}  // namespace app
