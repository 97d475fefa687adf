// The search window's buttons: they set the state their step gives, store and recall settings,
// and start or pause the engine's activities.
#include <gtest/gtest.h>

#include "app/history_needed.h"
#include "search/search_fixture.h"

using namespace search;
using platform::MsgResult;
using searchfix::texts;
using searchfix::Window;

TEST(SearchHandlers, TickChangeRebuildsTheKindsAndStoresAllSeventeen)
{
    Window w;
    auto l = w.loaded();
    // With box 3 unticked, check2MouseUp rebuilds the kind table from the ticks and stores every
    // tick under GSCSck2/<index> as "0" or "1".
    w.controls.check2[3] = 0;
    l.check2MouseUp();
    EXPECT_EQ(w.state.intCsLeiCount, 15);
    EXPECT_EQ(w.state.intCsLei[3], 2);
    EXPECT_EQ(w.state.intCsLei[4], 4);
    EXPECT_EQ(w.settings.values["GSCSck2/3"], "0");
    EXPECT_EQ(w.settings.values["GSCSck2/16"], "1");

    // Unticking everything leaves no kinds and clears bolCsQihao. Each of the two rebuilds writes
    // all 17 ticks, so there are 34 writes.
    w.controls.check2.fill(0);
    l.check2MouseUp();
    EXPECT_EQ(w.state.intCsLeiCount, 0);
    EXPECT_FALSE(w.state.bolCsQihao);
    EXPECT_EQ(w.settings.writes, 34);
}

TEST(SearchHandlers, StartTakesCategoryKillAndBoundsAndKeepsWhatWasFound)
{
    Window w;
    auto l = w.loaded();
    w.state.found.add("L1A+1", "[L特码类]平1码+1", 0, true);
    w.controls.list1 << "[L特码类]平1码+1";
    w.state.lngYanzhengCount = 77;
    w.controls.option1 = 5;
    w.controls.option2Kill = false;
    w.controls.text1[0] = " 12abc";
    w.controls.text1[1] = "";
    // command1 clears the verification count and takes the category and kill choice from the
    // buttons. Each bound is parsed by its leading digits after trimming, so " 12abc" becomes "12"
    // and an empty box becomes "0". Untouched boxes keep the loaded value, such as box 4's "256".
    // The found list and list1 are kept.
    l.command1();
    EXPECT_EQ(w.state.lngYanzhengCount, 0);
    EXPECT_EQ(w.state.intSsZhonglei, 5);
    EXPECT_FALSE(w.state.bolSsKill);
    EXPECT_EQ(w.state.strSsFanwei[0], "12");
    EXPECT_EQ(w.state.strSsFanwei[1], "0");
    EXPECT_EQ(w.state.strSsFanwei[4], "256");
    EXPECT_EQ(w.state.found.intHegeCount, 1);
    EXPECT_EQ(w.controls.list1.size(), 1);
    l.command2();
    l.command11();
    // command1 starts activity 0, command2 pauses it, and command11 starts activity 2.
    EXPECT_EQ(w.engine.log, QStringList({"start 0", "pause 0", "start 2"}));
    w.controls.text1[0] = "50";   // typed during a run: taken at the next start only
    EXPECT_EQ(w.state.strSsFanwei[0], "12");
}

TEST(SearchHandlers, StoringBoundsWritesTheHalfOfTheKillKeepChoice)
{
    Window w;
    auto l = w.loaded();
    w.controls.option1 = 3;
    w.controls.text1[2] = "1.50";
    w.controls.text2 = "20";
    // command8 writes the kill half of option1's category under "<category>/<box>", with the
    // number in its shortest form, so "1.50" is stored as "1.5". The keep keys from 3/10 up stay
    // unwritten.
    ASSERT_TRUE(l.command8());
    EXPECT_EQ(w.state.intDqZhonglei, 3);
    EXPECT_EQ(w.settings.values["3/2"], "1.5");
    EXPECT_EQ(w.settings.values["3/0"], "99");
    EXPECT_EQ(w.settings.values["3/text2"], "20");
    EXPECT_FALSE(w.settings.values.contains("3/10"));
    // The in-memory bound table follows the stored value.
    EXPECT_FLOAT_EQ(w.state.sglGsFanwei[3][2][0], 1.5f);

    // In keep mode box i maps to key 10 + i, so box 0 is written to 3/10 and box 9 to 3/19.
    l.option2Click(1);   // 生: the keep bounds of category 3 on screen
    EXPECT_EQ(w.controls.text1[0], "12.3");
    ASSERT_TRUE(l.command8());
    EXPECT_EQ(w.settings.values["3/10"], "12.3");
    EXPECT_EQ(w.settings.values["3/19"], "32768");
}

