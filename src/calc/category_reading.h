#pragma once
// The values of the sixteen categories as the one-category calculations, their result window and
// the per-category breakdown see them.
//
// Catalogue: per category (MaType 0..15) the tally slots that a keep verdict raises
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

#include "app/edition.h"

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
// The result window names a row by its value number (valueName(t, slotNum(t, s, intDsIni))); the
// per-category breakdown, which numbers 段数 rows 0..6 whatever the base, by the slot itself.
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

// 畜兽: the signs (zodiac index, 0 鼠 .. 11 猪) of 牲畜, 牛 马 羊 鸡 狗 猪, and of 野兽, 虎 兔 龙 蛇
// 猴 鼠, each in the order the next-draw list names their numbers.
inline constexpr std::array<int, 6> kDomesticSigns = {1, 6, 7, 9, 10, 11};
inline constexpr std::array<int, 6> kWildSigns = {2, 3, 4, 5, 8, 0};

}  // namespace calc

// ---------------------------------------------------------------------------------------------
// Reading: a formula's value on the draw in question as one value of its category, for a kill
// or a keep verdict.
// ---------------------------------------------------------------------------------------------

namespace calc {

// What a reading depends on: the edition and the settings of the category rules, and the zodiac
// year of the issue in question (生肖 keep, 畜兽).
struct ReadingContext {
    app::Banben edition = app::BanbenTema;
    bool maAddIni = false;                     // bolMaAddIni
    bool bsQzSetup = true;                     // bolBsQzSetup: colours by residue
    int16_t bsHong = 0, bsLan = 1, bsLv = 2;   // colour values
    bool wxQzSetup = false;                    // bolWxQzSetup: elements by number
    int16_t wxJin = 0, wxMu = 1, wxShui = 2, wxHuo = 3;
    std::array<QString, 5> wxHaoma;            // strWxHaoma: "04|05|..."
    int16_t dsIni = 1;                         // intDsIni
    std::array<int16_t, 12> sx{};              // intSx: active zodiac values
    std::array<int16_t, 12> sxShunxu{};        // intSxShunxu
    int16_t sxIni = 1;                         // intSxIni
    int32_t zodiacYear = 0;                    // Y

