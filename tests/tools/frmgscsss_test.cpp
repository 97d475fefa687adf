// The parameter-condition search window: confirmation, typed rows, matching, combining and the
// library buttons, on copies of the shipped databases with a few draws.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <utility>

#include "app/databases.h"
#include "app/history_needed.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "formulas/gongshi_table.h"
#include "formulas/jiexi.h"
#include "formulas/qt_print.h"
#include "history/history_import.h"
#include "platform/db.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "support/fixtures.h"
#include "tools/frmgscsss.h"

using tools::frmGscsSs;

namespace {

class ConditionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::resetModule1(app::BanbenTema);
        app::fillChunjie();
        app::buildYushu();
        app::Module1& m = app::m1();
        m.intWxYear = 2025;
        for (int n = 1; n <= 49; ++n) m.intHmWx[size_t(n)] = int16_t(((n - 1) / 2) % 5);
        QSettings(QSettings::IniFormat, QSettings::UserScope, app::edition(app::BanbenTema).appName).clear();
        ASSERT_TRUE(app::openDatabases().isEmpty());
        ASSERT_TRUE(history::importWholeHistory({app::dbFormula().handle()},
                                                {"2014120 01 08 13 24 35 43 33", "2014121 06 08 16 21 24 42 37",
                                                 "2014122 05 06 19 25 27 45 39", "2015001 03 11 20 29 38 47 02"})
                        .ok);
        w = new frmGscsSs;
    }
    void TearDown() override
    {
        delete w;
        app::closeDatabases();
    }

    void confirm(const QString& n, const QString& offset = "0", bool plus = true)
    {
        w->Text1->setText(n);
        w->Text3->setText(offset);
        w->Option9[plus ? 0 : 1]->setChecked(true);
        w->Command1_Click();
    }
    void type(const QString& issue, const QStringList& values)
    {
        w->Text4->setText(issue);
        for (int i = 0; i < values.size(); ++i) w->Text5[size_t(i + 1)]->setText(values[i]);
        w->Command2_Click();
    }
    QList<platform::ScriptedUi::Call> messages() const { return user.calls(platform::ScriptedUi::Kind::MessageBox); }
    QStringList lines(QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }

    testfix::ProgramFolder folder{true};
    platform::ScriptedUi user;
    platform::ScopedUi scoped{user};
    frmGscsSs* w = nullptr;
};

}  // namespace

TEST_F(ConditionWindow, ConfirmationHidesTheElementsAboveTheCountAndStoresTheStartIssue)
{
    EXPECT_EQ(w->Text2->text(), "2014122");   // nothing stored yet
    EXPECT_FALSE(w->Command2->isEnabled());
    w->show();
    w->Text2->setText("2014120");
    confirm("8");
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_EQ(w->intYuanShu, 8);
    EXPECT_EQ(w->Text4->text(), "2014120");
    EXPECT_EQ(w->Text5[0]->text(), " + 0");
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(w->Text5[size_t(i)]->isVisible(), i <= 8) << i;
        EXPECT_EQ(w->List2[size_t(i)]->isVisible(), i <= 8) << i;
    }
    for (int k = 0; k < 15; ++k) EXPECT_EQ(w->Label4[size_t(k)]->isVisible(), k <= 6) << k;
    EXPECT_EQ(platform::readSetting(app::edition(app::BanbenTema).appName, "Cscsss", "YEAR", ""), "2014120");

    // A larger count shows its elements again.
    confirm("16");
    EXPECT_TRUE(w->Text5[16]->isVisible());
    EXPECT_TRUE(w->Label4[14]->isVisible());

    // Above 16: the message, "16" in the box, nothing else applied; the start issue still stored.
    w->Text2->setText("2014121");
    confirm("20", "5", false);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "公式元数不能多于16，请重新设置元数。");
    EXPECT_EQ(messages()[0].title, "元数超限");
    EXPECT_EQ(w->Text1->text(), "16");
    EXPECT_EQ(w->Text5[0]->text(), " + 0");
    EXPECT_EQ(w->Text4->text(), "2014120");
    EXPECT_EQ(platform::readSetting(app::edition(app::BanbenTema).appName, "Cscsss", "YEAR", ""), "2014121");

    // A count of 0 or an empty offset is refused with a message and changes nothing.
    confirm("0");
    confirm("4", "");
    EXPECT_EQ(messages().size(), 3);
    EXPECT_EQ(w->intYuanShu, 16);
}

