#pragma once
// The values of the sixteen categories as the one-category calculations, their result window and
// the per-category breakdown see them.
//
// Catalogue (this part): per category (MaType 0..15) the tally slots that a keep verdict raises
// (0 to the keep bound N), the slots that the result window lists, the row number `num` that a
// slot gets in table ErrarrLei, the name of a value, and the history attribute that the
// recent-draw comparison counts for it.
//
// Terms:
//  - slot: the index 0..49 into the tallies intLeiETrrcount / intLeiErrcount / intLeiTrrcount;
//  - value number (`num`): the row number in ErrarrLei. It equals the slot in every category but
//    段数 under the segment base 1..7 (intDsIni not 0), where slots 1..6 are segments 1..6 and
//    slot 0, whose verdicts read "7", is segment 7.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {
struct Module1;
}

namespace calc {

constexpr int kCategoryCount = 16;
constexpr int kTallySlots = 50;   // tally slots 0..49

// The sixteen categories by MaType.
enum MaType : int {
    maTema = 0,
    maShengxiao = 1,
    maShutou = 2,
    maShuwei = 3,
    maShuhe = 4,
    maMaDanshuang = 5,
    maHeDanshuang = 6,
    maChushou = 7,
    maBanbo = 8,
    maDuanshu = 9,
    maDaxiao = 10,
    maBose = 11,
    maWuxing = 12,
    maXiaowei = 13,
    maDaxiaoshuang = 14,
    maBantou = 15,
};

inline bool isCategory(int maType) { return maType >= 0 && maType < kCategoryCount; }

struct CategoryEntry {
    int keepBound;     // N: a keep verdict raises slots 0..N first
    int firstShown;    // the slots listed by the result window: firstShown..lastShown
    int lastShown;
    char attribute;    // the history attribute L<i><x> that the recent-draw comparison counts
    bool namedByNumber;   // the value's name is its number (exports write it as a number)
};

// The entry of category maType; maType must be 0..15.
const CategoryEntry& categoryEntry(int maType);

// Keep bound N of category maType (0..15).
inline int keepBound(int maType) { return categoryEntry(maType).keepBound; }
// Number of values (listed slots) of category maType: 49, 12, 5, 10, 13, 2, 2, 2, 6, 7, 2, 3, 5, 12, 4, 10.
inline int valueCount(int maType) { return categoryEntry(maType).lastShown - categoryEntry(maType).firstShown + 1; }
// The listed slots of category maType in ascending order (the rows of ErrarrLei); empty for a
// category outside 0..15.
std::vector<int> shownSlots(int maType);

// The value number of slot `slot` in category maType under segment base dsIni (intDsIni).
int slotNum(int maType, int slot, int16_t dsIni);
// The slot of value number num, or none when num is no listed value of the category.
std::optional<int> slotOfNum(int maType, int num, int16_t dsIni);

// The name of value number num: 特码, 数头, 数尾, 数合, 段数 and 肖位 the number in decimal; 生肖 the
// sign of the first k whose intSx(k) Mod 12 equals num; 畜兽 "牲畜" / "野兽", 码单双 "码双" / "码单",
// 合单双 "和双" / "和单", 大小 "码小" / "码大" by num Mod 2 (even first); 半波 0..5 "红双" "红单"
// "蓝双" "蓝单" "绿双" "绿单"; 波色 1..3 "红" "蓝" "绿"; 五行 1..5 "金" "木" "水" "火" "土";
// 大小双 0..3 "小双" "小单" "大双" "大单"; 半头 (num Mod 10) \ 2, "头", "双" / "单" by num Mod 2.
// None for a value the rule cannot name (a 生肖 value that no sign has, a 半波 / 波色 / 五行 /
// 大小双 value outside its list, a category outside 0..15). Reads intSx of m.
std::optional<QString> valueName(int maType, int num, const app::Module1& m);

// The recent-draw comparison: the stored value of attribute categoryEntry(maType).attribute
// that denotes listed slot `slot`: 生肖 intSx(k) of the sign named; 码单双 / 合单双 the value
// stored for an even (slot 0) or odd (slot 1) number under bolDasSetup; 半波 2 × colour value +
// parity; 波色 the colour values intBsHong / intBsLan / intBsLv; 五行 intWxJin .. intWxTu; 段数
// the segment number as shown (slotNum); the others the slot itself. 畜兽 counts by group
// (countsAsDomestic): its value is the slot, 0 牲畜 and 1 野兽. None when no stored value denotes
// the slot (a 生肖 slot that no sign has).
std::optional<int> countedValue(int maType, int slot, const app::Module1& m);
// 畜兽: whether a stored zodiac value (attribute B) is one of 牛 马 羊 鸡 狗 猪 by intSx.
bool countsAsDomestic(int storedZodiacValue, const app::Module1& m);

}  // namespace calc
