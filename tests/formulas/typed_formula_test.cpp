// Adding a typed formula (Command1) and the reverse word table that names a typed expression.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "formulas/jiexi.h"
#include "formulas/library_fixture.h"
#include "formulas/typed_formula.h"

using namespace formulas;
using libfix::Library;
using platform::ScriptedUi;

TEST(TypedFormula, TheChineseTextOfAnExpressionWithoutHeader)
{
    struct Case {
        const char* expression;
        const char* caption;
        bool year;
        const char* chinese;
    };
    const Case cases[] = {
        {"L1A+L7B+3", "特码", false, "[L特码类]平码1+特码肖+3"},
        {"PHW+ZF", "特码", false, "[P特码类]平合尾+总分数"},
        {"d2B+3", "特码", false, "[D特码类]平2肖+3"},        // X is d: its term is named
        {"3+d2B", "特码", false, "[D特码类]3+d2B"},          // X is 3: the term stays
        {"SQHH+1", "特码", false, "[S特码类]S期数合+1"},      // QHH is found inside SQHH
        {"L2A+(L1E + 1)", "生肖", false, "[L生肖类]平码2+(平1头 + 1)"},
        {"QQH+SQQH", "特码", true, "[Q特码类]总期数+S总期数"},
        {"(QQH MOD 1000)+(SQQH MOD 1000)", "特码", false, "[(特码类]总期数+上期数"},
        {"(QQH MOD 1000)", "特码", true, "[(特码类](总期数 MOD 1000)"},
        {"D3I+D7Q*2-D6P", "五行", false, "[D五行类]3肖位+特半头*2-6半波"},
        {"3+L7", "特码", false, "[3特码类]3+L7"},              // a digit at the very end is no term
        {"L1A", "", false, "[L类]平码1"},                      // no category button selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(typedFormulaChinese(QString::fromUtf8(c.expression), QString::fromUtf8(c.caption), c.year),
                  QString::fromUtf8(c.chinese));
    }
}

// What the reverse word table writes, the parameter word table reads back to the same expression.
TEST(TypedFormula, TheChineseTextReadsBackToTheExpression)
{
    const QString letters = "ABCDEFGHIJKLMNPQ";
    for (const QString x : {"L", "D"}) {
        QStringList terms;
        for (int i = 1; i <= 7; ++i)
            for (QChar a : letters) terms << x + QString::number(i) + a;
        terms << "(" + x + "3E + 1)";
        for (const char* c : {"PH", "PHW", "PF", "PFW", "PFH", "PFHW", "ZH", "ZHW", "ZF", "ZFW", "ZFH", "ZFHW", "QHH",
                              "QHW", "QHHW", "SQHH", "SQQW", "SQHW"})
            terms << c;
        for (bool year : {false, true}) {
            QStringList all = terms;
            all << (year ? "QQH" : "(QQH MOD 1000)") << (year ? "SQQH" : "(SQQH MOD 1000)");
            const QString expression = all.join("+") + "*2-7";
            const QString chinese = typedFormulaChinese(expression, "生肖", year);
            ParseSettings s;
            s.bolYear = year;
            const ParseResult back = parseFormulaLine(chinese, ParseVariant::FileImport, s);
            SCOPED_TRACE(chinese.toStdString());
            EXPECT_TRUE(back.accepted()) << back.rejectedText.toStdString();
            EXPECT_EQ(back.gongshi, expression);
            EXPECT_EQ(back.category, 1);
        }
    }
}

