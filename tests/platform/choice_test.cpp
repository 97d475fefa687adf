/*
 * Checks that a handler attached with onChosen runs exactly once for each way an option button can
 * be chosen, and never for the other button of the pair. The second test keeps one Pair alive
 * across several choices, so the counts add up: a click on a button that is already checked still
 * runs its handler, including right after a check made by code.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/choice.h"

using platform::onChosen;

namespace {

// Two option buttons in one exclusive group, each counting the runs of its handler.
struct Pair {
    QWidget form;
    QRadioButton* a = new QRadioButton(QStringLiteral("特码"), &form);
    QRadioButton* b = new QRadioButton(QStringLiteral("生肖"), &form);
    int runsA = 0;
    int runsB = 0;
    Pair()
    {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(a);
        layout->addWidget(b);
        // a starts checked, so each case moves the choice to b and can confirm that a's handler
        // stays silent while a is unchecked.
        a->setChecked(true);
        onChosen(a, &form, [this] { ++runsA; });
        onChosen(b, &form, [this] { ++runsB; });
        form.show();
    }
};

}  // namespace

TEST(OnChosen, EveryWayOfChoosingRunsTheHandlerOnce)
{
    struct Case {
        const char* how;
        std::function<void(Pair&)> choose;
    };
    const Case cases[] = {
        {"mouse", [](Pair& p) { QTest::mouseClick(p.b, Qt::LeftButton); }},
        {"space key", [](Pair& p) {
             p.b->setFocus();
             QTest::keyClick(p.b, Qt::Key_Space);
         }},
        {"click()", [](Pair& p) { p.b->click(); }},
        {"code", [](Pair& p) { p.b->setChecked(true); }},
        {"accessible toggle", [](Pair& p) {
             QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p.b);
             ASSERT_NE(iface, nullptr);
             // A failing ASSERT here returns only from this lambda, so the checks after the call
             // in the loop still run and report.
             ASSERT_NE(iface->actionInterface(), nullptr);
             iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case gets a fresh Pair, so handler runs from one way of choosing never add to the
        // next.
        Pair p;
        c.choose(p);
        EXPECT_TRUE(p.b->isChecked());
        EXPECT_EQ(p.runsB, 1);
        EXPECT_EQ(p.runsA, 0);
    }
}

TEST(OnChosen, AClickOnTheChosenButtonRunsItAgainAndAToggleNeverSwallowsALaterClick)
{
    Pair p;
    QTest::mouseClick(p.a, Qt::LeftButton);   // already chosen: the click still runs it
    EXPECT_EQ(p.runsA, 1);
    p.b->setChecked(true);                    // chosen by code
    EXPECT_EQ(p.runsB, 1);
    QTest::mouseClick(p.b, Qt::LeftButton);   // a click on it now runs it once more
    EXPECT_EQ(p.runsB, 2);
    QTest::mouseClick(p.a, Qt::LeftButton);
    EXPECT_EQ(p.runsA, 2);
    EXPECT_EQ(p.runsB, 2);
}
