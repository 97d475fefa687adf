// The settings menu: each item stores its one key and recomputes what depends on it; the
// restore of the defaults; the calculation panel's remembered choices and the kill/keep switch.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/lookup.h"
#include "app/mainlogic.h"
#include "calc/dispatch.h"
#include "mainwindow_fixture.h"
#include "platform/settings.h"

using namespace app;
using testfix::storedSettings;

namespace {

class SettingsMenu : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start(BanbenTema);
    }
    frmMain& w() { return *window; }
    // Chooses a menu item as the user does, from an empty store.
    QMap<QString, QString> choose(QAction* item)
    {
        testfix::clearSettings(BanbenTema);
        item->trigger();
        return storedSettings(BanbenTema);
    }
};

using Stored = QMap<QString, QString>;

}  // namespace

TEST_F(SettingsMenu, EachItemStoresItsOneKeyAndMarksItself)
{
    struct Case {
        const char* name;
        QAction* item;
        Stored stored;
        QAction* markedAfter;
        QAction* unmarkedAfter;
    };
    frmMain& f = w();
    const Case cases[] = {
        {"mnuYear", f.mnuYear, {{"YEAR", "True"}}, f.mnuYear, nullptr},
        {"mnuDq(1)", f.mnuDq[1], {{"Dqkj", "True"}}, f.mnuDq[1], f.mnuDq[0]},
        {"mnuYsXs(1)", f.mnuYsXs[1], {{"LsXs", "True"}}, f.mnuYsXs[1], f.mnuYsXs[0]},
        {"mnuBuhan", f.mnuBuhan, {{"SyBq", "False"}}, nullptr, f.mnuBuhan},
        {"mnuDascs(1)", f.mnuDascs[1], {{"DasSetup", "True"}}, f.mnuDascs[1], f.mnuDascs[0]},
        {"mnuSxsetup(0)", f.mnuSxsetup[0], {{"SxSetup", "True"}}, f.mnuSxsetup[0], f.mnuSxsetup[1]},
        {"mnuBsqzSetup(1)", f.mnuBsqzSetup[1], {{"BsQzSetup", "False"}}, f.mnuBsqzSetup[1], f.mnuBsqzSetup[0]},
        {"mnuWhzQzSetup(1)", f.mnuWhzQzSetup[1], {{"WxQzSetup", "True"}}, f.mnuWhzQzSetup[1], f.mnuWhzQzSetup[0]},
        {"mnuXwqz(1)", f.mnuXwqz[1], {{"XwSetup", "False"}}, f.mnuXwqz[1], f.mnuXwqz[0]},
        {"meuZyjs(1)", f.meuZyjs[1], {{"DqjsSetup", "True"}}, f.meuZyjs[1], f.meuZyjs[0]},
        {"mnuMA1", f.mnuMA1, {{"MaAddIni", "True"}}, f.mnuMA1, nullptr},
        {"mnuZqlJq", f.mnuZqlJq, {{"ZqlJq", "False"}}, nullptr, f.mnuZqlJq},
        {"menuRenwDel", f.menuRenwDel, {{"RewDel", "False"}}, nullptr, f.menuRenwDel},
        {"mnuBscs(1)", f.mnuBscs[1], {{"BsIni", "1"}}, f.mnuBscs[1], f.mnuBscs[0]},
        {"mnuDscs(0)", f.mnuDscs[0], {{"DsIni", "0"}}, f.mnuDscs[0], f.mnuDscs[1]},
        {"mnuQs(7)", f.mnuQs[7], {{"JSQS", "7"}}, f.mnuQs[7], f.mnuQs[3]},
        // Choosing the item already marked stores the same value again.
        {"mnuDq(1) again", f.mnuDq[1], {{"Dqkj", "True"}}, f.mnuDq[1], f.mnuDq[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose(c.item), c.stored);
        if (c.markedAfter) {
            EXPECT_TRUE(c.markedAfter->isChecked());
        }
        if (c.unmarkedAfter) {
            EXPECT_FALSE(c.unmarkedAfter->isChecked());
        }
    }
    // The variables and the values derived from them followed.
    const Module1& m = m1();
    EXPECT_TRUE(m.bolYear && m.bolDqkj && m.bolLsXs && m.bolDasSetup && m.bolSxSetup && m.bolWxQzSetup);
    EXPECT_FALSE(m.bolSyBq || m.bolBsQzSetup || m.bolXwSetup || m.bolZqlJq || m.bolRewDel);
    EXPECT_TRUE(m.bolDqjsSetup && m.bolMaAddIni);
    EXPECT_EQ(m.strCanshuCol, "Canshu");
    EXPECT_EQ(m.intBsHong, 1);
    EXPECT_EQ(m.intBsLv, 3);
    EXPECT_EQ(m.intDsIni, 0);
    EXPECT_EQ(m.intJsqs, 1000);

    // A toggle chosen twice is back where it was.
    EXPECT_EQ(choose(f.mnuYear), (Stored{{"YEAR", "False"}}));
    EXPECT_FALSE(f.mnuYear->isChecked());
    EXPECT_EQ(choose(f.mnuQs[0]), (Stored{{"JSQS", "0"}}));
    EXPECT_EQ(m.intJsqs, 0);
}

TEST_F(SettingsMenu, ZodiacBaseRebuildsTheZodiacValuesOfTheYearInHand)
{
    // The zodiac year 2015 is a year of 羊 (k = 7).
    m1().lngSxYear = 2015;
    EXPECT_EQ(choose(w().mnuSxcs[0]), (Stored{{"SxIni", "0"}}));
    const Module1& m = m1();
    EXPECT_EQ(m.intSx[7], 0);   // by age: the year's own zodiac takes the base
    EXPECT_EQ(m.intSx[0], 7);
    EXPECT_EQ(m.intSxNianling[7], 0);
    EXPECT_EQ(m.intSxShunxu[0], 0);
    EXPECT_EQ(m.intSxShunxu[11], 11);
    EXPECT_TRUE(w().mnuSxcs[0]->isChecked());
    EXPECT_FALSE(w().mnuSxcs[1]->isChecked());

    w().mnuSxsetup[0]->trigger();  // zodiac values in order
    w().mnuSxcs[1]->trigger();
    EXPECT_EQ(m.intSx[0], 1);
    EXPECT_EQ(m.intSx[11], 12);
}

TEST_F(SettingsMenu, ElementBaseRebuildsTheElementTables)
{
    const Module1& m = m1();
    const auto before = m.intHmWx;
    const auto setsBefore = m.strWxHaoma;
    EXPECT_EQ(choose(w().mnuWxcs[1]), (Stored{{"WxIni", "1"}}));
    EXPECT_EQ(m.intWxJin, 1);
    EXPECT_EQ(m.intWxTu, 5);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(m.intHmWx[n], before[n] + 1) << n;
    EXPECT_EQ(m.intHmWx[0], 0);
    EXPECT_EQ(m.strWxHaoma, setsBefore);  // the same numbers per element under the new base
    EXPECT_EQ(m.intWxHaoma[0][1], 3);   // 金 of the shipped table: 03 04 11 ...
}

TEST_F(SettingsMenu, RestoreWritesEveryDefaultButThePanelKeys)
{
    frmMain& f = w();
    f.Option6[1]->click();
    f.Option7[0]->click();
    for (QAction* a : {f.mnuDascs[1], f.mnuQs[7], f.mnuDscs[0], f.mnuYear, f.mnuSxcs[0], f.mnuWxcs[1], f.mnuBscs[1],
                       f.mnuYsXs[1], f.meuZyjs[1], f.mnuBuhan, f.mnuZqlJq, f.menuRenwDel, f.mnuMA1})
        a->trigger();
    f.meuHfmr->trigger();

    const Stored defaults{{"YEAR", "False"},      {"WxIni", "0"},         {"BsIni", "0"},       {"SxIni", "1"},
                          {"DsIni", "1"},         {"MaAddIni", "False"},  {"SxSetup", "False"}, {"XwSetup", "True"},
                          {"BsQzSetup", "True"},  {"WxQzSetup", "False"}, {"DasSetup", "False"}, {"DqjsSetup", "False"},
                          {"RewDel", "True"},     {"LsXs", "False"},      {"Dqkj", "False"},    {"SyBq", "True"},
                          {"ZqlJq", "True"},      {"JSQS", "3"}};
    Stored expected = defaults;
    expected["JSFF"] = "True";
    expected["GSFL"] = "True";
    EXPECT_EQ(storedSettings(BanbenTema), expected);

    // The panel is left as it is; every mark is the default's.
    EXPECT_TRUE(f.Option6[1]->isChecked());
    EXPECT_TRUE(f.Option7[0]->isChecked());
    const MenuMarks marks = menuMarks();
    EXPECT_TRUE(marks.qs[3] && f.mnuQs[3]->isChecked());
    EXPECT_FALSE(f.mnuQs[7]->isChecked());
    EXPECT_TRUE(f.mnuDascs[0]->isChecked() && !f.mnuDascs[1]->isChecked());
    EXPECT_TRUE(f.mnuDscs[1]->isChecked() && !f.mnuDscs[0]->isChecked());
    EXPECT_TRUE(f.mnuSxcs[1]->isChecked() && f.mnuWxcs[0]->isChecked() && f.mnuBscs[0]->isChecked());
    EXPECT_TRUE(f.mnuBuhan->isChecked() && f.mnuZqlJq->isChecked() && f.menuRenwDel->isChecked());
    EXPECT_FALSE(f.mnuYear->isChecked() || f.mnuMA1->isChecked());
    const Module1& m = m1();
    EXPECT_EQ(m.intJsqs, 300);
    EXPECT_EQ(m.strCanshuCol, "PreCanshu");
    EXPECT_EQ(m.intWxJin, 0);
    EXPECT_EQ(m.intBsHong, 0);
    // The tables follow the restored bases.
    EXPECT_EQ(m.intSxShunxu[0], 1);
    EXPECT_EQ(m.intHmWx[1], dbWxset().scalar("SELECT Wx FROM WxSetting WHERE Num = 1").toInt());
}

TEST_F(MainWindowTest, RestoreInPingweiAndPingma)
{
    frmMain& pw = start(BanbenPingwei);
    pw.meuHfmr->trigger();
    const auto stored = storedSettings(BanbenPingwei);
    EXPECT_EQ(stored.size(), 17);
    EXPECT_FALSE(stored.contains("RewDel"));
    EXPECT_FALSE(stored.contains("JSFF") || stored.contains("GSFL"));

    frmMain& pm = start(BanbenPingma);
    pm.meuHfmr->trigger();
    EXPECT_EQ(storedSettings(BanbenPingma).value("SxIni"), "1");
    EXPECT_TRUE(pm.mnuSxcs[1]->isChecked());  // marked though not shown
}

TEST_F(MainWindowTest, PanelChoicesSurviveARestart)
{
    frmMain& w1 = start(BanbenPingte);
    w1.Option6[1]->click();
    EXPECT_EQ(storedSettings(BanbenPingte), (Stored{{"JSFF", "True"}}));
    w1.Option7[0]->click();
    EXPECT_EQ(storedSettings(BanbenPingte).value("GSFL"), "True");
    w1.Option2[1]->click();
    EXPECT_FALSE(m1().bolKillMode);

    frmMain& w2 = start(BanbenPingte);
    EXPECT_TRUE(w2.Option6[1]->isChecked());
    EXPECT_TRUE(w2.Option7[0]->isChecked());
    // The kill/keep switch is 杀 after every start.
    EXPECT_TRUE(w2.Option2[0]->isChecked());
    EXPECT_TRUE(m1().bolKillMode);

    w2.Option6[0]->click();
    w2.Option7[1]->click();
    EXPECT_EQ(storedSettings(BanbenPingte), (Stored{{"JSFF", "False"}, {"GSFL", "False"}}));
    frmMain& w3 = start(BanbenPingte);
    EXPECT_TRUE(w3.Option6[0]->isChecked());
    EXPECT_TRUE(w3.Option7[1]->isChecked());
}

TEST_F(MainWindowTest, IssueBoxGettingTheFocusChoosesVerification)
{
    frmMain& w = start(BanbenTema);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The window opens with the focus in the first box of the typed draw, so 计算下期结果 stays.
    EXPECT_EQ(QApplication::focusWidget(), w.MaskEdBox1[1]);
    EXPECT_TRUE(w.Option5[0]->isChecked());
    QTest::mouseClick(w.Text3, Qt::LeftButton);
    EXPECT_TRUE(w.Text3->hasFocus());
    EXPECT_TRUE(w.Option5[1]->isChecked());
    // Leaving the box does not switch back.
    w.MaskEdBox1[1]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w.Option5[1]->isChecked());
}