TEST(SearchHandlers, StoringBoundsWithABoxThatIsNotANumberStoresNothing)
{
    // Unlike command1's leading-digit parse, command8 rejects an empty or partly numeric box. It
    // writes nothing, keeps the loaded 81, and reports the box by its label in one message.
    for (const char* bad : {"", "12abc"}) {
        Window w;
        auto l = w.loaded();
        w.controls.option1 = 2;
        w.controls.text1[0] = "50";
        w.controls.text1[5] = bad;
        w.lib.ui.answerButton(MsgResult::Ok);
        EXPECT_FALSE(l.command8());
        EXPECT_EQ(w.settings.writes, 0);
        EXPECT_FLOAT_EQ(w.state.sglGsFanwei[2][0][0], 81);
        ASSERT_EQ(w.lib.ui.calls().size(), 1);
        EXPECT_TRUE(w.lib.ui.calls().first().text.startsWith("最大连对上限"));
    }
}

TEST(SearchHandlers, AStoreThatCannotBeWrittenIsReported)
{
    Window w;
    auto l = w.loaded();
    // With refuse set every settings write fails. command8, command9 and check2MouseUp each report
    // this in one message box, answered by the three queued Oks, and record no problem.
    w.settings.refuse = true;
    for (int i = 0; i < 3; ++i) w.lib.ui.answerButton(MsgResult::Ok);
    EXPECT_FALSE(l.command8());
    l.command9();
    l.check2MouseUp();
    EXPECT_EQ(w.lib.ui.calls().size(), 3);
    EXPECT_TRUE(w.lib.ui.problems().isEmpty());
}

TEST(SearchHandlers, PlanIsStoredAndRecalledWithItsTotal)
{
    Window w;
    auto l = w.loaded();
    w.controls.text5[2] = "12abc";
    w.controls.text5[4] = "";
    // command9 stores the plan boxes under SSSZ/<index> with the same leading-digit parse as a
    // search start.
    l.command9();
    EXPECT_EQ(w.settings.values["SSSZ/2"], "12");
    EXPECT_EQ(w.settings.values["SSSZ/4"], "0");

    Window empty;
    auto e = empty.loaded();
    // With nothing stored, command10 shows zero in all sixteen boxes and the total whatever
    // bolBaoyou holds.
    for (bool baoyou : {true, false}) {
        empty.state.bolBaoyou = baoyou;
        e.command10();
        EXPECT_EQ(texts(empty.controls.text5, 16), QStringList(16, "0"));
        EXPECT_EQ(empty.controls.label6, "0");
    }
}

TEST(SearchHandlers, PlanTotalCountsOnlyWhatIsMissingWhenTargetsCountFormulasHeld)
{
    Window w;
    QStringList rows;
    for (int i = 0; i < 30; ++i) rows << QStringLiteral("2|杀|L1E+%1|[L数头类]平1头+%1").arg(i);
    // Thirty formulas of category 2 are held in the library.
    w.lib.put(rows);
    auto l = w.loaded();
    w.settings.values["SSSZ/2"] = "20";    // 30 held: adds nothing, not -10
    w.settings.values["SSSZ/3"] = "7.5";
    w.settings.values["SSSZ/4"] = "100000";   // no 16-bit limit on the total
    l.command10();
    // With bolBaoyou set, a target adds only what exceeds the held count: category 2 adds 0, and
    // "7.5" for the empty category 3 adds 8. The total is 0 + 8 + 100000 = 100008, and label6 adds
    // the 30 held to give 100038.
    EXPECT_EQ(w.state.intFanganXinzeng, 100008);
    EXPECT_EQ(w.controls.label6, "100038");
    w.state.bolBaoyou = false;
    l.command10();
    // Without bolBaoyou a target adds in full whatever is held: 20 + 8 + 100000 = 100028.
    EXPECT_EQ(w.state.intFanganXinzeng, 100028);
}

