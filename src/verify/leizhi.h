#pragma once
// The next-draw value of a formula: its value on the newest draw read as a value of its
// category (column "计算值" of the formula grid) and the numbers 1 to 49 that carry that value
// (column "对应号码").
//
// Number lists are written in the order their rule produces them, each number in plain decimal
// followed by one blank ("5 17 29 41 "); a rule's numbers below 1 are left out (see BelowOne for
// the lists that can keep them). Exceptions: the
// 特码 list is the number itself without a blank, the 数合 list of a multiple of 49 is "49"
// without a blank, and 波色 lists the colour's fixed text ("01、02、07、...").
//
// The kill/keep flag and the odd/even setting DasSetup are not read: a kill and a keep formula
// with the same value show the same texts.
//
// Settings and tables read from the program-wide state: the edition (intBanben), bolMaAddIni,
// intSxIni, intSxShunxu, bolBsQzSetup, intBsHong, intBsLan, intBoseHm, intDsIni, bolWxQzSetup,
// intWxJin .. intWxHuo, strWxHaoma, intWxHaoma.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace verify {

struct NextDrawText {
    QString value;     // strGsJsz: the category value the formula predicts
    QString numbers;   // strGsHaoma: the numbers that carry it
};

// The zodiac state the mapping reads.
struct NextDrawZodiac {
    int32_t year = 0;               // zodiac year of the next issue (lngSxYear): 畜兽
    std::array<int16_t, 12> sx{};   // active zodiac values of the newest draw's zodiac year (intSx): 生肖
};

// The active zodiac values of zodiac year y under the current settings: intSxIni + k with
// SxSetup on, else ((y - (1972 + k)) Mod 12) + intSxIni.
std::array<int16_t, 12> activeZodiacValues(int32_t y);

// The zodiac year of the issue typed as the next issue: the text read as a whole number q, then
// q \ 1000, less one when q Mod 1000 is at most the lunar-year entry of that year (the calendar
// year for a year outside the table). A text that is no whole number gives fallback.
int32_t nextIssueZodiacYear(const QString& nextIssueText, int32_t fallback);

// The zodiac state for a history whose newest draw has issue lastIssue and whose next issue is
// typed as nextIssueText (the newest draw's zodiac year stands in for a text that is no number).
NextDrawZodiac nextDrawZodiac(int32_t lastIssue, const QString& nextIssueText);

// What a number list does with a number below 1 that its rule gives: leave it out (the
// verification run), or list it as it comes (a category view of the formula grid).
enum class BelowOne { LeftOut, Listed };

// Appends n and one blank to a number list; a number below 1 only when below is Listed.
void appendNumber(QString& list, int64_t n, BelowOne below = BelowOne::LeftOut);
// Appends first, first + step, ... up to last and never past 49, each as appendNumber does.
void appendNumbers(QString& list, int64_t first, int64_t last, int step = 1, BelowOne below = BelowOne::LeftOut);

// Value text and number list of value v in category maType (0..15). Both are empty when v is
// empty (no draw, or the formula gave no value on the newest draw) or outside the Long range,
// and for a category outside 0..15; the value text alone is empty for a 生肖 remainder that no
// zodiac value matches. In the 平特 edition 特码 (without MaAddIni) and 数合 read the value as
// the number ((v - 1) Mod 49) + 1.
// below applies to the 特码 list and to the lists "a to b" of 数头, 数尾 and 段数; the lists
// "from a, step b" (生肖, 畜兽, 码单双, 肖位, 半头) and the other lists always leave out the
// numbers below 1.
NextDrawText LeizhiHaoma(std::optional<double> v, int maType, const NextDrawZodiac& zodiac,
                         BelowOne below = BelowOne::LeftOut);

}  // namespace verify
