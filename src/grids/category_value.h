#pragma once
// The next-draw value of a formula as a category view of the formula grid shows it: the value
// read as a value of the formula's category (column 4 "计算值") and the numbers that value stands
// for (column 5 "对应号码").
//
// This is the view's own mapping. It agrees with the verification run's mapping
// (verify::LeizhiHaoma) for most categories and values, and differs from it in these places
// (the first two are that mapping with verify::BelowOne::Listed, the others the view's own rules):
//  - 特码: the number list is the value text itself, also for a number below 1 ("-3", "0").
//  - 数头, 数尾, 段数 (segment base 0): the lists "a to b" and "t, t + 10, ..." hold every
//    number the rule gives, also those below 1 (数尾 -3: "-3 7 17 27 37 "). Only the lists
//    "from a, step b" (生肖, 畜兽, 码单双, 肖位, 半头) leave out the numbers below 1.
//  - 大小: the text follows "remainder by 2 is 0", the list "remainder by 2 below 1", so a
//    negative odd value reads 码大 with the numbers 1 to 24.
//  - 大小双: a negative odd value reads 小单 and lists the even numbers 2 to 24.
//  - 五行: the list is the row of intWxHaoma at the element index v Mod 5, whatever the element
//    base and the by-number setting; it can name another element than the text does. A negative
//    value has no element index: its text stands and its list is empty.
//
// Number lists are each number in plain decimal followed by one blank; the 特码 list, the 数合
// list "49" and the 波色 colour texts have none. Settings and tables are read from the program-wide
// state (m1()): the edition, bolMaAddIni, intSxIni, intSxShunxu, bolBsQzSetup, intBsHong,
// intBsLan, intBoseHm, intDsIni, bolWxQzSetup, intWxJin .. intWxHuo, strWxHaoma, intWxHaoma. The
// kill/keep flag and the odd/even setting are not read.
#include <QString>

#include <optional>

#include "verify/leizhi.h"

namespace grids {

// The texts of a formula's value for the next draw.
struct ValueTexts {
    QString jsz;     // the value in the words of the category (column 4 "计算值")
    QString haoma;   // the numbers 1 to 49 that it stands for (column 5 "对应号码")
};

// Value text and number list of value v in category maType (0..15), with the zodiac state of the
// next draw (zodiac year of the next issue for 畜兽, active zodiac values for 生肖). Both texts are
// empty when v is empty (no draw, or no value on the newest draw), when v lies outside the Long
// range, and for a category outside 0..15; the text alone is empty for a 生肖 remainder that no
// zodiac value matches. In the 平特 edition 特码 (without MaAddIni) and 数合 read the value as the
// number ((v - 1) Mod 49) + 1.
ValueTexts categoryValueTexts(std::optional<double> v, int maType, const verify::NextDrawZodiac& zodiac);

}  // namespace grids
