// The catalogue of category values: listed slots, their row numbers, names and the attribute
// values that the recent-draw comparison counts for them.
#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"
#include "calc/category_reading.h"

using namespace calc;

namespace {

// Each test starts from a 特码 module with zodiac tables built for 2007, so every sign name and
// counted value expected below rests on that year's values; m is bound to the shared module when
// the fixture is constructed, and the settings tests write through it are the ones the functions
// under test read.
class CategoryCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::resetModule1(app::BanbenTema);
        app::buildSxTables(2007);   // 鼠 12, 牛 11, ... 猪 1
    }
    app::Module1& m = app::m1();
};

// Turns each listed slot into the value of its row through slotNum with the module's segment base,
// then names that value; a slot without a name shows as "?" in the list, so one gap fails the
// joined comparison for its whole category.
QStringList namesOfShownSlots(int maType, const app::Module1& m)
{
    QStringList out;
    for (int s : shownSlots(maType)) out << valueName(maType, slotNum(maType, s, m.intDsIni), m).value_or("?");
    return out;
}

}  // namespace

TEST_F(CategoryCatalogue, EveryListedSlotIsNamedInRowOrder)
{
    struct Case { int maType; const char* names; };
    const Case cases[] = {
        {maShengxiao, "鼠 猪 狗 鸡 猴 羊 马 蛇 龙 兔 虎 牛"},   // 鼠 valued 12 holds slot 0
        {maShutou, "0 1 2 3 4"},
        {maShuhe, "1 2 3 4 5 6 7 8 9 10 11 12 13"},
        {maMaDanshuang, "码双 码单"},
        {maHeDanshuang, "和双 和单"},
        {maChushou, "牲畜 野兽"},
        {maBanbo, "红双 红单 蓝双 蓝单 绿双 绿单"},
        {maDuanshu, "7 1 2 3 4 5 6"},                            // segment base 1..7
        {maDaxiao, "码小 码大"},
        {maBose, "红 蓝 绿"},
        {maWuxing, "金 木 水 火 土"},
        {maXiaowei, "1 2 3 4 5 6 7 8 9 10 11 12"},
        {maDaxiaoshuang, "小双 小单 大双 大单"},
        {maBantou, "0头双 0头单 1头双 1头单 2头双 2头单 3头双 3头单 4头双 4头单"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOfShownSlots(c.maType, m).join(' '), QString::fromUtf8(c.names)) << c.maType;

    // 特码 lists 49 slots, 1..49, leaving slot 0 out of the list.
    const std::vector<int> tema = shownSlots(maTema);
    ASSERT_EQ(tema.size(), 49u);
    EXPECT_EQ(tema.front(), 1);
    EXPECT_EQ(tema.back(), 49);

    // Categories are indexed 0 to kCategoryCount - 1; for each one, both the value count and the
    // keep bound must equal its entry in expected, and its last listed slot must not lie past that
    // bound.
    int counts[kCategoryCount];
    for (int t = 0; t < kCategoryCount; ++t) counts[t] = valueCount(t);
    const int expected[kCategoryCount] = {49, 12, 5, 10, 13, 2, 2, 2, 6, 7, 2, 3, 5, 12, 4, 10};
    for (int t = 0; t < kCategoryCount; ++t) {
        EXPECT_EQ(counts[t], expected[t]) << t;
        // The keep range covers the listed slots and one slot beyond them.
        EXPECT_EQ(keepBound(t), expected[t]) << t;
        EXPECT_LE(categoryEntry(t).lastShown, keepBound(t)) << t;
    }
    // Indices past either end give an empty list instead of failing.
    EXPECT_TRUE(shownSlots(16).empty());
    EXPECT_TRUE(shownSlots(-1).empty());
}

TEST_F(CategoryCatalogue, SegmentRowsFollowTheSegmentBase)
{
    // Base 0..6: numbers are the slots. Base 1..7: slot 0 (verdict "7") is row 7.
    for (int s = 0; s <= 6; ++s) {
        EXPECT_EQ(slotNum(maDuanshu, s, 0), s);
        EXPECT_EQ(slotOfNum(maDuanshu, s, 0), s);
        EXPECT_EQ(slotNum(maDuanshu, s, 1), s == 0 ? 7 : s);
        EXPECT_EQ(slotNum(maDuanshu, s, 2), s == 0 ? 7 : s);
    }
    // slotOfNum undoes slotNum: under base 1..7 row 7 maps back to slot 0, while 0 under that base
    // and 7 under base 0 belong to no slot.
    EXPECT_EQ(slotOfNum(maDuanshu, 7, 1), 0);
    EXPECT_EQ(slotOfNum(maDuanshu, 0, 1), std::nullopt);
    EXPECT_EQ(slotOfNum(maDuanshu, 7, 0), std::nullopt);
    // Other categories number their rows by the slot whatever the base.
    EXPECT_EQ(slotNum(maShuwei, 0, 1), 0);
    // Row 0 has no slot in 特码, whose slots run 1..49, nor in 波色, whose colours start at slot 1.
    EXPECT_EQ(slotOfNum(maTema, 0, 1), std::nullopt);
    EXPECT_EQ(slotOfNum(maTema, 49, 1), 49);
    EXPECT_EQ(slotOfNum(maBose, 0, 0), std::nullopt);
}

TEST_F(CategoryCatalogue, UnnamableValuesHaveNoName)
{
    // Values past a category's named range, negative ones and the category index 16 get no name
    // rather than a wrapped one.
    EXPECT_EQ(valueName(maBanbo, 6, m), std::nullopt);
    EXPECT_EQ(valueName(maBanbo, -1, m), std::nullopt);
    EXPECT_EQ(valueName(maBose, 0, m), std::nullopt);
    EXPECT_EQ(valueName(maWuxing, 6, m), std::nullopt);
    EXPECT_EQ(valueName(maDaxiaoshuang, 4, m), std::nullopt);
    EXPECT_EQ(valueName(16, 0, m), std::nullopt);
    // Signs valued 1..12 in order: 0 is 猪's and 12 belongs to no slot.
    m.bolSxSetup = true;
    // With bolSxSetup set, sign names follow the intSx values that buildSx writes, so overwriting
    // all of them with 13 leaves value 0 without a sign.
    app::buildSx(2007);
    EXPECT_EQ(valueName(maShengxiao, 0, m), QStringLiteral("猪"));
    EXPECT_EQ(valueName(maShengxiao, 1, m), QStringLiteral("鼠"));
    m.intSx.fill(13);
    EXPECT_EQ(valueName(maShengxiao, 0, m), std::nullopt);
    // Parity names of any whole number.
    EXPECT_EQ(valueName(maChushou, 4, m), QStringLiteral("牲畜"));
    // 17 lies past the ten listed 半头 slots yet still gets a name.
    EXPECT_EQ(valueName(maBantou, 17, m), QStringLiteral("3头单"));
}

TEST_F(CategoryCatalogue, ComparisonCountsTheStoredAttributeOfEachRow)
{
    struct Case { int maType; int slot; bool das; int16_t bsIni; int16_t wxIni; int16_t dsIni; std::optional<int> counted; char attr; };
    const Case cases[] = {
        {maTema, 7, false, 0, 0, 1, 7, 'A'},
        {maShengxiao, 3, false, 0, 0, 1, 3, 'B'},          // 鸡 valued 3 in 2007
        {maMaDanshuang, 0, false, 0, 0, 1, 0, 'K'},
        {maMaDanshuang, 0, true, 0, 0, 1, 1, 'K'},         // 单0双1 stores even as 1
        {maHeDanshuang, 1, true, 0, 0, 1, 0, 'L'},
        {maChushou, 1, false, 0, 0, 1, 1, 'B'},
        {maBanbo, 3, false, 0, 0, 1, 3, 'P'},              // 蓝单
        {maBanbo, 3, false, 1, 0, 1, 5, 'P'},              // colour values 1..3: 2 × 2 + 1
        {maBanbo, 0, false, 1, 0, 1, 2, 'P'},
        {maDuanshu, 0, false, 0, 0, 1, 7, 'H'},
        {maDuanshu, 0, false, 0, 0, 0, 0, 'H'},
        {maBose, 1, false, 1, 0, 1, 1, 'C'},
        {maBose, 3, false, 0, 0, 1, 2, 'C'},
        {maWuxing, 5, false, 0, 1, 1, 5, 'D'},
        {maWuxing, 1, false, 0, 0, 1, 0, 'D'},
        {maDaxiaoshuang, 2, false, 0, 0, 1, 2, 'N'},
        {maBantou, 9, false, 0, 0, 1, 9, 'Q'},
        {maXiaowei, 12, false, 0, 0, 1, 12, 'I'},
    };
    // The module keeps its settings from one case to the next, so every case writes all of them
    // again; the three colour values are set one apart from the case's colour base, and 金 and 土
    // four apart from its element base.
    for (const Case& c : cases) {
        m.bolDasSetup = c.das;
        m.intBsIni = c.bsIni;
        m.intBsHong = c.bsIni;
        m.intBsLan = static_cast<int16_t>(c.bsIni + 1);
        m.intBsLv = static_cast<int16_t>(c.bsIni + 2);
        m.intWxJin = c.wxIni;
        m.intWxTu = static_cast<int16_t>(c.wxIni + 4);
        m.intDsIni = c.dsIni;
        // countedValue gives the value the comparison counts for a slot, or none, and the
        // attribute letter is the one each category's entry must hold.
        EXPECT_EQ(countedValue(c.maType, c.slot, m), c.counted) << c.maType << " slot " << c.slot;
        EXPECT_EQ(categoryEntry(c.maType).attribute, c.attr) << c.maType;
    }
    // 畜兽 counts by group: 牛 马 羊 鸡 狗 猪 by their active values (2007: 11, 6, 5, 3, 2, 1).
    for (int v : {11, 6, 5, 3, 2, 1}) EXPECT_TRUE(countsAsDomestic(v, m)) << v;
    // Values of the other six signs, 0 and 13 must not count as domestic.
    for (int v : {12, 10, 9, 8, 7, 4, 0, 13}) EXPECT_FALSE(countsAsDomestic(v, m)) << v;
}
