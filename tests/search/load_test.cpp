// The search window's load: ticks, kinds, formula counts, the bound table, the element count.
#include <gtest/gtest.h>

#include "search/control_handlers.h"
#include "search/search_fixture.h"

using namespace search;
using searchfix::texts;
using searchfix::Window;

// Checks the search window's load on a fresh Window fixture. Window::loaded() builds a
// search::GsglLogic over the fixture's state, controls, in-memory settings and scripted engine,
// calls load() and returns the logic so a test can go on driving it. Stored values live in
// MapSettings under "section/key", so "0/3" is bound 3 of category 0 and "GSCSck2/5" is tick box
// 5. Most tests use one load on a new window; a second load() on the same window shows which
// values carry over and which are reset.
TEST(SearchLoad, AnEmptyStoreShowsTheEditionsKillBoundsOfCategoryZero)
{
    // The first ten bounds of category 0 that text1 shows for each edition when nothing is stored.
    const struct {
        app::Banben banben;
        QStringList bounds;
    } cases[] = {
        {app::BanbenTema, {"99", "100", "0", "1", "256", "32768", "0", "0", "64", "32768"}},
        {app::BanbenPingwei, {"99", "100", "0", "1", "256", "32768", "0", "0", "64", "32768"}},
        {app::BanbenPingte, {"90.4", "100", "0", "2", "46", "32768", "0", "0", "28", "32768"}},
        {app::BanbenPingma, {"91.7", "100", "0", "2", "56", "32768", "0", "0", "24", "32768"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banben);
        Window w(c.banben);
        w.loaded();
        EXPECT_EQ(texts(w.controls.text1, 10), c.bounds);
        // With nothing stored, the element count takes the category-0 default of 12, and the text
        // box, the scroll bar and the state all agree on it.
        EXPECT_EQ(w.controls.text2, "12");
        EXPECT_EQ(w.controls.hScroll1, 12);
        EXPECT_EQ(w.state.intYuanshu, 12);
        EXPECT_EQ(w.state.intCsLeiCount, 16);
        // intCsLei is read from index 1, so index i holds kind i − 1. With every box ticked that
        // gives kinds 0 to 15.
        for (int i = 1; i <= 16; ++i) EXPECT_EQ(w.state.intCsLei[static_cast<size_t>(i)], i - 1);
        EXPECT_TRUE(w.state.bolCsQihao);
        EXPECT_TRUE(w.state.bolSsKill);
        EXPECT_EQ(w.state.strShaSheng, "杀");
        EXPECT_EQ(w.state.strShunxuZimu[0], "L");
        EXPECT_EQ(w.state.strShunxuZimu[1], "D");
        EXPECT_EQ(w.state.intZhongleiFanwei[14], 1);
        EXPECT_EQ(w.controls.label6, "0");
        EXPECT_EQ(texts(w.controls.label5, 16), QStringList(16, "0"));
        EXPECT_EQ(w.controls.text1[15], "50");
        // A load that raises no message box leaves the scripted UI with no calls.
        EXPECT_TRUE(w.lib.ui.calls().isEmpty());
    }
    // keep bounds and another category come from the same tables
    EXPECT_FLOAT_EQ(defaultBound(app::BanbenTema, 0, 10), 3.1f);
    EXPECT_FLOAT_EQ(defaultBound(app::BanbenPingte, 11, 14), 140);
    EXPECT_FLOAT_EQ(defaultBound(app::BanbenPingma, 4, 0), 63.5f);
    // Indices beyond the ten shown still have defaults. Index 17 gives 0, and index 19 gives
    // 32768, the same ceiling seen among the shown bounds.
    EXPECT_FLOAT_EQ(defaultBound(app::BanbenTema, 14, 17), 0);
    EXPECT_FLOAT_EQ(defaultBound(app::BanbenTema, 14, 19), 32768);
}

// A box's stored tick is taken as given only when it is 0, 1 or 2. A greyed box (2) stays greyed
// on screen but adds no kind, the same as an unticked box.
TEST(SearchLoad, TicksGiveTheKindsAGreyedBoxCountsAsNotTicked)
{
    Window w;
    for (const char* k : {"1", "2", "16"}) w.settings.values[QStringLiteral("GSCSck2/") + k] = "0";
    w.settings.values["GSCSck2/5"] = "2";     // greyed
    w.settings.values["GSCSck2/6"] = "7";     // refused: stays ticked
    w.settings.values["GSCSck2/7"] = "x";     // not a number: stays ticked
    w.loaded();
    EXPECT_EQ(w.controls.check2[1], 0);
    EXPECT_EQ(w.controls.check2[5], 2);
    EXPECT_EQ(w.controls.check2[6], 1);
    EXPECT_EQ(w.controls.check2[7], 1);
    // Kind 0 stays, and kinds 1, 2 and 5 drop out: these are the numbers of the unticked and
    // greyed boxes below 16. That leaves 13 kinds.
    const std::vector<int> kinds = {0, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(w.state.intCsLeiCount, 13);
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(w.state.intCsLei[static_cast<size_t>(i)], kinds[static_cast<size_t>(i - 1)]);
    EXPECT_FALSE(w.state.bolCsQihao);
}

TEST(SearchLoad, AStoredBoundThatIsNotANumberKeepsItsEarlierValue)
{
    Window w;
    w.settings.values["0/0"] = "abc";
    w.settings.values["0/3"] = "12.5";
    w.settings.values["0/13"] = "77";   // keep: not on screen after the load
    w.loaded();
    // An unparsable stored bound keeps what the state already held. On a first opening that is 0,
    // not the edition default "99". A key that is missing, like "0/1", reads the default "100"
    // instead.
    EXPECT_EQ(w.controls.text1[0], "0");   // first opening: the zeroed table
    EXPECT_EQ(w.controls.text1[3], "12.5");
    EXPECT_EQ(w.controls.text1[1], "100");
    // Bound "0/13" has no text box, yet its value still lands in sglGsFanwei[0][3][1].
    EXPECT_FLOAT_EQ(w.state.sglGsFanwei[0][3][1], 77);

    w.settings.values["0/0"] = "88";
    w.loaded();
    w.settings.values["0/0"] = "abc";
    w.loaded();
    // The second load takes 88 into the state. The third load's "abc" then leaves 88 in place.
    EXPECT_EQ(w.controls.text1[0], "88");  // the value it had when the window was last closed
}

// The count is clamped to 2..128, and fractions are cut ("20.5" gives 20). Exponent text is
// accepted and then clamped ("1e9" gives 128). Text that is not a plain number, such as "12abc",
// full-width digits or an empty string, falls back to the category default: 12 for category 0, 8
// for category 3.
TEST(SearchLoad, AStoredElementCountIsReadIntoTwoTo128AndShownAsTheSearchTakesIt)
{
    // at the load (category 0, default 12) and when category 3 is chosen (default 8)
    const struct {
        const char* stored;   // nullptr: none stored
        int category0;
        int category3;
    } cases[] = {
        {nullptr, 12, 8}, {"20", 20, 20},   {"128", 128, 128}, {"2", 2, 2},     {"999", 128, 128},
        {"-5", 2, 2},     {"1", 2, 2},      {"20.5", 20, 20},  {"abc", 12, 8},  {"１２", 12, 8},
        {"", 12, 8},      {"12abc", 12, 8}, {"1e9", 128, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        Window w;
        if (c.stored) {
            w.settings.values["0/text2"] = c.stored;
            w.settings.values["3/text2"] = c.stored;
        }
        auto l = w.loaded();
        EXPECT_EQ(w.controls.text2, QString::number(c.category0));
        EXPECT_EQ(w.controls.hScroll1, c.category0);
        EXPECT_EQ(w.state.intYuanshu, c.category0);
        // Choosing category 3 reads "3/text2" and shows it in the same three places.
        option1GotFocus(w.state, w.controls, w.settings, l, 3);
        EXPECT_EQ(w.controls.text2, QString::number(c.category3));
        EXPECT_EQ(w.controls.hScroll1, c.category3);
        EXPECT_EQ(w.state.intYuanshu, c.category3);
    }
}

// label5[i] holds the number of stored formulas of category i, and label6 the total. Kill and keep
// rows count alike: category 8 mixes both and still counts 5.
TEST(SearchLoad, CountsTheFormulasOfEachCategory)
{
    Window w;
    QStringList rows;
    for (int i = 0; i < 3; ++i) rows << QStringLiteral("1|杀|L1B+%1|[L生肖类]平1肖+%1").arg(i);
    for (int i = 0; i < 5; ++i) rows << QStringLiteral("8|%2|L1P+%1|[L半波类]平1半波+%1").arg(i).arg(i % 2 ? "杀" : "生");
    w.lib.put(rows);
    w.loaded();
    EXPECT_EQ(w.controls.label5[1], "3");
    EXPECT_EQ(w.controls.label5[8], "5");
    EXPECT_EQ(w.controls.label5[0], "0");
    EXPECT_EQ(w.controls.label6, "8");
    EXPECT_EQ(w.state.intGsZongshu, 8);
    EXPECT_EQ(w.state.intLeiGsCount[8], 5);
}

// Pingwei reads the formulas of the position in hand. The two rows are stored at position 2, so
// the total is 0 while intPingWei is 1 and 2 once it is 2.
TEST(SearchLoad, PingweiCountsThePositionInHand)
{
    Window w(app::BanbenPingwei);
    libfix::Library::put(app::dbFormulaAt(2), {"0|杀|L2A+1|[L平位码类]平2码+1", "0|杀|L2A+2|[L平位码类]平2码+2"});
    app::m1().intPingWei = 1;
    w.loaded();
    EXPECT_EQ(w.controls.label6, "0");
    app::m1().intPingWei = 2;
    w.loaded();
    EXPECT_EQ(w.controls.label5[0], "2");
    EXPECT_EQ(w.controls.label6, "2");
}

// With the Gongshi table dropped the count query fails. The load shows exactly one message box
// (answered Ok) and leaves label5[0] empty rather than "0".
TEST(SearchLoad, ACountThatCannotBeReadIsReported)
{
    Window w;
    ASSERT_TRUE(w.lib.db().exec("DROP TABLE Gongshi"));
    w.lib.ui.answerButton(platform::MsgResult::Ok);
    w.loaded();
    ASSERT_EQ(w.lib.ui.calls().size(), 1);
    EXPECT_TRUE(w.controls.label5[0].isEmpty());
}

// A second load() returns list1 and option3 to their design values and empties the found list. It
// leaves lngYanzhengCount alone, since the load does not set it.
TEST(SearchLoad, ReloadSetsTheControlsBackToDesignAndKeepsWhatTheLoadDoesNotSet)
{
    Window w;
    auto l = w.loaded();
    w.controls.list1 << "x";
    w.controls.option3 = 0;
    w.state.lngYanzhengCount = 42;
    w.state.found.add("L1A+1", "[L特码类]平1码+1", 0, true);
    l.load();
    EXPECT_TRUE(w.controls.list1.isEmpty());
    EXPECT_EQ(w.controls.option3, 2);
    EXPECT_EQ(w.state.lngYanzhengCount, 42);
    EXPECT_EQ(w.state.found.intHegeCount, 0);
}