TEST(SearchHandlers, PlanStartCountsTheNumericTargetsAndStartsAtCategoryZero)
{
    Window w;
    w.lib.put({"1|杀|L1B+1|[L生肖类]平1肖+1", "3|杀|L1F+1|[L数尾类]平1尾+1"});
    auto l = w.loaded();
    w.state.found.add("L1A+1", "x", 0, true);
    w.state.intLeiGsCount[1] = 9;
    w.controls.text5[1] = " 5 ";
    w.controls.text5[3] = "5x";   // not numeric: its count stays 0
    w.controls.option1 = 7;
    w.state.intFanganZhonglei = 16;
    // command5 empties the found list. It counts library formulas only for categories with a
    // numeric target, so category 1 reads 1 and category 3 stays 0 although one is held. It then
    // resets the plan and option1 to category 0 and marks that category red.
    l.command5();
    EXPECT_EQ(w.state.found.intHegeCount, 0);
    EXPECT_EQ(w.state.intLeiGsCount[1], 1);
    EXPECT_EQ(w.state.intLeiGsCount[3], 0);
    EXPECT_EQ(w.state.intFanganZhonglei, 0);
    EXPECT_EQ(w.controls.option1, 0);
    EXPECT_EQ(w.controls.label4Colour[0], kLabelRed);
    EXPECT_EQ(w.controls.label5[3], "1");   // the labels keep the load's counts
    l.command7();
    l.command6();
    w.state.intFanganZhonglei = 16;   // the plan has ended
    l.command6();
    // command5 starts activity 1, command7 pauses it and command6 resumes it. Once
    // intFanganZhonglei reaches 16, command6 starts nothing.
    EXPECT_EQ(w.engine.log, QStringList({"start 1", "pause 1", "start 1"}));
}

TEST(SearchHandlers, PlanStartWithAnUnreadableCountIsReportedAndDoesNotStart)
{
    Window w;
    auto l = w.loaded();
    // Dropping the formula table makes the count fail: one message, and no start.
    ASSERT_TRUE(w.lib.db().exec("DROP TABLE Gongshi"));
    w.controls.text5[0] = "3";
    w.lib.ui.answerButton(MsgResult::Ok);
    l.command5();
    EXPECT_EQ(w.lib.ui.calls().size(), 1);
    EXPECT_TRUE(w.engine.log.isEmpty());
}