TEST_F(MainWindowTest, CalculateButtonSetsTheViewFromTheCategoryScope)
{
    EXPECT_EQ(calcCase(false, false, false), 0);
    EXPECT_EQ(calcCase(false, false, true), 1);
    EXPECT_EQ(calcCase(false, true, false), 2);
    EXPECT_EQ(calcCase(true, false, true), 5);
    EXPECT_EQ(calcCase(true, true, true), 7);

    frmMain& w = start(BanbenTema);
    // The view state alone: the calculations themselves do nothing here.
    calc::CalculationTable idle;
    idle.fill([](frmMain&) {});
    calc::ScopedCalculations scoped(idle);
    w.Command23->click();  // 计算所选类公式 by default
    EXPECT_TRUE(w.bolXsLei);
    EXPECT_TRUE(w.Option3->isChecked());
    w.Option7[0]->click();
    w.Command23->click();
    EXPECT_FALSE(w.bolXsLei);
    EXPECT_FALSE(w.Option3->isChecked());
}

// A choice made through the accessibility interface (a screen reader's toggle, which checks the
// button without a click) runs the button's handler as a click does: the category, the kill/keep
// switch and the remembered panel choices follow it, and so does the calculation.
TEST_F(MainWindowTest, AnAccessibleToggleRunsTheOptionButtonsHandler)
{
    frmMain& w = start(BanbenTema);
    w.show();
    int calculatedFor = -1;
    calc::CalculationTable seen;
    seen.fill([&calculatedFor](frmMain&) { calculatedFor = m1().intZhonglei; });
    calc::ScopedCalculations scoped(seen);
    auto toggle = [](QRadioButton* b) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    };

    toggle(w.Option1[1]);   // 生肖
    EXPECT_EQ(m1().intZhonglei, 1);
    EXPECT_TRUE(m1().bolZhongleiXz[1]);
    w.Command23->click();
    EXPECT_EQ(calculatedFor, 1);

    toggle(w.Option2[1]);   // 生
    EXPECT_FALSE(m1().bolKillMode);
    toggle(w.Option6[1]);   // 计算选中公式
    toggle(w.Option7[0]);   // 计算所有类公式
    EXPECT_EQ(storedSettings(BanbenTema), (Stored{{"JSFF", "True"}, {"GSFL", "True"}}));
    toggle(w.Option2[0]);
    EXPECT_TRUE(m1().bolKillMode);
}