TEST(TypedFormula, IsAddedAfterTheRebuildWithTheNextNumberAndTicked)
{
    Library lib;
    lib.put({"0|杀|L1A|[L特码类]平1码", "0|杀|L1A|[L特码类]平1码", "1|生|L7B+3|[L生肖类]特肖+3"});
    Library::setTicks("0100");
    app::m1().intZhonglei = 0;
    app::m1().bolKillMode = false;
    int refreshes = 0;
    const auto refresh = [&refreshes] { ++refreshes; };

    // an expression without a header: as typed, the current category and flag, the selected caption
    TypedFormulaResult r = addTypedFormula("  L1A+L7B+3 ", 0, refresh);
    EXPECT_EQ(r.outcome, TypedOutcome::Added);
    EXPECT_EQ(r.idx, 3);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|[L特码类]平1码", "1|生|L7B+3|[L生肖类]特肖+3",
                                       "0|生|L1A+L7B+3|[L特码类]平码1+特码肖+3"}));
    EXPECT_EQ(lib.idx(), Library::numbers(3));
    // the new one ticked; the others keep their own ticks under their new numbers (the copy's
    // tick goes with it: the formula that stays is the first)
    EXPECT_EQ(Library::ticks(4), "0010");

    // a header text: converted, its category and tail set the current category and the flag
    r = addTypedFormula("[L生肖类]平1肖+平2肖=下期杀生肖", 0, refresh);
    EXPECT_EQ(r.outcome, TypedOutcome::Added);
    EXPECT_EQ(r.idx, 4);
    EXPECT_EQ(lib.rows().value(3), "1|杀|L1B+L2B|[L生肖类]平1肖+平2肖");
    EXPECT_EQ(app::m1().intZhonglei, 1);
    EXPECT_TRUE(app::m1().bolKillMode);

    // the same formula again: stored twice; the next rebuild removes the copy
    r = addTypedFormula("[L生肖类]平1肖+平2肖", 0, refresh);
    EXPECT_EQ(r.idx, 5);
    EXPECT_EQ(lib.rows().value(4), "1|杀|L1B+L2B|[L生肖类]平1肖+平2肖");
    r = addTypedFormula("L7A", 3, refresh);
    EXPECT_EQ(r.idx, 5);
    EXPECT_EQ(lib.rows().value(4), "1|杀|L7A|[L数尾类]特码数");
    EXPECT_EQ(refreshes, 4);
    EXPECT_TRUE(lib.ui.calls().isEmpty());
}

TEST(TypedFormula, WhatCannotBeEvaluatedIsRefusedAndNothingChanges)
{
    Library lib;
    lib.put({"0|杀|L1A|a", "0|杀|L1A|a"});
    app::m1().intZhonglei = 2;
    int refreshes = 0;
    struct Case {
        QString text;
        TypedOutcome outcome;
    };
    const Case cases[] = {
        {"", TypedOutcome::Empty},
        {"   ", TypedOutcome::Empty},
        {"L1A+Abs(L2A)", TypedOutcome::Refused},                       // a function call
        {"L1A+(SELECT MAX(L1A) FROM Lishi)", TypedOutcome::Refused},   // a query
        {"L1A;DROP TABLE Gongshi", TypedOutcome::Refused},
        {"[L生肖类]平1肖+顺2码", TypedOutcome::Refused},                 // a word left over
        {"[L码双类]平1码", TypedOutcome::Refused},                       // an unknown category word
        {"[L生肖类]", TypedOutcome::Refused},                            // no expression
        {"[L生肖类]平1肖 连准：3期", TypedOutcome::Refused},             // the typed text keeps its tail
        {"平1码+3", TypedOutcome::Refused},                              // Chinese without a header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        lib.ui.clear();
        EXPECT_EQ(addTypedFormula(c.text, 0, [&refreshes] { ++refreshes; }).outcome, c.outcome);
        const auto m = lib.ui.calls(ScriptedUi::Kind::MessageBox);
        ASSERT_EQ(m.size(), 1);
        if (c.outcome == TypedOutcome::Empty) {
            EXPECT_EQ(m[0].text, "请在左边文本框输入需要添加的公式");
            EXPECT_EQ(m[0].title, "添加公式失败");
        } else {
            EXPECT_EQ(m[0].text, "公式文本文件中含有无法识别公式，无法添加到软件");
            EXPECT_EQ(m[0].title, "无法识别公式");
        }
        EXPECT_EQ(m[0].buttons, platform::MsgButtons::OkOnly);
    }
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L1A|a"}));   // not even rebuilt
    EXPECT_EQ(app::m1().intZhonglei, 1);   // the header 生肖类 was read before the expression was refused

    // the database refuses: reported, nothing stored
    QSqlQuery reader(lib.db().handle());
    ASSERT_TRUE(reader.exec("SELECT * FROM Gongshi"));
    ASSERT_TRUE(reader.next());
    lib.ui.clear();
    EXPECT_EQ(addTypedFormula("L2A", 0, [&refreshes] { ++refreshes; }).outcome, TypedOutcome::Failed);
    reader.finish();
    EXPECT_EQ(lib.ui.calls(ScriptedUi::Kind::MessageBox).size(), 1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(lib.rows(), QStringList({"0|杀|L1A|a", "0|杀|L1A|a"}));
}
