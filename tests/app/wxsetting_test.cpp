// The five-element window: load, year difference, rotation and save.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/frmwxsetting.h"
#include "app/lookup.h"
#include "app/wxsetting.h"
#include "platform/colours.h"
#include "mainwindow_fixture.h"
#include "support/screens.h"

using namespace app;

namespace {

class WxWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start(BanbenTema);
        // A table whose base year is 2024: number n has element (n - 1) Mod 5.
        platform::Database& db = dbWxset();
        for (int n = 1; n <= 49; ++n) ASSERT_TRUE(db.exec("UPDATE WxSetting SET Wx = ? WHERE Num = ?", {(n - 1) % 5, n}));
        ASSERT_TRUE(db.exec("UPDATE Year SET Year = 2024"));
    }
    void TearDown() override
    {
        delete form;
        MainWindowTest::TearDown();
    }
    // Opens the window as the menu does (without waiting for it to close) with the current issue.
    frmWxSetting& open(int32_t issue)
    {
        delete form;
        m1().lngQihao = issue;
        form = new frmWxSetting;
        return *form;
    }
    std::vector<int> boxes() const
    {
        std::vector<int> v;
        for (int n = 1; n <= 49; ++n) v.push_back(form->Combo1[n]->currentIndex());
        return v;
    }
    static std::vector<int> table(int shift)
    {
        std::vector<int> v;
        for (int n = 1; n <= 49; ++n) v.push_back((((n - 1 - shift) % 49 + 49) % 49) % 5);
        return v;
    }
    int storedYear() { return dbWxset().scalar("SELECT Year FROM Year").toInt(); }
    std::vector<int> storedTable()
    {
        std::vector<int> v;
        auto q = dbWxset().select("SELECT Wx FROM WxSetting ORDER BY Num");
        while (q->next()) v.push_back(q->value(0).toInt());
        return v;
    }
    frmWxSetting* form = nullptr;
};

}  // namespace

TEST_F(WxWindow, LoadShowsTheTableAndTheYearDifference)
{
    // 2025's lunar New Year falls after its 10th draw.
    const struct {
        int32_t issue;
        int difference;
    } cases[] = {{2025011, 1}, {2025010, 0}, {2024100, 0}, {2027001, 3}, {2023005, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issue);
        frmWxSetting& f = open(c.issue);
        EXPECT_EQ(boxes(), table(0));
        EXPECT_EQ(f.Text1->text(), "2024");
        EXPECT_EQ(f.Text2->text(), QString::number(c.issue / 1000));
        // The year in hand is the calendar year, also before the lunar New Year.
        EXPECT_EQ(m1().lngSxYear, c.issue / 1000);
        EXPECT_EQ(f.Text3->text(), QString::number(c.difference));
        EXPECT_FALSE(f.Text3->isEnabled());
    }
    EXPECT_EQ(m1().intHmWx[7], 1);  // loading rewrote the table in memory
    EXPECT_EQ(form->Combo1[7]->currentText(), "木");
}

TEST_F(WxWindow, RotationMovesEveryElementOnByTheDifference)
{
    frmWxSetting& f = open(2025011);
    f.Combo1[5]->setCurrentIndex(0);  // a correction made before the rotation is lost
    f.Command2->click();
    EXPECT_EQ(boxes(), table(1));     // box n shows what number n - 1 had, box 1 that of 49
    EXPECT_EQ(f.Combo1[1]->currentIndex(), 3);
    f.Command2->click();
    EXPECT_EQ(boxes(), table(1));     // a second press gives the same boxes

    for (int d : {0, 49, -2}) {
        f.Text3->setText(QString::number(d));
        f.Command2->click();
        EXPECT_EQ(boxes(), table(d)) << d;
    }
    EXPECT_EQ(storedYear(), 2024);    // nothing is saved by the rotation
    EXPECT_EQ(storedTable(), table(0));
}

TEST_F(WxWindow, RotationIgnoresTheElementBase)
{
    window->mnuWxcs[1]->trigger();
    frmWxSetting& f = open(2025011);
    EXPECT_EQ(boxes(), table(0));
    f.Command2->click();
    EXPECT_EQ(boxes(), table(1));
}

TEST_F(WxWindow, SaveStoresTheTableWithTheYearItDescribes)
{
    frmWxSetting& f = open(2025011);
    f.Command2->click();
    f.Combo1[2]->setCurrentIndex(4);  // a correction after the rotation is kept
    f.Command1->click();
    std::vector<int> expected = table(1);
    expected[1] = 4;
    EXPECT_EQ(storedTable(), expected);
    EXPECT_EQ(storedYear(), 2025);
    const Module1& m = m1();
    EXPECT_EQ(m.intWxYear, 2025);
    EXPECT_EQ(m.intHmWx[2], 4);
    EXPECT_TRUE(m.strWxHaoma[4].contains("02|"));
    // The draw-record builder now takes 2025's elements from the saved table as it is.
    EXPECT_EQ(elementOf(2, 2025), std::optional<int16_t>(4));
    // The saved table is the new base: the difference is 0 and a rotation changes nothing.
    EXPECT_EQ(f.Text1->text(), "2025");
    EXPECT_EQ(f.Text3->text(), "0");
    f.Command2->click();
    EXPECT_EQ(boxes(), expected);
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_F(WxWindow, SaveBeforeTheLunarNewYearKeepsThePreviousYear)
{
    // The 10th draw of 2025 still belongs to the lunar year 2024: difference 0, table of 2024.
    frmWxSetting& f = open(2025010);
    f.Command2->click();
    f.Command1->click();
    EXPECT_EQ(storedYear(), 2024);
    EXPECT_EQ(m1().intWxYear, 2024);

    // A year typed into 当前年份 is stored as typed.
    f.Text2->setText("2026");
    f.Command1->click();
    EXPECT_EQ(storedYear(), 2026);

    // A text that is no year saves nothing and says so.
    ui.answerButton(platform::MsgResult::Ok);
    f.Combo1[1]->setCurrentIndex(4);
    f.Text2->setText("abc");
    f.Command1->click();
    EXPECT_EQ(storedYear(), 2026);
    EXPECT_EQ(storedTable()[0], 0);
    ASSERT_EQ(ui.calls().size(), 1);
    EXPECT_TRUE(ui.calls().first().text.contains("abc"));
}

// The window with the shipped table of 2025, drawn on both screens for a look: 01 is 火 (乙巳 覆灯火).
TEST_F(MainWindowTest, FiveElementWindowOnBothScreens)
{
    const QPalette before = QApplication::palette();
    platform::applyReadablePalette();   // as the program starts
    start(BanbenTema);
    m1().lngQihao = 2025011;
    frmWxSetting f;
    EXPECT_EQ(f.Combo1[1]->currentText(), "火");
    EXPECT_EQ(f.Combo1[3]->currentText(), "金");
    EXPECT_EQ(f.Combo1[49]->currentText(), "土");
    testfix::shootOnScreens(f, QStringLiteral("wxsetting"));
    QApplication::setPalette(before);
}
