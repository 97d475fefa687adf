// Start-up of the main window: settings and their menu marks, the panel's remembered choices,
// the databases, the formula ticks, the issue boxes and the tables of the issue in hand.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "app/lookup.h"
#include "mainwindow_fixture.h"
#include "platform/flexgrid.h"
#include "platform/settings.h"

using namespace app;

namespace {

class StartUp : public MainWindowTest, public ::testing::WithParamInterface<Banben> {};

// The marked items of a group of the settings menu.
template <size_t N>
std::vector<int> marked(const std::array<QAction*, N>& items)
{
    std::vector<int> on;
    for (size_t i = 0; i < N; ++i)
        if (items[i]->isChecked()) on.push_back(static_cast<int>(i));
    return on;
}

using V = std::vector<int>;

}  // namespace

TEST_P(StartUp, EmptyStoreGivesEveryDefaultAndWritesNothing)
{
    const Banben b = GetParam();
    frmMain& w = start(b);
    const Module1& m = m1();

    EXPECT_FALSE(m.bolYear);
    EXPECT_EQ(m.intWxIni, 0);
    EXPECT_EQ(m.intBsIni, 0);
    EXPECT_EQ(m.intSxIni, 1);
    EXPECT_EQ(m.intDsIni, 1);
    EXPECT_FALSE(m.bolMaAddIni);
    EXPECT_FALSE(m.bolSxSetup);
    EXPECT_TRUE(m.bolXwSetup);
    EXPECT_TRUE(m.bolBsQzSetup);
    EXPECT_FALSE(m.bolWxQzSetup);
    EXPECT_FALSE(m.bolDasSetup);
    EXPECT_FALSE(m.bolDqjsSetup);
    EXPECT_FALSE(m.bolLsXs);
    EXPECT_FALSE(m.bolDqkj);
    EXPECT_TRUE(m.bolSyBq);
    EXPECT_TRUE(m.bolZqlJq);
    EXPECT_EQ(m.intJsqs, 300);
    EXPECT_EQ(m.strCanshuCol, "PreCanshu");
    EXPECT_EQ(m.intBsLv, 2);
    EXPECT_EQ(m.intWxTu, 4);
    EXPECT_TRUE(m.bolKillMode);
    EXPECT_TRUE(m.bolGsCN);
    EXPECT_EQ(m.intZhonglei, 0);

    // The menu marks of the defaults: one item per group, every toggle as its setting.
    EXPECT_FALSE(w.mnuYear->isChecked());
    EXPECT_TRUE(w.mnuBuhan->isChecked());
    EXPECT_FALSE(w.mnuMA1->isChecked());
    EXPECT_TRUE(w.mnuZqlJq->isChecked());
    EXPECT_EQ(marked(w.mnuDq), V{0});
    EXPECT_EQ(marked(w.mnuYsXs), V{0});
    EXPECT_EQ(marked(w.mnuQs), V{3});
    EXPECT_EQ(marked(w.mnuSxcs), V{1});
    EXPECT_EQ(marked(w.mnuBscs), V{0});
    EXPECT_EQ(marked(w.mnuDascs), V{0});
    EXPECT_EQ(marked(w.mnuWxcs), V{0});
    EXPECT_EQ(marked(w.mnuDscs), V{1});
    EXPECT_EQ(marked(w.mnuSxsetup), V{1});
    EXPECT_EQ(marked(w.mnuBsqzSetup), V{0});
    EXPECT_EQ(marked(w.mnuWhzQzSetup), V{0});
    EXPECT_EQ(marked(w.mnuXwqz), V{0});
    EXPECT_EQ(marked(w.meuZyjs), V{0});
    if (b == BanbenPingwei) {
        EXPECT_EQ(w.menuRenwDel, nullptr);
    } else {
        ASSERT_NE(w.menuRenwDel, nullptr);
        EXPECT_TRUE(w.menuRenwDel->isChecked());
    }

    // The panel and the kill/keep switch keep their form defaults.
    EXPECT_TRUE(w.Option5[0]->isChecked());
    EXPECT_TRUE(w.Option6[0]->isChecked());
    EXPECT_TRUE(w.Option7[1]->isChecked());
    EXPECT_TRUE(w.Option2[0]->isChecked());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_FALSE(w.Option3->isChecked());

    EXPECT_TRUE(testfix::settingsStore(b).allKeys().isEmpty());
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_P(StartUp, EditionCaptionsAndMenus)
{
    const Banben b = GetParam();
    frmMain& w = start(b);
    EXPECT_TRUE(w.windowTitle().endsWith(edition(b).tag));
    EXPECT_EQ(w.Option1[0]->text(), edition(b).option1Caption0);
    EXPECT_EQ(w.Option1[1]->text(), edition(b).option1Caption1);
    EXPECT_EQ(w.Option1[14]->text(), "大小双");
    EXPECT_EQ(w.Command4->text(), b == BanbenPingwei ? "公式参数对照说明(&I)" : "公式参数对照表(&I)");
    EXPECT_EQ(w.Command3->text(), b == BanbenTema ? "删除最后历史号(&D)" : "删除最后历史(&D)");
    EXPECT_EQ(w.mnuWxsetup->title(), b == BanbenTema ? "五行参数设置(&W)" : "五行参数设置");
    EXPECT_EQ(w.mnuXwqzSetup->title(), b == BanbenTema ? "肖位取值设置(&E)" : "肖位取值设置");
    EXPECT_EQ(w.mnuSxCssetup->menuAction()->isVisible(), b != BanbenPingma);
    EXPECT_EQ(w.TabStrip2 != nullptr, b == BanbenTema);
    EXPECT_EQ(w.Command27 != nullptr, b == BanbenTema);
    EXPECT_EQ(w.Frame4 != nullptr, b == BanbenPingwei);
    if (b == BanbenPingwei) {
        EXPECT_EQ(w.Frame4->title(), "平码选择");
        EXPECT_TRUE(w.Option4[1]->isChecked());
        EXPECT_EQ(w.Option4[6]->text(), "平6");
        EXPECT_EQ(m1().intPingWei, 1);
    }
    // In 平位 the restore of the defaults follows 正确率 directly.
    const QList<QAction*> items = w.mnuSetup->actions();
    const int restoreAt = static_cast<int>(items.indexOf(w.meuHfmr));
    ASSERT_GT(restoreAt, 1);
    EXPECT_EQ(items[restoreAt - 1], b == BanbenPingwei ? w.mnuZqlJq : w.menuRenwDel);
    EXPECT_EQ(items.last(), w.mnuFmSrisDl->menuAction());
}

INSTANTIATE_TEST_SUITE_P(Editions, StartUp,
                         ::testing::Values(BanbenTema, BanbenPingte, BanbenPingwei, BanbenPingma));

TEST_F(MainWindowTest, StoredSettingsShowInVariablesMenusAndPanel)
{
    const QString app = edition(BanbenTema).appName;
    const QMap<QString, QString> stored{{"YEAR", "True"},     {"WxIni", "1"},      {"BsIni", "1"},
                                        {"SxIni", "0"},       {"DsIni", "0"},      {"SxSetup", "True"},
                                        {"WxQzSetup", "True"}, {"DasSetup", "True"}, {"DqjsSetup", "True"},
                                        {"JSFF", "True"},     {"GSFL", "True"},    {"RewDel", "False"},
                                        {"LsXs", "True"},     {"SyBq", "False"},   {"JSQS", "0"}};
    for (auto it = stored.begin(); it != stored.end(); ++it)
        platform::writeSetting(app, kIniSetting, it.key(), it.value());

    frmMain& w = start(BanbenTema);
    const Module1& m = m1();
    EXPECT_EQ(m.intJsqs, 0);
    EXPECT_EQ(m.strCanshuCol, "Canshu");
    EXPECT_EQ(m.intBsHong, 1);
    EXPECT_EQ(m.intWxJin, 1);
    EXPECT_EQ(m.intWxTu, 5);
    // With SxSetup the active zodiac values are in order from the base.
    EXPECT_EQ(m.intSx[0], 0);
    EXPECT_EQ(m.intSx[11], 11);

    EXPECT_TRUE(w.mnuYear->isChecked());
    EXPECT_FALSE(w.mnuBuhan->isChecked());
    EXPECT_FALSE(w.menuRenwDel->isChecked());
    EXPECT_EQ(marked(w.mnuQs), V{0});
    EXPECT_EQ(marked(w.mnuWxcs), V{1});
    EXPECT_EQ(marked(w.mnuBscs), V{1});
    EXPECT_EQ(marked(w.mnuSxcs), V{0});
    EXPECT_EQ(marked(w.mnuDscs), V{0});
    EXPECT_EQ(marked(w.mnuSxsetup), V{0});
    EXPECT_EQ(marked(w.mnuWhzQzSetup), V{1});
    EXPECT_EQ(marked(w.mnuDascs), V{1});
    EXPECT_EQ(marked(w.meuZyjs), V{1});
    EXPECT_EQ(marked(w.mnuYsXs), V{1});

    // A stored True chooses the other button of its pair, which stores the same value again.
    EXPECT_TRUE(w.Option6[1]->isChecked());
    EXPECT_TRUE(w.Option7[0]->isChecked());
    EXPECT_EQ(testfix::storedSettings(BanbenTema), stored);
}

TEST_F(MainWindowTest, IssueBoxesFormulaTicksAndZodiacYearOfTheNextIssue)
{
    // 2015's lunar New Year falls after its 20th draw.
    addDraw("formula.mdb", 2015018);
    addDraw("formula.mdb", 2015019);
    addFormulas("formula.mdb", 3);
    frmMain& w = start(BanbenTema);
    EXPECT_EQ(w.Text1->text(), "2015020");
    EXPECT_EQ(w.Text3->text(), "2015019");
    EXPECT_EQ(m1().lngQihao, 2015020);
    EXPECT_EQ(m1().lngSxYear, 2014);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 0), "2015019");
    EXPECT_EQ(m1().intGsCount, 3);
    EXPECT_TRUE(m1().bolGsXz()[1] && m1().bolGsXz()[3]);
    EXPECT_FALSE(m1().bolGsXz()[4]);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 4);
    // Element and zodiac sets for that year are in place.
    EXPECT_EQ(m1().intWxYear, 2025);
    EXPECT_FALSE(m1().strWxHaoma[0].isEmpty());
    EXPECT_EQ(m1().strSxHaoma[6], "01、13、25、37、49");  // 马, the zodiac of 2014

    addDraw("formula.mdb", 2015020);
    start(BanbenTema);
    EXPECT_EQ(window->Text1->text(), "2015021");
    EXPECT_EQ(m1().lngSxYear, 2015);
}

