// The typed draw: seven masked boxes driven by key presses; the focus moving on, the store at the
// fourteenth digit, the entry lock, the draws that are refused, the 平位 edition's six databases.
#include <QLineEdit>

#include "history/typed_draw.h"
#include "history/window_fixture.h"

using platform::MsgResult;
using platform::ScriptedUi;

namespace {

class TypedEntry : public HistoryWindowTest {
protected:
    QList<ScriptedUi::Call> messages() const { return ui.calls(ScriptedUi::Kind::MessageBox); }
    static QString shown(app::frmMain& w, int i) { return w.MaskEdBox1[i]->displayText(); }
};

TEST_F(TypedEntry, SecondDigitMovesTheFocusAndTheFourteenthStores)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 3));
    ASSERT_EQ(w.Text1->text(), "2025004");

    type("1");
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());   // one digit: the focus stays
    type("2");
    EXPECT_TRUE(w.MaskEdBox1[2]->hasFocus());
    type("0345364849");
    EXPECT_TRUE(w.MaskEdBox1[7]->hasFocus());
    EXPECT_EQ(shown(w, 6), "49");
    EXPECT_EQ(storedIssues(), range(2025001, 3));   // nothing stored before the last digit
    type("0");
    EXPECT_EQ(shown(w, 7), "0_");
    type("7");

    EXPECT_EQ(storedIssues(), range(2025001, 4));
    auto q = app::dbFormula().select("SELECT L1A, L2A, L3A, L4A, L5A, L6A, L7A, D1A, D6A FROM Lishi WHERE SQQH = 2025004");
    ASSERT_TRUE(q && q->next());
    QList<int> numbers;
    for (int i = 0; i < 9; ++i) numbers << q->value(i).toInt();
    EXPECT_EQ(numbers, (QList<int>{12, 3, 45, 36, 48, 49, 7, 3, 49}));
    // The boxes empty, the focus back in box 1, the issue boxes moved on, the grid refreshed.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(shown(w, i), "__") << i;
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());
    EXPECT_TRUE(w.bolLuruSuo);
    EXPECT_EQ(w.Text1->text(), "2025005");
    EXPECT_EQ(w.Text3->text(), "2025004");
    EXPECT_EQ(app::m1().lngQihao, 2025005);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 5);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(4, 7), "7");
    EXPECT_TRUE(messages().isEmpty());

    // A second draw typed at once goes under the next issue.
    type("01020304050607");
    EXPECT_EQ(storedIssues(), range(2025001, 5));
    EXPECT_EQ(w.Text1->text(), "2025006");
}

// A click anywhere in the first box, in its right half too and whether or not the box has the
// focus already, starts the typing at its first digit: fourteen digits fill the seven boxes in
// order and store the draw.
TEST_F(TypedEntry, AClickAnywhereInTheFirstBoxStartsAtItsFirstDigit)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 2));
    QLineEdit* first = w.MaskEdBox1[1];
    struct Case {
        double at;        // the click's x as a share of the box's width
        bool fromOther;   // the focus was in the issue box before the click
    };
    const Case cases[] = {{0.05, false}, {0.5, false}, {0.75, false}, {0.95, false}, {0.75, true}, {0.95, true}};
    int issue = 2025003;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        if (c.fromOther) w.Text1->setFocus();
        // A digit typed before the click is started over by it.
        if (!c.fromOther) type("9");
        const QPoint point(static_cast<int>(first->width() * c.at), first->height() / 2);
        QTest::mouseClick(first, Qt::LeftButton, {}, point);
        ASSERT_TRUE(first->hasFocus());
        type("07110121423304");
        EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
        ASSERT_EQ(storedIssues().size(), issue - 2025000) << "nothing stored";
        auto q = app::dbFormula().select(
            QString("SELECT L1A, L2A, L3A, L4A, L5A, L6A, L7A FROM Lishi WHERE SQQH = %1").arg(issue));
        ASSERT_TRUE(q && q->next());
        QList<int> numbers;
        for (int i = 0; i < 7; ++i) numbers << q->value(i).toInt();
        EXPECT_EQ(numbers, (QList<int>{7, 11, 1, 21, 42, 33, 4}));
        ++issue;
    }
}

// While the lock is set (after a store, before any key), a change that completes box 7 without a
// key press stores nothing and moves no focus; the next key releases it.
TEST_F(TypedEntry, TheLockHoldsUntilAKeyIsPressed)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 2));
    type("01020304050607");
    ASSERT_EQ(storedIssues(), range(2025001, 3));
    ASSERT_TRUE(w.bolLuruSuo);

    for (int i = 1; i <= 6; ++i) w.MaskEdBox1[i]->setText(QString("%1").arg(10 + i));
    w.MaskEdBox1[7]->setText("33");   // as text pasted with the mouse
    EXPECT_EQ(storedIssues(), range(2025001, 3));
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());

    // A key in box 7 releases the lock and, the box selecting its text on getting the focus,
    // starts the box again; its second digit completes it and the draw is stored.
    w.MaskEdBox1[7]->setFocus();
    type("3");
    EXPECT_EQ(shown(w, 7), "3_");
    EXPECT_EQ(storedIssues(), range(2025001, 3));
    type("4");
    EXPECT_EQ(storedIssues(), range(2025001, 4));
    EXPECT_TRUE(w.bolLuruSuo);
}

