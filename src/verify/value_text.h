#pragma once
// The display text of a formula's value on one draw, in the words of the formula's category:
// what a formula column of the history grid shows for each draw (the number, the zodiac name,
// 单 or 双, the colour, the element, ...).
//
// The text follows Jet arithmetic on the value: Mod rounds a fractional value half to even and
// keeps the dividend's sign, \ truncates toward zero, so a negative value can give a negative
// remainder ("-5") or no word at all. Numbers are written in plain decimal without padding.
//
// Settings and tables read from the program-wide state: intSxIni, intSxShunxu (畜兽), intBsIni
// (半波, 波色), intWxJin .. intWxTu (五行), intDsIni (段数).
#include <QString>

#include <cstdint>
#include <optional>

namespace verify {

// One draw as its display text sees it.
struct ShownValue {
    // The value the grid shows for the draw: the prediction made on the draw before (PreCanshu),
    // or with LsXs on the value computed on the draw itself (Canshu). Empty = Null.
    std::optional<double> x;
    // The zodiac, colour and element values derived from x (CsSx, CsBs, CsWx).
    std::optional<int16_t> csSx;
    std::optional<int16_t> csBs;
    std::optional<int16_t> csWx;
    int32_t sqqh = 0;   // the draw's issue
    int32_t qqh = 0;    // the next issue
};

// The New Year threshold that the zodiac texts apply to the draws of every year: the lunar-year
// table's entry for lngSxYear, the zodiac year of the newest draw. Empty for a year outside the
// table; the zodiac category then has no text.
std::optional<int16_t> zodiacTextThreshold(int32_t lngSxYear);

// The text of the draw's value in category maType (0..15). Empty when the value is Null or
// cannot be reduced (outside the Long range), when the category has no word for it (大小 for a
// negative odd value, 畜兽/波色/五行 for a derived value that names none, 生肖 without threshold),
// and for a category outside 0..15. A word appended to a colour, size or head ("单", "双") is
// written even when the first word is missing.
QString valueText(int maType, const ShownValue& draw, std::optional<int16_t> threshold);

}  // namespace verify