TEST_F(MainWindowTest, EmptyHistoryStartsAtTheFirstIssueOfTheYear)
{
    frmMain& w = start(BanbenPingma);
    const int first = QDate::currentDate().year() * 1000 + 1;
    EXPECT_EQ(w.Text1->text(), QString::number(first));
    EXPECT_EQ(m1().lngQihao, first);
    EXPECT_EQ(w.Text3->text(), "2007001");
    EXPECT_EQ(m1().lngSxYear, zodiacYear(first));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(m1().intGsCount, 0);
}

TEST_F(MainWindowTest, MissingDatabaseFileIsNamedAndStartUpGoesOn)
{
    ASSERT_TRUE(QFile::remove(folder.path("formula.mdb")));
    ui.answerButton(platform::MsgResult::Ok);
    frmMain& w = start(BanbenTema);
    ASSERT_EQ(ui.calls().size(), 1);
    const auto& call = ui.calls().first();
    EXPECT_TRUE(call.text.contains("formula.mdb"));
    EXPECT_TRUE(call.text.contains(QDir::toNativeSeparators(folder.dir.path())));
    EXPECT_FALSE(QFile::exists(folder.path("formula.mdb")));  // nothing was created
    EXPECT_FALSE(dbFormula().isOpen());
    EXPECT_TRUE(dbWxset().isOpen());
    EXPECT_EQ(m1().intWxYear, 2025);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
}

