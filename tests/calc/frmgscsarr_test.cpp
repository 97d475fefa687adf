// The sort dialog frmGsCsArr: the keys and keep limit that OK stores, the default limit each show
// writes, closing without storing, and the keep-limit box's typing rules per edition.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/module1.h"
#include "calc/frmgscsarr.h"
#include "calc/run_opening.h"
#include "platform/ui.h"

using calc::frmGsCsArr;

namespace {

// Shows the dialog modally for a run counting against `valueCount` values and runs `user` on it
// once it is up; returns the show's result and, in `shownText`, the keep limit the box held when
// it came up.
bool showAnd(const std::function<void(frmGsCsArr&)>& user, QString* shownText = nullptr,
             int valueCount = calc::kNumberCount)
{
    QTimer::singleShot(0, [&] {
        frmGsCsArr* f = frmGsCsArr::instance();
        if (!f->isVisible()) return;
        if (shownText) *shownText = f->Text1->text();
        user(*f);
        if (f->isVisible()) f->close();   // a user step that leaves it open: the close box
    });
    return calc::showSortDialog(valueCount);
}

void ok(frmGsCsArr& f) { f.Command1->click(); }
void closeBox(frmGsCsArr& f) { f.close(); }

class SortDialogTest : public ::testing::Test {
protected:
    void SetUp() override { start(app::BanbenTema); }
    void TearDown() override { delete frmGsCsArr::instance(); }
    void start(app::Banben b)
    {
        delete frmGsCsArr::instance();   // a new run of the program
        app::resetModule1(b);
    }
};

}  // namespace

TEST_F(SortDialogTest, InitialOkStoresThreeDescendingKeysAndTheDefaultLimit)
{
    QString shown;
    EXPECT_TRUE(showAnd(ok, &shown));
    EXPECT_EQ(shown, QStringLiteral("16"));
    const app::Module1& m = app::m1();
    EXPECT_EQ(m.strPaixu, (std::array<QString, 3>{QStringLiteral("sglGsRatePer"), QStringLiteral("intGsTrueConPer"),
                                                  QStringLiteral("intGsTrueLstPer")}));
    EXPECT_EQ(m.bolPaixuDesc, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(m.intBaoliu, 16);
    EXPECT_FALSE(frmGsCsArr::instance()->isVisible());   // hidden, still loaded
}

TEST_F(SortDialogTest, EveryKeyIsStoredDescendingTheMissRunsToo)
{
    EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
        f.Option1[1]->setChecked(true);   // 码均最大连错
        f.Option2[3]->setChecked(true);   // 码均最后连错
        f.Option3[0]->setChecked(true);   // 码均正确率
        f.Text1->setText(QStringLiteral("7"));
        f.Command1->click();
    }));
    EXPECT_EQ(app::m1().strPaixu, (std::array<QString, 3>{QStringLiteral("intGsErrConPer"), QStringLiteral("intGsErrLstPer"),
                                                          QStringLiteral("sglGsRatePer")}));
    EXPECT_EQ(app::m1().bolPaixuDesc, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(app::m1().intBaoliu, 7);
    // The next show finds the selection as the user left it, and the category default in the box.
    QString shown;
    EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
        EXPECT_TRUE(f.Option1[1]->isChecked());
        EXPECT_TRUE(f.Option2[3]->isChecked());
        EXPECT_TRUE(f.Option3[0]->isChecked());
        f.Command1->click();
    }, &shown));
    EXPECT_EQ(shown, QStringLiteral("16"));
    EXPECT_EQ(app::m1().intBaoliu, 16);
}

TEST_F(SortDialogTest, DefaultLimitByEditionAndCategory)
{
    const int special[16] = {16, 4, 1, 3, 2, 1, 1, 1, 2, 2, 1, 1, 2, 4, 1, 3};
    for (const app::Banben b : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
        start(b);
        const bool anyOf = b == app::BanbenPingte || b == app::BanbenPingma;
        for (int c = -1; c <= 16; ++c) {
            app::m1().intZhonglei = int16_t(c);
            // A confirmed limit of 30 is not what the next show writes.
            QString shown;
            EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
                f.Text1->setText(QStringLiteral("30"));
                f.Command1->click();
            }, &shown));
            EXPECT_EQ(app::m1().intBaoliu, 30);
            QString expected;
            if (anyOf) expected = c == 0 ? QStringLiteral("3") : QStringLiteral("1");
            else if (c >= 0 && c <= 15) expected = QString::number(special[c]);
            else expected = QStringLiteral("30");   // outside 0..15 the box keeps its text
            EXPECT_EQ(shown, c == -1 && !anyOf ? QStringLiteral("20") : expected)
                << "edition " << int(b) << " category " << c;
        }
    }
}

TEST_F(SortDialogTest, ClosingStoresNothingAndUnloadsTheWindow)
{
    // Before any OK: nothing stored, no key.
    EXPECT_FALSE(showAnd([](frmGsCsArr& f) {
        f.Option1[3]->setChecked(true);
        f.Text1->setText(QStringLiteral("5"));
        f.close();
    }));
    EXPECT_TRUE(app::m1().strPaixu[0].isEmpty());
    EXPECT_EQ(app::m1().intBaoliu, 0);

    // After an OK: the earlier choice stays, and the next show starts from the initial selection.
    EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
        f.Option1[4]->setChecked(true);
        f.Text1->setText(QStringLiteral("9"));
        f.Command1->click();
    }));
    EXPECT_FALSE(showAnd([](frmGsCsArr& f) {
        EXPECT_TRUE(f.Option1[4]->isChecked());
        f.Option2[1]->setChecked(true);
        f.Text1->setText(QStringLiteral("2"));
        closeBox(f);
    }));
    EXPECT_EQ(app::m1().strPaixu[0], QStringLiteral("intGsTrueLstPer"));
    EXPECT_EQ(app::m1().strPaixu[1], QStringLiteral("intGsTrueConPer"));
    EXPECT_EQ(app::m1().intBaoliu, 9);
    EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
        EXPECT_TRUE(f.Option1[0]->isChecked());
        EXPECT_TRUE(f.Option2[2]->isChecked());
        EXPECT_TRUE(f.Option3[4]->isChecked());
        f.Command1->click();
    }));
}