TEST_F(ConditionWindow, TypedRowsAreListedAndTheIssueMovesToTheNextDraw)
{
    confirm("4");
    type("2014121", {"3", "12", "7", "1"});
    type(w->Text4->text(), {"03", "1", "2", "3"});
    EXPECT_EQ(lines(w->List1), (QStringList{"2014121  3+12+7+1 + 0", "2014122  3+1+2+3 + 0"}));
    // After the year's last stored draw comes the next year's first.
    EXPECT_EQ(w->Text4->text(), "2015001");
    type(w->Text4->text(), {"1", "2", "3", "4"});
    EXPECT_EQ(w->Text4->text(), "2015002");   // nothing stored after it: plus one
    w->Command3_Click();
    EXPECT_EQ(w->intHangShu(), 2);
    EXPECT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->Text4->text(), "2015001");

    // A value that is no whole number in range is named and nothing is added.
    type("2014120", {"1", "x", "3", "4"});
    type("2014120", {"1", "2", "40000", "4"});
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(w->intHangShu(), 2);

    confirm("2", "5", false);
    type("2014120", {"1", "2"});
    EXPECT_EQ(w->List1->item(2)->text(), "2014120  1+2 - 5");
}

TEST_F(ConditionWindow, EnterMovesThroughTheValuesAndAddsTheRow)
{
    w->show();
    QApplication::setActiveWindow(w);
    // Before a confirmation, Enter in a value box adds a row of the first value, followed by the
    // offset box's first text.
    w->Text4->setText("2014121");
    w->Text5[1]->setText("5");
    w->Text5[1]->setFocus();
    QTest::keyClick(w->Text5[1], Qt::Key_Return);
    EXPECT_EQ(lines(w->List1), QStringList{"2014121  50"});

    confirm("2");
    w->Text5[1]->setText("7");
    QTest::keyClick(w->Text5[1], Qt::Key_Return);
    EXPECT_TRUE(w->Text5[2]->hasFocus());
    w->Text5[2]->setText("8");
    QTest::keyClick(w->Text5[2], Qt::Key_Return);
    EXPECT_EQ(w->List1->item(1)->text(), "2014122  7+8 + 0");   // the row issue starts again at the start issue
    EXPECT_TRUE(w->Text5[1]->hasFocus());

    // The settings boxes take digits only.
    w->Text1->clear();
    QTest::keyClicks(w->Text1, "1a2-");
    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    EXPECT_EQ(w->Text1->text(), "12");
}

TEST_F(ConditionWindow, MatchingCombiningAndAppending)
{
    // Special numbers 33, 37 on 2014120, 2014121: L7A and D7A match, so do other parameters.
    confirm("2", "5");
    type("2014120", {"33", "1"});
    type("2014121", {"37", "1"});
    w->Command4_Click();
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(messages().empty());
    ASSERT_GT(w->List2[1]->count(), 0);
    QStringList names = lines(w->List2[1]);
    EXPECT_TRUE(names.contains("特码"));
    EXPECT_EQ(w->List2[1]->currentRow(), w->List2[1]->count() - 1);
    // 顺序 lists names too.
    w->Option3[1]->setChecked(true);   // the choice runs its handler
    EXPECT_TRUE(lines(w->List2[1]).contains("特码"));
    w->Option3[0]->setChecked(true);

    w->List2[1]->setCurrentRow(int(names.indexOf("特码")));
    w->List2[2]->setCurrentRow(0);
    const QString second = w->List2[2]->item(0)->text();
    w->Option1[3]->setChecked(true);
    w->Command5_Click();
    ASSERT_EQ(w->intZuheShu(), 1);
    EXPECT_EQ(w->List3->item(0)->text(), "[L数尾类]特码+" + second + "+5");
    EXPECT_TRUE(w->combined[0].gongshi.startsWith("L7A+"));
    // Combined under 生 with the tail form: its own flag stays with it.
    w->Option2[1]->setChecked(true);
    w->Option6[1]->setChecked(true);
    w->Command5_Click();
    ASSERT_EQ(w->intZuheShu(), 2);
    EXPECT_TRUE(w->List3->item(1)->text().endsWith("=下期生数尾"));
    w->Option2[0]->setChecked(true);

    w->Command6_Click();
    EXPECT_EQ(w->intZuheShu(), 0);
    EXPECT_EQ(w->List3->count(), 2);   // the lines stay
    const QList<formulas::GongshiRow> stored = formulas::readGongshi(app::dbFormula());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0].bolKill);
    EXPECT_FALSE(stored[1].bolKill);
    EXPECT_EQ(stored[0].maType, 3);
    for (const auto& r : stored) {
        const formulas::ParseResult p = formulas::parseFormulaLine(r.gongshiCN, formulas::ParseVariant::FileImport,
                                                                   formulas::ParseSettings::fromModule1());
        ASSERT_TRUE(p.accepted()) << r.gongshiCN.toStdString();
        EXPECT_EQ(p.gongshi, r.gongshi);
        EXPECT_EQ(p.maType, r.maType);
    }
    EXPECT_EQ(messages().back().text, "公式追加完毕！");
}