TEST_F(MainWindowTest, PingweiTicksEveryPositionAndShowsPositionOne)
{
    addFormulas("formula1.mdb", 2);
    addFormulas("formula4.mdb", 5);
    addDraw("formula1.mdb", 2024100);
    frmMain& w = start(BanbenPingwei);
    EXPECT_EQ(m1().intGsCount, 2);
    EXPECT_TRUE(m1().bolGsXzPos[4][5]);
    EXPECT_FALSE(m1().bolGsXzPos[4][6]);
    EXPECT_EQ(w.Text1->text(), "2024101");
    EXPECT_EQ(w.MSFlexGrid2->rows(), 3);

    // Choosing another position shows that position's formulas.
    w.Option4[4]->click();
    EXPECT_EQ(m1().intPingWei, 4);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 6);
    w.Option4[1]->setChecked(true);
    EXPECT_EQ(m1().intPingWei, 1);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 3);
}

// The position picker answers every choice as the other option buttons do: a choice through the
// accessibility interface (a screen reader's toggle, which checks the button without a click)
// switches the position, and a click on the chosen position shows it again.
TEST_F(MainWindowTest, PingweiPositionPickerAnswersEveryKindOfChoice)
{
    addFormulas("formula1.mdb", 2);
    addFormulas("formula4.mdb", 5);
    frmMain& w = start(BanbenPingwei);
    w.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.Option4[4]);
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(w.Option4[4]->isChecked());
    EXPECT_EQ(m1().intPingWei, 4);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 6);

    // As a history writer leaves it: another position's formulas shown under the chosen 平4.
    m1().intPingWei = 1;
    w.AddGongshi();
    ASSERT_EQ(w.MSFlexGrid2->rows(), 3);
    w.Option4[4]->click();
    EXPECT_EQ(m1().intPingWei, 4);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 6);
}
