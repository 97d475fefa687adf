// The small handlers that keep the window's state in step: the category button getting the focus,
// the plan's target meaning and total, the tuning's sample count.
#include <gtest/gtest.h>

#include "search/control_handlers.h"
#include "search/search_fixture.h"

using namespace search;

// The focused category comes from the index. Its element count is read from the stored
// "<index>/text2" setting, or from a per-category default when none is stored (8 for 3, 12 for 0).
TEST(SearchControlHandlers, CategoryFocusLoadsItsBoundsAndElementCount)
{
    struct Case {
        int index;
        const char* stored;   // nullptr: none stored
        const char* text2;
        int count;
    } cases[] = {
        {3, "20", "20", 20},
        {3, nullptr, "8", 8},
        {0, nullptr, "12", 12},
    };
    for (const Case& c : cases) {
        searchfix::Window w;
        auto l = w.loaded();
        if (c.stored) w.settings.values[QStringLiteral("%1/text2").arg(c.index)] = c.stored;
        // Slot [index][0][0] holds the first bound for one setting and [index][0][1] holds the
        // other; option2Click picks which one is shown.
        w.state.sglGsFanwei[c.index][0][0] = 77.5f;
        w.state.sglGsFanwei[c.index][0][1] = 33.25f;
        option1GotFocus(w.state, w.controls, w.settings, l, c.index);
        EXPECT_EQ(w.state.intDqZhonglei, c.index);
        EXPECT_EQ(w.controls.text1[0], "77.5");
        EXPECT_EQ(w.controls.text2, c.text2);
        // The scroll bar and intYuanshu get the same count, so the later search uses what the
        // control shows.
        EXPECT_EQ(w.controls.hScroll1, c.count) << c.index << " " << (c.stored ? c.stored : "-");
        EXPECT_EQ(w.state.intYuanshu, c.count);
        l.option2Click(1);
        EXPECT_EQ(w.controls.text1[0], "33.25") << "生 shows the keep bounds of the focused category";
    }
}

// The new total is label6 = library count + intFanganXinzeng. Targets are counted either as the
// part above each category's held count or in full.
TEST(SearchControlHandlers, PlanTotalByTargetMeaning)
{
    searchfix::Window w;
    auto l = w.loaded();
    w.state.intGsZongshu = 100;
    // Each category already holds 30 formulas.
    w.controls.label5.fill("30");
    w.controls.text5[0] = "20";
    w.controls.text5[1] = "50";
    // Text that is not a number and empty text both add nothing.
    w.controls.text5[2] = "abc";
    w.controls.text5[3] = "";
    // In held mode only 50 − 30 = 20 counts (20 is below 30), so 100 + 20 = 120.
    option4Click(w.state, w.controls, 0);   // held: only what lies above the library's count
    EXPECT_EQ(w.state.intFanganXinzeng, 20);
    EXPECT_EQ(w.controls.label6, "120");
    // In added mode both targets count: 20 + 50 = 70, giving 170.
    option4Click(w.state, w.controls, 1);   // added: every target
    EXPECT_FALSE(w.state.bolBaoyou);
    EXPECT_EQ(w.state.intFanganXinzeng, 70);
    EXPECT_EQ(w.controls.label6, "170");
    w.controls.text5[4] = "40000";
    text5LostFocus(w.state, w.controls);
    // 100 + 20 + 50 + 40000 = 40170 is kept whole and is not wrapped to 16 bits.
    EXPECT_EQ(w.controls.label6, "40170") << "no 16-bit limit";

    hScroll2Change(w.controls, 340);
    EXPECT_EQ(w.controls.text7, "340");
}
