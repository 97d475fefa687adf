/*
 * Tests the dialog layer reached through ui(): ScriptedUi, which answers from a queue and records
 * every call, installed for a scope by ScopedUi; BusyCursor nesting; the turning of VB file
 * filters into Qt ones; and the real message and input boxes. The real dialogs block in their own
 * event loop, so each test schedules a timer action first that presses a button once the modal
 * dialog appears.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/ui.h"

using namespace platform;
using Kind = ScriptedUi::Kind;

TEST(ScriptedUi, AnswersInOrderAndRecordsWhatTheUserSaw)
{
    ScriptedUi scripted;
    ScopedUi installed(scripted);
    // Answers are consumed in order by calls of the matching kind; the nullopt answer plays the
    // user cancelling the second input box.
    scripted.answerButton(MsgResult::Cancel);
    scripted.answerInput(QStringLiteral("2014016"));
    scripted.answerInput(std::nullopt);
    scripted.answerFile(QStringLiteral("/data/历史号码/ls.txt"));

    EXPECT_EQ(ui().messageBox(QStringLiteral("将本表导出到EXCEL？"), QStringLiteral("查询等待确认"),
                              MsgButtons::OkCancel, MsgIcon::Question),
              MsgResult::Cancel);
    EXPECT_EQ(ui().inputBox(QStringLiteral("请输入需要删除到的期数"), QStringLiteral("删除期数"),
                            QStringLiteral("2014015")),
              std::optional<QString>(QStringLiteral("2014016")));
    EXPECT_EQ(ui().inputBox(QStringLiteral("删除多少期"), QStringLiteral("删除期数"), QStringLiteral("1")),
              std::nullopt);
    EXPECT_EQ(ui().openFileDialog(QStringLiteral("/data/历史号码"), QStringLiteral("Text(*.txt)|*.txt")),
              QStringLiteral("/data/历史号码/ls.txt"));

    ASSERT_EQ(scripted.calls().size(), 4);
    const auto& box = scripted.calls()[0];
    EXPECT_EQ(box.kind, Kind::MessageBox);
    EXPECT_EQ(box.title, QStringLiteral("查询等待确认"));
    EXPECT_EQ(box.text, QStringLiteral("将本表导出到EXCEL？"));
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    const auto inputs = scripted.calls(Kind::InputBox);
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0].title, QStringLiteral("删除期数"));
    EXPECT_EQ(inputs[0].defaultText, QStringLiteral("2014015"));
    const auto files = scripted.calls(Kind::OpenFile);
    ASSERT_EQ(files.size(), 1);
    // For a file dialog the record keeps the start folder in text and the filter in defaultText.
    EXPECT_EQ(files[0].text, QStringLiteral("/data/历史号码"));
    EXPECT_EQ(files[0].defaultText, QStringLiteral("Text(*.txt)|*.txt"));
    EXPECT_EQ(scripted.pendingAnswers(), 0);
    EXPECT_TRUE(scripted.problems().isEmpty()) << scripted.problems().join('\n').toStdString();
}

TEST(ScriptedUi, UnscriptedOrMismatchedCallsBackOutAndAreReported)
{
    ScriptedUi scripted;
    ScopedUi installed(scripted);

    // With no answer queued each call backs out: Ok for OkOnly, Cancel for OkCancel, No for YesNo,
    // nullopt for input and an empty path for a file; all five are logged as problems.
    EXPECT_EQ(ui().messageBox("t", "a", MsgButtons::OkOnly, MsgIcon::None), MsgResult::Ok);
    EXPECT_EQ(ui().messageBox("t", "b", MsgButtons::OkCancel, MsgIcon::Question), MsgResult::Cancel);
    EXPECT_EQ(ui().messageBox("t", "c", MsgButtons::YesNo, MsgIcon::Question), MsgResult::No);
    EXPECT_EQ(ui().inputBox("p", "d", "1"), std::nullopt);
    EXPECT_EQ(ui().openFileDialog("/x", ""), QString());
    EXPECT_EQ(scripted.problems().size(), 5);

    // An answer meant for a message box is not given to an input box; it waits for its box.
    scripted.clear();
    scripted.answerButton(MsgResult::Ok);
    // The queued button answer is not taken by an input box: that call backs out, is the only
    // problem logged, and the answer waits for the message box below.
    EXPECT_EQ(ui().inputBox("p", "e", "1"), std::nullopt);
    EXPECT_EQ(scripted.pendingAnswers(), 1);
    EXPECT_EQ(ui().messageBox("t", "f", MsgButtons::OkCancel, MsgIcon::Question), MsgResult::Ok);
    EXPECT_EQ(scripted.problems().size(), 1);
}

TEST(ScriptedUi, InstallsForItsScopeAndRecordsTheHourglass)
{
    Ui* const real = &ui();
    {
        ScriptedUi scripted;
        ScopedUi installed(scripted);
        EXPECT_EQ(&ui(), &scripted);
        {
            BusyCursor outer;
            {
                BusyCursor inner;
                EXPECT_EQ(scripted.busyDepth(), 2);
            }
            ui().messageBox("done", "t", MsgButtons::OkOnly, MsgIcon::None);
            // release ends the outer hourglass before its scope does, so the second box is
            // recorded as not busy; the destructor afterwards does not lower the depth again,
            // which ends at 0.
            outer.release();
            ui().messageBox("after", "t", MsgButtons::OkOnly, MsgIcon::None);
        }
        EXPECT_EQ(scripted.busyDepth(), 0);
        EXPECT_EQ(scripted.busyCount(), 2);
        ASSERT_EQ(scripted.calls().size(), 2);
        EXPECT_TRUE(scripted.calls()[0].busy);
        EXPECT_FALSE(scripted.calls()[1].busy);
    }
    EXPECT_EQ(&ui(), real);
    // Leaving the scope restores the object ui() gave before, which is not a ScriptedUi.
    EXPECT_EQ(dynamic_cast<ScriptedUi*>(&ui()), nullptr);
}

TEST(UiFilter, VbFilterBecomesQtFilter)
{
    struct Case { const char* vb; const char* qt; };
    // A VB filter is description|pattern pairs: a description without parentheses gets the
    // patterns appended in them with semicolons as spaces, pairs are joined by ";;", and a
    // description with no pattern gives an empty filter.
    const Case cases[] = {
        {"Text(*.txt)|*.txt", "Text(*.txt)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"Data|*.txt;*.csv", "Data (*.txt *.csv)"},
        {"Text(*.txt)|*.txt|All|*.*", "Text(*.txt);;All (*.*)"},
        {"", ""},
        {"Text", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.vb)), QString::fromUtf8(c.qt)) << c.vb;
}

// The real dialogs, driven the way a user would: act on the modal dialog once it is up.
namespace {
// A heap timer polls every 10 ms and fires inside the dialog's event loop; on first seeing a modal
// widget it stops, schedules its own deletion and runs act once. act is copied into the lambda so
// it outlives this function.
void whenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Captions compare exactly, mnemonic marker included, so "否(&N)" needs its ampersand; nullptr when
// no button matches.
QPushButton* buttonCaptioned(QWidget* dialog, const QString& caption)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}
}  // namespace

TEST(RealUi, MessageBoxButtonsAndClosing)
{
    struct Case {
        MsgButtons buttons;
        const char* press;   // caption to click, or nullptr: Escape, or "" : Enter
        MsgResult expected;
    };
    const Case cases[] = {
        {MsgButtons::OkCancel, "确定", MsgResult::Ok},
        {MsgButtons::OkCancel, "取消", MsgResult::Cancel},
        {MsgButtons::OkCancel, nullptr, MsgResult::Cancel},
        {MsgButtons::OkCancel, "", MsgResult::Ok},        // OK is the default button
        {MsgButtons::OkOnly, nullptr, MsgResult::Ok},
        {MsgButtons::YesNo, "否(&N)", MsgResult::No},
        {MsgButtons::YesNoCancel, "是(&Y)", MsgResult::Yes},
    };
    for (const Case& c : cases) {
        bool found = true;
        QString title;
        whenModal([&](QWidget* w) {
            title = w->windowTitle();
            // Escape gives the box's escape result: Cancel where there is one, Ok for OkOnly.
            if (!c.press) {
                QTest::keyClick(w, Qt::Key_Escape);
            } else if (!*c.press) {
                QTest::keyClick(w, Qt::Key_Return);
            } else if (QPushButton* b = buttonCaptioned(w, QString::fromUtf8(c.press))) {
                b->click();
            } else {
                // A missing caption still closes the box with Escape so the blocking call returns,
                // and found then fails the case.
                found = false;
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        // Blocks until the scheduled action closes the box; the title check shows the second
        // argument becomes the window title.
        const MsgResult got = ui().messageBox(QStringLiteral("确实要读入历史号码吗？"), QStringLiteral("读入历史"),
                                              c.buttons, MsgIcon::Question);
        EXPECT_TRUE(found) << (c.press ? c.press : "(escape)");
        EXPECT_EQ(title, QStringLiteral("读入历史"));
        EXPECT_EQ(got, c.expected) << int(c.buttons) << " " << (c.press ? c.press : "(escape)");
    }
}

TEST(RealUi, InputBoxGivesTextOrNothingOnCancel)
{
    whenModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
        edit->setText(QStringLiteral("3"));
        buttonCaptioned(w, QStringLiteral("确定"))->click();
    });
    EXPECT_EQ(ui().inputBox(QStringLiteral("删除最后多少期"), QStringLiteral("删除期数"), QStringLiteral("1")),
              std::optional<QString>(QStringLiteral("3")));

    whenModal([](QWidget* w) { buttonCaptioned(w, QStringLiteral("取消"))->click(); });
    EXPECT_EQ(ui().inputBox(QStringLiteral("删除最后多少期"), QStringLiteral("删除期数"), QStringLiteral("1")),
              std::nullopt);

    // OK on an emptied box is an empty answer, not a cancel.
    whenModal([](QWidget* w) {
        w->findChild<QLineEdit*>()->clear();
        buttonCaptioned(w, QStringLiteral("确定"))->click();
    });
    EXPECT_EQ(ui().inputBox(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("1")),
              std::optional<QString>(QString()));
}