// A mistyped draw is not stored: the user is told which box, the boxes keep their text and the
// focus goes to the box at fault. A draw whose issue is stored already is refused likewise.
TEST_F(TypedEntry, RefusedDrawsKeepTheBoxesAndSayWhy)
{
    struct Case {
        const char* keys;     // typed from box 1; "_" leaves a box's digit out by moving on
        int box;              // the box named
        const char* words;    // part of the message
    };
    const Case cases[] = {
        {"01025003040506", 3, "不在 01 到 49 之间"},
        {"01020304050002", 6, "不在 01 到 49 之间"},
        {"01020304050601", 7, "与第1个号码框的号码相同"},
        {"11223344451150", 6, "与第1个号码框的号码相同"},
    };
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 2));
    for (const Case& c : cases) {
        ui.clear();
        ui.answerButton(MsgResult::Ok);
        w.MaskEdBox1[1]->setFocus();
        type(c.keys);
        EXPECT_EQ(storedIssues(), range(2025001, 2)) << c.keys;
        ASSERT_EQ(messages().size(), 1) << c.keys;
        EXPECT_TRUE(messages()[0].text.contains(c.words)) << messages()[0].text.toStdString();
        EXPECT_TRUE(messages()[0].text.contains(c.box == 7 ? QString("特码框") : QString("第%1个号码框").arg(c.box)))
            << messages()[0].text.toStdString();
        EXPECT_EQ(messages()[0].title, history::kTypedTitle);
        EXPECT_EQ(shown(w, 7), QString(c.keys).right(2));   // nothing emptied
        EXPECT_TRUE(w.MaskEdBox1[c.box]->hasFocus()) << c.keys;
        EXPECT_FALSE(w.bolLuruSuo);
        for (int i = 1; i <= 7; ++i) w.MaskEdBox1[i]->clear();
    }

    // An empty box: box 4 left out by a click on box 5.
    ui.clear();
    ui.answerButton(MsgResult::Ok);
    w.MaskEdBox1[1]->setFocus();
    type("112233");
    w.MaskEdBox1[5]->setFocus();
    type("404142");
    EXPECT_EQ(storedIssues(), range(2025001, 2));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains("第4个号码框没有号码"));
    EXPECT_TRUE(w.MaskEdBox1[4]->hasFocus());
    // Corrected, then box 7 typed again: stored.
    type("30");
    w.MaskEdBox1[7]->setFocus();
    w.MaskEdBox1[7]->end(false);
    type("\b2");
    EXPECT_EQ(storedIssues(), range(2025001, 3));
    EXPECT_EQ(messages().size(), 1);

    // An issue typed over Text1 that is stored already.
    ui.clear();
    ui.answerButton(MsgResult::Ok);
    w.Text1->setText("2025002");
    w.MaskEdBox1[1]->setFocus();
    type("01020304050607");
    EXPECT_EQ(storedIssues(), range(2025001, 3));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains("2025002")) << messages()[0].text.toStdString();
    EXPECT_TRUE(w.Text1->hasFocus());
    EXPECT_EQ(shown(w, 1), "01");

    // An issue that has not seven digits: the issue box is named and gets the focus.
    ui.clear();
    ui.answerButton(MsgResult::Ok);
    w.Text1->setText("25004");
    for (int i = 1; i <= 7; ++i) w.MaskEdBox1[i]->clear();
    w.MaskEdBox1[1]->setFocus();
    type("01020304050607");
    EXPECT_EQ(storedIssues(), range(2025001, 3));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains("期号 25004")) << messages()[0].text.toStdString();
    EXPECT_TRUE(w.Text1->hasFocus());
    EXPECT_EQ(shown(w, 7), "07");
}

// With the issue box emptied by the user the draw goes under the issue last shown.
TEST_F(TypedEntry, AnEmptiedIssueBoxStoresUnderTheNextIssue)
{
    app::frmMain& w = startWith(app::BanbenTema, drawLines(2025001, 2));
    w.Text1->clear();
    type("01020304050607");
    EXPECT_EQ(storedIssues(), range(2025001, 3));
    EXPECT_EQ(w.Text1->text(), "2025004");
}

// The grid shows its last row at the top from 30 rows on (special-number edition) or 40.
TEST_F(TypedEntry, ScrollLimitOfTheEdition)
{
    for (app::Banben b : {app::BanbenTema, app::BanbenPingma}) {
        const int limit = b == app::BanbenTema ? 30 : 40;
        app::frmMain& w = startWith(b, drawLines(2025001, limit - 3));
        w.MSFlexGrid1->setTopRow(1);
        type("01020304050607");
        ASSERT_EQ(w.MSFlexGrid1->rows(), limit - 1);
        EXPECT_NE(w.MSFlexGrid1->topRow(), limit - 2) << b;
        type("01020304050607");
        ASSERT_EQ(w.MSFlexGrid1->rows(), limit);
        EXPECT_EQ(w.MSFlexGrid1->topRow(), limit - 1) << b;
    }
}

TEST_F(TypedEntry, PingweiStoresIntoEveryPosition)
{
    app::frmMain& w = startWith(app::BanbenPingwei, drawLines(2025001, 2));
    w.Option4[4]->setChecked(true);
    w.MaskEdBox1[1]->setFocus();
    type("01020304050607");
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(storedIssues(p), range(2025001, 3)) << p;
    EXPECT_EQ(app::m1().intPingWei, 4);   // the position shown stays
    EXPECT_EQ(w.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(w.Text1->text(), "2025004");
}

}  // namespace
