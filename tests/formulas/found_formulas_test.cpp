// The library writer for found formulas: append (rebuild, ticks by identity) and replace (as
// handed over, ticks 1..n), each all or nothing, and the buttons' confirmation and messages.
#include <gtest/gtest.h>

#include "formulas/found_formulas.h"
#include "formulas/library_fixture.h"

using namespace formulas;
using libfix::Library;
using platform::MsgResult;
using platform::ScriptedUi;

namespace {

// Builds a NewFormula from a row in the bar-separated form lib.rows() returns, so expected
// libraries can be written in the same strings. The second field is true for 杀 only, so 生 gives
// false.
NewFormula f(const QString& row)
{
    const QStringList p = row.split(u'|');
    return NewFormula{static_cast<int16_t>(p[0].toInt()), p[1] == "杀", p[2], p[3]};
}

QList<NewFormula> fs(const QStringList& rows)
{
    QList<NewFormula> out;
    for (const QString& r : rows) out << f(r);
    return out;
}

// The three formulas each test starts from, numbered 1 to 3.
const QStringList kLibrary = {
    "1|杀|L1B+3|[L生肖类]平1肖+3",
    "0|生|L2A+1|[L特码类]平2码+1",
    "3|杀|L3F+0|[L数尾类]平3尾+0",
};

}  // namespace

TEST(StoreFoundFormulas, AppendKeepsEachFormulaOnceAndTicksWhatWasHandedOver)
{
    Library lib;
    lib.put(kLibrary);
    Library::setTicks("01000");   // 4 and 5 are left over from a larger library
    const QList<NewFormula> found = fs({
        "0|杀|L7A+PH+5|[L特码类]特码+平合数+5",
        "1|杀|L1B+3|[L生肖类]平1肖+3",           // equal to formula 1
        "8|生|L2P+L7N+2|[L半波类]平2半波+特半单+2",
        "0|杀|L7A+PH+5|[L特码类]特码+平合数+5",   // found twice
    });
    QString error;
    // The return value is the library size afterwards. 3 kept plus 4 handed over, less the one
    // equal to formula 1 and the repeat, gives 5. New formulas go after the old ones in the order
    // first found.
    EXPECT_EQ(storeFoundFormulas(lib.db(), found, FoundStore::Append, &error), 5) << error.toStdString();
    EXPECT_EQ(lib.rows(), QStringList({kLibrary[0], kLibrary[1], kLibrary[2], "0|杀|L7A+PH+5|[L特码类]特码+平合数+5",
                                       "8|生|L2P+L7N+2|[L半波类]平2半波+特半单+2"}));
    EXPECT_EQ(lib.idx(), Library::numbers(5));
    // 1 is equal to a handed-over formula, 2 keeps its tick, 3 keeps its blank, 4 and 5 are new
    EXPECT_EQ(Library::ticks(5), "11011");
}

TEST(StoreFoundFormulas, AppendTicksFollowTheirFormulasWhenTheRebuildMovesThem)
{
    Library lib;
    // Formula 1 appears twice, so the rebuild drops the second copy and kLibrary[2] moves from 4
    // to 3. The tick on 4 marks it.
    lib.put({kLibrary[0], kLibrary[0], kLibrary[1], kLibrary[2]});   // an old duplicate goes
    Library::setTicks("0001");
    // The new formula lands at 4 and is ticked, while 1 and 2 stay unticked.
    EXPECT_EQ(storeFoundFormulas(lib.db(), fs({"5|杀|L1K+1|[L码单双类]平1单双+1"}), FoundStore::Append), 4);
    EXPECT_EQ(Library::ticks(4), "0011");   // formula 3 (was 4) keeps its tick
}

TEST(StoreFoundFormulas, ReplaceStoresTheRowsAsFoundAndClearsTheTicksAbove)
{
    Library lib;
    lib.put(kLibrary);
    Library::setTicks("00101");
    const QString same = "2|生|L1E+1|[L数头类]平1头+1";
    // Unlike Append, Replace keeps both copies of the repeated formula and returns 2.
    EXPECT_EQ(storeFoundFormulas(lib.db(), fs({same, same}), FoundStore::Replace), 2);
    EXPECT_EQ(lib.rows(), QStringList({same, same}));
    EXPECT_EQ(lib.idx(), Library::numbers(2));
    // Ticks 1 and 2 are set whatever they were, and those above the new size are cleared: 00101
    // becomes 11000.
    EXPECT_EQ(Library::ticks(5), "11000");
}