TEST(SearchHandlers, TuningAllCategoriesStoresEveryCategoryKeepFirst)
{
    Window w;
    auto l = w.loaded();
    // Cancelling the confirmation leaves settings and engine untouched.
    w.lib.ui.answerButton(MsgResult::Cancel);
    l.command12();
    EXPECT_EQ(w.settings.writes, 0);
    EXPECT_TRUE(w.engine.log.isEmpty());

    w.engine.tm3 = [](SearchState& s, SearchControls& c) { c.text1[0] = QString::number(s.intSsZhonglei + (s.bolSsKill ? 50 : 0)); };
    w.lib.ui.answerButton(MsgResult::Ok);
    l.command12();
    // Tm3 runs 32 times: categories 15 down to 0 for 生, then the same for 杀. The stub writes the
    // category, plus 50 in the kill pass, into box 0. That box is stored at c/10 for keep and c/0
    // for kill, and every category gets text2 "12".
    ASSERT_EQ(w.engine.log.size(), 32);
    EXPECT_EQ(w.engine.log.first(), "Tm3 15 15 生");
    EXPECT_EQ(w.engine.log[15], "Tm3 0 0 生");
    EXPECT_EQ(w.engine.log[16], "Tm3 15 15 杀");
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(w.settings.values[QStringLiteral("%1/10").arg(c)], QString::number(c));
        EXPECT_EQ(w.settings.values[QStringLiteral("%1/0").arg(c)], QString::number(c + 50));
        EXPECT_EQ(w.settings.values[QStringLiteral("%1/text2").arg(c)], "12");
    }
    // the boxes Tm3 leaves are stored as the pass found them: those of category 0 (shown at its start)
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(w.settings.values[QStringLiteral("%1/13").arg(c)], "79");
        EXPECT_EQ(w.settings.values[QStringLiteral("%1/3").arg(c)], "1");
    }
    // The run ends with kill chosen, entering and leaving the busy state exactly once.
    EXPECT_TRUE(w.state.bolSsKill);
    EXPECT_EQ(w.lib.ui.busyDepth(), 0);
    EXPECT_EQ(w.lib.ui.busyCount(), 1);
}

TEST(SearchHandlers, TuningAllCategoriesKeepsTheTypedBoxesWhenKeepIsAlreadyChosen)
{
    Window w;
    auto l = w.loaded();
    l.option2Click(1);
    w.controls.text1[3] = "7";   // typed after choosing 生
    w.lib.ui.answerButton(MsgResult::Ok);
    l.command12();
    // The keep pass chose no other button: the typed box went to every category's keep bounds.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(w.settings.values[QStringLiteral("%1/13").arg(c)], "7") << c;
    // The kill half of category 0 keeps its loaded box 3.
    EXPECT_NE(w.settings.values[QStringLiteral("0/3")], "7");
}

TEST(SearchHandlers, TuningAllCategoriesStopsAtABoxThatIsNotANumber)
{
    Window w;
    auto l = w.loaded();
    // The stub makes box 3 unreadable when category 12 comes up. The second Ok answers the report
    // that stops the run.
    w.engine.tm3 = [](SearchState& s, SearchControls& c) { c.text1[3] = s.intSsZhonglei == 12 ? "x" : "4"; };
    w.lib.ui.answerButton(MsgResult::Ok);
    w.lib.ui.answerButton(MsgResult::Ok);
    l.command12();
    EXPECT_EQ(w.engine.log.size(), 4);   // 15, 14, 13 stored, 12 stops the run
    EXPECT_TRUE(w.settings.values.contains("13/13"));
    EXPECT_FALSE(w.settings.values.contains("12/13"));
    // Stopping early still leaves the busy state.
    EXPECT_EQ(w.lib.ui.busyDepth(), 0);
    EXPECT_TRUE(w.lib.ui.problems().isEmpty());
}

