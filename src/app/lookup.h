#pragma once
// The lookup tables of the program-wide state (m1()) and the rules built on them: the lunar
// New Year table and the zodiac year of an issue, the residue classes, the colours, the zodiac
// values and number sets of a year, and the five-element values and number sets.
//
// Indices: zodiac k 0..11 in the order 鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪; element e 0..4 in the
// order 金 木 水 火 土; colour c 0..2 red, blue, green. Mod keeps the dividend's sign, as in VB.
// An index outside a table's range stores or selects nothing.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class Database;
}

namespace app {

inline const QString strHongBo = QStringLiteral("01、02、07、08、12、13、18、19、23、24、29、30、34、35、40、45、46");
inline const QString strLanBo = QStringLiteral("03、04、09、10、14、15、20、25、26、31、36、37、41、42、47、48");
inline const QString strLvBo = QStringLiteral("05、06、11、16、17、21、22、27、28、32、33、38、39、43、44、49");
inline const QString strSxName[12] = {QStringLiteral("鼠"), QStringLiteral("牛"), QStringLiteral("虎"),
                                      QStringLiteral("兔"), QStringLiteral("龙"), QStringLiteral("蛇"),
                                      QStringLiteral("马"), QStringLiteral("羊"), QStringLiteral("猴"),
                                      QStringLiteral("鸡"), QStringLiteral("狗"), QStringLiteral("猪")};

// The decimal text of v with at least two digits ("07", "49", "100"), as numbers appear in the tables.
QString twoDigits(int v);

// --- lunar New Year, zodiac year ---
// intChunjie: per year, the serial of the last draw before the lunar New Year (0 = none).
void fillChunjie(std::array<int16_t, 2097>& table);
void fillChunjie();  // m1().intChunjie
// The zodiac year of an issue yyyynnn: the year less one when the serial is at most the year's
// entry; the calendar year for a year outside the table.
int32_t zodiacYear(int32_t issue);
// The same rule on the text of the next-issue box: the year from its first four characters and
// the serial from its last three (surrounding blanks ignored; a part that is not a number counts 0).
int32_t zodiacYearOfText(const QString& issueText);

// --- residue classes and colours ---
void buildYushu();    // strYushu
void buildBoseHm();   // intBoseHm from the colour lists
// Colour index of a number (0 red, 1 blue, 2 green) by the colour lists; green for anything else.
int colourOf(int n);
// Colour value of a number: intBsHong, intBsLan or intBsLv.
int16_t colourValueOf(int n);

// --- zodiac ---
void buildSxShunxu();            // intSxShunxu
void buildSxNianling(int32_t y);  // intSxNianling for zodiac year y
void buildSx(int32_t y);          // intSx (active values) for zodiac year y
// intSxShunxu, intSxNianling and intSx for zodiac year y.
void buildSxTables(int32_t y);
// strSxHaoma for zodiac year y; an entry whose residue would be negative is left as it was.
void buildSxHaoma(int32_t y);
// Zodiac index of a number by strSxHaoma: the first k of 0..10 whose set holds it, else 11.
int zodiacOf(int n);

// --- five elements ---
// intWxYear from table Year and intHmWx from table WxSetting of Wxset.mdb. Whatever cannot be
// read leaves its values as they were. False when either table could not be read.
bool loadWxset(platform::Database& wxset);
// strWxHaoma and intWxHaoma from intHmWx and the element values.
void buildWxHaoma();
// Element value of number n in zodiac year y by rotating the table of intWxYear:
// intHmWx(((n + 490 - y + intWxYear - 1) Mod 49) + 1); empty when that index lies outside 0..60.
std::optional<int16_t> elementOf(int n, int32_t y);
// Element index e (0..4) of a number by the number lists of the elements ("01|02|...", as
// strWxHaoma holds them), or -1 when it joins no element.
int elementIndexOf(int n, const std::array<QString, 5>& lists);

}  // namespace app