TEST_F(SortDialogTest, SpecialNumberEditionTypesDigitsOnly)
{
    EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
        f.Text1->clear();
        QTest::keyClicks(f.Text1, QStringLiteral("1a2 b."));
        EXPECT_EQ(f.Text1->text(), QStringLiteral("12"));
        QTest::keyClick(f.Text1, Qt::Key_Backspace);
        EXPECT_EQ(f.Text1->text(), QStringLiteral("12"));
        QTest::keyClick(f.Text1, Qt::Key_Return);   // neither typed nor a confirmation
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(f.Text1, Qt::Key_Home);
        QTest::keyClick(f.Text1, Qt::Key_Delete);   // Delete types nothing and still works
        EXPECT_EQ(f.Text1->text(), QStringLiteral("2"));
        // Text from an input method keeps its digits only.
        QInputMethodEvent composed(QString(), {});
        composed.setCommitString(QStringLiteral("五3a"));
        QApplication::sendEvent(f.Text1, &composed);
        EXPECT_EQ(f.Text1->text(), QStringLiteral("32"));
        f.Text1->setText(QStringLiteral("2"));
        f.Command1->click();
    }));
    EXPECT_EQ(app::m1().intBaoliu, 2);
}

TEST_F(SortDialogTest, OtherEditionsTakeAnyText)
{
    start(app::BanbenPingte);
    EXPECT_TRUE(showAnd([](frmGsCsArr& f) {
        f.Text1->clear();
        QTest::keyClicks(f.Text1, QStringLiteral("4.5x"));
        EXPECT_EQ(f.Text1->text(), QStringLiteral("4.5x"));
        QTest::keyClick(f.Text1, Qt::Key_Backspace);
        EXPECT_EQ(f.Text1->text(), QStringLiteral("4.5"));
        f.Command1->click();
    }));
    EXPECT_EQ(app::m1().intBaoliu, 4);   // 4.5 rounds to the even 4
}

TEST_F(SortDialogTest, PastedTextPassesTheDigitFilterOfTypedText)
{
    const struct {
        const char* pasted;
        const char* shown;   // in a box that held "7", the cursor at its end
    } cases[] = {
        {"abc", "7"}, {"１２", "7"}, {"1\n2", "712"}, {"-5", "75"}, {" 3a.4 ", "734"}, {"99999999999", "799999999999"},
    };
    EXPECT_TRUE(showAnd([&](frmGsCsArr& f) {
        for (const auto& c : cases) {
            for (const bool byKey : {false, true}) {
                SCOPED_TRACE(std::string(c.pasted) + (byKey ? " by Ctrl+V" : " by the menu"));
                f.Text1->setText(QStringLiteral("7"));
                QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
                if (byKey) QTest::keySequence(f.Text1, QKeySequence::Paste);
                else f.Text1->paste();
                EXPECT_EQ(f.Text1->text(), QString::fromUtf8(c.shown));
            }
        }
        f.Text1->setText(QStringLiteral("2"));
        f.Command1->click();
    }));
}

TEST_F(SortDialogTest, ALimitBeyondTheValuesIsToldAndTheDialogStaysUp)
{
    platform::ScriptedUi ui;
    platform::ScopedUi scoped(ui);
    const struct {
        app::Banben banben;
        int valueCount;
        const char* text;   // refused
        const char* next;   // then accepted
        int stored;
    } cases[] = {
        {app::BanbenTema, calc::kNumberCount, "99999999999", "49", 49},
        {app::BanbenTema, 12, "13", "12", 12},
        {app::BanbenPingte, 2, "-5", "1", 1},   // no key filter in this edition: the sign reaches OK
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        start(c.banben);
        ui.clear();
        EXPECT_TRUE(showAnd([&](frmGsCsArr& f) {
            f.Text1->setText(QString::fromUtf8(c.text));
            f.Command1->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(app::m1().intBaoliu, 0);
            EXPECT_TRUE(app::m1().strPaixu[0].isEmpty());
            f.Text1->setText(QString::fromUtf8(c.next));
            f.Command1->click();
        }, nullptr, c.valueCount));
        const auto boxes = ui.calls(platform::ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, calc::keepLimitOutOfRangeText(QString::fromUtf8(c.text), c.valueCount));
        EXPECT_EQ(app::m1().intBaoliu, c.stored);
    }
}

TEST(KeepLimit, LeadingNumberRoundedHalfToEvenWithin16Bits)
{
    const struct {
        const char* text;
        int limit;
    } cases[] = {
        {" 12ab", 12}, {"12.5", 12}, {"13.5", 14}, {"x", 0}, {"", 0}, {"99999", 32767},
        {"-99999", -32768}, {"-3", -3}, {"32767.5", 32767}, {"1e3", 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(calc::keepLimitOf(QString::fromUtf8(c.text)), c.limit) << c.text;
}