TEST(SearchHandlers, TransfersStoreEachFormulasOwnFlagAndEmptyTheFoundList)
{
    Window w;
    w.lib.put({"0|杀|L1A+1|[L特码类]平1码+1"});
    auto l = w.loaded();
    int refreshes = 0;
    l.refresh = [&] { ++refreshes; };
    w.state.found.add("L2B+1", "[L生肖类]平2肖+1", 1, true);
    w.state.found.add("L3F+2", "[L数尾类]平3尾+2", 3, false);
    w.controls.list1 << "a" << "b";
    w.controls.text4 = "2";
    w.state.bolSsKill = false;   // 生 chosen after the kill search: the flags stay as found
    w.lib.ui.answerButton(MsgResult::Ok);
    // command3 appends each found formula as "category|flag|code|text". The flag comes from that
    // formula's own kill bool rather than bolSsKill, so L3F+2 is stored as 生. The list is
    // refreshed once and the found list emptied, while list1 and text4 stay as they were.
    l.command3();
    EXPECT_EQ(w.lib.rows(), QStringList({"0|杀|L1A+1|[L特码类]平1码+1", "1|杀|L2B+1|[L生肖类]平2肖+1",
                                         "3|生|L3F+2|[L数尾类]平3尾+2"}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(w.state.found.intHegeCount, 0);
    EXPECT_EQ(w.controls.list1.size(), 2);
    EXPECT_EQ(w.controls.text4, "2");

    // replace with nothing waiting is refused; the library stays
    w.lib.ui.answerButton(MsgResult::Ok);
    w.lib.ui.answerButton(MsgResult::Ok);
    // The two Oks answer the confirmation and the refusal; no refresh runs.
    l.command4();
    EXPECT_EQ(w.lib.rows().size(), 3);
    EXPECT_EQ(refreshes, 1);

    w.state.found.add("L4G+3", "[L数合类]平4合+3", 4, true);
    w.lib.ui.answerButton(MsgResult::Ok);
    w.lib.ui.answerButton(MsgResult::Ok);
    // With one formula waiting, command4 replaces the whole library with it and empties the found
    // list.
    l.command4();
    EXPECT_EQ(w.lib.rows(), QStringList({"4|杀|L4G+3|[L数合类]平4合+3"}));
    EXPECT_EQ(w.state.found.intHegeCount, 0);
    EXPECT_TRUE(w.lib.ui.problems().isEmpty());
}

TEST(SearchHandlers, NoRunStartsWithoutTheDrawsItNeedsAndNothingChanges)
{
    const struct {
        const char* button;
        std::function<void(GsglLogic&)> press;
    } buttons[] = {
        {"开始搜索", [](GsglLogic& l) { l.command1(); }},
        {"确定搜索方案开始搜索", [](GsglLogic& l) { l.command5(); }},
        {"继续", [](GsglLogic& l) { l.command6(); }},
        {"当前公式类在指定范围内检索最优参数设置", [](GsglLogic& l) { l.command11(); }},
        {"所有公式类在指定范围内检索最优参数设置并保存", [](GsglLogic& l) { l.command12(); }},
    };
    // Every button is tried with 0 or 1 draws, which are too few, and with -1, which leaves the
    // draw table missing so the message carries the database error. Nothing is started, stored or
    // reset.
    for (const auto& b : buttons)
        for (const int draws : {0, 1, -1}) {
            SCOPED_TRACE(QStringLiteral("%1 with %2 draws").arg(b.button).arg(draws).toStdString());
            Window w;
            auto l = w.loaded();
            w.engine.draws = draws;
            w.state.found.add("L1A+1", "[L特码类]平1码+1", 0, true);
            w.state.lngYanzhengCount = 77;
            w.state.intFanganZhonglei = 4;
            w.controls.option1 = 5;
            w.controls.text5[0] = "3";
            w.lib.ui.answerButton(MsgResult::Ok);
            b.press(l);
            ASSERT_EQ(w.lib.ui.calls().size(), 1);
            if (draws >= 0) EXPECT_EQ(w.lib.ui.calls()[0].text, app::historyNeededText(draws, kSearchDrawsNeeded));
            else EXPECT_TRUE(w.lib.ui.calls()[0].text.contains("no such table: Lishi"));
            EXPECT_TRUE(w.engine.log.isEmpty());
            EXPECT_EQ(w.settings.writes, 0);
            EXPECT_EQ(w.state.found.intHegeCount, 1);
            EXPECT_EQ(w.state.lngYanzhengCount, 77);
            EXPECT_EQ(w.state.intFanganZhonglei, 4);
            EXPECT_EQ(w.state.intSsZhonglei, 0);
            EXPECT_EQ(w.controls.option1, 5);
            EXPECT_EQ(w.controls.label4Colour[0], kLabelDefault);
        }
    // two draws: the first has no verdict, the second has one; the run starts
    Window w;
    auto l = w.loaded();
    w.engine.draws = kSearchDrawsNeeded;
    l.command1();
    EXPECT_EQ(w.engine.log, QStringList({"start 0"}));
    EXPECT_TRUE(w.lib.ui.calls().isEmpty());
}