    // The program-wide settings of m (edition included) with zodiac year y.
    static ReadingContext of(const app::Module1& m, int32_t y);
};

// How a user of the reading departs from the one-category calculation's own rules.
struct ReadingRules {
    bool zodiacKeepShifted = true;   // 生肖 keep reads the value shifted by the zodiac year
    bool resultText = true;          // build the result text
};

enum class VerdictKind { Kill, Keep };

struct Reading {
    int slot = 0;    // tally slot; may lie outside 0..49 (a negative remainder), then no tally takes it
    QString text;    // result text (empty when not asked for, or a 生肖 residue no sign has)
};

// 五行: the element that value v reads as, 0 金, 1 木, 2 水, 3 火, 4 土. By number (byNumber,
// bolWxQzSetup): the first element whose number list (lists, as strWxHaoma) holds the number
// ((v - 1) Mod 49) + 1; by remainder: the first of 金 木 水 火 whose element value (values, as
// intWxJin .. intWxHuo) equals v Mod 5. 土 where none does (a number below 1, a negative
// remainder). None when v lies outside the Long range.
std::optional<int> elementOfValue(double v, bool byNumber, const std::array<int16_t, 4>& values,
                                  const std::array<QString, 5>& lists);
// The same with the settings and lists in force in m.
std::optional<int> elementOfValue(double v, const app::Module1& m);
// The name of element e (0..4): "金" "木" "水" "火" "土".
QString elementName(int e);

// 波色, and the colour of 半波: the colour that value v reads as, 0 红, 1 蓝, 2 绿. By residue
// (byResidue, bolBsQzSetup): 红 where the residue equals red Mod 3, 蓝 where it equals blue Mod 3
// (red and blue as intBsHong, intBsLan), 绿 otherwise, a negative residue included; the residue is
// v Mod 3, for 半波 (maType maBanbo) (v Mod 6) \ 2. By number: the colour list that holds the
// number ((v - 1) Mod 49) + 1, 绿 for a number below 1. None when v (by number v - 1) lies outside
// the Long range.
std::optional<int> colourOfValue(double v, int maType, bool byResidue, int16_t red, int16_t blue);
// The same with the settings in force in m.
std::optional<int> colourOfValue(double v, int maType, const app::Module1& m);
// The name of colour c (0..2): "红" "蓝" "绿".
QString colourName(int c);

// 畜兽: whether value v reads as 牲畜 in zodiac year y: whether the sign (v Mod 12) places before
// the year's, ((y - 1972 - v Mod 12 + 12) Mod 12 + sxIni) Mod 12, is the value Mod 12 of a
// domestic sign in sxShunxu (as intSxIni, intSxShunxu). None when v lies outside the Long range.
std::optional<bool> domesticOfValue(double v, int32_t y, int16_t sxIni, const std::array<int16_t, 12>& sxShunxu);
// The same with the zodiac settings in force in m.
std::optional<bool> domesticOfValue(double v, int32_t y, const app::Module1& m);
// The first number of animal sign k (0 鼠 .. 11 猪) in zodiac year y, the sign's numbers being it,
// it + 12, ... up to 49: (sxIni + 12000 - sxShunxu(k) + (y - 1971)) Mod 12, where 0 stands for 12.
int signFirstNumber(int k, int32_t y, int sxIni, const std::array<int16_t, 12>& sxShunxu);
// The name of the group: "牲畜" for a domestic one, "野兽" for a wild one.
QString animalGroupName(bool domestic);

// 段数: the segment that value v reads as: its remainder r by 7 (-6..6); under the segment base 1
// (dsIni not 0) (r + 7) - ((r + 6) \ 7) × 7, so that 0 reads 7 and a negative r reads r + 7.
// None when v lies outside the Long range.
std::optional<int> segmentOfValue(double v, int16_t dsIni);
// The same from the remainder r of the value by 7.
int segmentOfRemainder(int r, int16_t dsIni);
// The first of the seven numbers of segment s (as segmentOfValue gives it): 7s + 1 under the
// segment base 0, 7s - 6 under the base 1.
inline int segmentFirstNumber(int s, int16_t dsIni) { return dsIni != 0 ? 7 * s - 6 : 7 * s + 1; }

// The reading of value v (nothing = Null, or no draw) in category maType. None when there is no
// value, when v or a sum the rule forms lies outside the Long range, or maType is no category.
std::optional<Reading> readValue(std::optional<double> v, int maType, VerdictKind kind, const ReadingContext& ctx,
                                 const ReadingRules& rules = {});

// ---------------------------------------------------------------------------------------------
// LeiTally: the three one-category tallies, with the optional kill marks of the best-formula
// method.
// ---------------------------------------------------------------------------------------------

struct LeiTallyRules {
    bool marks = false;              // kill steps mark their slot; recount() counts marks over 0..N
    bool temaKeepMarksAll = false;   // 特码 keep marks every slot 0..49 before it keeps its own
};

class LeiTally {
public:
    explicit LeiTally(LeiTallyRules rules = {}) : rules_(rules) {}

    // All counts 0, no mark.
    void reset();
    // A kill verdict at `slot`: +1 on ETrr and Err there (and its mark).
    void kill(int slot);
    // A keep verdict of category maType keeping `slot`: +1 on ETrr and Trr over 0..N, then -1 at
    // the slot. With marks, the kept slot loses a mark that it did not have before this verdict.
    void keep(int maType, int slot);
    // Marked slots among 0..N of category maType.
    int recount(int maType) const;

    bool marked(int slot) const { return inRange(slot) && marks_[static_cast<size_t>(slot)]; }

    std::array<int16_t, kTallySlots> eTrr{}, err{}, trr{};   // intLeiETrrcount, intLeiErrcount, intLeiTrrcount

    // Copies the three tallies into m (intLeiETrrcount, intLeiErrcount, intLeiTrrcount).
    void storeInto(app::Module1& m) const;

private:
    static bool inRange(int slot) { return slot >= 0 && slot < kTallySlots; }
    // One 16-bit step at one slot: skipped outside 0..49 and at the count's limit.
    static void step(std::array<int16_t, kTallySlots>& a, int slot, int by);

    LeiTallyRules rules_;
    std::array<bool, kTallySlots> marks_{};
};

}  // namespace calc
