// The typed draw as logic: the issue box's conversion, reading the masked boxes, and a store that
// is all or nothing over the databases, with the draw's own zodiac year.
#include <QSqlQuery>

#include "history/history_fixture.h"
#include "history/lishi_record.h"
#include "history/lishi_table.h"
#include "history/typed_draw.h"

using namespace history;

namespace {

std::array<QString, 8> boxes(const QStringList& seven)
{
    std::array<QString, 8> b;
    for (int i = 1; i <= 7; ++i) b[i] = seven.value(i - 1);
    return b;
}

TEST(TypedDraw, IssueBoxConversion)
{
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"2025004", 2025004}, {" 2025004 ", 2025004}, {"2025004.5", 2025004}, {"2025005.5", 2025006},
        {"", std::nullopt},   {"2025年", std::nullopt}, {"99999999999", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, issue] : cases) EXPECT_EQ(typedIssue(text), issue) << text;
}

TEST(TypedDraw, ReadingABox)
{
    const std::tuple<const char*, bool, int> cases[] = {
        {"12", true, 12}, {"07", true, 7}, {"5_", false, 5}, {"__", false, 0}, {"_7", false, 0}, {"", false, 0},
    };
    for (const auto& [text, complete, number] : cases) {
        EXPECT_EQ(boxComplete(text), complete) << text;
        EXPECT_EQ(boxNumber(text), number) << text;
    }
}

// A box with one digit stores that digit (it is a number in range).
TEST(TypedDraw, OneDigitIsTheNumber)
{
    history_test::resetState();
    history_test::Databases dbs;
    app::m1().lngQihao = 2025001;
    const TypedDrawResult r = storeTypedDraw(dbs.all(), "2025001", boxes({"5_", "12", "13", "14", "15", "16", "17"}));
    ASSERT_EQ(r.outcome, TypedOutcome::Stored) << r.message.toStdString();
    QSqlQuery q(dbs.db());
    ASSERT_TRUE(q.exec("SELECT L1A, D1A FROM Lishi") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(app::m1().lngQihao, 2025001);
    EXPECT_EQ(app::m1().intLuoHaoma[1], 5);
}

// The first draw after the lunar New Year takes the zodiac values of its own year, whatever year
// the active values were last computed for: the same row as the import of the same line.
TEST(TypedDraw, ZodiacColumnsOfTheDrawsOwnYear)
{
    history_test::resetState();
    app::Module1& m = app::m1();
    app::buildSx(2013);   // as left by a history whose last draw was before the New Year of 2014
    history_test::Databases dbs;
    ASSERT_EQ(storeTypedDraw(dbs.all(), "2014122", boxes({"25", "03", "48", "12", "07", "36", "49"})).outcome,
              TypedOutcome::Stored);
    m.lngQihao = 2014122;
    m.intLuoHaoma = {0, 25, 3, 48, 12, 7, 36, 49};
    const LishiRecord imported = BuildLishiRecord(LishiWriterKind::WholeFile);
    QSqlQuery q(dbs.db());
    ASSERT_TRUE(q.exec("SELECT L1B, L2B, L4B, D7B FROM Lishi") && q.next());
    EXPECT_EQ(q.value(0).toInt(), *imported.L(1, 'B'));
    EXPECT_EQ(q.value(1).toInt(), *imported.L(2, 'B'));
    EXPECT_EQ(q.value(2).toInt(), *imported.L(4, 'B'));
    EXPECT_EQ(q.value(3).toInt(), *imported.D(7, 'B'));
    EXPECT_EQ(q.value(0).toInt(), 1);   // 25 is 马, the zodiac of 2014: 1 by age
}

// Only a seven-digit issue is stored; the issue box is named and nothing changes.
TEST(TypedDraw, IssueWithoutSevenDigitsIsRefused)
{
    history_test::resetState();
    history_test::Databases dbs;
    app::Module1& m = app::m1();
    const auto seven = boxes({"11", "12", "13", "14", "15", "16", "17"});
    for (const char* text : {"123", "200701", "20250011", "-2025001"}) {
        m.lngQihao = 2025001;
        const TypedDrawResult r = storeTypedDraw(dbs.all(), text, seven);
        EXPECT_EQ(r.outcome, TypedOutcome::Invalid) << text;
        EXPECT_EQ(r.box, 0) << text;
        EXPECT_TRUE(r.message.contains("七位数字")) << r.message.toStdString();
        EXPECT_EQ(m.lngQihao, 2025001);
    }
    // An issue box that holds no number falls back on the issue shown, which must be one too.
    m.lngQihao = 12345;
    EXPECT_EQ(storeTypedDraw(dbs.all(), "", seven).outcome, TypedOutcome::Invalid);
    EXPECT_TRUE(dbs.issues().isEmpty());
    m.lngQihao = 2025001;
    EXPECT_EQ(storeTypedDraw(dbs.all(), "abc", seven).outcome, TypedOutcome::Stored);
    EXPECT_EQ(dbs.issues(), QList<int>{2025001});
}

// One database holding the issue already refuses the draw for all six, and the program-wide
// state is as before.
TEST(TypedDraw, AllOrNothingOverTheDatabases)
{
    history_test::resetState(app::BanbenPingwei);
    history_test::Databases dbs(6);
    app::Module1& m = app::m1();
    m.lngQihao = 2025001;
    m.intLuoHaoma = {0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(appendLishi({dbs.db(3)}, {BuildLishiRecord(LishiWriterKind::Typed)}).ok);
    m.lngQihao = 2025009;
    m.intLuoHaoma = {0, 9, 9, 9, 9, 9, 9, 9};
    const int32_t year = m.lngSxYear = 1999;

    const TypedDrawResult r = storeTypedDraw(dbs.all(), "2025001", boxes({"11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(r.outcome, TypedOutcome::Refused);
    EXPECT_TRUE(r.message.contains("2025001")) << r.message.toStdString();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dbs.issues(i), i == 3 ? QList<int>{2025001} : QList<int>{}) << i;
    EXPECT_EQ(m.lngQihao, 2025009);
    EXPECT_EQ(m.intLuoHaoma[1], 9);
    EXPECT_EQ(m.lngSxYear, year);

    // A draw under an issue below the newest stored one is no fault: it is added to all six.
    ASSERT_EQ(storeTypedDraw(dbs.all(), "2024100", boxes({"11", "12", "13", "14", "15", "16", "17"})).outcome,
              TypedOutcome::Stored);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(dbs.issues(i).contains(2024100)) << i;
}

}  // namespace