TEST_F(ConditionWindow, MatchingNamesAnIssueWithoutADrawAndCombiningNeedsAParameterPerElement)
{
    confirm("2");
    type("2013001", {"1", "2"});
    w->Command4_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains("2013001"));
    EXPECT_EQ(w->List2[1]->count(), 0);
    w->Command5_Click();
    EXPECT_EQ(messages().back().text, "存在未能搜索出参数的公式位，无法组合公式。");
    EXPECT_EQ(messages().back().title, "组合错误");
    EXPECT_EQ(w->intZuheShu(), 0);
}

TEST_F(ConditionWindow, ReplaceKeepsIdenticalFormulasAndAFailedWriteKeepsTheWaitingList)
{
    confirm("1");
    type("2014120", {"33"});
    w->Command4_Click();
    w->List2[1]->setCurrentRow(0);
    w->Command5_Click();
    w->Command5_Click();
    ASSERT_EQ(w->intZuheShu(), 2);

    // A library that cannot be written: the user is told, nothing changes, the list waits.
    ASSERT_TRUE(app::dbFormula().exec("ALTER TABLE Gongshi RENAME TO GongshiAway"));
    w->Command6_Click();
    EXPECT_EQ(w->intZuheShu(), 2);
    EXPECT_NE(messages().back().text, "公式追加完毕！");
    ASSERT_TRUE(app::dbFormula().exec("ALTER TABLE GongshiAway RENAME TO Gongshi"));

    user.answerButton(platform::MsgResult::Ok);
    w->Command7_Click();
    EXPECT_EQ(messages().back().text, "公式更新完毕！");
    EXPECT_EQ(w->intZuheShu(), 0);
    const QList<formulas::GongshiRow> stored = formulas::readGongshi(app::dbFormula());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].gongshi, stored[1].gongshi);
    EXPECT_EQ(stored[0].idx, 1);
    EXPECT_EQ(stored[1].idx, 2);
    EXPECT_TRUE(app::m1().bolGsXz()[1]);
    EXPECT_TRUE(app::m1().bolGsXz()[2]);
}

TEST_F(ConditionWindow, AnAccessibleToggleRunsEachOptionHandlerOnce)
{
    confirm("1");
    type("2014120", {"33"});
    w->Command4_Click();
    ASSERT_GT(w->List2[1]->count(), 0);
    w->show();
    auto toggle = [](QRadioButton* b) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(b->isChecked());
    };

    // 顺序: the lists are filled once, with the sorted-order codes.
    QSignalSpy inserted(w->List2[1]->model(), &QAbstractItemModel::rowsInserted);
    toggle(w->Option3[1]);
    EXPECT_EQ(inserted.count(), w->List2[1]->count());
    EXPECT_EQ(w->shown, tools::shownLists(w->found, tools::SortedOrder));

    toggle(w->Option1[12]);
    EXPECT_EQ(w->strLeiMing, "五行");
    toggle(w->Option2[1]);
    EXPECT_FALSE(w->bolKillSs);
    EXPECT_EQ(w->strShaSheng, "生");
}

// With no draw stored, and then with a history that cannot be read, the matching tells so in the
// words every run that reads the history uses.
TEST_F(ConditionWindow, MatchingWithoutDrawsIsRefusedAndChangesNothing)
{
    confirm("1");
    type("2014120", {"33"});
    qsizetype told = 0;
    for (const auto& [statement, text] : {std::pair{"DELETE FROM Lishi", app::historyNeededText(0, 1)},
                                          {"DROP TABLE Lishi", app::historyUnreadableText(QString())}}) {
        SCOPED_TRACE(statement);
        {
            platform::Database other;   // as another program changes the database
            ASSERT_TRUE(other.open(folder.path("formula.mdb")));
            ASSERT_TRUE(other.exec(QString::fromUtf8(statement)));
        }
        w->Option1[4]->setChecked(true);
        w->strLeiMing.clear();
        w->Command4_Click();
        ASSERT_EQ(messages().size(), ++told);
        EXPECT_TRUE(messages().back().text.startsWith(text)) << messages().back().text.toStdString();
        EXPECT_EQ(messages().back().title, "参数设置公式搜索");
        EXPECT_TRUE(w->Command2->isEnabled());
        EXPECT_TRUE(w->strLeiMing.isEmpty());
        EXPECT_EQ(w->List2[1]->count(), 0);
    }
}