TEST(StoreFoundFormulas, AFailureChangesNeitherLibraryNorTicks)
{
    for (FoundStore mode : {FoundStore::Append, FoundStore::Replace}) {
        Library lib;
        lib.put(kLibrary);
        Library::setTicks("010");
        // The trigger aborts the insert of the second formula, whose third field goes into column
        // gongshi. The unchanged library and ticks show that rows inserted before it were undone
        // too.
        ASSERT_TRUE(lib.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Gongshi WHEN NEW.gongshi = 'BAD' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QString error;
        // -1 signals failure, with the reason written to error.
        EXPECT_EQ(storeFoundFormulas(lib.db(), fs({"0|杀|L1A+1|[L特码类]平1码+1", "0|杀|BAD|x"}), mode, &error), -1);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(lib.rows(), kLibrary);
        EXPECT_EQ(Library::ticks(3), "010");
    }
}

TEST(StoreFoundFormulas, ALibraryPastItsLimitIsRefused)
{
    Library lib;
    lib.put(kLibrary);
    // One more than kMaxFormulas. The message carries 32767 and the library is left as it was.
    const QList<NewFormula> many(kMaxFormulas + 1, f("0|杀|L1A+1|[L特码类]平1码+1"));
    QString error;
    EXPECT_EQ(storeFoundFormulas(lib.db(), many, FoundStore::Replace, &error), -1);
    EXPECT_TRUE(error.contains("32767"));
    EXPECT_EQ(lib.rows(), kLibrary);
}

TEST(StoreFoundFormulas, PingweiWritesThePositionInHandAndItsTicks)
{
    Library lib(app::BanbenPingwei);
    // The pingwei edition stores into dbFormulaAt(intPingWei), and ticks are kept per position.
    // Switching intPingWei to 1 therefore shows that position's blank tick.
    app::m1().intPingWei = 3;
    Library::setTicks("000");
    EXPECT_EQ(storeFoundFormulas(lib.db(), fs({"0|杀|L3A+1|[L平位码类]平3码+1"}), FoundStore::Append), 1);
    EXPECT_EQ(Library::rows(app::dbFormulaAt(3)), QStringList({"0|杀|L3A+1|[L平位码类]平3码+1"}));
    EXPECT_TRUE(Library::rows(app::dbFormulaAt(1)).isEmpty());
    EXPECT_EQ(Library::ticks(1), "1");
    app::m1().intPingWei = 1;
    EXPECT_EQ(Library::ticks(1), "0");
}

TEST(TransferFoundFormulas, ButtonsConfirmRefreshAndReport)
{
    struct Case {
        const char* name;
        FoundStore mode;
        QStringList found;
        QList<MsgResult> answers;
        FoundOutcome outcome;
        QStringList titles;     // of the boxes shown, in order
        QStringList library;    // afterwards
        bool refreshed;
    };
    const QString one = "4|杀|L1G+2|[L数合类]平1合+2";
    // Append shows only its closing box. Replace asks first and shows a second box when it goes
    // on. A cancelled or empty Replace stores nothing and does not refresh, while an empty Append
    // still counts as stored and refreshes.
    const QList<Case> cases = {
        {"append", FoundStore::Append, {one}, {MsgResult::Ok}, FoundOutcome::Stored, {"追加公式"},
         {kLibrary[0], kLibrary[1], kLibrary[2], one}, true},
        {"append nothing", FoundStore::Append, {}, {MsgResult::Ok}, FoundOutcome::Stored, {"追加公式"}, kLibrary, true},
        {"replace", FoundStore::Replace, {one}, {MsgResult::Ok, MsgResult::Ok}, FoundOutcome::Stored,
         {"更新公式", "更新公式"}, {one}, true},
        {"replace cancelled", FoundStore::Replace, {one}, {MsgResult::Cancel}, FoundOutcome::Cancelled, {"更新公式"},
         kLibrary, false},
        {"replace nothing", FoundStore::Replace, {}, {MsgResult::Ok, MsgResult::Ok}, FoundOutcome::Refused,
         {"更新公式", "更新公式"}, kLibrary, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library lib;
        lib.put(kLibrary);
        // Answers are queued in the order the boxes come up.
        for (MsgResult a : c.answers) lib.ui.answerButton(a);
        int refreshes = 0;
        const FoundResult r = transferFoundFormulas(fs(c.found), c.mode, [&] { ++refreshes; });
        EXPECT_EQ(r.outcome, c.outcome);
        QStringList titles;
        for (const auto& call : lib.ui.calls(ScriptedUi::Kind::MessageBox)) titles << call.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(lib.rows(), c.library);
        EXPECT_EQ(refreshes, c.refreshed ? 1 : 0);
        EXPECT_TRUE(lib.ui.problems().isEmpty());
        const auto calls = lib.ui.calls(ScriptedUi::Kind::MessageBox);
        if (c.outcome == FoundOutcome::Stored) {
            // Each stored outcome ends with its mode's done message as the last box.
            EXPECT_EQ(calls.last().text, c.mode == FoundStore::Append ? kAppendDone : kReplaceDone);
        }
        if (c.mode == FoundStore::Replace) { EXPECT_EQ(calls.first().text, kReplacePrompt); }
    }
}

TEST(TransferFoundFormulas, AFailureIsReportedWithoutTheClosingMessage)
{
    Library lib;
    lib.put(kLibrary);
    // Without the Gongshi table the store fails.
    ASSERT_TRUE(lib.db().exec("DROP TABLE Gongshi"));
    lib.ui.answerButton(MsgResult::Ok);
    int refreshes = 0;
    const FoundResult r = transferFoundFormulas(fs({"0|杀|L1A+1|[L特码类]平1码+1"}), FoundStore::Append, [&] { ++refreshes; });
    EXPECT_EQ(r.outcome, FoundOutcome::Failed);
    EXPECT_EQ(refreshes, 0);
    const auto calls = lib.ui.calls(ScriptedUi::Kind::MessageBox);
    // Append asks nothing, so the single box is the error carrying r.error, with no done message
    // and no refresh.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_NE(calls.first().text, kAppendDone);
    EXPECT_TRUE(calls.first().text.contains(r.error));
}
